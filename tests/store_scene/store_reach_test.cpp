// Getting around every store, on the navigation mesh its scene builds:
// customers walk their whole road (the door, the stand's queue, the
// counter's queue, every fitting room, out), staff walk from the staff desk
// to every place a chore sends them, the counter's queue is a line in front
// of it, the player (and anybody from the road) can walk to every sign that
// opens as the store is built up in opening order and stand on it, the walk
// to the counter's sign crosses no sign that would take the starting money
// meant for the counter, no two of
// the volumes the player reacts to share floor, and the cars drive their
// store's route facing the way they go, past the drive-through window. Each
// test loads its store once. Store 1 also shows that the player standing on
// a sign or a money pile is noticed through the real trigger contact.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/nav/navmesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/characters/car.h"
#include "game/characters/player.h"
#include "game/core/tags.h"
#include "game/data/game_info.h"
#include "game/signs/build_sign.h"
#include "game/signs/build_sign_build.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/stage/stage_prefab.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/fitting_room.h"
#include "game/stations/machine.h"
#include "game/stations/pack_table.h"
#include "game/stations/stack_money.h"
#include "game/stations/trash_can.h"
#include "game/world/stage_transforms.h"
#include "game/world/tutorial_steps.h"
#include "store_scene_fixture.h"

namespace store_scene_testing {
namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshPath;
using engine::NavPathStatus;
using engine::Transform;
using engine::Vec3;
using game::ObjectType;

float Flat(const Vec3& a, const Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

bool IsMachineLevel(ObjectType t) { return game::ToInt(t) >= 301 && game::ToInt(t) <= 304; }

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string n = info.param;
  for (char& c : n)
    if (c == '.') c = '_';
  return n;
}

class StoreReachTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    world_ = std::make_unique<StoreWorld>(GetParam());
    scene_ = world_->scene();
    ASSERT_NE(scene_, nullptr) << "scenes/" << GetParam() << ".json did not load (the log says why)";
    ASSERT_TRUE(NavMesh::Get().IsBuilt());
    st_ = scene_->Find("Store/Points")->GetComponent<game::StageTransforms>();
    ASSERT_NE(st_, nullptr);
    stage_ = scene_->Find("Store")->GetComponent<game::StagePrefab>();
    ASSERT_NE(stage_, nullptr);
    // The walls' extent is the store's floor.
    lo_ = Vec3(1e9f);
    hi_ = Vec3(-1e9f);
    for (Transform* w : scene_->Find("Store/World/Walls")->transform().Children()) {
      auto b = w->gameObject().GetComponent<engine::BoxCollider>()->Bounds();
      lo_ = glm::min(lo_, b.min);
      hi_ = glm::max(hi_, b.max);
    }
    engine::Collider* body = scene_->Find("Player")->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    bodyLayers_ = body->includeLayers;
    ASSERT_NE(bodyLayers_, 0u);
  }
  void TearDown() override { world_.reset(); }
  void RunFrames(int n) { world_->RunFrames(n); }

  std::vector<game::UnlockObject*> SectionsOf(ObjectType t) const {
    return store_scene_testing::SectionsOf(*scene_, t);
  }
  template <class T>
  T* Piece(ObjectType t) const {
    auto groups = SectionsOf(t);
    return groups.size() == 1 ? groups[0]->MyObject->GetComponent<T>() : nullptr;
  }
  void BuildAll() {
    for (game::UnlockObject* u : Sections(*scene_)) u->MyObject->SetActive(true);
    world_->RunFrames(1);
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

  // From the road (where customers set off) to `sign`, and the player can
  // stand on it inside the store: nothing solid where its body would be.
  void ExpectReachable(const game::BuildSign& sign) {
    const std::string what = sign.transform().Path();
    const Vec3 p = sign.transform().Position();
    EXPECT_TRUE(p.x > lo_.x && p.x < hi_.x && p.z > lo_.z && p.z < hi_.z) << what << " lies outside the walls";
    ExpectWalk(st_->CustomerInitPos->Position(), p, what + " from the road");
    ExpectWalk(st_->start_playerTrans->Position(), p, what + " from the player's start");
    auto solids =
        engine::PhysicsWorld::Get().OverlapBox(p + Vec3(0, 0.85f, 0), Vec3(0.35f, 0.8f, 0.35f), engine::QuatIdentity(),
                                               bodyLayers_, engine::QueryTriggers::Ignore);
    for (engine::Collider* c : solids) ADD_FAILURE() << what << " is blocked by " << c->transform().Path();
  }

  engine::Scene* scene_ = nullptr;
  game::StageTransforms* st_ = nullptr;
  game::StagePrefab* stage_ = nullptr;
  Vec3 lo_, hi_;
  uint32_t bodyLayers_ = 0;

 private:
  std::unique_ptr<StoreWorld> world_;
};

