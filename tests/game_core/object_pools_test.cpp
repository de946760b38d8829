// The two run-long pool facilities: ObjectManager (pools by template name,
// oldest first, "Recycle" on return) and ObjectPoolManager (one waiting
// instance per record, PoolAble returning itself), and the MyObjectPool
// record of template paths.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/core/object_manager.h"
#include "game/core/object_pool_manager.h"
#include "support/runtime_fixture.h"

using namespace engine;
using namespace game;

namespace {

// Runs two pooling components against the test runtime: one queues instances per template name,
// the other keeps a single waiting instance per record and lets an object send itself back.
// Templates carry both an Effect, which counts its Recycle calls, and a PoolAble, so either
// manager can use them. Objects expected to be destroyed are held through a Ref and looked at
// after a frame has run. The last test turns a JSON table of paths into the kind of records the
// second manager starts from.
class Effect : public ComponentT<Effect>, public Recyclable {
 public:
  int recycled = 0;
  void Recycle() override { ++recycled; }
};

class ObjectPoolsTest : public testing_support::RuntimeTest {
 protected:
  GameObject* Template(const char* name) {
    GameObject* t = GameObject::Create(name, rt().Scenes().Templates());
    t->AddComponent<Effect>();
    t->AddComponent<PoolAble>();
    return t;
  }
  // An ObjectManager whose fields are set before it wakes, as a scene sets them.
  ObjectManager* MakeObjectManager(std::shared_ptr<const ObjectPoolTargets> targets) {
    GameObject* go = GameObject::Create("ObjectManager");
    // An inactive object holds back the component's waking, so the pools are built at
    // SetActive(true) below, when the targets are in place. On an active object the component
    // would wake with a null list.
    go->SetActive(false);
    auto* om = go->AddComponent<ObjectManager>();
    om->objectPoolTargets = std::move(targets);
    go->SetActive(true);
    return om;
  }
};

TEST_F(ObjectPoolsTest, ObjectManagerPoolsByNameOldestFirst) {
  {
    log::Capture cap;
    // No frame is run here, so the message has to come from the waking inside MakeObjectManager
    // itself.
    MakeObjectManager(nullptr);
    EXPECT_TRUE(cap.Contains("ObjectManager - objectPoolTargets is null"));
  }
  RunFrames(1);  // that one stays the instance until it is gone
  // The first manager must go at once: while it lives it stays the instance, and the one made
  // below would give way to it.
  GameObject::DestroyImmediate(ObjectManager::Instance() ? &ObjectManager::Instance()->gameObject() : nullptr);

  auto targets = std::make_shared<ObjectPoolTargets>();
  targets->prefabList = {Template("Spark"), Template("Smoke")};
  ObjectManager* om = MakeObjectManager(targets);
  ASSERT_EQ(ObjectManager::Instance(), om);
  EXPECT_EQ(om->gameObject().GetScene(), &rt().Scenes().Persistent()) << "it survives scene changes";
  ObjectPool* sparks = om->FindPool("Spark");
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->transform().LocalPosition(), Vec3(-1000, 0, 0));
  EXPECT_EQ(sparks->CountWaiting(), 1) << "each pool starts with one waiting instance";

  // One instance waits in the pool, so the first call uses it up and the second has to get a newly
  // made one.
  GameObject* first = om->GetObject("Spark");
  GameObject* second = om->GetObject("Spark");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  // The two go back in the opposite order to the one they were taken in. That lets the later
  // GetObject tell "pushed first" from "made first".
  om->PushObject("Spark", second, true);
  om->PushObject("Spark", first, false);
  EXPECT_EQ(second->GetComponent<Effect>()->recycled, 1) << "a pushed object hears \"Recycle\"";
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_EQ(first->transform().Parent(), &sparks->transform());
  EXPECT_EQ(om->GetObject("Spark"), second) << "the oldest pushed object comes out first";

  log::Capture cap;
  EXPECT_EQ(om->GetObject("Nothing"), nullptr);
  EXPECT_TRUE(cap.Contains("Nothing"));

  // A second manager gives way to the first.
  Ref<ObjectManager> dup(MakeObjectManager(targets));
  // The frame lets a destruction that was put off take place. A raw pointer to the duplicate would
  // dangle by then, while the Ref turns false.
  RunFrames(1);
  EXPECT_FALSE(dup);
  EXPECT_EQ(ObjectManager::Instance(), om);
}

