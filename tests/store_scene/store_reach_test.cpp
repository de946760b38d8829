// Getting around store 1: customers walk their whole road (the door, the
// stand's queue, the counter's queue, every fitting room, out), the counter's
// queue is a line in front of it, and the player, as the store is built up in
// opening order, can walk to every sign that opens and stand on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/nav/navmesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/characters/player.h"
#include "game/core/tags.h"
#include "game/data/game_info.h"
#include "game/signs/build_sign.h"
#include "game/signs/build_sign_build.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/fitting_room.h"
#include "game/stations/stack_money.h"
#include "game/world/stage_transforms.h"
#include "game/world/tutorial_steps.h"
#include "store_scene_fixture.h"

namespace store_scene_testing {
namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshPath;
using engine::NavPathStatus;
using engine::Vec3;
using game::ObjectType;

float Flat(const Vec3& a, const Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

class StoreReachTest : public StoreWorldTest {
 protected:
  void SetUp() override {
    StoreWorldTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(NavMesh::Get().IsBuilt());
    st = scene->Find("Store/Points")->GetComponent<game::StageTransforms>();
    ASSERT_NE(st, nullptr);
    // The walls' extent is the store's floor.
    lo = Vec3(1e9f);
    hi = Vec3(-1e9f);
    for (engine::Transform* w : scene->Find("Store/World/Walls")->transform().Children()) {
      auto b = w->gameObject().GetComponent<engine::BoxCollider>()->Bounds();
      lo = glm::min(lo, b.min);
      hi = glm::max(hi, b.max);
    }
    engine::Collider* body = scene->Find("Player")->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    bodyLayers = body->includeLayers;
    ASSERT_NE(bodyLayers, 0u);
  }

  void Show(ObjectType type) {
    auto groups = SectionsOf(type);
    ASSERT_EQ(groups.size(), 1u);
    groups[0]->MyObject->SetActive(true);
  }

  // A walk that arrives where it was sent.
  void ExpectWalk(const Vec3& from, const Vec3& to, const std::string& what) {
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::Get().CalculatePath(from, to, path)) << what << ": an end is off the floor";
    EXPECT_EQ(path.status, NavPathStatus::Complete) << what;
    if (!path.corners.empty()) {
      EXPECT_LT(Flat(path.corners.back(), to), 0.3f) << what;
    }
  }

  // The player can walk to `sign` and stand on it inside the store: nothing
  // solid where its body would be.
  void ExpectReachable(const game::BuildSign& sign) {
    const std::string what = sign.transform().Path();
    const Vec3 p = sign.transform().Position();
    EXPECT_TRUE(p.x > lo.x && p.x < hi.x && p.z > lo.z && p.z < hi.z) << what << " lies outside the walls";
    ExpectWalk(st->start_playerTrans->Position(), p, what);
    auto solids =
        engine::PhysicsWorld::Get().OverlapBox(p + Vec3(0, 0.85f, 0), Vec3(0.35f, 0.8f, 0.35f), engine::QuatIdentity(),
                                               bodyLayers, engine::QueryTriggers::Ignore);
    for (engine::Collider* c : solids) ADD_FAILURE() << what << " is blocked by " << c->transform().Path();
  }

  game::StageTransforms* st = nullptr;
  Vec3 lo, hi;
  uint32_t bodyLayers = 0;
};

bool IsMachineLevel(ObjectType t) { return game::ToInt(t) >= 301 && game::ToInt(t) <= 304; }

// A customer's whole road, in the order it walks it: from the road through
// the door to the stand's queue, along the counter's queue to the till, into
// each fitting room, and out through the door to the end of the road.
TEST_F(StoreReachTest, CustomersWalkTheirWholeRoadThroughTheFinishedStore) {
  for (game::UnlockObject* u : Sections()) u->MyObject->SetActive(true);
  RunFrames(1);
  auto* stand = SectionsOf(ObjectType::ClothesStand)[0]->MyObject->GetComponent<game::ClothesStand>();
  auto* counter = SectionsOf(ObjectType::Counter)[0]->MyObject->GetComponent<game::Counter>();
  ASSERT_TRUE(stand && counter);
  const Vec3 queue = stand->Pos_customerLine->Position();
  ExpectWalk(st->CustomerInitPos->Position(), st->CustomerRoadInPos->Position(), "along the pavement");
  ExpectWalk(st->CustomerRoadInPos->Position(), st->CustomerInsideInPos->Position(), "in through the door");
  ExpectWalk(st->CustomerInsideInPos->Position(), queue, "to the stand's queue");
  // The counter's queue from its far end to the till.
  std::vector<Vec3> line;
  for (engine::Transform* p : counter->linePosObj->transform().Children()) line.push_back(p->Position());
  ASSERT_FALSE(line.empty());
  ExpectWalk(queue, line.back(), "from the stand to the counter's queue");
  for (size_t i = line.size() - 1; i > 0; --i) ExpectWalk(line[i], line[i - 1], "along the counter's queue");
  const Vec3 till = counter->Pos_customerLine->Position();
  ExpectWalk(line.front(), till, "to the till");
  for (int n = 1; n <= 8; ++n) {
    auto* room = SectionsOf(game::FittingRoomType(n - 1))[0]->MyObject->GetComponent<game::FittingRoom>();
    ASSERT_NE(room, nullptr);
    const Vec3 inside = room->roomGoPos->Position();
    ExpectWalk(till, inside, "into fitting room " + std::to_string(n));
    ExpectWalk(inside, st->CusmonerInsideOutPos->Position(), "from fitting room " + std::to_string(n) + " out");
  }
  ExpectWalk(st->CusmonerInsideOutPos->Position(), st->CustomerRoadOutPos->Position(), "out through the door");
  ExpectWalk(st->CustomerRoadOutPos->Position(), st->CustomerEndPos->Position(), "away along the pavement");
}

// The counter's queue points stand in one straight line leading away from
// the till in front of the counter, far enough apart for one customer each,
// on open floor.
TEST_F(StoreReachTest, TheCounterQueueIsALineInFrontOfTheCounter) {
  Show(ObjectType::Counter);
  Show(ObjectType::ClothesStand);
  RunFrames(1);
  GameObject* piece = SectionsOf(ObjectType::Counter)[0]->MyObject.Get();
  auto* counter = piece->GetComponent<game::Counter>();
  ASSERT_NE(counter, nullptr);
  const Vec3 till = counter->Pos_customerLine->Position();
  const Vec3 front = piece->transform().Forward();
  EXPECT_GT(glm::dot(till - piece->transform().Position(), front), 0.8f) << "the till's spot is in front";
  std::vector<Vec3> pts{till};
  for (engine::Transform* p : counter->linePosObj->transform().Children()) pts.push_back(p->Position());
  ASSERT_GE(pts.size(), 3u);
  const Vec3 along = glm::normalize(pts.back() - pts.front());
  EXPECT_LT(std::abs(glm::dot(along, front)), 0.2f) << "the queue runs along the counter's front";
  for (size_t i = 1; i < pts.size(); ++i) {
    const Vec3 d = pts[i] - pts.front();
    EXPECT_LT(glm::length(d - along * glm::dot(d, along)), 0.05f) << "queue point " << i << " is off the line";
    EXPECT_GT(glm::dot(pts[i] - pts[i - 1], along), 0.9f) << "queue point " << i << " is too close";
    auto solids =
        engine::PhysicsWorld::Get().OverlapBox(pts[i] + Vec3(0, 0.85f, 0), Vec3(0.3f, 0.8f, 0.3f),
                                               engine::QuatIdentity(), bodyLayers, engine::QueryTriggers::Ignore);
    for (engine::Collider* c : solids) ADD_FAILURE() << "queue point " << i << " is in " << c->transform().Path();
  }
}

TEST_F(StoreReachTest, EverySignCanBeWalkedToAndStoodOnAsTheStoreIsBuiltInOrder) {
  int checked = 0;
  for (const game::OpeningStep& step : game::TutorialSteps::ForStage(1).OpeningOrder()) {
    if (IsMachineLevel(step.type)) continue;
    auto groups = SectionsOf(step.type);
    ASSERT_EQ(groups.size(), 1u) << game::ToInt(step.type);
    ASSERT_NE(groups[0]->UnlockSignObject.Get(), nullptr);
    ExpectReachable(*groups[0]->UnlockSignObject);
    groups[0]->MyObject->SetActive(true);
    ++checked;
  }
  EXPECT_GT(checked, 0);

  // The stations' own signs (staff, levels, clothes) show once their station
  // stands.
  int stationSigns = 0;
  for (game::BuildSign* s : Signs()) {
    if (s->transform().Parent() && s->transform().Parent()->gameObject().GetComponent<game::UnlockObject>())
      continue;  // a group's own sign, walked to above
    ExpectReachable(*s);
    ++stationSigns;
  }
  EXPECT_GT(stationSigns, 0);
}

// The player standing on a sign or a money pile is noticed by it, through the
// real trigger contact of its sensor and nothing else.
TEST_F(StoreReachTest, ThePlayerStandingOnASignOrAMoneyPileIsNoticed) {
  auto* player = scene->Find("Player")->GetComponent<game::Player>();
  ASSERT_NE(player, nullptr);
  engine::Transform& body = player->transform();
  const Vec3 away = st->start_playerTrans->Position();
  // The store starts (its script sets a fresh store up afresh, every
  // section hidden) before the sections are put up.
  RunFrames(180);
  for (game::UnlockObject* u : Sections()) u->MyObject->SetActive(true);

  auto standOn = [&](engine::GameObject& spot) {
    spot.SetActive(true);
    body.SetPosition(away);
    RunFrames(3);
    // A camera focus of the store's script holds the player still for a
    // moment (taking the starting money opens the door's sign with one).
    for (int i = 0; i < 600 && !game::GameInfo::Instance()->IsPlaying(); ++i) RunFrames(1);
    body.SetPosition(Vec3(spot.transform().Position().x, 0, spot.transform().Position().z));
    RunFrames(3);
  };
  int signs = 0;
  for (game::BuildSign* s : Signs()) {
    standOn(s->gameObject());
    EXPECT_EQ(player->myBuildSign.Get(), s) << s->transform().Path() << " did not notice the player";
    s->gameObject().SetActive(false);
    ++signs;
  }
  std::vector<game::StackMoney*> piles;
  for (engine::GameObject* r : scene->RootObjects()) r->GetComponentsInChildren(piles, true);
  for (game::StackMoney* p : piles) {
    standOn(p->gameObject());
    EXPECT_TRUE(p->isCheckDelete) << p->transform().Path() << " did not notice the player";
  }
  EXPECT_GT(signs, 0);
  EXPECT_FALSE(piles.empty());
}

// Standing where two of the volumes the player reacts to overlap would start
// two exchanges at once (paying a sign while taking from a machine), so in
// the finished store no two of them share floor. A group's own sign is an
// exception: it lies where its piece will stand and is gone once it does;
// and a door's closing zone holds its two opening volumes.
TEST_F(StoreReachTest, TheVolumesThePlayerReactsToNeverShareFloor) {
  for (game::UnlockObject* u : Sections()) u->MyObject->SetActive(true);
  for (game::BuildSign* s : Signs()) s->gameObject().SetActive(true);
  std::vector<engine::BoxCollider*> boxes, volumes;
  for (engine::GameObject* r : scene->RootObjects()) r->GetComponentsInChildren(boxes, true);
  for (engine::BoxCollider* b : boxes)
    if (b->isTrigger && b->gameObject().Tag() != "Untagged") volumes.push_back(b);
  ASSERT_GT(volumes.size(), 10u);
  auto ownSign = [](const engine::BoxCollider& x, const engine::BoxCollider& y) {
    auto* group = x.gameObject().GetComponentInParent<game::UnlockObject>();
    if (!group || group != y.gameObject().GetComponentInParent<game::UnlockObject>()) return false;
    const engine::GameObject* sign = &group->UnlockSignObject->gameObject();
    return &x.gameObject() == sign || &y.gameObject() == sign;
  };
  auto sameDoor = [](const engine::BoxCollider& x, const engine::BoxCollider& y) {
    auto isDoorVolume = [](const engine::GameObject& g) {
      return g.CompareTag(game::tags::kDoor_in) || g.CompareTag(game::tags::kDoor_out) ||
             g.CompareTag(game::tags::kDoor_close);
    };
    return isDoorVolume(x.gameObject()) && isDoorVolume(y.gameObject()) &&
           x.transform().Parent() == y.transform().Parent();
  };
  for (size_t i = 0; i < volumes.size(); ++i)
    for (size_t k = i + 1; k < volumes.size(); ++k) {
      if (ownSign(*volumes[i], *volumes[k]) || sameDoor(*volumes[i], *volumes[k])) continue;
      auto a = volumes[i]->Bounds(), b = volumes[k]->Bounds();
      const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.z < b.max.z && b.min.z < a.max.z;
      EXPECT_FALSE(overlap) << volumes[i]->transform().Path() << " overlaps " << volumes[k]->transform().Path();
    }
}

}  // namespace
}  // namespace store_scene_testing