// A customer's whole road, in the order it walks it: from the road through
// the door to the stand's queue, along the counter's queue to the till, into
// each fitting room, and out through the door to the end of the road; and a
// roaming worker's, from the staff desk to every place a chore sends it.
TEST_P(StoreReachTest, CustomersAndStaffWalkTheirRoadsThroughTheFinishedStore) {
  BuildAll();
  auto* stand = Piece<game::ClothesStand>(ObjectType::ClothesStand);
  auto* counter = Piece<game::Counter>(ObjectType::Counter);
  ASSERT_TRUE(stand && counter);
  const Vec3 queue = stand->Pos_customerLine->Position();
  ExpectWalk(st_->CustomerInitPos->Position(), st_->CustomerRoadInPos->Position(), "along the pavement");
  ExpectWalk(st_->CustomerRoadInPos->Position(), st_->CustomerInsideInPos->Position(), "in through the door");
  ExpectWalk(st_->CustomerInsideInPos->Position(), queue, "to the stand's queue");
  ExpectWalk(st_->CustomerInsideInPos->Position(), st_->DeliveryPos->Position(), "to the delivery spot");
  // The counter's queue from its far end to the till.
  std::vector<Vec3> line;
  for (Transform* p : counter->linePosObj->transform().Children()) line.push_back(p->Position());
  ASSERT_FALSE(line.empty());
  ExpectWalk(queue, line.back(), "from the stand to the counter's queue");
  for (size_t i = line.size() - 1; i > 0; --i) ExpectWalk(line[i], line[i - 1], "along the counter's queue");
  const Vec3 till = counter->Pos_customerLine->Position();
  ExpectWalk(line.front(), till, "to the till");
  for (int n = 1; n <= 8; ++n) {
    auto* room = Piece<game::FittingRoom>(game::FittingRoomType(n - 1));
    ASSERT_NE(room, nullptr) << "fitting room " << n;
    const Vec3 inside = room->roomGoPos->Position();
    ExpectWalk(till, inside, "into fitting room " + std::to_string(n));
    ExpectWalk(inside, st_->CusmonerInsideOutPos->Position(), "from fitting room " + std::to_string(n) + " out");
  }
  ExpectWalk(st_->CusmonerInsideOutPos->Position(), st_->CustomerRoadOutPos->Position(), "out through the door");
  ExpectWalk(st_->CustomerRoadOutPos->Position(), st_->CustomerEndPos->Position(), "away along the pavement");

  const Vec3 desk = st_->EmployPos_HR->Position();
  std::vector<std::pair<std::string, Transform*>> chores;
  for (ObjectType t : {ObjectType::Machine1, ObjectType::Machine2}) {
    auto* m = Piece<game::Machine>(t);
    ASSERT_NE(m, nullptr);
    chores.push_back({"machine " + std::to_string(game::ToInt(t)), m->goPosTrans.Get()});
  }
  auto* pack = Piece<game::PackTable>(ObjectType::PackingTable);
  auto* trash = scene_->Find("Store/TrashCan")->GetComponent<game::TrashCan>();
  ASSERT_TRUE(pack && trash);
  chores.push_back({"the clothes stand", stand->employ_goPos.Get()});
  chores.push_back({"the packing table", pack->employ_goPosStack.Get()});
  chores.push_back({"the trash can", trash->employ_goPos.Get()});
  for (int n = 1; n <= 8; ++n)
    chores.push_back(
        {"fitting room " + std::to_string(n), Piece<game::FittingRoom>(game::FittingRoomType(n - 1))->goPos.Get()});
  for (const auto& [what, goal] : chores) {
    ASSERT_NE(goal, nullptr) << what;
    ExpectWalk(desk, goal->Position(), "a worker from the staff desk to " + what);
  }
}

