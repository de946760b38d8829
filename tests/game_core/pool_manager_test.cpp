// The scene's object pools: reuse order, retention limit, parents, the
// warnings for strangers and double returns, and the pools' lifetime.
#include "game/core/pool_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "game/core/pool_behaviour.h"
#include "support/runtime_fixture.h"

using namespace engine;
using game::PoolManager;

namespace {

// A pooled object that counts how often it was switched on and off.
class Coin : public ComponentT<Coin, game::PoolBehaviour> {
 public:
  int enabled = 0, disabled = 0;

 protected:
  void OnEnable() override { ++enabled; }
  void OnDisable() override { ++disabled; }
};

// Gives each test a Coin template, kept in the template scene, and the scene's pool manager.
class PoolManagerTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, because the lines after it use the runtime.
    RuntimeTest::SetUp();
    tpl = GameObject::Create("Coin", rt().Scenes().Templates());
    tpl->AddComponent<Coin>();
    // No test creates a manager by hand: I() supplies one, and does so again after a scene change
    // has taken the old one away.
    mgr = PoolManager::I();
  }
  GameObject* tpl = nullptr;
  PoolManager* mgr = nullptr;
};

TEST_F(PoolManagerTest, ReturnedInstancesAreReusedMostRecentFirst) {
  GameObject* a = mgr->Spawn(tpl);
  GameObject* b = mgr->Spawn(tpl);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->ActiveInHierarchy());
  EXPECT_EQ(a->GetComponent<Coin>()->poolmgr.Get(), mgr) << "copies know the manager that made them";

  // Returned in the order a, b and taken out as b, a: the pool works as a stack.
  mgr->Despawn(a);
  mgr->Despawn(b);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(b->GetComponent<Coin>()->disabled, 1);
  EXPECT_EQ(mgr->CountInactive(*tpl), 2);

  EXPECT_EQ(mgr->Spawn(tpl), b) << "the last one returned comes out first";
  EXPECT_EQ(mgr->Spawn(tpl), a);
  // One count from the first Spawn and one from the reuse. OnEnable runs again because the
  // instance was switched off while it waited.
  EXPECT_EQ(b->GetComponent<Coin>()->enabled, 2);
  EXPECT_NE(mgr->Spawn(tpl), a) << "an empty pool makes a new copy";
}

TEST_F(PoolManagerTest, PoolKeepsAtMostItsLimitAndDestroysTheRest) {
  std::vector<GameObject*> out;
  // One more than the limit is taken out. Returning them in the same order makes the last in the
  // vector the one that finds the pool full.
  for (int i = 0; i < PoolManager::kDefaultPoolSize + 1; ++i) out.push_back(mgr->Spawn(tpl));
  for (GameObject* g : out) mgr->Despawn(g);
  // The Ref is taken while the object still exists. Its destruction waits for the frame below, and
  // until then it must already be inactive.
  Ref<GameObject> eleventh(out.back());
  EXPECT_FALSE(eleventh->ActiveSelf()) << "a discarded instance runs no more updates";
  RunFrames(1);
  EXPECT_FALSE(eleventh) << "the eleventh returned instance is destroyed";
  EXPECT_EQ(mgr->CountInactive(*tpl), PoolManager::kDefaultPoolSize);

  // A pool warmed with its own size keeps that many; a second WarmPool is an
  // error that leaves the first pool alone.
  GameObject* other = GameObject::Create("Box", rt().Scenes().Templates());
  ASSERT_TRUE(mgr->WarmPool(*other, 2));
  log::Capture cap;
  // The refused call must not raise the limit from 2 to 5: of the three boxes returned below, the
  // third still has to be destroyed.
  EXPECT_FALSE(mgr->WarmPool(*other, 5));
  EXPECT_TRUE(cap.Contains("Pool for prefab Box has already been created"));
  std::vector<Ref<GameObject>> boxes;
  for (int i = 0; i < 3; ++i) boxes.emplace_back(mgr->Spawn(other));
  for (auto& b : boxes) mgr->Despawn(b.Get());
  RunFrames(1);
  EXPECT_EQ(mgr->CountInactive(*other), 2);
  EXPECT_FALSE(boxes[2]);
}

