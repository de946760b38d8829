// The component lifecycle: order of calls, activation cascades, deferred
// destruction, weak references, Instantiate.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/gameobject.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

// Drives small components through creation, activation, frames and destruction, and compares the
// exact sequence of callbacks that results. Probe writes "tag:callback" strings through the global
// g_calls, which the fixture points at its own vector for the length of a test; tests clear that
// vector between phases so that an expectation covers just the last step. Recorder does the same
// for Update alone, through a pointer set on each component. The service test at the end uses a
// second global log, because it has to hear destructors run.
std::vector<std::string>* g_calls = nullptr;

class Probe : public ComponentT<Probe> {
 public:
  std::string tag = "p";
  int updates = 0, fixed = 0;
  Ref<GameObject> other;

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { ++fixed; }
  void Update() override {
    ++updates;
    // Later updates are counted but not logged, so a test can run several frames and still compare
    // the whole call list.
    if (updates == 1) Log("Update");
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 public:
  // Gives Instantiate the chance to redirect the reference: a template's `other` that points
  // inside the copied tree must end up at the copied object, not at the template's.
  void RemapRefs(const RefRemap& m) override { m.Apply(other); }

 private:
  void Log(const char* what) {
    // The tag is read at the time of the call. A tag assigned after AddComponent on an active
    // object is too late for Awake and OnEnable, which log "p".
    if (g_calls) g_calls->push_back(tag + ":" + what);
  }
};

class Lifecycle : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    g_calls = &calls;
  }
  void TearDown() override {
    // The base teardown goes first, while the pointer still leads to a live vector, so callbacks
    // it sets off have somewhere to write. The pointer is then cleared before the fixture and its
    // vector go away.
    RuntimeTest::TearDown();
    g_calls = nullptr;
  }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(Lifecycle, OrderOfCallsFromCreationToDestruction) {
  GameObject* go = GameObject::Create("a");
  Probe* p = go->AddComponent<Probe>();
  EXPECT_EQ(calls, (Calls{"p:Awake", "p:OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(calls, (Calls{"p:Awake", "p:OnEnable", "p:Start", "p:Update"}));
  EXPECT_EQ(p->updates, 1);
  calls.clear();
  GameObject::Destroy(go);
  EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
  // Taken after Destroy was called, yet it still reads as filled, because the object lives until
  // the end of the frame.
  Ref<Probe> ref(p);
  EXPECT_TRUE(ref);
  RunFrames(1);
  EXPECT_EQ(calls, (Calls{"p:OnDisable", "p:OnDestroy"}));
  EXPECT_FALSE(ref) << "a reference to a destroyed component reads empty";
}

TEST_F(Lifecycle, AwakeWaitsForAnActiveObjectAndDisabledComponentsGetNoOnEnable) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  Probe* p = go->AddComponent<Probe>();
  EXPECT_TRUE(calls.empty());
  // Switched off before it has ever woken, so the activation below brings Awake alone.
  p->SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(calls, (Calls{"p:Awake"}));
  RunFrames(2);
  EXPECT_EQ(p->updates, 0);
  p->SetEnabled(true);
  RunFrames(1);
  // Start was held back through the two disabled frames as well, and comes once, ahead of the
  // first Update.
  EXPECT_EQ(calls, (Calls{"p:Awake", "p:OnEnable", "p:Start", "p:Update"}));
}

TEST_F(Lifecycle, SetActiveCascadesToChildrenAndKeepsTheirOwnFlag) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  GameObject* hidden = GameObject::Create("hidden", &parent->transform());
  hidden->SetActive(false);
  child->AddComponent<Probe>()->tag = "c";
  hidden->AddComponent<Probe>()->tag = "h";
  // Drops the child's Awake and OnEnable, which were logged as "p" before its tag was set. The
  // hidden object has logged nothing, being inactive when its component was added.
  calls.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(calls, (Calls{"c:OnDisable"}));
  calls.clear();
  parent->SetActive(true);
  // Reactivation repeats OnEnable but not Awake. The hidden object stays silent both times, since
  // its own flag is off whatever the parent does.
  EXPECT_EQ(calls, (Calls{"c:OnEnable"}));
  EXPECT_FALSE(hidden->ActiveInHierarchy());
}

TEST_F(Lifecycle, FixedUpdateRunsEveryTwentyMillisecondsOfGameTime) {
  Probe* p = GameObject::Create("a")->AddComponent<Probe>();
  RunFor(1.0);
  // One second in steps of 0.02 s makes 50.
  EXPECT_EQ(p->fixed, 50);
  Time::SetTimeScale(0);
  RunFor(1.0);
  EXPECT_EQ(p->fixed, 50) << "no fixed steps while time is stopped";
  Time::SetTimeScale(2);
  RunFor(1.0);
  // One second at double speed is two seconds of game time, so 100 steps come on top of the 50
  // from before.
  EXPECT_EQ(p->fixed, 150);
}

TEST_F(Lifecycle, DestroyingAParentDestroysChildrenAndEmptiesTheirRefs) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  Ref<GameObject> rc(child);
  Ref<Transform> rt(child->transform());
  size_t before = rt_->ObjectCount();
  GameObject::Destroy(parent);
  RunFrames(1);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rt);
  // The count falls by one for the parent and one for the child, although Destroy was given the
  // parent only.
  EXPECT_EQ(rt_->ObjectCount(), before - 2);
}