// The counter's queue points stand in one straight line leading away from
// the till in front of the counter, far enough apart for one customer each,
// on open floor.
TEST_P(StoreReachTest, TheCounterQueueIsALineInFrontOfTheCounter) {
  BuildAll();
  GameObject* piece = SectionsOf(ObjectType::Counter).at(0)->MyObject.Get();
  auto* counter = piece->GetComponent<game::Counter>();
  ASSERT_NE(counter, nullptr);
  const Vec3 till = counter->Pos_customerLine->Position();
  const Vec3 front = piece->transform().Forward();
  EXPECT_GT(glm::dot(till - piece->transform().Position(), front), 0.8f) << "the till's spot is in front";
  std::vector<Vec3> pts{till};
  for (Transform* p : counter->linePosObj->transform().Children()) pts.push_back(p->Position());
  ASSERT_GE(pts.size(), 3u);
  const Vec3 along = glm::normalize(pts.back() - pts.front());
  EXPECT_LT(std::abs(glm::dot(along, front)), 0.2f) << "the queue runs along the counter's front";
  for (size_t i = 1; i < pts.size(); ++i) {
    const Vec3 d = pts[i] - pts.front();
    EXPECT_LT(glm::length(d - along * glm::dot(d, along)), 0.05f) << "queue point " << i << " is off the line";
    EXPECT_GT(glm::dot(pts[i] - pts[i - 1], along), 0.9f) << "queue point " << i << " is too close";
    auto solids =
        engine::PhysicsWorld::Get().OverlapBox(pts[i] + Vec3(0, 0.85f, 0), Vec3(0.3f, 0.8f, 0.3f),
                                               engine::QuatIdentity(), bodyLayers_, engine::QueryTriggers::Ignore);
    for (engine::Collider* c : solids) ADD_FAILURE() << "queue point " << i << " is in " << c->transform().Path();
  }
}

TEST_P(StoreReachTest, EverySignCanBeWalkedToAndStoodOnAsTheStoreIsBuiltInOrder) {
  int checked = 0;
  for (const game::OpeningStep& step : game::TutorialSteps::ForStage(stage_->StageNumber).OpeningOrder()) {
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
  for (game::BuildSign* s : Signs(*scene_)) {
    if (s->transform().Parent() && s->transform().Parent()->gameObject().GetComponent<game::UnlockObject>())
      continue;  // a group's own sign, walked to above
    ExpectReachable(*s);
    ++stationSigns;
  }
  EXPECT_GT(stationSigns, 0);
}

// The starting money pays for the first sections up to the counter and
// nothing earns before the counter stands, so on the walk from the machine's
// sign to the counter's sign no station sign that shows by then (a later
// store shows the machine's level sign as soon as the machine stands) may
// come under the player: a sign crossed in passing takes money.
TEST_P(StoreReachTest, TheWalkToTheCountersSignCrossesNoStationSign) {
  const game::TutorialSteps& steps = game::TutorialSteps::ForStage(stage_->StageNumber);
  const int counterStep = steps.GetOpenObjectTutorialNumber(ObjectType::Counter) - 1;
  RunFrames(1);
  game::GameInfo* gi = game::GameInfo::Instance();
  ASSERT_NE(gi, nullptr);
  gi->SetTutorialNumber(counterStep);
  // The store starts 1.5 s in, its script half a second later.
  RunFrames(60 * 3);
  auto* machine = SectionsOf(ObjectType::Machine1).at(0);
  auto* counter = SectionsOf(ObjectType::Counter).at(0);
  ASSERT_TRUE(machine->MyObject->ActiveSelf()) << "the machine stands at the counter's step";
  ASSERT_TRUE(counter->UnlockSignObject->gameObject().ActiveInHierarchy()) << "the counter's sign is out";
  std::vector<engine::BoxCollider*> shown;
  for (game::BuildSign* s : Signs(*scene_))
    if (s->GetComponent<game::BuildSign_upgrade>() && s->gameObject().ActiveInHierarchy())
      if (auto* box = s->GetComponent<engine::BoxCollider>()) shown.push_back(box);
  // The machine appears where its sign was, under the player, and pushes it
  // out to one of its sides: the walk may start from any of them.
  const Transform& piece = machine->MyObject->transform();
  const Vec3 to = counter->UnlockSignObject->transform().Position();
  const float sensor = 0.45f;
  for (const Vec3& side : {Vec3(1.2f, 0, 0), Vec3(-1.2f, 0, 0), Vec3(0, 0, 1.2f), Vec3(0, 0, -1.0f)}) {
    const Vec3 from = piece.TransformPoint(side);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::Get().CalculatePath(from, to, path));
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    for (size_t i = 1; i < path.corners.size(); ++i)
      for (int k = 0; k <= 20; ++k) {
        const Vec3 p = glm::mix(path.corners[i - 1], path.corners[i], k / 20.0f);
        for (engine::BoxCollider* box : shown) {
          const auto b = box->Bounds();
          const bool under =
              p.x > b.min.x - sensor && p.x < b.max.x + sensor && p.z > b.min.z - sensor && p.z < b.max.z + sensor;
          ASSERT_FALSE(under) << "the walk from the machine's side (" << from.x << ", " << from.z << ") passes over "
                              << box->transform().Path() << " at (" << p.x << ", " << p.z << ")";
        }
      }
  }
}

