// The per-store save record: its exact JSON, its encrypted home in the
// preference store, what happens to a record that cannot be read, and the
// ten-second save loop.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/data/player_prefs_ext.h"
#include "game/data/save_load_data.h"
#include "saves_fixture.h"

namespace {

using game::PlayerPrefsExt;
using game::SaveLoadData;
using game::UserData;
using Prefs = engine::platform::Preferences;

class StoreRecord : public saves_testing::SavesTest {};

// Each value set here differs from the field's default, so a field that is dropped or mixed up on
// the way through the store makes the comparison fail. The values must also stay in range, because
// the clamping test below saves and loads this record and expects no warning for its fields.
UserData Busy() {
  UserData d;
  d.TutorialNumber = 14;
  d.StageLevel = 3;
  d.Point = 1234;
  d.Player_position = {1.5f, 0.25f, -8};
  d.Player_stackType = 1;
  d.Player_stackNumber = 6;
  d.Level_machine2 = 4;
  d.ClothesKind_machine2 = 3;
  d.PayFor_machine1 = 250;
  // Index 11 is the last of the twelve rooms and index 0 the first, so between them the two arrays
  // check both ends.
  d.Tip_fittingRooms[11] = 40;
  d.Trash_fittingRooms[0] = 2;
  d.StaffSpeed = 0.1f;
  d.Speed = 2.3f;
  d.openBuildSignList = {{101, 300}, {9, 0}};
  d.upgradeBuildSignList = {{5, 75}};
  return d;
}

TEST_F(StoreRecord, StoresCompactJsonInFieldOrder) {
  UserData d;
  d.openBuildSignList = {{101, 300}};
  SaveLoadData::Save(1, d);
  std::string stored = Prefs::Get().GetString(PlayerPrefsExt::StoredKey("Stage1", true), "");
  // The whole text is compared, so a renamed, added or moved field fails here, and so does a
  // change of number form: floats keep a fraction (7.0) while integers have none (0). Decrypt
  // returns an optional, so a failed decryption shows as a mismatch.
  EXPECT_EQ(PlayerPrefsExt::Cipher().Decrypt(stored),
            std::optional<std::string>(
                R"({"TutorialNumber":1,"StageLevel":1,"Point":0,"Customer_Index":0,"Clothes_kind":0,)"
                R"("Player_position":{"x":7.0,"y":0.0,"z":10.0},"Player_speedLv":0,"Player_stackLv":0,)"
                R"("Player_moneyLv":0,"Player_stackType":0,"Player_stackNumber":0,"Employ_countLv":0,)"
                R"("Employ_speedLv":0,"Employ_stackLv":0,"Level_counter":0,"Level_machine1":0,"Level_machine2":0,)"
                R"("Level_packingTable":0,"Level_driveThr":0,"ClothesLv_machine1":1,"ClothesLv_machine2":1,)"
                R"("ClothesKind_machine1":1,"ClothesKind_machine2":1,"PayFor_machine1":0,"PayFor_machine2":0,)"
                R"("Tip_counter":0,"Tip_driveThr":0,"Tip_saleEvent":0,"Tip_fanEvent":0,)"
                R"("Tip_fittingRooms":[0,0,0,0,0,0,0,0,0,0,0,0],"Trash_fittingRooms":[0,0,0,0,0,0,0,0,0,0,0,0],)"
                R"("StaffSpeed":0.0,"Speed":0.0,"StaffCapacity":0,"Capacity":0,"PriceSingle":0,"PriceBox":0,)"
                R"("openBuildSignList":[{"myObjectType":101,"payFor":300}],"upgradeBuildSignList":[]})"));
}

TEST_F(StoreRecord, RoundTripsUnderItsOwnEncryptedKey) {
  SaveLoadData::Save(1, Busy());
  UserData other;
  other.Point = 9;
  SaveLoadData::Save(2, other);
  // Store 1 is read only after store 2 was written, which shows that the second save did not
  // overwrite the first.
  EXPECT_EQ(SaveLoadData::Load(1), std::optional<UserData>(Busy()));
  EXPECT_EQ(SaveLoadData::Load(2), std::optional<UserData>(other));
  // A store that was never saved gives no record, not a default one, so callers can tell a new
  // store from a saved one.
  EXPECT_EQ(SaveLoadData::Load(3), std::nullopt);

  std::string key1 = PlayerPrefsExt::StoredKey("Stage1", true), key2 = PlayerPrefsExt::StoredKey("Stage2", true);
  EXPECT_NE(key1, key2);
  EXPECT_NE(key1, "Stage1");
  EXPECT_FALSE(Prefs::Get().HasKey("Stage1")) << "nothing is stored under the plain key";
  std::string json = PlayerPrefsExt::GetText("Stage1", true).value_or("");
  // Floats are written in their short form. Widened to double first, 0.1f would print as
  // 0.10000000149011612 and 2.3f would not end at 2.3 either.
  EXPECT_NE(json.find(R"("StaffSpeed":0.1,"Speed":2.3,)"), std::string::npos) << json;
}

TEST_F(StoreRecord, APlainEntryIsNeverReadAsTheRecord) {
  // The text is a complete, valid record, so the plain key and the missing encryption are the only
  // reasons it can be passed over.
  Prefs::Get().SetString("Stage1", Busy().ToJson().dump());
  EXPECT_EQ(SaveLoadData::Load(1), std::nullopt);
  EXPECT_TRUE(Prefs::Get().HasKey("Stage1")) << "and it is left alone";
  EXPECT_TRUE(KeptAside("Stage1").empty());
}

TEST_F(StoreRecord, MissingFieldsTakeDefaults) {
  PlayerPrefsExt::SetText("Stage1", R"({"Point":5,"Tip_fittingRooms":[1,2,3],"Player_position":{"x":2}})", true);
  auto d = SaveLoadData::Load(1);
  ASSERT_TRUE(d);
  UserData want;
  want.Point = 5;
  // A stored list shorter than twelve fills the first rooms, and the remaining nine stay at 0.
  want.Tip_fittingRooms = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Only x was stored. The other two come from the default position (7, 0, 10), so z is 10 and not
  // 0.
  want.Player_position = {2, 0, 10};
  EXPECT_EQ(*d, want);
}

TEST_F(StoreRecord, AnUnreadableRecordIsKeptAsideNotLost) {
  // Encrypting the later cases properly lets them pass decryption, so that the JSON text or its
  // shape is what fails.
  const game::AES128& aes = PlayerPrefsExt::Cipher();
  // The first half of an object lacks its closing brace, so it can never parse as a shorter but
  // valid record.
  std::string full = Busy().ToJson().dump();
  struct Case {
    const char* name;
    std::string stored;
  } cases[] = {
      {"bad Base64", "%%% not Base64 %%%"},
      {"bad padding", "qFyvkq81fPZcQ+OAP9HSlzk7yN4XiD5/QAZbR+0VWjw="},
      {"bad JSON", aes.Encrypt("not json at all")},
      {"JSON cut short", aes.Encrypt(full.substr(0, full.size() / 2))},
      {"wrong type", aes.Encrypt(R"({"TutorialNumber":3,"Point":"five"})")},
      {"wrong type in a list", aes.Encrypt(R"({"openBuildSignList":[{"myObjectType":"Door"}]})")},
      {"not a record", aes.Encrypt("[1,2,3]")},
  };
  std::string key = PlayerPrefsExt::StoredKey("Stage1", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Copies from the case before are removed, so the count of one below belongs to this case
    // alone.
    for (const auto& f : KeptAside("Stage1")) std::filesystem::remove(f);
    // Written straight to the encrypted key, since SetText would encrypt the text again and the
    // broken form would not reach Load.
    Prefs::Get().SetString(key, c.stored);
    engine::log::Capture logs;

    EXPECT_EQ(SaveLoadData::Load(1), std::nullopt);
    auto kept = KeptAside("Stage1");
    // Asserted rather than expected, because kept[0] is read next.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(saves_testing::ReadText(kept[0]), c.stored) << "the copy holds the stored text exactly";
    EXPECT_TRUE(logs.Contains(kept[0].string())) << "the warning names the copy";

    // The game goes on with a fresh record; the copy stays.
    SaveLoadData::Save(1, Busy());
    EXPECT_EQ(SaveLoadData::Load(1), std::optional<UserData>(Busy()));
    // Removing the live entry must not take the copy with it.
    PlayerPrefsExt::DeleteKey("Stage1", true);
    EXPECT_TRUE(std::filesystem::exists(kept[0]));
  }
}

TEST_F(StoreRecord, SaveLoopSavesTheCurrentStoreEveryTenSeconds) {
  UserData record;
  record.Point = 7;
  // The provider captures record by reference, so a later change to Point reaches the next save
  // without another call.
  SaveLoadData::SetCurrentStore([&] { return SaveLoadData::CurrentStore{&record, 3}; });
  engine::GameObject::Create("Saves")->AddComponent<SaveLoadData>();

  RunFor(9.9);
  EXPECT_EQ(SaveLoadData::Load(3), std::nullopt);
  // This brings the total to 10.1 seconds, just past the first save; at 9.9 nothing had been
  // written.
  RunFor(0.2);
  ASSERT_TRUE(SaveLoadData::Load(3));
  EXPECT_EQ(SaveLoadData::Load(3)->Point, 7);

  record.Point = 8;
  // Runs from 10.1 to 20.1 seconds, which takes in the second save.
  RunFor(10);
  EXPECT_EQ(SaveLoadData::Load(3)->Point, 8);

  // Without a record (the store is going) nothing is written.
  SaveLoadData::SetCurrentStore([] { return SaveLoadData::CurrentStore{}; });
  record.Point = 9;
  // Runs past the third save time. Had the loop still written the record, Point would read 9
  // instead of 8.
  RunFor(10);
  EXPECT_EQ(SaveLoadData::Load(3)->Point, 8);
}

}  // namespace