TEST_F(Lifecycle, InstantiateCopiesTheTreeAndPointsInnerReferencesAtTheCopy) {
  Scene& templates = rt_->Scenes().Templates();
  GameObject* tpl = GameObject::Create("Tpl", templates);
  GameObject* inner = GameObject::Create("Inner", &tpl->transform());
  inner->transform().SetLocalPosition({1, 2, 3});
  Probe* p = tpl->AddComponent<Probe>();
  p->other = inner;
  p->tag = "t";
  EXPECT_TRUE(calls.empty()) << "templates are never live";

  GameObject* copy = GameObject::Instantiate(*tpl);
  EXPECT_EQ(copy->Name(), "Tpl(Clone)");
  // The copy logs "t", so the tag was copied before Awake ran.
  EXPECT_EQ(calls, (Calls{"t:Awake", "t:OnEnable"}));
  Probe* cp = copy->GetComponent<Probe>();
  ASSERT_NE(cp, nullptr);
  // Neither empty nor the template's object: the next check then pins it to the child found under
  // the copy.
  ASSERT_NE(cp->other.Get(), inner);
  EXPECT_EQ(&cp->other->transform(), copy->transform().Find("Inner"));
  EXPECT_EQ(cp->other->transform().LocalPosition(), Vec3(1, 2, 3));
}

TEST_F(Lifecycle, InstantiateAtAPoseSetsItBeforeAwake) {
  struct PoseProbe : ComponentT<PoseProbe> {
    // Starts at a value that the pose under test does not contain, so an Awake that never ran
    // would show.
    Vec3 seen{-1};
    void Awake() override { seen = transform().Position(); }
  };
  GameObject* tpl = GameObject::Create("Tpl", rt_->Scenes().Templates());
  tpl->AddComponent<PoseProbe>();
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalScale(2.0f);
  GameObject* copy = GameObject::Instantiate(*tpl, Vec3(4, 0, 2), QuatIdentity(), &parent->transform());
  EXPECT_EQ(copy->GetComponent<PoseProbe>()->seen, Vec3(4, 0, 2));
  // The pose passed in is a world pose. Under a parent at the origin with scale 2, world (4, 0, 2)
  // becomes local (2, 0, 1).
  EXPECT_EQ(copy->transform().LocalPosition(), Vec3(2, 0, 1));
}

TEST_F(Lifecycle, ComponentsRunInCreationOrder) {
  for (const char* n : {"x", "y", "z"}) GameObject::Create(n)->AddComponent<Probe>()->tag = n;
  calls.clear();
  RunFrames(1);
  // All pending Start calls run before the first Update, rather than Start and Update in pairs per
  // component.
  EXPECT_EQ(calls, (Calls{"x:Start", "y:Start", "z:Start", "x:Update", "y:Update", "z:Update"}));
}

// Updates into a shared record; may make or destroy another when it runs.
class Recorder : public ComponentT<Recorder> {
 public:
  std::string name;
  // Must be set before the first frame, because Update uses it without a null check.
  std::vector<std::string>* record = nullptr;
  std::function<void()> once;

