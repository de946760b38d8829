// DataManager over small hand-made tables: record keys, the per-store
// upgrade lines, broken lines, missing tables and the named lookups.
#include "game/data/data_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/preferences.h"
#include "support/game_state_fixture.h"

namespace {

using game::CsvValue;
using game::DataManager;
using game::ObjectType;

class DataManagerTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override {
    SetUpGameState({.tag = "dm"});
    if (HasFatalFailure()) return;
    root_ = state().root() / "assets";
    std::filesystem::create_directories(root_ / "tables");
    engine::Resources::SetRoot(root_);
  }
  void Table(const std::string& name, const std::string& text) {
    std::ofstream(root_ / "tables" / (name + ".csv"), std::ios::binary) << text;
  }
  static void SetStore(int n) { engine::platform::Preferences::Get().SetInt("StageNumber", n); }
  // Drops the scene's data manager, as a scene change does.
  static void DropInstance() {
    if (engine::GameObject* c = DataManager::Container()) engine::GameObject::DestroyImmediate(c);
  }

  std::filesystem::path root_;
};

// Keeps the dictionary's own order, so comparing with a vector checks the order of the keys as
// well as which are present.
std::vector<int> Keys(const auto& dict) {
  std::vector<int> k;
  for (const auto& [key, v] : dict) k.push_back(key);
  return k;
}

TEST_F(DataManagerTest, RecordTablesAreKeyedByLineNumberMinusOne) {
  // The idx values 10 to 12 differ from the expected keys 0 to 2, so a key taken from the column
  // instead of the line would show. This text also ends without a line break, while the next one
  // ends with \r\n.
  Table("customer_st1", "idx,level,type,num,gender,hair\n10,1,0,2,1,3\n11,1,1,1,2,1\n12,2,5,3,1,2");
  Table("CustomerTuto", "level,type,num,gender,hair\r\n1,1,2,2,1\r\n2,2,3,1,2\r\n");
  Table("car_st1", "index,type,num\n0,1,2\n1,3,6\n");
  // The file is called mission, yet the message for its absence says missionDB, as the next test
  // expects.
  Table("mission", "index,type,lv,num,rewardType,rewardNum\n0,3,2,5,1,500");
  engine::log::Capture log;
  DataManager* dm = DataManager::Instance();
  EXPECT_EQ(Keys(dm->CustomerDataDict()), (std::vector<int>{0, 1, 2}));
  const auto& c = dm->CustomerDataDict().at(2);
  EXPECT_EQ(c.idx, 12);
  EXPECT_EQ(c.level, 2);
  EXPECT_EQ(c.type, game::CustomerType::Doze);
  EXPECT_EQ(c.num, 3);
  EXPECT_EQ(c.gender, 1);
  EXPECT_EQ(c.hair, 2);
  // The tutorial and sale tables have no idx column: it is the key.
  EXPECT_EQ(dm->CustTutoDataDict().at(1).idx, 1);
  EXPECT_EQ(dm->CustTutoDataDict().at(1).type, game::CustomerType::Utuber);
  EXPECT_EQ(dm->CarDataDict().at(1).type, game::CarType::bus);
  EXPECT_EQ(dm->CarDataDict().at(1).num, 6);
  EXPECT_EQ(dm->MissionDataDict().at(0).type, game::MissionType::CustomerYoutube);
  EXPECT_EQ(dm->MissionDataDict().at(0).rewardNum, 500);
  // A final line break is no line; only the tables that are absent complain.
  EXPECT_FALSE(log.Contains("car_st1,"));
  EXPECT_FALSE(log.Contains("CustomerTuto,"));
  // No rotation table was written, so this line must be there; it also shows that the capture was
  // running during the load.
  EXPECT_TRUE(log.Contains("rotation 파일이 없음"));
}

