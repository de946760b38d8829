// The stage catalogues: which entry a store number picks, test mode, and
// reading a catalogue that is partly broken.
#include "game/core/stage_list.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "support/game_state_fixture.h"

using namespace engine;
using Plinth::StageListMode;

namespace {

// Checks how a catalogue turns a store number, counted from 1, into an entry, and how it is read
// from JSON. The fixture puts three template objects into a prefab catalogue, and Picked turns the
// object it returns back into a position so that the tables can hold plain indices. The address
// test takes its number from the preferences instead of an argument. The reading test applies
// broken data to one good catalogue and checks that it stays as it was.
class StageListTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    for (const char* name : {"Stage1", "Stage2", "Stage3"})
      stages.push_back(GameObject::Create(name, rt().Scenes().Templates()));
    withPrefab.list = {stages[0], stages[1], stages[2]};
  }
  // Gives -1 when the catalogue returns null or an object the fixture did not make. It searches
  // stages and not withPrefab.list, so positions stay right after a test shortens the list.
  int Picked(int n) const {
    GameObject* g = withPrefab.GetStageInfo(n);
    for (size_t i = 0; i < stages.size(); ++i)
      if (stages[i] == g) return static_cast<int>(i);
    return -1;
  }
  std::vector<GameObject*> stages;
  Plinth::StageListWithPrefab withPrefab;
};

TEST_F(StageListTest, StoreNumbersPastTheEndWrap) {
  struct Case {
    int n;
    int stageInfo;  // entry GetStageInfo picks: the first store never comes back
    int index;      // GetIndex: plain wrap
  };
  // With three entries GetIndex is (n - 1) % 3, so 7 gives 0. GetStageInfo runs through 0, 1, 2
  // once and then alternates between 1 and 2: past the end it is 1 + (n - 4) % 2, so 6 gives 1 and
  // 7 gives 2.
  for (const Case& c : std::vector<Case>{{1, 0, 0}, {3, 2, 2}, {4, 1, 0}, {5, 2, 1}, {6, 1, 2}, {7, 2, 0}}) {
    EXPECT_EQ(Picked(c.n), c.stageInfo) << "GetStageInfo(" << c.n << ")";
    EXPECT_EQ(withPrefab.GetIndex(c.n), c.index) << "GetIndex(" << c.n << ")";
  }

  log::Capture cap;
  EXPECT_EQ(Picked(0), 0);
  EXPECT_TRUE(cap.Contains("Invalid StageNumber : 0")) << "a number below 1 is reported and read as 1";

  // One entry leaves no later stores to alternate between, so the rule above cannot apply and the
  // first store has to repeat.
  withPrefab.list.resize(1);
  EXPECT_EQ(Picked(5), 0) << "a single store is the only one to give";
  withPrefab.list.clear();
  EXPECT_EQ(withPrefab.GetIndex(2), -1);
  EXPECT_EQ(withPrefab.GetStageInfo(2), nullptr);

  // Test mode ignores both number and list: the list is empty by now and testStage still comes
  // out.
  withPrefab.mode = StageListMode::TEST;
  withPrefab.testStage = stages[2];
  EXPECT_EQ(withPrefab.GetStageInfo(1), stages[2]);

  Plinth::StageList list;
  EXPECT_EQ(list.GetStageInfo(1), nullptr) << "an empty catalogue gives nothing";
  list.stageList.resize(3);
  for (int i = 0; i < 3; ++i) list.stageList[static_cast<size_t>(i)].StageNumber = i + 1;
  EXPECT_EQ(list.GetStageInfo(2)->StageNumber, 2);
  EXPECT_EQ(list.GetStageInfo(4)->StageNumber, 1) << "the plain catalogue starts over from the first";
  list.mode = StageListMode::TEST;
  list.testStage.StageNumber = 99;
  EXPECT_EQ(list.GetStageInfo(2)->StageNumber, 99);
}

TEST_F(StageListTest, StageAddressFollowsTheStoredNumber) {
  // The addresses wrap by their own count of 2, not by the three prefabs: store 3 gives (3 - 1) %
  // 2 = 0, the first address.
  withPrefab.addresses = {"Stage1", "Stage2"};
  auto& prefs = platform::Preferences::Get();
  EXPECT_EQ(withPrefab.StageAddress(), "Stage1") << "no stored number means store 1";
  prefs.SetInt("StageNumber", 2);
  EXPECT_EQ(withPrefab.StageAddress(), "Stage2");
  prefs.SetInt("StageNumber", 3);
  EXPECT_EQ(withPrefab.StageAddress(), "Stage1");
  // A stored 0 differs from a missing number: both lead to the first store, but the 0 is also
  // reported.
  prefs.SetInt("StageNumber", 0);
  log::Capture cap;
  EXPECT_EQ(withPrefab.StageAddress(), "Stage1");
  EXPECT_TRUE(cap.Contains("Invalid StageNumber : 0"));
}

TEST_F(StageListTest, ReadingKeepsWhatABrokenEntryWouldSpoil) {
  Plinth::StageList list;
  nlohmann::json good = {{"mode", "RELEASE"},
                         {"stageList",
                          {{{"StageNumber", 1}, {"stageName", "Stage1"}, {"unlockList", {"Door", "Counter", 101}}},
                           {{"StageNumber", 2}, {"playerSpeed", 3}}}}};
  ASSERT_TRUE(list.Read(good));
  ASSERT_EQ(list.stageList.size(), 2u);
  // The list mixes names with a plain number: 101 is read as the section whose enumeration value
  // it is, FittingRoom1.
  EXPECT_EQ(list.stageList[0].unlockList,
            (std::vector<game::ObjectType>{game::ObjectType::Door, game::ObjectType::Counter,
                                           game::ObjectType::FittingRoom1}));
  EXPECT_FLOAT_EQ(list.stageList[1].playerSpeed, 3);

  struct Broken {
    const char* what;
    nlohmann::json data;
    const char* logged;
  };
  const std::vector<Broken> cases = {
      {"unknown section", {{"stageList", {{{"unlockList", {"Door", "Attic"}}}}}}, "no ObjectType"},
      {"number as text", {{"stageList", {{{"StageNumber", "two"}}}}}, "StageNumber"},
      {"list that is not a list", {{"stageList", 5}}, "stageList"},
      {"unknown mode", {{"mode", "DEBUG"}}, "mode"},
  };
  // The cases share one catalogue, so anything a refused read left behind would show here or in
  // the next case. The first case has a valid "Door" before the unknown name: a reader that filled
  // the catalogue in place would leave one stage instead of two.
  for (const Broken& b : cases) {
    log::Capture cap;
    EXPECT_FALSE(list.Read(b.data)) << b.what;
    EXPECT_TRUE(cap.Contains(b.logged)) << b.what;
    EXPECT_EQ(list.stageList.size(), 2u) << b.what << ": the catalogue read before stays";
    EXPECT_EQ(list.stageList[0].unlockList.size(), 3u) << b.what;
    EXPECT_EQ(list.mode, StageListMode::RELEASE) << b.what;
  }
}

}  // namespace
