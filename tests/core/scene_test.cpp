// Scenes: replace and additive loads, asynchronous loads with held
// activation, objects that survive scene changes, failed loads.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

// Registers small scene builders, loads them in replacing, additive and asynchronous ways, and
// checks what exists afterwards. Builders A, B and C each make one root named after the scene,
// such as "A-root", with a Counter on it, so g_awakes tells how many of these scenes have come
// alive. Asynchronous operations make their progress as the test runs frames.
int g_awakes = 0;
struct Counter : ComponentT<Counter> {
  void Awake() override { ++g_awakes; }
};

class Scenes : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The counter is global and would otherwise carry over from the test before.
    g_awakes = 0;
    for (const char* name : {"A", "B", "C"}) {
      SceneManager::RegisterBuilder(name, [](const std::string& n, Scene& s) {
        GameObject* root = GameObject::Create(n + "-root", s);
        root->AddComponent<Counter>();
        return true;
      });
    }
    SceneManager::RegisterBuilder("Broken", [](const std::string&, Scene& s) {
      // Creates an object before reporting failure, so that a failed load has something to clear
      // away.
      GameObject::Create("half", s)->AddComponent<Counter>();
      return false;
    });
  }
  SceneManager& sm() { return rt_->Scenes(); }
};

TEST_F(Scenes, ReplaceUnloadsTheOthersAndKeepsPersistentObjects) {
  GameObject* keeper = GameObject::Create("keeper");
  sm().DontDestroyOnLoad(*keeper);
  Ref<GameObject> keep(keeper);
  ASSERT_NE(sm().LoadScene("A"), nullptr);
  Ref<GameObject> aRoot(GameObject::Find("A-root"));
  ASSERT_TRUE(aRoot);
  sm().LoadScene("B", LoadSceneMode::Additive);
  // An additive load leaves the active scene as it was.
  EXPECT_EQ(sm().ActiveScene()->Name(), "A");
  EXPECT_TRUE(GameObject::Find("B-root"));
  sm().LoadScene("C");
  EXPECT_FALSE(aRoot) << "a replacing load unloads the scenes before it";
  EXPECT_EQ(GameObject::Find("B-root"), nullptr);
  EXPECT_TRUE(keep) << "persistent objects survive";
  EXPECT_EQ(sm().ActiveScene()->Name(), "C");
  // One for each of A, B and C; the keeper carries no Counter.
  EXPECT_EQ(g_awakes, 3);
}

TEST_F(Scenes, AsyncLoadHoldsActivationUntilAllowed) {
  auto op = sm().LoadSceneAsync("A");
  // Set before any frame runs, so the load cannot activate before the test has looked at it.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
  RunFrames(3);
  // Held at 0.9: the scene is loaded and only its activation is outstanding.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(g_awakes, 0) << "nothing wakes before activation";
  // Objects of a held scene cannot be found by name yet.
  EXPECT_EQ(GameObject::Find("A-root"), nullptr);
  op->allowSceneActivation = true;
  RunFrames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(g_awakes, 1);
  EXPECT_EQ(sm().ActiveScene()->Name(), "A");
}

TEST_F(Scenes, LoadedAndUnloadedEventsAndAdditiveUnload) {
  std::vector<std::string> seen;
  sm().sceneLoaded.Subscribe([&](Scene& s, LoadSceneMode) { seen.push_back("+" + s.Name()); });
  sm().sceneUnloaded.Subscribe([&](Scene& s) { seen.push_back("-" + s.Name()); });
  sm().LoadScene("A");
  auto add = sm().LoadSceneAsync("B", LoadSceneMode::Additive);
  RunFrames(2);
  ASSERT_TRUE(add->IsDone());
  auto un = sm().UnloadSceneAsync("B");
  RunFrames(1);
  EXPECT_TRUE(un->IsDone());
  // The starting scene's unload is announced before A's load, and the additive load of B unloads
  // nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"-Untitled", "+A", "+B", "-B"}));
  EXPECT_EQ(sm().ActiveScene()->Name(), "A");
}

TEST_F(Scenes, AFailedLoadLeavesNothingBehind) {
  log::Capture logs;
  size_t before = rt_->ObjectCount();
  EXPECT_EQ(sm().LoadScene("Broken"), nullptr);
  // The "half" object is gone again, and its Counter never woke.
  EXPECT_EQ(rt_->ObjectCount(), before);
  EXPECT_EQ(g_awakes, 0);
  auto op = sm().LoadSceneAsync("NoSuchScene");
  RunFrames(1);
  EXPECT_TRUE(op->IsDone());
  // Done does not mean loaded: a failed operation also reports done, so callers need to check
  // both.
  EXPECT_TRUE(op->Failed());
  EXPECT_TRUE(logs.Contains("NoSuchScene"));
  EXPECT_EQ(sm().ActiveScene()->Name(), "Untitled") << "the running scene stays";
}

}  // namespace