TEST_F(PoolManagerTest, SpawnPlacesAndAttaches) {
  GameObject* pile = GameObject::Create("Pile");
  // Offset and scale make world and local positions differ: world (11, 2, 3) is local (0.5, 1,
  // 1.5) under this parent, so a Spawn that took the position as local would fail the check.
  pile->transform().SetPosition(Vec3(10, 0, 0));
  pile->transform().SetLocalScale(2.0f);

  GameObject* loose = mgr->Spawn(tpl);
  EXPECT_EQ(loose->transform().Parent(), &mgr->transform()) << "without a parent it hangs under the manager";

  Quat turn = EulerToQuat(Vec3(0, 90, 0));
  GameObject* onPile = mgr->Spawn(tpl, Vec3(11, 2, 3), turn, &pile->transform());
  EXPECT_EQ(onPile->transform().Parent(), &pile->transform());
  Vec3 p = onPile->transform().Position();
  EXPECT_NEAR(glm::distance(p, Vec3(11, 2, 3)), 0.0f, 1e-4f) << "the world position is kept";
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and its
  // absolute value is compared.
  EXPECT_NEAR(std::abs(glm::dot(onPile->transform().Rotation(), turn)), 1.0f, 1e-4f);

  // A reused instance is placed again and moves to its new parent.
  mgr->Despawn(onPile);
  EXPECT_EQ(onPile->transform().Parent(), &mgr->transform());
  GameObject* again = mgr->Spawn(tpl, Vec3(-5, 0, 0), QuatIdentity(), nullptr);
  EXPECT_EQ(again, onPile);
  EXPECT_NEAR(glm::distance(again->transform().Position(), Vec3(-5, 0, 0)), 0.0f, 1e-4f);
  EXPECT_EQ(again->transform().Parent(), &mgr->transform());

  EXPECT_EQ(mgr->Spawn(nullptr), nullptr) << "a missing template spawns nothing";
}

TEST_F(PoolManagerTest, StrangersAndDoubleReturnsOnlyWarn) {
  GameObject* stranger = GameObject::Create("Stranger");
  GameObject* coin = mgr->Spawn(tpl);
  // This is the proper return. The Despawn under the capture below is the second one, and the
  // manager answers it as it does an unknown object.
  mgr->Despawn(coin);

  log::Capture cap;
  mgr->Despawn(stranger);
  mgr->Despawn(coin);
  mgr->Despawn(static_cast<GameObject*>(nullptr));
  EXPECT_EQ(cap.Count("No pool contains the object: Stranger"), 1);
  EXPECT_EQ(cap.Count("No pool contains the object: Coin(Clone)"), 1);
  EXPECT_EQ(cap.Lines().size(), 2u) << "a null instance is ignored quietly";
  EXPECT_TRUE(stranger->ActiveSelf());
  EXPECT_EQ(stranger->transform().Parent(), nullptr) << "a stranger is left untouched";
  EXPECT_EQ(mgr->CountInactive(*tpl), 1) << "a double return does not put the instance in twice";
  GameObject* first = mgr->Spawn(tpl);
  EXPECT_EQ(first, coin);
  // Had the double return stored coin twice, this call would hand the same object to a second
  // owner.
  EXPECT_NE(mgr->Spawn(tpl), coin);

  // An object whose manager is gone warns through its own Despawn too.
  game::PoolBehaviour* orphan = stranger->AddComponent<Coin>();
  cap.Clear();
  // This Coin was added by hand and did not come out of a Spawn, so no manager was recorded in it.
  // Its Despawn still has to report the object by name.
  orphan->Despawn();
  EXPECT_TRUE(cap.Contains("No pool contains the object: Stranger"));
  first->GetComponent<Coin>()->Despawn();
  EXPECT_FALSE(first->ActiveSelf()) << "a pooled object sends itself back";
}

TEST_F(PoolManagerTest, ClearPoolStatusAndSceneLifetime) {
  GameObject* kept = mgr->Spawn(tpl);
  Ref<GameObject> waiting(mgr->Spawn(tpl));
  // With one instance out and one returned, the status line must read 1 active, 1 inactive and 2
  // in total.
  mgr->Despawn(waiting.Get());
  {
    log::Capture cap;
    mgr->PrintStatus();
    EXPECT_TRUE(cap.Contains("<color=yellow>Coin  :  Active[1]   Inactive[1]   Total[2]</color>"));
  }
  mgr->ClearPool();
  RunFrames(1);
  EXPECT_FALSE(waiting) << "waiting instances are destroyed";
  ASSERT_TRUE(kept->ActiveInHierarchy()) << "handed-out ones stay";

  Ref<PoolManager> old(mgr);
  // The builder adds nothing to the new scene, so a manager found there afterwards can only come
  // from I().
  SceneManager::RegisterBuilder("PoolTestNext", [](const std::string&, Scene&) { return true; });
  rt().Scenes().LoadScene("PoolTestNext");
  EXPECT_FALSE(old) << "the pools go with their scene";
  PoolManager* fresh = PoolManager::I();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->gameObject().GetScene(), rt().Scenes().ActiveScene());
  // The template lives in the template scene and outlasts the change, so it can still be used to
  // ask; the new manager starts without its pool.
  EXPECT_FALSE(fresh->HasPool(*tpl));
}

}  // namespace