namespace {

// Values a record cannot hold are brought into range as it is read, named in
// a warning, and the next save writes the corrected record.
TEST_F(StoreRecord, ValuesOutOfRangeAreClampedOnLoadAndNotSavedBack) {
  struct Case {
    const char* field;
    nlohmann::json stored;
    std::function<double(const UserData&)> read;
    double expected;
  };
  // The rows cover both ends of a range: 99999 comes down to the maximum, while -3 goes up to 1,
  // the lowest TutorialNumber. In the list {5, -9, 2} only the middle entry is out of range.
  const Case cases[] = {
      {"TutorialNumber", 99999, [](const UserData& d) { return d.TutorialNumber; }, UserData::kTutorialNumberMax},
      {"TutorialNumber", -3, [](const UserData& d) { return d.TutorialNumber; }, 1},
      {"PayFor_machine1", -250, [](const UserData& d) { return d.PayFor_machine1; }, 0},
      {"Tip_counter", -1, [](const UserData& d) { return d.Tip_counter; }, 0},
      {"Player_speedLv", 40, [](const UserData& d) { return d.Player_speedLv; }, UserData::kStaffLevelMax},
      {"Point", -7, [](const UserData& d) { return d.Point; }, 0},
      {"Tip_fittingRooms", nlohmann::json::array({5, -9, 2}), [](const UserData& d) { return d.Tip_fittingRooms[1]; },
       0},
      {"openBuildSignList", nlohmann::json::array({{{"myObjectType", 101}, {"payFor", -40}}}),
       [](const UserData& d) { return d.openBuildSignList.at(0).payFor; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.stored.dump());
    nlohmann::ordered_json doc = Busy().ToJson();
    doc[c.field] = c.stored;
    // SetText bypasses Save, so the bad value lies in the store exactly as written here.
    PlayerPrefsExt::SetText(SaveLoadData::RecordKey(4), doc.dump(), true);
    engine::log::Capture log;
    std::optional<UserData> loaded = SaveLoadData::Load(4);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(c.read(*loaded), c.expected);
    EXPECT_TRUE(log.Contains(std::string("out of range, taken as ") + c.field)) << "the warning names the field";
    // The rest of the record is as it was.
    EXPECT_EQ(loaded->Level_machine2, 4);
    SaveLoadData::Save(4, *loaded);
    // A second capture is needed because the first already holds the warning from the first load.
    engine::log::Capture again;
    EXPECT_EQ(c.read(*SaveLoadData::Load(4)), c.expected);
    EXPECT_FALSE(again.Contains("out of range")) << "the saved record is in range";
  }
}

}  // namespace
