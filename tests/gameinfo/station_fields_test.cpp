// The station table against the save file: every field of every station
// kind, set through GameInfo, changes its own entry of the saved record and
// no other, and is there again after a restart; every station's upgrade row
// lands in that station's numbers; clothes money for a station without
// clothes is turned away out loud.
#include "game/data/station_fields.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/data/save_load_data.h"
#include "gameinfo_fixture.h"

namespace {

using game::GameInfo;
using game::ObjectType;
using game::StationFields;
using gameinfo_testing::GameInfoTest;
using Json = nlohmann::ordered_json;

// Checks the station field table from two sides: against a hand-written list of save paths, and
// against the numbers GameInfo reads from the upgrade table. For each kind and field, the first
// test sets a value through GameInfo, compares the record's JSON before and after, saves, restarts
// the scene and reads the value back. The second raises one station at a time and looks at all of
// them, so a row that lands in the wrong station shows. Scenes are dropped before a new one is
// started, which ends the life of the previous GameInfo reference.
class StationFieldsTest : public GameInfoTest {};

// Where the save file keeps each field of a kind, written out by name so
// that a wrong member in the table shows; empty: the kind has no such field.
struct Saved {
  ObjectType type;
  // JSON pointers into the saved record, such as /Tip_fittingRooms/2 for the third entry of an
  // array.
  std::string level, tip, trash, clothesLv, clothesKind, clothesPayFor;
};

std::vector<Saved> SavedFields() {
  std::vector<Saved> v = {
      {ObjectType::Counter, "/Level_counter", "/Tip_counter", "", "", "", ""},
      {ObjectType::DrivingThr, "/Level_driveThr", "/Tip_driveThr", "", "", "", ""},
      {ObjectType::PackingTable, "/Level_packingTable", "", "", "", "", ""},
      {ObjectType::Machine1, "/Level_machine1", "", "", "/ClothesLv_machine1", "/ClothesKind_machine1",
       "/PayFor_machine1"},
      {ObjectType::Machine2, "/Level_machine2", "", "", "/ClothesLv_machine2", "/ClothesKind_machine2",
       "/PayFor_machine2"},
      {ObjectType::SaleEvent, "", "/Tip_saleEvent", "", "", "", ""},
      {ObjectType::FanSignEvent, "", "/Tip_fanEvent", "", "", "", ""},
  };
  // Fitting rooms share two arrays, with the room's index as the last part of the path, so they
  // are added by loop and follow kFittingRoomCount.
  for (int i = 0; i < game::kFittingRoomCount; ++i)
    v.push_back({game::FittingRoomType(i), "", "/Tip_fittingRooms/" + std::to_string(i),
                 "/Trash_fittingRooms/" + std::to_string(i), "", "", ""});
  return v;
}

// Any kind other than Machine1 gives 2, so this is meant for the two machines alone. The test
// keeps to that by skipping fields whose path is empty.
int MachineNumber(ObjectType t) { return t == ObjectType::Machine1 ? 1 : 2; }

// One field of the table, reached through GameInfo's own setter and getter.
struct Field {
  const char* name;
  bool (*inTable)(const StationFields&);
  // Points at the member of Saved that holds this field's path; kind.*f.path picks it for the kind
  // under test.
  std::string Saved::*path;
  void (*set)(GameInfo&, ObjectType, int);
  int (*get)(const GameInfo&, ObjectType);
  // A value equal to the current one would leave the JSON unchanged and fail the check for one
  // difference. Clothes level and kind start at 1, hence 2 and 3 below; the level setter takes no
  // value and goes from 0 to 1.
  int value;  // differs from a new store's
};

// A tip lives either in a member of its own or in the fitting rooms' array, so its test accepts a
// member pointer or a room index. Trash exists for rooms only.
const Field kFields[] = {
    {"level", [](const StationFields& s) { return s.level != nullptr; }, &Saved::level,
     [](GameInfo& g, ObjectType t, int) { g.SetGimmickLevelUp(t); },
     [](const GameInfo& g, ObjectType t) { return g.GetGimmickLevel(t); }, 1},
    {"tip", [](const StationFields& s) { return s.tip != nullptr || s.room >= 0; }, &Saved::tip,
     [](GameInfo& g, ObjectType t, int v) { g.SetTip_fromObjectType(t, v); },
     [](const GameInfo& g, ObjectType t) { return g.GetTip_fromObjectType(t); }, 75},
    {"trash", [](const StationFields& s) { return s.room >= 0; }, &Saved::trash,
     [](GameInfo& g, ObjectType t, int v) { g.SetTrash_fromFittingRoom(t, v); },
     [](const GameInfo& g, ObjectType t) { return g.GetTrash_fromFittingRoom(t); }, 4},
    {"clothesLv", [](const StationFields& s) { return s.clothesLv != nullptr; }, &Saved::clothesLv,
     [](GameInfo& g, ObjectType t, int v) { g.SetClothesLv_Machine(MachineNumber(t), v); },
     [](const GameInfo& g, ObjectType t) { return g.GetClothesLv_Machine(MachineNumber(t)); }, 2},
    {"clothesKind", [](const StationFields& s) { return s.clothesKind != nullptr; }, &Saved::clothesKind,
     [](GameInfo& g, ObjectType t, int v) { g.SetClothesKind_Machine(MachineNumber(t), v); },
     [](const GameInfo& g, ObjectType t) { return g.GetClothesKind_Machine(MachineNumber(t)); }, 3},
    {"clothesPayFor", [](const StationFields& s) { return s.clothesPayFor != nullptr; }, &Saved::clothesPayFor,
     [](GameInfo& g, ObjectType t, int v) { g.SetOpenSign_PayFor(game::SignType::UpgradeClothes, t, v); },
     [](const GameInfo& g, ObjectType t) { return g.GetOpenBuildSign_PayFor(game::SignType::UpgradeClothes, t); }, 65},
};

TEST_F(StationFieldsTest, EveryFieldOfEveryStationIsItsOwnEntryOfTheSave) {
  const std::vector<Saved> saved = SavedFields();
  std::vector<int> tableKinds, savedKinds;
  for (const StationFields& s : game::StationFieldTable()) tableKinds.push_back(game::ToInt(s.type));
  for (const Saved& s : saved) savedKinds.push_back(game::ToInt(s.type));
  // Sorted because the order of the two lists does not matter; a kind that is missing, extra or
  // listed twice on either side still fails.
  std::sort(tableKinds.begin(), tableKinds.end());
  std::sort(savedKinds.begin(), savedKinds.end());
  ASSERT_EQ(tableKinds, savedKinds);

  for (const Saved& kind : saved) {
    const StationFields* row = game::FindStationFields(kind.type);
    ASSERT_NE(row, nullptr);
    for (const Field& f : kFields) {
      const std::string& path = kind.*f.path;
      SCOPED_TRACE(testing::Message() << "kind " << game::ToInt(kind.type) << ", " << f.name);
      // Checked in both directions: a field the table has but the list lacks fails too, before the
      // empty path is skipped.
      EXPECT_EQ(f.inTable(*row), !path.empty());
      if (path.empty()) continue;

      DropScene();
      GameInfo& gi = Start();
      // Earlier rounds have saved their values and this start loads them, so the baseline is taken
      // afresh here. Each path is set in one round only, so its value still differs from the new
      // one.
      const Json before = gi.MyData.ToJson();
      f.set(gi, kind.type, f.value);
      const Json patch = Json::diff(before, gi.MyData.ToJson());
      // One single replace means the setter changed an entry that was already there, added none
      // and touched no other field.
      ASSERT_EQ(patch.size(), 1u) << patch.dump();
      EXPECT_EQ(patch[0]["op"], "replace");
      EXPECT_EQ(patch[0]["path"], path);
      EXPECT_EQ(patch[0]["value"], f.value);
      EXPECT_EQ(f.get(gi, kind.type), f.value);

      // The scene is dropped after the save, so the value read next has to come from the saved
      // record and not from the old object.
      ASSERT_TRUE(game::SaveLoadData::SaveCurrent());
      DropScene();
      GameInfo& again = Start();
      EXPECT_EQ(again.MyData.ToJson()[Json::json_pointer(path)], f.value);
      EXPECT_EQ(f.get(again, kind.type), f.value);
    }
  }
}

TEST_F(StationFieldsTest, EachStationsUpgradeRowLandsInItsOwnNumbers) {
  // Level 0 of store 1's rows (see UpTable); a level adds 0.1 to a speed, 1
  // to a stack limit and the bonus, and the price is the next level's.
  struct Numbers {
    // The cost is the table's level 0 figure; the price asked at level lv is the next row's, cost
    // + lv + 1.
    ObjectType type;
    float speed;   // 0: none
    int stackMax;  // -1: none
    int cost;
  };
  const Numbers stations[] = {
      {ObjectType::Counter, 1.0f, -1, 1000},    {ObjectType::Machine1, 2.0f, 10, 2000},
      {ObjectType::Machine2, 2.0f, 10, 3000},   {ObjectType::PackingTable, 3.0f, 20, 4000},
      {ObjectType::DrivingThr, 0.0f, -1, 5000},
  };
  int upgradable = 0;
  for (const StationFields& s : game::StationFieldTable()) upgradable += s.level != nullptr;
  // A station that gains a level in the table must get a line above, or this stops the test.
  ASSERT_EQ(upgradable, static_cast<int>(std::size(stations)));

  for (const Numbers& raised : stations) {
    SCOPED_TRACE(testing::Message() << "raised " << game::ToInt(raised.type));
    // Nothing here calls SaveCurrent, so the level raised in one round must be gone in the next.
    DropScene();
    GameInfo& gi = Start();
    gi.SetGimmickLevelUp(raised.type);
    for (const Numbers& n : stations) {
      const int lv = n.type == raised.type ? 1 : 0;
      SCOPED_TRACE(testing::Message() << "station " << game::ToInt(n.type) << " at level " << lv);
      // With Machine1 raised to level 1: speed 2.0 + 0.1 = 2.1, stack 10 + 1 = 11, price 2000 + 1
      // + 1 = 2002. The other stations stay at level 0, where Machine2 gives 2.0, 10 and 3001.
      EXPECT_FLOAT_EQ(gi.GetGimmickSpeed(n.type), n.speed > 0 ? n.speed + 0.1f * lv : 0.0f);
      EXPECT_EQ(gi.GetGimmickStackMax(n.type), n.stackMax >= 0 ? n.stackMax + lv : -1);
      EXPECT_EQ(gi.GetUpgradeCost(n.type), n.cost + lv + 1);
    }
    EXPECT_EQ(gi.GetDriveThrBonus(), raised.type == ObjectType::DrivingThr ? 61 : 60);
  }
}

TEST_F(StationFieldsTest, ClothesMoneyForAStationWithoutClothesIsNotKeptAndSaysSo) {
  GameInfo& gi = Start();
  // A copy, not a reference, so that the whole record can be compared after the call.
  const game::UserData before = gi.MyData;
  engine::log::Capture log;
  gi.SetOpenSign_PayFor(game::SignType::UpgradeClothes, ObjectType::PackingTable, 30);
  EXPECT_EQ(gi.MyData, before);
  EXPECT_TRUE(log.Contains("SetOpenSign_PayFor: 8 has no clothes sign; the 30 paid into it is not kept"));
}

}  // namespace
