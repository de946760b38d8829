// The store as a whole: a new store, points with the stage levels, the clear
// and the map alarm, the save record across a restart, broken tables, the
// unlock and reward lookups and the preference-backed properties.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/port.h"
#include "game/data/player_prefs_ext.h"
#include "game/data/progress_hud.h"
#include "game/data/save_load_data.h"
#include "game/data/waypoints.h"
#include "gameinfo_fixture.h"

namespace {

using game::CustomerType;
using game::GameInfo;
using game::ObjectType;
using game::SaveLoadData;
using game::SignType;
using gameinfo_testing::GameInfoTest;
using Prefs = engine::platform::Preferences;

// The HUD's progress, counted: map alarms lit, point texts and point-bar
// set-ups.
struct ProgressRecorder : game::ProgressHud {
  int alarms = 0, pointTexts = 0, pointInits = 0;
  void InitPointUI() override { ++pointInits; }
  void SetPointText() override { ++pointTexts; }
  // Adding the flag counts only the calls that light the alarm; a call with false leaves the count
  // alone.
  void SetMapAlarm(bool on) override { alarms += on; }
};

class GameInfoStore : public GameInfoTest {};

// Every number the store derives from its record and the tables.
std::vector<double> Derived(GameInfo& g) {
  // The order is fixed and the result is compared as a whole, so a new number can go anywhere as
  // long as both sides come from this function. There are 15 store-wide numbers, then four for
  // each of five stations, 35 in all.
  std::vector<double> v = {g.GetPlayerSpeed(),
                           double(g.GetPlayerStack()),
                           double(g.GetPlayerSpeedUp_Price()),
                           double(g.GetPlayerStackUp_price()),
                           double(g.GetPlayerProfitUp_price()),
                           double(g.GetClothesPrice()),
                           double(g.GetClothesVipPrice()),
                           double(g.GetBoxPrice()),
                           double(g.GetTip()),
                           g.GetEmploySpeed(),
                           double(g.GetEmployStack()),
                           double(g.GetEmployPrice()),
                           double(g.GetEmploySpeedPrice()),
                           double(g.GetEmployStackPrice()),
                           double(g.GetDriveThrBonus())};
  // These are the kinds that have an upgrade level. A station without a speed or stack limit still
  // adds its 0 or -1, which keeps the positions aligned.
  for (ObjectType t : {ObjectType::Counter, ObjectType::DrivingThr, ObjectType::PackingTable, ObjectType::Machine1,
                       ObjectType::Machine2}) {
    v.push_back(g.GetGimmickLevel(t));
    v.push_back(g.GetGimmickSpeed(t));
    v.push_back(g.GetGimmickStackMax(t));
    v.push_back(g.GetUpgradeCost(t));
  }
  return v;
}

TEST_F(GameInfoStore, ANewStoreStartsAtTheBeginning) {
  // Init is held back so that the start point can be registered first; Init is what places the
  // player of a new record.
  GameInfo& gi = Start(false);
  struct StartPoint : game::Waypoints {
    // Answers for the player's start alone and gives nothing for other points, so a lookup of the
    // wrong point would not yield this position.
    std::optional<engine::Vec3> Waypoint(game::Trans t) const override {
      if (t == game::Trans::Player_Start) return engine::Vec3{3, 0, -2};
      return std::nullopt;
    }
  } stage;
  auto registration = game::Port<game::Waypoints>::Register(stage);
  gi.Init();

  EXPECT_EQ(gi.GetPlayerPostion(), (engine::Vec3{3, 0, -2}));
  EXPECT_EQ(gi.MyData.Player_position, (engine::Vec3{3, 0, -2}));
  EXPECT_EQ(gi.GetStageLevel(), 1);
  EXPECT_EQ(gi.GetTutorialNumber(), 1);
  EXPECT_EQ(gi.GetPoint(), 0);
  for (int lv : {gi.MyData.Player_speedLv, gi.MyData.Player_stackLv, gi.MyData.Player_moneyLv, gi.MyData.Employ_countLv,
                 gi.MyData.Employ_speedLv, gi.MyData.Employ_stackLv})
    EXPECT_EQ(lv, 0);
  for (ObjectType t : {ObjectType::Counter, ObjectType::DrivingThr, ObjectType::PackingTable, ObjectType::Machine1,
                       ObjectType::Machine2})
    EXPECT_EQ(gi.GetGimmickLevel(t), 0);
  for (int m : {1, 2}) {
    // Clothes level and kind begin at 1, unlike the upgrade levels above, which begin at 0.
    EXPECT_EQ(gi.GetClothesLv_Machine(m), 1);
    EXPECT_EQ(gi.GetClothesKind_Machine(m), 1);
  }
  EXPECT_EQ(gi.state, game::GameState::Ready);
  EXPECT_FALSE(gi.IsPlaying());

  // Level 0 of every line, with the price of level 1 to come.
  EXPECT_FLOAT_EQ(gi.GetPlayerSpeed(), 2.5f);
  // The price comes from the row after the one in force: 100 * 1 + 1 - 1 = 100 in level 1's row,
  // while the speed is level 0's. The stack and profit prices, 110 and 120, follow the same way.
  EXPECT_EQ(gi.GetPlayerSpeedUp_Price(), 100);
  EXPECT_EQ(gi.GetPlayerStack(), 4);
  EXPECT_EQ(gi.GetPlayerStackUp_price(), 110);
  EXPECT_EQ(gi.GetPlayerProfitUp_price(), 120);
  EXPECT_EQ(gi.GetClothesPrice(), 10);
  EXPECT_EQ(gi.GetClothesVipPrice(), 20);
  EXPECT_EQ(gi.GetBoxPrice(), 30);
  EXPECT_EQ(gi.GetTip(), 5);
  EXPECT_FLOAT_EQ(gi.GetEmploySpeed(), 2.2f);
  EXPECT_EQ(gi.GetEmployStack(), 2);
  // The staff prices look one level ahead too: 220 * 1 to hire, 200 * 1 for speed and 210 * 1 for
  // stack.
  EXPECT_EQ(gi.GetEmployPrice(), 220);
  EXPECT_EQ(gi.GetEmploySpeedPrice(), 200);
  EXPECT_EQ(gi.GetEmployStackPrice(), 210);
  EXPECT_FLOAT_EQ(gi.GetGimmickSpeed(ObjectType::Counter), 1.0f);
  EXPECT_EQ(gi.GetUpgradeCost(ObjectType::Counter), 1001);
  EXPECT_EQ(gi.GetGimmickStackMax(ObjectType::Machine1), 10);
  EXPECT_EQ(gi.GetUpgradeCost(ObjectType::PackingTable), 4001);
  EXPECT_EQ(gi.GetDriveThrBonus(), 60);
  EXPECT_EQ(gi.GetRewardTime(CustomerType::Call), 1);

  // Without a stage manager a new record keeps its own start point. (The
  // start above saved its record with the store's first file: a new one is
  // made here.)
  registration.Reset();
  DropScene();
  game::PlayerPrefsExt::DeleteKey(game::SaveLoadData::RecordKey(1), true);
  GameInfo& bare = Start();
  // No start point is registered now, so this is the position a fresh record holds by itself.
  EXPECT_EQ(bare.GetPlayerPostion(), (engine::Vec3{7, 0, 10}));
}

TEST_F(GameInfoStore, PointsSetTheStageLevelClearTheStoreAtEightyPercentAndLightTheMapAtTheTop) {
  // Init waits until the listener and the HUD are in place, since it already sets up the point bar
  // and would otherwise go uncounted.
  GameInfo& gi = Start(false);
  int cleared = 0;
  auto h = game::GlobalEvent::I()->eventStageCleared.Subscribe([&](const std::string& name) {
    EXPECT_EQ(name, "Stage1");
    ++cleared;
  });
  ProgressRecorder hud;
  auto registration = game::Port<game::ProgressHud>::Register(hud);
  const int &alarms = hud.alarms, &pointTexts = hud.pointTexts, &pointInits = hud.pointInits;
  gi.Init();
  EXPECT_EQ(pointInits, 1);
  // The top is the last MAX of lvTable, 100, which puts the 80 percent mark at 80 points.
  EXPECT_EQ(store_->EquipmentsMaxPoint(), 100);
  EXPECT_EQ(cleared, 0);  // 0 of 100

  struct Step {
    int gain;
    // The level and the two counts are totals expected after the gain, not changes made by it.
    int level;
    int cleared;
    int alarms;
  };
  // The running totals are 19, 20, 79, 80, 95, 100 and 103. They stand on both sides of the
  // lvTable borders, so a level that starts one point early or late is caught.
  const Step steps[] = {
      {19, 1, 0, 0}, {1, 2, 0, 0}, {59, 3, 0, 0}, {1, 4, 1, 0},  // 80 of 100
      {15, 4, 1, 0}, {5, 4, 1, 1},                               // 100 of 100
      {3, 4, 1, 1},                                              // beyond: nothing new
  };
  int total = 0;
  for (const Step& s : steps) {
    gi.IncreasePoint(s.gain);
    total += s.gain;
    EXPECT_EQ(gi.GetPoint(), total);
    EXPECT_EQ(gi.GetStageLevel(), s.level) << total;
    EXPECT_EQ(cleared, s.cleared) << total;
    EXPECT_EQ(alarms, s.alarms) << total;
    // The world-map record follows the total even past its maximum: 103 of 100 after the last
    // step, with no cut at the top.
    EXPECT_EQ(store_->EquipmentsPoint(), total);
  }
  // One text update for each of the seven gains; Init added none.
  EXPECT_EQ(pointTexts, 7);
  // Only the first clear counts: the list holds the store once.
  EXPECT_EQ(game::GlobalData::I()->stageProfilesCleared, (std::vector<std::string>{"Stage1"}));

  // Setting the points outright shows the bar without the fly-in and never
  // lights the alarm.
  gi.SetPoint(30);
  // 30 lies in the 20 to 49 band, so the level can also go down.
  EXPECT_EQ(gi.GetStageLevel(), 2);
  EXPECT_EQ(pointInits, 2);
  EXPECT_EQ(pointTexts, 7);
  // A gain that jumps past the top lights the alarm all the same.
  gi.IncreasePoint(75);
  // 30 + 75 = 105 never equals 100, so the alarm must react to passing the top and not to landing
  // on it.
  EXPECT_EQ(alarms, 2);
  // The listener holds a reference to the local counter, so it has to go before this function
  // ends.
  game::GlobalEvent::I()->eventStageCleared.Unsubscribe(h);
}

TEST_F(GameInfoStore, WithoutALevelTableNoStoreIsCleared) {
  // Removed before Start, which is where the data manager loads the tables.
  RemoveTable("lvTable");
  GameInfo& gi = Start(false);
  int cleared = 0;
  auto h = game::GlobalEvent::I()->eventStageCleared.Subscribe([&](const std::string&) { ++cleared; });
  ProgressRecorder hud;
  auto registration = game::Port<game::ProgressHud>::Register(hud);
  const int& alarms = hud.alarms;
  engine::log::Capture log;
  gi.Init();
  gi.IncreasePoint(50);
  // With the table, 50 points would be level 3; without it the store stays at level 1.
  EXPECT_EQ(gi.GetStageLevel(), 1);
  EXPECT_EQ(store_->EquipmentsPoint(), 50);
  // A maximum of 0 is the trap here: 50 points are more than 80 percent of nothing, and still
  // neither a clear nor an alarm may follow.
  EXPECT_EQ(store_->EquipmentsMaxPoint(), 0);
  EXPECT_EQ(cleared, 0);
  EXPECT_EQ(alarms, 0);
  EXPECT_TRUE(log.Contains("lvTable 파일이 없음"));
  game::GlobalEvent::I()->eventStageCleared.Unsubscribe(h);
}

TEST_F(GameInfoStore, ARestartBringsBackEverything) {
  GameInfo& gi = Start(false);
  // Before Init the record is not the store's: the save loop finds nothing.
  EXPECT_FALSE(SaveLoadData::SaveCurrent());
  gi.Init();

  // The values differ from those of a new store, so a field lost on the way to the save shows up
  // as its starting value.
  gi.SetTutorialNumber(12);
  gi.SetCustomerIndex(33);
  gi.SetPlayerPosition({1.5f, 0, -4});
  gi.SetPlayerStackInfo(game::ToInt(game::StackObjectType::Pack), 6);
  gi.SetPlayerSpeedUp();
  gi.SetPlayerStackUp();
  gi.SetPlayerStackUp();
  gi.SetPlayerProfitUp();
  gi.SetEmployCountUp();
  gi.SetEmploySpeedUp();
  gi.SetEmployMaxStackUp();
  gi.SetGimmickLevelUp(ObjectType::Counter);
  gi.SetGimmickLevelUp(ObjectType::PackingTable);
  // Raised twice, while Machine2 is not raised at all, so mixing up the two machines changes the
  // result.
  gi.SetGimmickLevelUp(ObjectType::Machine1);
  gi.SetGimmickLevelUp(ObjectType::Machine1);
  gi.SetGimmickLevelUp(ObjectType::DrivingThr);
  gi.SetClothesLv_Machine(1, 3);
  gi.SetClothesKind_Machine(1, 3);
  gi.AddOpenBuildSign(ObjectType::FittingRoom2);
  gi.SetOpenSign_PayFor(SignType::Build, ObjectType::FittingRoom2, 45);
  gi.AddUpgradeSign(ObjectType::Upgrade);
  gi.SetOpenSign_PayFor(SignType::Upgrade, ObjectType::Upgrade, 15);
  gi.SetOpenSign_PayFor(SignType::UpgradeClothes, ObjectType::Machine2, 70);
  gi.SetTip_fromObjectType(ObjectType::Counter, 120);
  gi.SetTip_fromObjectType(ObjectType::FittingRoom5, 35);
  gi.SetTrash_fromFittingRoom(ObjectType::FittingRoom5, 2);
  gi.SetAbility(0, 2, 3, 1, 2, 4, 5);
  // 55 points fall in the 50 to 79 band, which is stage level 3; the reward checked after the
  // restart depends on it.
  gi.IncreasePoint(55);
  // Copied because DropScene destroys the object gi refers to; after that only these copies may be
  // used.
  const game::UserData saved = gi.MyData;
  const std::vector<double> before = Derived(gi);
  ASSERT_TRUE(SaveLoadData::SaveCurrent());

  DropScene();
  EXPECT_FALSE(SaveLoadData::SaveCurrent());  // the store went: nothing to save
  GameInfo& again = Start(false);
  // A saved store keeps its own position, wherever the start point is.
  struct Origin : game::Waypoints {
    std::optional<engine::Vec3> Waypoint(game::Trans) const override { return engine::Vec3{0, 0, 0}; }
  } stage;
  auto registration = game::Port<game::Waypoints>::Register(stage);
  again.Init();

  EXPECT_EQ(again.MyData, saved);
  EXPECT_EQ(again.GetStageLevel(), 3);
  EXPECT_EQ(again.GetPlayerPostion(), (engine::Vec3{1.5f, 0, -4}));
  EXPECT_EQ(again.GetPlayerStackType(), game::ToInt(game::StackObjectType::Pack));
  EXPECT_EQ(again.GetPlayerStackNumber(), 6);
  EXPECT_EQ(again.GetCustomerIndex(), 33);
  // Equality is exact on purpose: the same record and tables go through the same sums. It shows
  // the levels were applied to the numbers again, not merely loaded.
  EXPECT_EQ(Derived(again), before);
  EXPECT_EQ(again.GetDriveThrBonus(), 61);
  EXPECT_EQ(again.GetOpenBuildSign_PayFor(SignType::Build, ObjectType::FittingRoom2), 45);
  EXPECT_EQ(again.GetOpenBuildSign_PayFor(SignType::Upgrade, ObjectType::Upgrade), 15);
  EXPECT_EQ(again.GetOpenBuildSign_PayFor(SignType::UpgradeClothes, ObjectType::Machine2), 70);
  EXPECT_EQ(again.GetTip_fromObjectType(ObjectType::FittingRoom5), 35);
  EXPECT_EQ(again.GetTrash_fromFittingRoom(ObjectType::FittingRoom5), 2);
  EXPECT_EQ(again.GetClothesLv_Machine(1), 3);
  EXPECT_EQ(again.GetClothesKind_Machine(1), 3);
  // Utuber takes REWARD_2 of store 1 at level 3: 200 * 3 * 1 = 600.
  EXPECT_EQ(again.GetRewardPrice(CustomerType::Utuber), 600);  // stage level 3

  // The record of another store is its own: store 2 starts new.
  DropScene();
  // The store number and the world-map name are both switched before Start, since the tables and
  // the record are chosen while the scene starts.
  GameInfo::SetStageNumber(2);
  game::GlobalData::I()->stagePrev = "Stage2.Cat";
  GameInfo& other = Start();
  EXPECT_EQ(other.GetPoint(), 0);
  EXPECT_EQ(other.RecordStageNumber(), 2);
  // Store 2 reads the next price column of the same unlock row: 120, where store 1 has 40.
  EXPECT_EQ(other.GetUnlockPrice(ObjectType::Machine1), 120);
  ASSERT_TRUE(SaveLoadData::SaveCurrent());
  // Store 2 has just been saved with 0 points; store 1's record must still hold its 55.
  EXPECT_EQ(SaveLoadData::Load(1)->Point, 55);
}

TEST_F(GameInfoStore, AMissingOrBrokenTableCellKeepsTheLastValue) {
  // Store 1's table stops at level 2; level 1's player speed is a word.
  std::string table = gameinfo_testing::HrupTable(3, 1);
  const std::string level1 = gameinfo_testing::HrupRow(1, 1);
  // Replaces the row's first cell, the text up to its first comma, so 1.2 becomes a word and the
  // remaining cells stay as they were.
  table.replace(table.find(level1), level1.find(','), "fast");
  Table("HRUPTable", table);
  GameInfo& gi = Start();
  engine::log::Capture log;

  gi.SetPlayerSpeedUp();  // level 1: the cell is no number
  // The level goes up even though its speed cannot be read; the speed stays at level 0's 2.5.
  EXPECT_EQ(gi.MyData.Player_speedLv, 1);
  EXPECT_FLOAT_EQ(gi.GetPlayerSpeed(), 2.5f);
  EXPECT_TRUE(log.Contains("HRUPTable: level 1, column PLAYER_SPEED is not a number"));
  // Only the broken cell is skipped. The next price is read from level 2's row as usual: 100 * 2 +
  // 1 - 1 = 200.
  EXPECT_EQ(gi.GetPlayerSpeedUp_Price(), 200);

  gi.SetPlayerStackUp();
  gi.SetPlayerStackUp();  // level 2 reads; level 3's price is not there
  EXPECT_EQ(gi.GetPlayerStack(), 6);
  // This 220 was read at level 1 as the price of level 2. Level 3 has no row to replace it, so it
  // stays.
  EXPECT_EQ(gi.GetPlayerStackUp_price(), 220);
  EXPECT_TRUE(log.Contains("Error: Data for line 3 is null."));
  gi.SetPlayerStackUp();  // level 3 is not there at all
  EXPECT_EQ(gi.MyData.Player_stackLv, 3);
  // The record now says level 3 while the numbers remain those of level 2: 4 + 2 = 6.
  EXPECT_EQ(gi.GetPlayerStack(), 6);
  EXPECT_EQ(gi.GetPlayerStackUp_price(), 220);

  // A missing station level says so and keeps the station's values.
  log.Clear();
  // Written straight into the record to reach a level far beyond the table, whose last is 4;
  // SetGimmick then reads the station's row for it.
  gi.MyData.Level_counter = 7;
  gi.SetGimmick(ObjectType::Counter);
  EXPECT_FLOAT_EQ(gi.GetGimmickSpeed(ObjectType::Counter), 1.0f);
  EXPECT_TRUE(log.Contains("upTable: store 1 has no level 7 for station 2"));
}

TEST_F(GameInfoStore, UnlockAndRewardLookups) {
  GameInfo& gi = Start();
  // The price is the column of the store being played, so store 1 gets 40 from the row that opens
  // with 201, and the 4 beside it is the point gain.
  EXPECT_EQ(gi.GetUnlockPrice(ObjectType::Machine1), 40);
  EXPECT_EQ(gi.GetUnlockPoint(ObjectType::Machine1), 4);
  EXPECT_EQ(gi.GetUnlockPrice(ObjectType::None), 160);
  // HR has no row in the unlock table, and a missing row gives 0 for both price and points.
  EXPECT_EQ(gi.GetUnlockPrice(ObjectType::HR), 0);
  EXPECT_EQ(gi.GetUnlockPoint(ObjectType::HR), 0);

  struct Case {
    CustomerType type;
    int price;  // at stage level 2
    int time;   // still stage level 1's: times are not read again
  };
  // Utuber and Delivery use the second pair of columns, 200 * 2 = 400; Call and Doze use the
  // first, 100 * 2 = 200. Other customers have no reward and get 0.
  const Case cases[] = {
      {CustomerType::Utuber, 400, 2}, {CustomerType::Delivery, 400, 2}, {CustomerType::Call, 200, 1},
      {CustomerType::Doze, 200, 1},   {CustomerType::Normal, 0, 0},     {CustomerType::Vip, 0, 0},
  };
  gi.IncreasePoint(25);
  ASSERT_EQ(gi.GetStageLevel(), 2);
  // The order of these two loops matters. Reading a price loads the current level's row, times
  // included, so asking for prices first would turn the old times of 1 and 2 into 2 and 4.
  for (const Case& c : cases) EXPECT_EQ(gi.GetRewardTime(c.type), c.time) << game::ToInt(c.type);
  for (const Case& c : cases) EXPECT_EQ(gi.GetRewardPrice(c.type), c.price) << game::ToInt(c.type);
  // Reading a price has read the level's times too.
  EXPECT_EQ(gi.GetRewardTime(CustomerType::Utuber), 4);

  // Level 2 of the rotation table: 1.2 for 10 + 2 = 12 and 2.2 for 20 + 2 = 22, with 50 * 2 * 1 =
  // 100 in money.
  EXPECT_FLOAT_EQ(gi.GetRotationReward_SpeedX(), 1.2f);
  EXPECT_EQ(gi.GetRotationReward_SpeedMin(), 12);
  EXPECT_FLOAT_EQ(gi.GetRotationReward_StackX(), 2.2f);
  EXPECT_EQ(gi.GetRotationReward_StackMin(), 22);
  EXPECT_EQ(gi.GetRotationReward_Money(), 100);
  gi.IncreasePoint(30);  // stage level 3: the getters read again
  EXPECT_EQ(gi.GetRotationReward_Money(), 150);

  EXPECT_EQ(GameInfo::GetOfficeReward(1), 3000);
  engine::log::Capture log;
  // Space 5 has no line, so the reward is 0 and the log names the space.
  EXPECT_EQ(GameInfo::GetOfficeReward(5), 0);
  EXPECT_TRUE(log.Contains("officeMoney: Error: no line for space 5."));
}

TEST_F(GameInfoStore, PropertiesLiveUnderTheirOwnPreferenceKeys) {
  struct IntProperty {
    const char* key;
    int def;
    // std::function holds the static members as well as the small lambdas that fix the skin number
    // for SkinAd_17.
    std::function<int()> get;
    std::function<void(int)> set;
  };
  const IntProperty ints[] = {
      {"StageNumber", 1, &GameInfo::StageNumber, &GameInfo::SetStageNumber},
      {"IsGetFreeJewel", 0, &GameInfo::IsGetFreeJewel, &GameInfo::SetIsGetFreeJewel},
      {"IsGetClearJewel", 0, &GameInfo::IsGetClearJewel, &GameInfo::SetIsGetClearJewel},
      {"PointTotal", 0, &GameInfo::PointTotal, &GameInfo::SetPointTotal},
      {"OfficeSeq", 0, &GameInfo::OfficeSeqNumber, &GameInfo::SetOfficeSeqNumber},
      {"OfficePayFor", 0, &GameInfo::OfficePayFor, &GameInfo::SetOfficePayFor},
      {"OfficeFirst", 0, &GameInfo::OfficeFirst, &GameInfo::SetOfficeFirst},
      {"OfficeMoney", 0, &GameInfo::OfficeMoney, &GameInfo::SetOfficeMoney},
      {"IsPurchase", 0, &GameInfo::isPurchase, &GameInfo::SetIsPurchase},
      {"IsNewStage", 0, &GameInfo::isNewStageOpen, &GameInfo::SetIsNewStageOpen},
      {"IsOpenMission", 0, &GameInfo::isOpenMission, &GameInfo::SetIsOpenMission},
      {"IsOpenWorldMap", 0, &GameInfo::isOpenWorldMap, &GameInfo::SetIsOpenWorldMap},
      {"IsOpenLink", 0, &GameInfo::isOpenLink, &GameInfo::SetIsOpenLink},
      {"Skin", 8, &GameInfo::UseSkin, &GameInfo::SetUseSkin},
      {"StaffCapacityPlus", 0, &GameInfo::StaffCapacityPlus, &GameInfo::SetStaffCapacityPlus},
      {"CapacityPlus", 0, &GameInfo::CapacityPlus, &GameInfo::SetCapacityPlus},
      {"PriceSinglePlus", 0, &GameInfo::PriceSinglePlus, &GameInfo::SetPriceSinglePlus},
      {"PriceBoxPlus", 0, &GameInfo::PriceBoxPlus, &GameInfo::SetPriceBoxPlus},
      {"SkinAd_17", 0, [] { return GameInfo::GetSkinAdView(17); }, [](int n) { GameInfo::SetSkinAdView(17, n); }},
  };
  Prefs& prefs = Prefs::Get();
  // The values count up from 40, so every property stores a different number. If two shared a key,
  // the later one would show the earlier one's value where its default is expected.
  int value = 40;
  for (const IntProperty& p : ints) {
    EXPECT_EQ(p.get(), p.def) << p.key;
    p.set(value);
    // Read straight from the preferences under the written-out key, so a getter and setter that
    // agree on a wrong key are still caught.
    EXPECT_EQ(prefs.GetInt(p.key, -1), value) << p.key;
    EXPECT_EQ(p.get(), value) << p.key;
    ++value;
  }
  GameInfo::SetStaffSpeedPlus(0.25f);
  GameInfo::SetSpeedPlus(1.5f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("StaffSpeedPlus", -1), 0.25f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("SpeedPlus", -1), 1.5f);
  // Skin 17 was given a value in the loop; skin 18 has a key of its own and still reads 0.
  EXPECT_EQ(GameInfo::GetSkinAdView(18), 0);

  // With no stored text the list is empty, rather than holding a single 0.
  EXPECT_TRUE(GameInfo::LoadArray_OfficeObjectData().empty());
  GameInfo::SaveArray_OfficeObjectData({3, 0, 12});
  // The numbers are joined by commas with none at the end, and the 0 in the middle keeps its place
  // when read back.
  EXPECT_EQ(prefs.GetString("OfficeObject"), "3,0,12");
  EXPECT_EQ(GameInfo::LoadArray_OfficeObjectData(), (std::vector<int>{3, 0, 12}));

  // Money and jewels are the global data's, for every store.
  GameInfo::SetMoney(250);
  GameInfo::SetJewel(7);
  EXPECT_EQ(game::GlobalData::I()->money, 250);
  EXPECT_EQ(GameInfo::Money(), 250);
  EXPECT_EQ(GameInfo::Jewel(), 7);
}

}  // namespace
