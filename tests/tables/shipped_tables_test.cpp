// The shipped tables of all eight stores: they load without a complaint,
// carry every column their readers ask for, and hold what the scripts, the
// spawner, the events, the missions and the office rely on.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/data/data_manager.h"
#include "game/data/game_property.h"
#include "game/world/tutorial_steps.h"
#include "support/game_state_fixture.h"

namespace {

using game::CsvInt;
using game::CsvValue;
using game::CustomerType;
using game::DataManager;
using game::ObjectType;
using game::TutorialScript;
using game::TutorialSteps;

class ShippedTablesTest : public testing_support::GameStateTest {
 protected:
  static void SetStore(int n) { engine::platform::Preferences::Get().SetInt("StageNumber", n); }
  static int Int(const std::optional<CsvValue>& v) { return v && CsvInt(*v) ? *CsvInt(*v) : -1; }
};

// Every section some script opens, except the staff posts (their price is a
// station upgrade, not an unlock).
std::set<ObjectType> OpenedSections() {
  std::set<ObjectType> s;
  for (auto script : {TutorialScript::Tutorial01, TutorialScript::Tutorial02})
    for (const auto& o : TutorialSteps::For(script).OpeningOrder())
      if (o.type != ObjectType::Counter_employ && o.type != ObjectType::DrivingThr_employ) s.insert(o.type);
  return s;
}

bool IsWarningOrError(const engine::log::Line& l) { return l.level >= engine::log::Level::Warn; }

TEST_F(ShippedTablesTest, EveryTableOfEveryStoreLoadsWithoutAComplaint) {
  engine::log::Capture log;
  DataManager* dm = DataManager::Instance();
  const std::set<ObjectType> sections = OpenedSections();
  for (int store = 1; store <= game::kStoreCount; ++store) {
    SCOPED_TRACE(store);
    SetStore(store);
    dm->Init();
    std::set<int> levels;
    for (const auto& [key, g] : dm->UpgradeDataDic()) levels.insert(g.level);
    EXPECT_EQ(levels, (std::set<int>{0, 1, 2, 3, 4}));
    std::set<ObjectType> priced;
    for (const auto& [key, u] : dm->UnlockDataDic()) {
      priced.insert(u.id);
      EXPECT_GT(u.priceArr[static_cast<size_t>(store - 1)], 0) << game::EnumName(u.id);
    }
    for (ObjectType t : sections) EXPECT_TRUE(priced.count(t)) << game::EnumName(t);
    EXPECT_TRUE(priced.count(ObjectType::None));  // the starting money pile
  }
  // The named lookups land on each store's own rows (the tables carry the
  // store and level they are for).
  for (int store : {1, 2, 8}) {
    SetStore(store);
    for (int level : {0, 5}) {
      EXPECT_EQ(Int(dm->loadHRUP_Data(level, "STAGE")), store);
      EXPECT_EQ(Int(dm->loadHRUP_Data(level, "LEVEL")), level);
    }
    for (int level : {1, 4}) {
      EXPECT_EQ(Int(dm->loadSpecialReward(level, "STAGE")), store);
      EXPECT_EQ(Int(dm->loadSpecialReward(level, "LEVEL")), level);
      EXPECT_EQ(Int(dm->loadRotationReward(level, "STAGE")), store);
      EXPECT_EQ(Int(dm->loadRotationReward(level, "LEVEL")), level);
      // The factors are read as floats: written with a point.
      auto speed = dm->loadRotationReward(level, DataManager::DATA_ROTATION_SPEED);
      ASSERT_TRUE(speed);
      EXPECT_TRUE(game::CsvFloat(*speed));
    }
  }
  for (int space = 0; space < 6; ++space) EXPECT_GT(Int(dm->loadOfficelReward(space)), 0) << space;
  std::vector<std::string> complaints;
  for (const auto& l : log.Lines())
    if (IsWarningOrError(l)) complaints.push_back(l.message);
  EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(ShippedTablesTest, LevelsAndPointsAddUp) {
  DataManager* dm = DataManager::Instance();
  const game::GameProperty gp;
  int expectedMin = 0;
  for (int level = 1; level <= gp.MaxStageLevel; ++level) {
    EXPECT_EQ(Int(dm->loadLevelData(level, DataManager::DATA_LEVEL_STEP_MIN)), expectedMin) << level;
    int max = Int(dm->loadLevelData(level, DataManager::DATA_LEVEL_STEP_MAX));
    EXPECT_GT(max, expectedMin) << level;
    expectedMin = max + 1;
  }
  // A fully built store holds exactly the top of the last level, so 100 %
  // of the points is reachable and 80 % clears it.
  dm->Init();
  int sum = 0;
  const std::set<ObjectType> sections = OpenedSections();
  for (const auto& [key, u] : dm->UnlockDataDic())
    if (sections.count(u.id)) sum += u.point;
  EXPECT_EQ(sum, expectedMin - 1);
}

TEST_F(ShippedTablesTest, SchedulesFitWhatReadsThem) {
  DataManager* dm = DataManager::Instance();
  const game::GameProperty gp;

  // Customers: every stage level has a schedule; orders fit a customer's
  // hands; special customers only come once the store has rooms to spare.
  std::map<int, int> perLevel;
  for (const auto& [key, c] : dm->CustomerDataDict()) {
    SCOPED_TRACE(key);
    ++perLevel[c.level];
    EXPECT_GE(c.num, 1);
    EXPECT_LE(c.num, 4);
    EXPECT_TRUE(c.gender == 1 || c.gender == 2);
    EXPECT_TRUE(c.hair >= 1 && c.hair <= 3);
    if (c.level <= 2) {
      EXPECT_TRUE(c.type == CustomerType::Normal || c.type == CustomerType::Vip);
    }
  }
  for (int level = 1; level <= gp.MaxStageLevel; ++level) EXPECT_GT(perLevel[level], 0) << level;

  // The store-1 script sends tutorial customers 1 … 4: the VIP its camera
  // follows, the YouTuber, the delivery and the phoning customer its red
  // indicator points at.
  std::vector<CustomerType> tuto;
  for (const auto& [key, c] : dm->CustTutoDataDict()) tuto.push_back(c.type);
  EXPECT_EQ(tuto, (std::vector<CustomerType>{CustomerType::Vip, CustomerType::Utuber, CustomerType::Delivery,
                                             CustomerType::Call}));

  // A sale lays out its batch and sends as many customers, one garment each,
  // so nobody is left waiting at an empty stand.
  ASSERT_GE(dm->CustSaleDataDict().size(), static_cast<size_t>(std::max(gp.CustomerSaleCount, gp.FanSignSaleCount)));
  for (const auto& [key, c] : dm->CustSaleDataDict()) EXPECT_EQ(c.num, 1) << key;

  // Cars: rows 0 … 13 come round without a worker and hold no bus; row 14
  // is the bus sent when one is due.
  const auto& cars = dm->CarDataDict();
  ASSERT_GT(cars.size(), 14u);
  for (const auto& [key, car] : cars) {
    EXPECT_GE(car.num, 1) << key;
    if (key < 14) {
      EXPECT_NE(car.type, game::CarType::bus) << key;
    }
  }
  EXPECT_EQ(cars.at(14).type, game::CarType::bus);

  // Rotation drops: only kinds the offer can hand out (a jewel drop has none).
  ASSERT_FALSE(dm->RtDataDict().empty());
  for (const auto& [key, r] : dm->RtDataDict()) {
    EXPECT_NE(r.type, game::RotationEventType::Jewel) << key;
    EXPECT_GE(r.time, 0) << key;
    EXPECT_GT(r.intervalTime, 0) << key;
  }

  // Missions: every kind at levels 1 … 3 with rising targets.
  std::map<game::MissionType, std::map<int, int>> targets;
  for (const auto& [key, m] : dm->MissionDataDict()) {
    targets[m.type][m.lv] = m.num;
    EXPECT_GT(m.rewardNum, 0) << key;
  }
  for (const auto& e : game::EnumEntries<game::MissionType>()) {
    if (e.value == 0) continue;
    const auto& t = targets[static_cast<game::MissionType>(e.value)];
    ASSERT_EQ(t.size(), 3u) << e.name;
    EXPECT_LT(t.at(1), t.at(2)) << e.name;
    EXPECT_LT(t.at(2), t.at(3)) << e.name;
  }

  // The office: 23 objects in building order, none cheaper than the one
  // before, each furnishing one of the six money spaces.
  const auto& office = dm->officeDataDict();
  ASSERT_EQ(office.size(), 23u);
  int previous = 0;
  for (const auto& [key, o] : office) {
    EXPECT_EQ(o.idx, key);
    EXPECT_GE(o.point, std::max(previous, 1)) << key;
    EXPECT_TRUE(o.space >= 0 && o.space < 6) << key;
    previous = o.point;
  }
}

}  // namespace
