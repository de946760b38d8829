// The test room run headless: two agents cross through the door past each
// other, the door's trigger counts them, the character runs and picks up;
// and how the navigation mesh follows scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/bootstrap/bootstrap.h"
#include "engine/bootstrap/test_room.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/core/summary.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navmesh.h"
#include "testroom_fixture.h"

using namespace engine;
using testroom_test::TestRoomTest;

namespace {

float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

NavMeshAgent* AgentNamed(const Scene& s, const char* name) {
  GameObject* go = s.Find(name);
  return go ? go->GetComponent<NavMeshAgent>() : nullptr;
}

}  // namespace

TEST_F(TestRoomTest, AgentsCrossThroughTheDoorAndTheCharacterRunsThenPicksUp) {
  Scene* room = rt().Scenes().LoadScene("TestRoom");
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(NavMesh::Get().IsBuilt());
  auto* runner = room->Find("Runner")->GetComponent<TestRoomRunner>();
  auto* door = room->Find("Room/Door/Trigger")->GetComponent<TriggerCounter>();
  auto* anim = room->Find("Character")->GetComponent<Animator>();
  ASSERT_TRUE(runner && door && anim);
  NavMeshAgent* a = AgentNamed(*room, "AgentA");
  NavMeshAgent* b = AgentNamed(*room, "AgentB");
  ASSERT_TRUE(a && b);
  const Vec3 targetA = room->Find("Room/Targets/TargetA")->transform().Position();
  const Vec3 targetB = room->Find("Room/Targets/TargetB")->transform().Position();

  // The states the character entered, in order.
  std::vector<std::string> entered{anim->GetCurrentStateInfo().name};
  float closest = FlatDistance(a->transform().Position(), b->transform().Position());
  const double frame = 1.0 / 60.0;
  while (rt().GetTime().unscaledTime < 30.0 - 1e-9) {
    rt().Step(frame);
    const std::string now = anim->GetCurrentStateInfo().name;
    if (now != entered.back()) entered.push_back(now);
    closest = std::min(closest, FlatDistance(a->transform().Position(), b->transform().Position()));
  }

  // Their paths meet head-on in the room; they pass close, never through
  // each other (radius 0.35 each).
  EXPECT_LT(closest, 1.5f);
  EXPECT_GE(closest, 0.65f);

  EXPECT_EQ(runner->AgentsArrived(), 2);
  EXPECT_LT(FlatDistance(a->transform().Position(), targetA), a->stoppingDistance + 0.2f);
  EXPECT_LT(FlatDistance(b->transform().Position(), targetB), b->stoppingDistance + 0.2f);
  // Each agent goes through the door once; a jostle in the doorway may add
  // pairs, never an unmatched enter.
  EXPECT_GE(door->Enters(), 2);
  EXPECT_EQ(door->Exits(), door->Enters());

  // Straight from Run into the pick-up once the last agent is there, then
  // back to rest.
  EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Run", "PickUp", "Idle"}));
  EXPECT_TRUE(runner->PickUpAsked());

  const auto summary = nlohmann::json::parse(Summary::ToJson());
  EXPECT_EQ(summary.value("agents_arrived", -1), 2);
  EXPECT_EQ(summary.value("trigger_enter", -1), door->Enters());
  EXPECT_EQ(summary.value("trigger_exit", -1), door->Exits());
  EXPECT_EQ(summary.value("trigger_events", -1), door->Enters() + door->Exits());
}

TEST_F(TestRoomTest, AgentsHaveNotArrivedWhileStillWalking) {
  Scene* room = rt().Scenes().LoadScene("TestRoom");
  ASSERT_NE(room, nullptr);
  auto* runner = room->Find("Runner")->GetComponent<TestRoomRunner>();
  RunFor(1.0);
  EXPECT_EQ(runner->AgentsArrived(), 0);
  EXPECT_FALSE(runner->PickUpAsked());
  EXPECT_TRUE(room->Find("Character")->GetComponent<Animator>()->GetBool("Run"));
  const auto summary = nlohmann::json::parse(Summary::ToJson());
  EXPECT_EQ(summary.value("agents_arrived", -1), 0);
}

// An additive scene rebuilds the mesh only when it brings floor or
// obstacles; the room's agents keep their destinations either way.
TEST_F(TestRoomTest, AdditiveLoadsRebuildOnlyForNavigation) {
  SceneManager::RegisterBuilder("TestRoomOverlay", [](const std::string&, Scene& s) {
    GameObject::Create("Panel", s);
    return true;
  });
  SceneManager::RegisterBuilder("TestRoomAnnex", [](const std::string&, Scene& s) {
    auto* floor = GameObject::Create("Annex", s)->AddComponent<NavSurface>();
    floor->boxes = {NavBox{Vec3(30, 0, 0), Vec3(6, 0, 6)}};
    return true;
  });
  struct Case {
    const char* scene;
    bool rebuilds;
  };
  for (const Case& c : {Case{"TestRoomOverlay", false}, Case{"TestRoomAnnex", true}}) {
    SCOPED_TRACE(c.scene);
    rt_.reset();  // one world per case
    rt_ = std::make_unique<Runtime>();
    Scene* room = rt().Scenes().LoadScene("TestRoom");
    ASSERT_NE(room, nullptr);
    RunFor(1.0);
    NavMesh& nav = NavMesh::Get();
    NavMeshAgent* a = AgentNamed(*room, "AgentA");
    const Vec3 destination = a->Destination();
    const uint32_t revision = nav.Revision();
    const int tiles = nav.TileCount();

    ASSERT_NE(rt().Scenes().LoadScene(c.scene, LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(nav.Revision() != revision, c.rebuilds);
    EXPECT_EQ(nav.TileCount() > tiles, c.rebuilds);
    EXPECT_TRUE(a->HasPath() || a->PathPending());
    EXPECT_LT(FlatDistance(a->Destination(), destination), 1e-3f);

    RunFor(29.0);
    EXPECT_EQ(room->Find("Runner")->GetComponent<TestRoomRunner>()->AgentsArrived(), 2);
  }
}

TEST_F(TestRoomTest, EveryRuntimeIsHookedOnceWhateverTheCallOrder) {
  {
    // Bootstrapped while current: hooked at once, and once only.
    Runtime inner;
    const size_t before = inner.Scenes().sceneLoaded.Count();
    Bootstrap();
    Bootstrap();
    EXPECT_EQ(inner.Scenes().sceneLoaded.Count(), before + 1);
  }
  {
    // Made after Bootstrap (as the app does): hooked by its first file load.
    Runtime later;
    const size_t before = later.Scenes().sceneLoaded.Count();
    ASSERT_NE(later.Scenes().LoadScene("TestRoom"), nullptr);
    EXPECT_EQ(later.Scenes().sceneLoaded.Count(), before + 1);
    EXPECT_TRUE(NavMesh::Get().IsBuilt());
  }
}
