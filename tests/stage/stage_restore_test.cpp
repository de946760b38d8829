// The store rebuilt from its save, its waypoints, and the offer and build of
// a section.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/stations/fitting_room.h"
#include "stage_fixture.h"

namespace stage_testing {
namespace {

// One saved number and the store it must give back. `built` is the complete set: a section missing
// from it is expected not to stand. `points` is the sum of the stars earned. `machineLevel` counts
// from 1 and is used as an index less one, so it must lie between 1 and 3 when machine 1 is built.
struct RestoreCase {
  int tutorialNumber;
  std::set<ObjectType> built;
  int points;
  int machineLevel;
};

class StageRestore : public StageTest, public ::testing::WithParamInterface<RestoreCase> {};

// The state is checked straight after StartStore, without waiting out the build order's delay.
// That is why every sign is expected to be hidden, even where a next step is still to be offered.
TEST_P(StageRestore, SectionsLevelsAndPointsFollowTheTutorialNumber) {
  const RestoreCase& c = GetParam();
  BuildStore();
  game::GameInfo& gi = StartStore(c.tutorialNumber);

  for (game::UnlockObject* s : store->Sections()) {
    const bool built = c.built.count(s->Type) > 0;
    SCOPED_TRACE(s->gameObject().Name());
    EXPECT_EQ(Piece(*s)->ActiveSelf(), built);
    EXPECT_FALSE(Sign(*s)->gameObject().ActiveSelf());
    // A section without a check collider counts as one that is switched off, so it passes when
    // unbuilt and fails when built.
    EXPECT_EQ(s->checkCollider() && s->checkCollider()->Enabled(), built);
  }
  // The HR desk's marker shows only while the desk is not built.
  EXPECT_EQ(Marker(*hrSection).ActiveSelf(), c.built.count(ObjectType::HR) == 0);
  EXPECT_EQ(gi.GetPoint(), c.points);
  EXPECT_EQ(gi.GetClothesLv_Machine(1), c.machineLevel);
  // Without machine 1 its clothes level is still reported as 1, but no model is looked at. With
  // it, level 2 for example must show the model at index 1.
  if (c.built.count(ObjectType::Machine1)) {
    ASSERT_NE(machine()->ShownModel(), nullptr);
    EXPECT_EQ(machine()->ShownModel(), machine()->machineObjList[c.machineLevel - 1].Get());
  }
}

// The star sums are 0, 6, 22 and 28. For 35 that is 1 + 2 + 3 + 4 + 7 for the sections and 5 for
// the first clothes step; 45 lies past the last step and adds 6 for the second.
INSTANTIATE_TEST_SUITE_P(
    SavedNumbers, StageRestore,
    ::testing::Values(
        // Below every opening step: nothing stands and the store has no stars.
        RestoreCase{0, {}, 0, 1},
        RestoreCase{5,
                    {ObjectType::Door, ObjectType::ClothesStand, ObjectType::FittingRoom1},
                    kDoorStars + kStandStars + kRoom1Stars,
                    1},
        // Past machine 1's first clothes step but not its second.
        RestoreCase{35,
                    {ObjectType::Door, ObjectType::ClothesStand, ObjectType::FittingRoom1, ObjectType::Machine1,
                     ObjectType::HR},
                    kDoorStars + kStandStars + kRoom1Stars + kMachineStars + kHRStars + kLvUp1Stars,
                    2},
        RestoreCase{45,
                    {ObjectType::Door, ObjectType::ClothesStand, ObjectType::FittingRoom1, ObjectType::Machine1,
                     ObjectType::HR},
                    kDoorStars + kStandStars + kRoom1Stars + kMachineStars + kHRStars + kLvUp1Stars + kLvUp2Stars,
                    3}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) {
      // The number becomes part of the test's name, as in "Tutorial35". Names must be unique
      // within a suite, so two cases cannot share a tutorial number.
      return "Tutorial" + std::to_string(info.param.tutorialNumber);
    });

TEST_F(StageTest, WaypointsResolveForEveryTransValue) {
  BuildStore();
  StartStore(0);
  // Turns a transform into text: empty for null, its own name for a point directly under "Points",
  // and parent/name for anything deeper. The stand's queue point therefore reads "Object/Line".
  auto path = [](const engine::Transform* t) -> std::string {
    if (!t) return "";
    const engine::Transform* p = t->Parent();
    const bool listed = p && p->gameObject().Name() != "Points";
    return listed ? p->gameObject().Name() + "/" + t->gameObject().Name() : t->gameObject().Name();
  };
  // The two car lists are checked at their ends only: eight points each, at 22 to 29 and 30 to 37.
  // A change to kCarPausePointCount moves these numbers.
  const std::pair<int, std::string> table[] = {
      {0, "start_playerTrans"},
      {1, "restart_playerTrans"},
      {2, "EmployPos_HR"},
      {3, "Object/Staff"},  // the clothes stand's own points
      {4, ""},              // packing table, trash can, counter: not in this store yet
      {5, ""},
      {6, "CustomerFirstStartPos"},
      {7, "CustomerInitPos"},
      {8, "CustomerRoadInPos"},
      {9, "CustomerRoadOutPos"},
      {10, "CustomerInsideInPos"},
      {11, "CusmonerInsideOutPos"},
      {12, "Object/Line"},
      {13, ""},
      {14, ""},
      {15, "CustomerEndPos"},
      {16, "DeliveryPos"},
      {17, "CarStartPos"},
      {18, ""},
      {19, ""},
      {20, "CarOrderPos"},
      {21, "CarEndPos"},
      {22, "Car_PausePosList/P0"},
      {29, "Car_PausePosList/P7"},
      {30, "Car_AfterOrderPausePosList/P0"},
      {37, "Car_AfterOrderPausePosList/P7"},
      {38, ""},  // past the list's end
  };
  for (const auto& [value, expected] : table)
    EXPECT_EQ(path(manager->GetTransform(static_cast<Trans>(value))), expected) << "Trans " << value;
}

TEST_F(StageTest, FittingRoomListHoldsRoomsOneToEightInOrder) {
  BuildStore(12);
  // The fixture's room pieces carry no FittingRoom, so it is added before StartStore sets the
  // store up.
  for (game::UnlockObject* u : store->Sections())
    if (game::IsFittingRoom(u->Type)) u->MyObject->AddComponent<game::FittingRoom>();
  StartStore(0);
  ASSERT_EQ(manager->FittingRoomList.size(), 8u);
  for (int n = 1; n <= 8; ++n) {
    game::FittingRoom* room = manager->GetFittingRoom(n);
    ASSERT_NE(room, nullptr);
    // Room numbers start at 1 and FittingRoomType at 0, so room 8 is compared with type index 7.
    EXPECT_EQ(&room->gameObject(), manager->GetObject(game::FittingRoomType(n - 1)));
  }
  // Indices 8 to 11 are rooms 9 to 12. They can be found as objects but must stay out of the list,
  // and asking for room 9 by number gives null.
  for (int i = 8; i < 12; ++i) {
    const engine::GameObject* room = manager->GetObject(game::FittingRoomType(i));
    ASSERT_NE(room, nullptr);
    for (const auto& r : manager->FittingRoomList) EXPECT_NE(&r->gameObject(), room);
  }
  EXPECT_EQ(manager->GetFittingRoom(9), nullptr);
}

TEST_F(StageTest, OpeningAHalfPaidSignKeepsWhatWasPaid) {
  BuildStore();
  game::GameInfo& gi = StartStore(4);
  gi.AddOpenBuildSign(ObjectType::FittingRoom1);
  // At number 4 the room is not built yet. Its sign is first recorded as open, then 30 of its
  // price of 90 is booked as paid.
  gi.SetOpenSign_PayFor(game::SignType::Build, ObjectType::FittingRoom1, 30);

  game::BuildSign* sign = manager->OpenBuildSign(ObjectType::FittingRoom1, false, false);
  ASSERT_NE(sign, nullptr);
  EXPECT_TRUE(sign->gameObject().ActiveSelf());
  EXPECT_EQ(sign->priceNumber, kRoom1Price);
  // The price stays at the full 90 while `total` holds what is still owed, 60. The saved 30 must
  // survive the opening.
  EXPECT_EQ(sign->total, kRoom1Price - 30);
  EXPECT_EQ(gi.GetOpenBuildSign_PayFor(game::SignType::Build, ObjectType::FittingRoom1), 30);
  // No time passes after the call, so with both flags false the sign has to be at its resting size
  // at once.
  EXPECT_FLOAT_EQ(sign->transform().LocalScale().x, game::BuildSign::kRestScale);

  // A section the store does not have offers nothing.
  engine::log::Capture log;
  EXPECT_EQ(manager->OpenBuildSign(ObjectType::PackingTable, false, false), nullptr);
  EXPECT_TRUE(log.Contains("OpenBuildSign"));
}

TEST_F(StageTest, BuildGrowsThePieceInThenStartsIt) {
  BuildStore();
  StartStore(4);
  engine::GameObject* room = manager->GetObject(ObjectType::FittingRoom1);
  game::UnlockObject* section = manager->GetUnlockObject(ObjectType::FittingRoom1);
  ASSERT_FALSE(room->ActiveSelf());

  // The piece is switched on immediately but at scale zero. It is still zero at 0.25 seconds,
  // partly or fully grown at 0.5, and at full size by 0.7.
  manager->CreateBuild(ObjectType::FittingRoom1);
  EXPECT_TRUE(room->ActiveSelf());
  EXPECT_FLOAT_EQ(room->transform().LocalScale().x, 0.0f);
  RunFor(0.25);
  EXPECT_FLOAT_EQ(room->transform().LocalScale().x, 0.0f);
  RunFor(0.25);
  EXPECT_GT(room->transform().LocalScale().x, 0.0f);
  // Being active does not mean being ready: the check collider stays off during the growth and
  // comes on once the piece is finished.
  EXPECT_FALSE(section->checkCollider()->Enabled());
  RunFor(0.2);
  EXPECT_FLOAT_EQ(room->transform().LocalScale().x, 1.0f);
  EXPECT_TRUE(section->checkCollider()->Enabled());
}

TEST_F(StageTest, AnObjectIsVisibleOnlyAHundredPixelsInsideTheScreen) {
  BuildStore();
  // 540 × 960 pixels over 10 world units of height: 96 pixels a unit, the
  // centre at (270, 480).
  engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
  // IsObjectVisible is handed no camera, so this one is tagged as the main camera.
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition(engine::Vec3(0, 0, -10));
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(5);
  engine::Transform& t = engine::GameObject::Create("Target")->transform();
  // Visible points lie between 100 and 440 across and 100 and 860 up. A height of 3.5 gives 480 +
  // 336 = 816, inside, and 4.5 gives 912, outside; 1.5 across gives 414, inside, and 2 gives 462,
  // outside. The last point projects to the centre but lies behind the camera at z = -10.
  const std::pair<engine::Vec3, bool> table[] = {
      {{0, 0, 0}, true},    {{0, 3.5f, 0}, true},  {{0, 4.5f, 0}, false},  {{0, -4.5f, 0}, false},
      {{1.5f, 0, 0}, true}, {{2.0f, 0, 0}, false}, {{-2.0f, 0, 0}, false}, {{0, 0, -20}, false},
  };
  for (const auto& [pos, visible] : table) {
    t.SetPosition(pos);
    EXPECT_EQ(manager->IsObjectVisible(t), visible) << pos.x << ", " << pos.y << ", " << pos.z;
  }
}

// The path depends on the name and store number alone, so no store is built. Store 2 falls back to
// the Stage1 folder, store 3 has its own, and the dirty-room effect sits outside the stage folders
// even for store 3.
TEST(StageVideo, VideoTemplatesComeFromTheStoreFolderOrStageOne) {
  const std::tuple<const char*, int, const char*> table[] = {
      {"Customer", 2, "Prefabs/Ads/Stage1/Customer"},
      {"Customer", 3, "Prefabs/Ads/Stage3/Customer"},
      {"Car_bus", 1, "Prefabs/Ads/Stage1/Car_bus"},
      {"FX_FittingRoom_Dirty", 3, "Prefabs/Ads/FX_FittingRoom_Dirty"},
  };
  for (const auto& [name, store, path] : table)
    EXPECT_EQ(game::StageManager::VideoObjectPath(name, store), path) << name << " in store " << store;
}

}  // namespace
}  // namespace stage_testing