TEST_F(DataManagerTest, EachMissingTableIsNamedInTheLog) {
  engine::log::Capture log;
  DataManager* dm = DataManager::Instance();
  dm->Init();
  // Instance and Init have both run by now, and the count must still be 1: a table read by both
  // calls would complain twice and fail here.
  for (const char* line : {"customer_st1 파일이 없음", "CustomerTuto 파일이 없음", "customer_sale 파일이 없음",
                           "car_st1 파일이 없음", "rotation 파일이 없음", "missionDB 파일이 없음",
                           "officePoint 파일이 없음", "unlockTable 파일이 없음", "upTable 파일이 없음"})
    EXPECT_EQ(log.Count(line), 1) << line;
  EXPECT_TRUE(dm->CustomerDataDict().empty());
  EXPECT_TRUE(dm->UpgradeDataDic().empty());
}

TEST_F(DataManagerTest, UpgradeTableKeepsOnlyTheCurrentStoreWithKeysCountingEveryLine) {
  // The headers a to k match no field name, so the values below can only reach their fields by
  // position.
  std::string up = "STAGE,LEVEL,a,b,c,d,e,f,g,h,i,j,k\n";
  for (int store = 1; store <= 2; ++store)
    for (int lv = 0; lv < 6; ++lv)
      up += fmt::format("{},{},{},1.5,30,40,1.2,10,50,2.0,20,60,{}\n", store, lv, 100 * store + lv, 5 + lv);
  Table("upTable", up);
  // The eight price columns are one per store, at index store - 1: store 2 finds its 120 in
  // priceArr[1].
  Table("unlockTable", "id,point,p1,p2,p3,p4,p5,p6,p7,p8\n0,0,160,480,1,1,1,1,1,1\n201,4,40,120,1,1,1,1,1,1");
  SetStore(2);
  DataManager* dm = DataManager::Instance();
  dm->Init();
  // Store 2's first line is line 7 of the file: key 6.
  EXPECT_EQ(Keys(dm->UpgradeDataDic()), (std::vector<int>{6, 7, 8, 9, 10, 11}));
  const auto& g = dm->UpgradeDataDic().at(7);
  EXPECT_EQ(g.level, 1);
  // Store 2 at level 1 was written as 100 * 2 + 1 = 201, and its drive bonus as 5 + 1 = 6.
  EXPECT_EQ(g.counter_cost, 201);
  EXPECT_FLOAT_EQ(g.counter_speed, 1.5f);
  EXPECT_EQ(g.machine1_cost, 30);
  EXPECT_EQ(g.machine2_cost, 40);
  // One speed and one capacity column serve both machines.
  EXPECT_FLOAT_EQ(g.machine1_speed, 1.2f);
  EXPECT_FLOAT_EQ(g.machine2_speed, 1.2f);
  EXPECT_EQ(g.machine1_max, 10);
  EXPECT_EQ(g.machine2_max, 10);
  EXPECT_EQ(g.pack_cost, 50);
  EXPECT_FLOAT_EQ(g.pack_speed, 2.0f);
  EXPECT_EQ(g.pack_max, 20);
  EXPECT_EQ(g.drive_cost, 60);
  EXPECT_EQ(g.drive_bonus, 6);
  const auto& u = dm->UnlockDataDic().at(1);
  EXPECT_EQ(u.id, ObjectType::Machine1);
  EXPECT_EQ(u.point, 4);
  EXPECT_EQ(u.priceArr[1], 120);

  // The next store start reads the tables again for the new store.
  SetStore(1);
  dm->Init();
  // Keys 6 to 11 have to be gone: a second Init replaces the old store's rows and does not add to
  // them.
  EXPECT_EQ(Keys(dm->UpgradeDataDic()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(DataManagerTest, ABrokenLineIsReportedAndTheRestLoads) {
  struct Case {
    std::string line;
    std::string logged;  // names the table, the line and the column
  };
  const Case cases[] = {
      {"5,1,0,x,1,2", "customer_st1, line 3 (key 1), column 3 'num': 'x' is not a whole number"},
      {"5,1,0,2", "customer_st1, line 3 (key 1): column 4 'gender' is missing"},
      {"5,1,9,2,1,1", "customer_st1, line 3 (key 1), column 2 'type': '9' is no CustomerType"},
      {"5,1,0,2.5,1,1", "column 3 'num': '2.5' is not a whole number"},
  };
  for (const Case& c : cases) {
    // The broken line sits between two good ones, and blank lines follow, which must not be
    // reported.
    Table("customer_st1", "idx,level,type,num,gender,hair\n0,1,0,1,1,1\n" + c.line + "\n2,1,1,2,2,3\n\n");
    engine::log::Capture log;
    // The manager of the previous round still holds the old table; dropping it makes Instance read
    // the new one.
    DropInstance();
    DataManager* dm = DataManager::Instance();
    EXPECT_EQ(Keys(dm->CustomerDataDict()), (std::vector<int>{0, 2})) << c.line;
    EXPECT_TRUE(log.Contains(c.logged)) << c.line;
    // One complaint per broken line: the second case lacks both gender and hair, but only gender
    // is reported.
    EXPECT_EQ(log.Count("customer_st1,"), 1) << c.line;
  }
  // In the per-store upgrade table a broken line is skipped too, and the
  // lines after it still load.
  Table("upTable",
        "h\n1,0,0,1.5,0,0,1.0,8,0,2.0,20,0,10\n1,1,120,fast,300,400,1.2,10,500,1.6,24,300,10\n"
        "1,2,400,1.2,600,800,1.4,12,900,1.2,28,700,20");
  engine::log::Capture log;
  // No drop is needed here, since Init reads the upgrade table even on a manager that already
  // exists. No store was set either, and the rows of store 1 are the ones that load.
  DataManager* dm = DataManager::Instance();
  dm->Init();
  EXPECT_EQ(Keys(dm->UpgradeDataDic()), (std::vector<int>{0, 2}));
  EXPECT_TRUE(log.Contains("upTable, line 3 (key 1), column 3 'counter_speed': 'fast' is not a number"));
}

TEST_F(DataManagerTest, NamedLookupsFindTheStoresRows) {
  std::string hr = "HR_SPEED,PLAYER_SPEED,CLOTHES_PRICE\n";
  for (int store = 1; store <= 2; ++store)
    for (int lv = 0; lv < 6; ++lv) hr += fmt::format("1.{},{},{}\n", lv, 2 + lv, 100 * store + lv);
  Table("HRUPTable", hr);
  std::string rewards = "REWARD_1,REWARD_2,TIME_1,TIME_2\n";
  for (int store = 1; store <= 2; ++store)
    for (int lv = 1; lv <= 4; ++lv) rewards += fmt::format("{},{},1,2\n", 10 * store + lv, 20 * store + lv);
  Table("specialReward", rewards);
  Table("rotationReward", "P_SPEED,SPEED_TIME,P_WEIGHT,WEIGHT_TIME,MONEY\n2.0,2,2.0,2,60\n1.5,3,2.0,2,120\n");
  Table("lvTable", "MIN,MAX\n0,19\n20,49\n50,79\n80,100");
  Table("officeMoney", "SPACE,REWARD_MONEY\n0,1000\n1,3000");
  SetStore(2);
  DataManager* dm = DataManager::Instance();
  engine::log::Capture log;
  EXPECT_EQ(dm->loadHRUP_Data(3, "CLOTHES_PRICE"), CsvValue(int32_t{203}));
  EXPECT_EQ(dm->loadHRUP_Data(0, "HR_SPEED"), CsvValue(1.0f));
  EXPECT_EQ(dm->loadHRUP_Data(2, "PLAYER_SPEED"), CsvValue(int32_t{4}));
  EXPECT_EQ(dm->loadSpecialReward(1, "REWARD_1"), CsvValue(int32_t{21}));
  EXPECT_EQ(dm->loadSpecialReward(4, "REWARD_2"), CsvValue(int32_t{44}));
  EXPECT_EQ(dm->loadLevelData(4, "MAX"), CsvValue(int32_t{100}));
  EXPECT_EQ(dm->loadOfficelReward(1), CsvValue(int32_t{3000}));
  EXPECT_TRUE(log.Lines().empty());
  SetStore(1);
  EXPECT_EQ(dm->loadRotationReward(2, "P_SPEED"), CsvValue(1.5f));
  EXPECT_EQ(dm->loadRotationReward(1, "MONEY"), CsvValue(int32_t{60}));

  // The level table is read by its LEVEL column: a broken line costs only
  // itself, the levels after it keep their own lines; a level it lacks is
  // named and gives nothing.
  Table("lvTable", "LEVEL,MIN,MAX\n1,0,19\nnot a line\n2,20,49\n4,80,100");
  EXPECT_EQ(dm->loadLevelData(2, "MIN"), CsvValue(int32_t{20}));
  EXPECT_EQ(dm->loadLevelData(4, "MAX"), CsvValue(int32_t{100}));
  EXPECT_EQ(dm->loadLevelData(3, "MAX"), std::nullopt);
  EXPECT_TRUE(log.Contains("no line for level 3"));
  // So are the staff levels by their STAGE and LEVEL columns.
  Table("HRUPTable", "STAGE,LEVEL,CLOTHES_PRICE\n1,0,100\n1,1,101\n2,0,200\n2,1,oops,\n2,2,202\n2,3,203\n");
  SetStore(2);
  EXPECT_EQ(dm->loadHRUP_Data(0, "CLOTHES_PRICE"), CsvValue(int32_t{200}));
  EXPECT_EQ(dm->loadHRUP_Data(3, "CLOTHES_PRICE"), CsvValue(int32_t{203}));
  EXPECT_EQ(dm->loadHRUP_Data(5, "CLOTHES_PRICE"), std::nullopt);
  EXPECT_TRUE(log.Contains("HRUPTable: Error: no line for stage 2, level 5."));
  SetStore(1);
  EXPECT_EQ(dm->loadHRUP_Data(1, "CLOTHES_PRICE"), CsvValue(int32_t{101}));
  Table("HRUPTable", hr);

  // A row past the table and a column it lacks are named, and give nothing.
  SetStore(2);
  EXPECT_EQ(dm->loadHRUP_Data(6, "CLOTHES_PRICE"), std::nullopt);
  EXPECT_TRUE(log.Contains("Error: Data for line 12 is null."));
  EXPECT_EQ(dm->loadHRUP_Data(1, "BOX_PRICE"), std::nullopt);
  EXPECT_TRUE(log.Contains("Error: Data for key BOX_PRICE not found."));
  EXPECT_EQ(dm->loadRotationReward(1, "MONEY"), std::nullopt);
  EXPECT_TRUE(log.Contains("rotationReward: Error: Data for line 4 is null."));
}

TEST_F(DataManagerTest, MadeOnFirstUseAndAgainAfterItsObjectIsGone) {
  Table("car_st1", "index,type,num\n0,1,2");
  // Asking for the container does not make the manager; only Instance does.
  EXPECT_EQ(DataManager::Container(), nullptr);
  DataManager* dm = DataManager::Instance();
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(DataManager::Instance(), dm);
  ASSERT_NE(DataManager::Container(), nullptr);
  EXPECT_EQ(DataManager::Container()->Name(), "DataManager");
  EXPECT_EQ(dm->CarDataDict().size(), 1u);

  // The scene that held it is gone: the next use reads the tables again.
  Table("car_st1", "index,type,num\n0,1,2\n1,2,3");
  DropInstance();
  EXPECT_EQ(DataManager::Container(), nullptr);
  DataManager* again = DataManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->CarDataDict().size(), 2u);
}

}  // namespace