// Standing where two of the volumes the player reacts to overlap would start
// two exchanges at once (paying a sign while taking from a machine), so in
// the finished store no two of them share floor. A group's own sign is an
// exception: it lies where its piece will stand and is gone once it does;
// and a door's closing zone holds its two opening volumes.
TEST_P(StoreReachTest, TheVolumesThePlayerReactsToNeverShareFloor) {
  for (game::UnlockObject* u : Sections(*scene_)) u->MyObject->SetActive(true);
  for (game::BuildSign* s : Signs(*scene_)) s->gameObject().SetActive(true);
  std::vector<engine::BoxCollider*> boxes, volumes;
  for (GameObject* r : scene_->RootObjects()) r->GetComponentsInChildren(boxes, true);
  // The pools' templates (a rotation item) never stand in the store themselves.
  for (engine::BoxCollider* b : boxes)
    if (b->isTrigger && b->gameObject().Tag() != "Untagged" && b->transform().Path().rfind("Store/Templates/", 0) != 0)
      volumes.push_back(b);
  ASSERT_GT(volumes.size(), 10u);
  auto ownSign = [](const engine::BoxCollider& x, const engine::BoxCollider& y) {
    auto* group = x.gameObject().GetComponentInParent<game::UnlockObject>();
    if (!group || group != y.gameObject().GetComponentInParent<game::UnlockObject>()) return false;
    const GameObject* sign = &group->UnlockSignObject->gameObject();
    return &x.gameObject() == sign || &y.gameObject() == sign;
  };
  auto sameDoor = [](const engine::BoxCollider& x, const engine::BoxCollider& y) {
    auto isDoorVolume = [](const GameObject& g) {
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

// A car drives straight from point to point and takes the heading of its
// store's route at each corner: every leg must run the way the car then
// faces (from the start along the start point's heading), and the window's
// order point lies right in front of the drive-through, along the lane.
TEST_P(StoreReachTest, CarsDriveTheirRouteFacingTheWayTheyGoPastTheWindow) {
  const int number = stage_->StageNumber;
  auto heading = [](float yawDeg) {
    const float a = glm::radians(yawDeg);
    return Vec3(std::sin(a), 0, std::cos(a));
  };
  auto point = [&](game::Trans t) -> Transform* {
    const int i = game::ToInt(t);
    if (t == game::Trans::Car_Start) return st_->CarStartPos.Get();
    if (t == game::Trans::Car_Order) return st_->CarOrderPos.Get();
    if (t == game::Trans::Car_End) return st_->CarEndPos.Get();
    if (i >= 30) return st_->Car_AfterOrderPausePosList.at(i - 30).Get();
    if (i >= 22) return st_->Car_PausePosList.at(i - 22).Get();
    return nullptr;
  };
  const Vec3 startFacing = st_->CarStartPos->Forward();
  Vec3 facing = glm::normalize(Vec3(startFacing.x, 0, startFacing.z));
  game::Trans at = game::Trans::Car_Start, next = game::CarPausePoint(0);
  std::vector<game::Trans> route{at};
  for (int leg = 0; leg < 12 && at != game::Trans::Car_End; ++leg) {
    Transform* a = point(at);
    Transform* b = point(next);
    ASSERT_TRUE(a && b) << "route point " << game::ToInt(next);
    const Vec3 d = b->Position() - a->Position();
    ASSERT_GT(glm::length(d), 0.5f) << "a leg to point " << game::ToInt(next) << " of no length";
    EXPECT_GT(glm::dot(glm::normalize(d), facing), 0.99f) << "the leg from point " << game::ToInt(at) << " to "
                                                          << game::ToInt(next) << " does not run the way the car faces";
    at = next;
    route.push_back(at);
    if (at == game::Trans::Car_Order) {
      // On from the window: onto the road after it (stores 3 to 8), else to the end.
      next = number >= 3 && number <= 8 ? game::CarAfterOrderPoint(0) : game::Trans::Car_End;
      continue;
    }
    if (at == game::Trans::Car_End) break;
    game::CarRouteStep step{};
    ASSERT_TRUE(game::CarRoute(number, at, step)) << "no road on from point " << game::ToInt(at);
    if (step.turn) facing = heading(step.angle);
    next = step.next;
  }
  EXPECT_EQ(route.back(), game::Trans::Car_End) << "the route never ends";
  EXPECT_NE(std::find(route.begin(), route.end(), game::Trans::Car_Order), route.end())
      << "it never reaches the window";

  // The order point is beside the drive-through: in front of the window,
  // level with it along the lane.
  GameObject* window = SectionsOf(ObjectType::DrivingThr).at(0)->MyObject.Get();
  const Vec3 w = window->transform().Position(), o = st_->CarOrderPos->Position();
  const Vec3 out = window->transform().Forward();
  EXPECT_GT(glm::dot(o - w, out), 1.5f) << "the order point is not out in front of the window";
  EXPECT_LT(std::abs(glm::dot(o - w, Vec3(out.z, 0, -out.x))), 0.5f) << "the order point is not level with the window";
  EXPECT_FALSE(o.x > lo_.x && o.x < hi_.x && o.z > lo_.z && o.z < hi_.z) << "the cars stop inside the store";
}

INSTANTIATE_TEST_SUITE_P(EveryStore, StoreReachTest, ::testing::ValuesIn(StoreNames()), TestName);

// The player standing on a sign or a money pile is noticed by it, through the
// real trigger contact of its sensor and nothing else.
TEST_F(StoreWorldTest, ThePlayerStandingOnASignOrAMoneyPileIsNoticed) {
  auto* player = scene->Find("Player")->GetComponent<game::Player>();
  ASSERT_NE(player, nullptr);
  engine::Transform& body = player->transform();
  auto* st = scene->Find("Store/Points")->GetComponent<game::StageTransforms>();
  ASSERT_NE(st, nullptr);
  const Vec3 away = st->start_playerTrans->Position();
  // The store starts (its script sets a fresh store up afresh, every
  // section hidden) before the sections are put up.
  RunFrames(180);
  for (game::UnlockObject* u : Sections()) u->MyObject->SetActive(true);

  auto standOn = [&](GameObject& spot) {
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
  for (GameObject* r : scene->RootObjects()) r->GetComponentsInChildren(piles, true);
  for (game::StackMoney* p : piles) {
    standOn(p->gameObject());
    EXPECT_TRUE(p->isCheckDelete) << p->transform().Path() << " did not notice the player";
  }
  EXPECT_GT(signs, 0);
  EXPECT_FALSE(piles.empty());
}

}  // namespace
}  // namespace store_scene_testing
