// The mission counters: counting only once the mission button has shown,
// levels claimed with the surplus carried on, the finish after the third
// claim, and the file they are kept in.
#include "game/data/mission_data.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/game_state_fixture.h"

namespace {

using game::MissionData;
using game::MissionType;

class MissionDataTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    data = MissionData::I();
    // Targets 10, 20, 30 for the dozers and 2, 4, 6 for the callers; the
    // first two levels pay money, the last jewels.
    MissionData::Table table;
    int key = 0;
    for (auto [type, step] : {std::pair{MissionType::CustomerSleeping, 10}, {MissionType::CustomerAngry, 2}})
      for (int lv = 1; lv <= 3; ++lv) table[key] = {key, type, lv, step * lv, lv < 3 ? 1 : 2, 100 * lv}, ++key;
    data->UseTable(std::move(table));
  }

  void Count(MissionType type, int n) {
    for (int i = 0; i < n; ++i) data->SetProgress(type);
  }

  MissionData* data = nullptr;
};

TEST_F(MissionDataTest, NothingCountsBeforeTheMissionButtonShows) {
  EXPECT_EQ(data->MissionDatas().size(), 9u) << "one record for each mission type";
  Count(MissionType::CustomerSleeping, 12);
  data->GetMissionReward(MissionType::CustomerSleeping);
  EXPECT_EQ(data->GetMissionProgress(MissionType::CustomerSleeping), 0);
  EXPECT_EQ(data->GetCurrentLevel(MissionType::CustomerSleeping), 1);
  EXPECT_FALSE(data->GetMissionRewardAble());

  data->SetIsAbleCheckMission(true);
  Count(MissionType::CustomerSleeping, 12);
  EXPECT_EQ(data->GetMissionProgress(MissionType::CustomerSleeping), 12);
  EXPECT_TRUE(data->GetMissionRewardAble());
}

TEST_F(MissionDataTest, ClaimsCarryTheSurplusAndTheThirdFinishes) {
  struct Claim {
    int counted;  // counted before this claim
    int level, progress;
    bool finished;
  };
  // The dozers: targets 10, 20, 30.
  const Claim claims[] = {
      {13, 2, 3, false},  // 13 of 10: level 2 starts at 3
      {17, 3, 0, false},  // 20 of 20: nothing left over
      {35, 3, 35, true},  // 35 of 30: finished, the count stays
  };
  data->SetIsAbleCheckMission(true);
  for (const Claim& c : claims) {
    SCOPED_TRACE(c.counted);
    Count(MissionType::CustomerSleeping, c.counted);
    ASSERT_TRUE(data->GetMissionRewardAble());
    data->GetMissionReward(MissionType::CustomerSleeping);
    EXPECT_EQ(data->GetCurrentLevel(MissionType::CustomerSleeping), c.level);
    EXPECT_EQ(data->GetMissionProgress(MissionType::CustomerSleeping), c.progress);
    EXPECT_EQ(data->GetMissionIsClear(MissionType::CustomerSleeping), c.finished);
  }
  // A finished mission keeps counting but offers nothing more.
  Count(MissionType::CustomerSleeping, 40);
  EXPECT_EQ(data->GetMissionProgress(MissionType::CustomerSleeping), 75);
  EXPECT_FALSE(data->GetMissionRewardAble());
  data->GetMissionReward(MissionType::CustomerSleeping);
  EXPECT_EQ(data->GetCurrentLevel(MissionType::CustomerSleeping), 3);
  EXPECT_EQ(data->GetMissionProgress(MissionType::CustomerSleeping), 75);
  // The other missions went nowhere.
  EXPECT_EQ(data->GetCurrentLevel(MissionType::CustomerAngry), 1);
  EXPECT_EQ(data->GetMissionProgress(MissionType::CustomerAngry), 0);
}

TEST_F(MissionDataTest, TheCountersComeBackFromTheirFile) {
  data->SetIsAbleCheckMission(true);
  Count(MissionType::CustomerAngry, 5);
  data->GetMissionReward(MissionType::CustomerAngry);  // 5 of 2: level 2 with 3
  Count(MissionType::CustomerSleeping, 4);
  // Everything within half a second is written once, when it has passed.
  EXPECT_FALSE(std::filesystem::exists(state().File("MissionData.json")));
  RunFor(0.6);
  ASSERT_TRUE(std::filesystem::exists(state().File("MissionData.json")));

  MissionData::ResetInstance();
  MissionData* again = MissionData::I();
  again->Load();
  EXPECT_TRUE(again->IsAbleCheckMission());
  EXPECT_EQ(again->GetCurrentLevel(MissionType::CustomerAngry), 2);
  EXPECT_EQ(again->GetMissionProgress(MissionType::CustomerAngry), 3);
  EXPECT_EQ(again->GetMissionProgress(MissionType::CustomerSleeping), 4);
  data = again;
}

TEST_F(MissionDataTest, ADamagedFileStartsTheCountersAfresh) {
  for (const char* text :
       {"{not json", R"({"isCheckMission": true, "missionData": [{"type": "one"}]})", R"({"isCheckMission": 1})"}) {
    SCOPED_TRACE(text);
    std::ofstream(state().File("MissionData.json")) << text;
    MissionData::ResetInstance();
    data = MissionData::I();
    data->Load();
    EXPECT_FALSE(data->IsAbleCheckMission());
    ASSERT_EQ(data->MissionDatas().size(), 9u);
    for (const auto& m : data->MissionDatas()) {
      EXPECT_EQ(m.currentLevel, 1);
      EXPECT_EQ(m.progress, 0);
    }
  }
}

}  // namespace