 protected:
  void Update() override {
    record->push_back(name);
    // The function is moved out and `once` emptied before the call, so it runs a single time and
    // stays alive in `f` while it runs.
    if (auto f = std::exchange(once, nullptr)) f();
  }
};

// Does nothing each frame: the loop drops it after its first pass.
class Still : public ComponentT<Still> {};

// The frame loop passes over what does nothing, forgets what is gone and
// packs its lists when many are gone; through all of it the ones that run
// keep their creation order, new ones join at the end from the next frame
// on, and a switched-off one runs again once switched on.
TEST_F(Lifecycle, UpdatesKeepCreationOrderThroughIdleGoneAndNewComponents) {
  Calls record;
  std::vector<Recorder*> made;
  auto make = [&](const std::string& name) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<Still>();
    auto* r = g->AddComponent<Recorder>();
    r->name = name;
    r->record = &record;
    made.push_back(r);
    return r;
  };
  for (const char* n : {"a", "b", "c", "d"}) make(n);
  // Enough short-lived objects between them that the lists get packed.
  std::vector<GameObject*> crowd;
  // The crowd sits between "d" and "e" in creation order, so removing it forces "e" to keep its
  // place behind "d" across a large gap.
  for (int i = 0; i < 200; ++i) {
    crowd.push_back(GameObject::Create("crowd"));
    crowd.back()->AddComponent<Still>();
  }
  make("e");
  RunFrames(1);
  EXPECT_EQ(record, (Calls{"a", "b", "c", "d", "e"}));

  // Runs in the middle of b's Update: it creates an object and destroys "c", which is next in
  // line, while the loop is still walking its list.
  made[1]->once = [&] {
    make("f");
    GameObject::Destroy(&made[2]->gameObject());
  };
  made[3]->gameObject().SetActive(false);
  for (GameObject* g : crowd) GameObject::Destroy(g);
  record.clear();
  RunFrames(1);
  EXPECT_EQ(record, (Calls{"a", "b", "c", "e"})) << "c runs out its frame; f waits for the next";

  made[3]->gameObject().SetActive(true);
  record.clear();
  RunFrames(2);
  // Two equal rounds of five: "d" is back in its old place rather than at the end, "c" is gone,
  // and "f" comes last as the newest.
  EXPECT_EQ(record, (Calls{"a", "b", "d", "e", "f", "a", "b", "d", "e", "f"}));
}

}  // namespace

namespace {

// While this is null the service destructors stay silent. The outer runtime's service outlives the
// test's local log, so the pointer has to be reset before the test ends.
std::vector<std::string>* g_serviceLog = nullptr;

struct FirstService : Service {
  int value = 1;
  ~FirstService() override {
    if (g_serviceLog) g_serviceLog->push_back("first");
  }
};
struct SecondService : Service {
  ~SecondService() override {
    // Made after the first, so it goes first, while the first is still there.
    if (g_serviceLog)
      g_serviceLog->push_back(Runtime::Current().Find<FirstService>() ? "second (first there)" : "second (alone)");
  }
};

TEST_F(Lifecycle, EachRuntimeHasItsOwnServicesAndEndsThemNewestFirst) {
  std::vector<std::string> log;
  g_serviceLog = &log;
  Runtime& outer = Runtime::Current();
  // Marks the outer instance with 7, so that the inner one's default of 1, and the 7 read again at
  // the end, show two separate objects.
  outer.Get<FirstService>().value = 7;
  {
    Runtime inner;
    EXPECT_EQ(inner.Find<FirstService>(), nullptr) << "a service of another runtime";
    EXPECT_EQ(inner.Find<SecondService>(), nullptr);
    FirstService& first = inner.Get<FirstService>();
    EXPECT_EQ(first.value, 1);
    EXPECT_EQ(&inner.Get<FirstService>(), &first) << "made once";
    inner.Get<SecondService>();
    EXPECT_NE(inner.Find<SecondService>(), nullptr);
  }
  // Two entries only: the outer runtime's FirstService is still alive at this point.
  EXPECT_EQ(log, (std::vector<std::string>{"second (first there)", "first"}));
  EXPECT_EQ(&Runtime::Current(), &outer);
  EXPECT_EQ(outer.Get<FirstService>().value, 7);
  EXPECT_EQ(outer.Find<SecondService>(), nullptr);
  g_serviceLog = nullptr;
}

}  // namespace