TEST_F(ObjectPoolsTest, ObjectManagerTimedShowAndPushBack) {
  auto targets = std::make_shared<ObjectPoolTargets>();
  targets->prefabList = {Template("Spark")};
  ObjectManager* om = MakeObjectManager(targets);
  GameObject* where = GameObject::Create("Where");

  // The instance is to be shown for 1 s after a delay of 0.5 s. The samples fall at about 0.4 s
  // (hidden), 0.6 s (shown) and 1.6 s, past the 1.5 s at which both times are over.
  GameObject* shown = om->ActivateObject("Spark", Vec3(1, 2, 3), 1.0f, &where->transform(), 0.5f);
  ASSERT_NE(shown, nullptr);
  RunFor(0.4);
  EXPECT_FALSE(shown->ActiveSelf()) << "hidden until the delay has passed";
  RunFor(0.2);
  EXPECT_TRUE(shown->ActiveInHierarchy());
  EXPECT_EQ(shown->transform().Parent(), &where->transform());
  EXPECT_NEAR(glm::distance(shown->transform().Position(), Vec3(1, 2, 3)), 0.0f, 1e-4f);
  RunFor(1.0);
  EXPECT_FALSE(shown->ActiveSelf()) << "pushed back after its duration";
  EXPECT_EQ(shown->transform().Parent(), &om->FindPool("Spark")->transform());

  GameObject* later = om->GetObject("Spark");
  later->SetActive(true);
  // The 0.3 s delay ends between the two samples, at 0.2 s and 0.4 s.
  om->PushObject("Spark", later, 0.3f);
  RunFor(0.2);
  EXPECT_TRUE(later->ActiveSelf());
  RunFor(0.2);
  EXPECT_FALSE(later->ActiveSelf());

  // A single instance has been made so far and it is waiting, so the second call makes another.
  // This is why two are counted at the end.
  std::vector<GameObject*> out = {om->GetObject("Spark"), om->GetObject("Spark")};
  for (GameObject* g : out) {
    // Once moved away, the instances are no longer children of the pool, so HideAll cannot find
    // them by walking the pool's own transform.
    g->transform().SetParent(&where->transform());
    g->SetActive(true);
  }
  om->HideAll();
  for (GameObject* g : out) {
    EXPECT_FALSE(g->ActiveSelf());
    EXPECT_EQ(g->transform().Parent(), &om->FindPool("Spark")->transform());
  }
  EXPECT_EQ(om->FindPool("Spark")->CountWaiting(), 2) << "every instance it made is back";
}

TEST_F(ObjectPoolsTest, ObjectPoolManagerKeepsOneWaitingInstancePerName) {
  GameObject* go = GameObject::Create("ObjectPoolManager");
  auto* opm = go->AddComponent<ObjectPoolManager>();
  GameObject* clothes = Template("Clothes");
  // The third record repeats a name with another template. It must be reported and skipped, and
  // the name of the clone taken below shows which template was kept.
  opm->objectInfos = {{"Clothes", clothes}, {"Pack", Template("Pack")}, {"Clothes", Template("Other")}};
  int ready = 0;
  // The subscription has to come before Init, which announces completion during the call: ready is
  // already 1 with no frame run.
  opm->OnInitComplete.Subscribe([&] { ++ready; });
  {
    log::Capture cap;
    opm->Init();
    EXPECT_TRUE(cap.Contains("Clothes 이미 등록된 오브젝트입니다."));
  }
  EXPECT_TRUE(opm->IsReady);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(opm->CountWaiting("Clothes"), 1);
  RunFrames(1);
  EXPECT_EQ(ready, 1) << "Start does not build the pools again";

  GameObject* a = opm->Get("Clothes");
  GameObject* b = opm->Get("Clothes");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Name(), "Clothes(Clone)") << "the first record of a name wins";
  EXPECT_TRUE(a->ActiveSelf());
  a->GetComponent<PoolAble>()->Release();
  // Object a has taken the one waiting place, so b finds the pool full on its return and is
  // destroyed.
  Ref<GameObject> second(b);
  b->GetComponent<PoolAble>()->Release();
  RunFrames(1);
  EXPECT_FALSE(second) << "the pool keeps one instance";
  EXPECT_EQ(opm->Get("Clothes"), a);

  // Releasing twice is an error and the pool stays as it was.
  a->GetComponent<PoolAble>()->Release();
  {
    log::Capture cap;
    a->GetComponent<PoolAble>()->Release();
    EXPECT_TRUE(cap.Contains("already in its pool"));
  }
  EXPECT_EQ(opm->CountWaiting("Clothes"), 1);

  // After the pool is replaced, an instance of the old one has nowhere to go.
  GameObject* old = opm->Get("Clothes");
  opm->SetPool("Clothes", *Template("Shirt"));
  Ref<GameObject> oldRef(old);
  old->GetComponent<PoolAble>()->Release();
  RunFrames(1);
  EXPECT_FALSE(oldRef);
  // The pool is still asked for as "Clothes" while its template is now named Shirt, so the clone's
  // name proves which template is copied.
  EXPECT_EQ(opm->Get("Clothes")->Name(), "Shirt(Clone)");
}

TEST_F(ObjectPoolsTest, MyObjectPoolNamesTheTenTemplates) {
  MyObjectPool pools;
  // One path that loads, one that loads nothing and a number where a path belongs. Read returns
  // false because of the number but keeps the two good paths, which MakeObjectInfos then tries.
  nlohmann::json data = {{"Clothes", "prefabs/Clothes"}, {"Car_bus", "prefabs/Bus"}, {"Pack", 7}};
  {
    log::Capture cap;
    EXPECT_FALSE(pools.Read(data));
    EXPECT_TRUE(cap.Contains("Pack"));
  }
  GameObject* shirt = Template("Shirt");
  log::Capture cap;
  auto infos =
      pools.MakeObjectInfos([&](std::string_view path) { return path == "prefabs/Clothes" ? shirt : nullptr; });
  // Car_bus gives no record because its loader returned null, and Pack because its path was
  // refused on reading.
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].objectName, "Clothes");
  EXPECT_EQ(infos[0].prefab.Get(), shirt);
  EXPECT_TRUE(cap.Contains("prefabs/Bus")) << "a path that loads nothing is reported";
}

}  // namespace
