// --unlock-all: the save record it raises (never lowering what a store
// already has), and store 1 started from it: every section stands, the save
// is written for the next start, the staff come, and a scene without a store
// or a store already running is refused with a log line.
#include "game/dev/unlock_all.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/preferences.h"
#include "game/boot/register_game.h"
#include "game/characters/ai_manager.h"
#include "game/characters/employee.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/data/player_prefs_ext.h"
#include "game/data/save_load_data.h"
#include "game/signs/unlock_object.h"
#include "support/game_state_fixture.h"

namespace {

namespace fs = std::filesystem;
using game::UnlockAll;
using game::UserData;

// Runs the raise on plain records, without a scene or a store. Each row gives the starting record,
// the store number, whether a change must be reported, and the four values that depend on the row.
// Store 1 ends at tutorial step 45 and a later store at 26.
TEST(UnlockAllRecord, RaisesToAFullyBuiltStoreAndLowersNothing) {
  const game::GameProperty property;
  // Already at or above every raised value, with counter 3 and window 4 well over the 1 a new
  // store gets, so any lowering would show.
  UserData further;
  further.TutorialNumber = 45;
  further.Employ_countLv = 5;
  further.ClothesLv_machine1 = further.ClothesLv_machine2 = 3;
  further.Level_counter = 3;
  further.Level_driveThr = 4;
  further.Tip_counter = 70;
  // Below the targets for tutorial and hires, but with a tip, a pay-in and a player level of its
  // own that the raise must leave as they are.
  UserData partway;
  partway.TutorialNumber = 20;
  partway.Employ_countLv = 2;
  partway.Player_speedLv = 3;
  partway.Tip_counter = 15;
  partway.PayFor_machine1 = 30;

  struct Case {
    const char* name;
    UserData record;
    int stage;
    bool changes;
    int tutorial, hires, counter, window;
  } const cases[] = {
      {"a new store 1", UserData{}, 1, true, 45, 5, 1, 1},
      {"a new later store", UserData{}, 2, true, 26, 5, 1, 1},
      {"store 1 partway", partway, 1, true, 45, 5, 1, 1},
      {"store 1 already further", further, 1, false, 45, 5, 3, 4},
  };
  for (const Case& c : cases) {
    // Works on a copy, because the untouched record in the table is what the last three checks
    // compare against.
    UserData r = c.record;
    EXPECT_EQ(UnlockAll::Raise(r, c.stage, property), c.changes) << c.name;
    EXPECT_EQ(r.TutorialNumber, c.tutorial) << c.name;
    EXPECT_EQ(r.Employ_countLv, c.hires) << c.name;
    EXPECT_EQ(r.Level_counter, c.counter) << c.name;
    EXPECT_EQ(r.Level_driveThr, c.window) << c.name;
    // The same target holds in every row, so it is not a column: the clothes level of both
    // machines ends at 3, whether it started lower or was already there.
    EXPECT_EQ(r.ClothesLv_machine1, 3) << c.name;
    EXPECT_EQ(r.ClothesLv_machine2, 3) << c.name;
    // What the player earned stays: money on the piles, pay-ins, levels.
    EXPECT_EQ(r.Tip_counter, c.record.Tip_counter) << c.name;
    EXPECT_EQ(r.PayFor_machine1, c.record.PayFor_machine1) << c.name;
    EXPECT_EQ(r.Player_speedLv, c.record.Player_speedLv) << c.name;
  }
}

// Store 1's scene loaded from the shipped assets, not yet started, on a data
// folder and preference store of its own.
class UnlockAllStore : public ::testing::Test {
 protected:
  void SetUp() override {
    state_.emplace(
        testing_support::GameStateOptions{.tag = "unlock", .assets = fs::path(COASTIQUE_SOURCE_DIR) / "assets"});
    ASSERT_TRUE(state_->ok());
    rt_ = &state_->MakeWorld();
    engine::Bootstrap();
    game::RegisterGameComponents();
  }
  void TearDown() override { state_.reset(); }

  // Only loads the scene and steps no frame, which leaves the gap in which ApplyToLoadedStore is
  // accepted.
  engine::Scene* LoadStore() { return rt_->Scenes().LoadScene("Stage1"); }
  void RunFor(double seconds) {
    // Measured in unscaled time, so the game's time scale does not change how long this runs.
    // Three seconds are about 180 steps.
    const double end = rt_->GetTime().unscaledTime + seconds;
    while (rt_->GetTime().unscaledTime < end) rt_->Step(1.0 / 60.0);
  }
  // The sections under Store/BuildAll whose piece does not stand.
  static std::vector<game::ObjectType> Unbuilt(const engine::Scene& scene) {
    // Collects the types rather than a count, so a failed comparison can tell which sections are
    // missing.
    std::vector<game::ObjectType> out;
    const engine::GameObject* all = scene.Find("Store/BuildAll");
    if (!all) return out;
    // Looks at direct children only and skips those without an UnlockObject. A section counts as
    // unbuilt when its piece is missing or switched off.
    for (engine::Transform* c : all->transform().Children())
      if (auto* u = c->gameObject().GetComponent<game::UnlockObject>())
        if (!u->MyObject.Get() || !u->MyObject->ActiveSelf()) out.push_back(u->Type);
    return out;
  }

  std::optional<testing_support::GameState> state_;
  engine::Runtime* rt_ = nullptr;
};

TEST_F(UnlockAllStore, TheStoreStartsFullyBuiltAndTheSaveKeepsIt) {
  engine::Scene* scene = LoadStore();
  ASSERT_NE(scene, nullptr);
  engine::log::Capture log;
  // Must come before the first step, since a store that has started is refused.
  ASSERT_TRUE(UnlockAll::ApplyToLoadedStore());
  EXPECT_TRUE(log.Contains("--unlock-all: store 1 starts fully built"));
  // The record is written before the store reads it.
  std::optional<UserData> saved = game::SaveLoadData::Load(1);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->TutorialNumber, 45);

  // Gives the store time to start and read the raised record; the checks below look at the running
  // game, not at the save.
  RunFor(3.0);
  const game::GameInfo* gi = game::GameInfo::Instance();
  ASSERT_NE(gi, nullptr);
  ASSERT_TRUE(gi->IsPlaying());
  EXPECT_EQ(gi->GetTutorialNumber(), 45);
  EXPECT_EQ(Unbuilt(*scene), std::vector<game::ObjectType>{});
  EXPECT_EQ(gi->GetClothesLv_Machine(1), 3);
  EXPECT_EQ(gi->GetClothesLv_Machine(2), 3);
  EXPECT_GT(gi->GetPoint(), 0);
}

TEST_F(UnlockAllStore, TheStaffComeToTheBuiltStore) {
  ASSERT_NE(LoadStore(), nullptr);
  ASSERT_TRUE(UnlockAll::ApplyToLoadedStore());
  RunFor(3.0);
  game::AIManager* ai = game::AIManager::Instance();
  ASSERT_NE(ai, nullptr);
  int staff = 0, roaming = 0;
  // Adds one for each entry that still points to an employee, so empty references do not count.
  for (const auto& e : ai->employeeList) staff += e.Get() != nullptr;
  for (const auto& e : ai->moveEmployeeList) roaming += e.Get() != nullptr;
  // Five roaming, the counter's and the window's cashiers and the packer.
  EXPECT_EQ(roaming, 5);
  // The full list includes the roaming staff: 5 roaming, 2 cashiers and 1 packer make 8.
  EXPECT_EQ(staff, 8);
}

TEST_F(UnlockAllStore, AnUnreadableSaveIsReplacedByABuiltOne) {
  // Written under the key where the record of store 1 is stored, so loading finds an entry but
  // cannot read it as a record.
  engine::platform::Preferences::Get().SetString(
      game::PlayerPrefsExt::StoredKey(game::SaveLoadData::RecordKey(1), true), "not a record");
  ASSERT_NE(LoadStore(), nullptr);
  engine::log::Capture log;
  ASSERT_TRUE(UnlockAll::ApplyToLoadedStore());
  // The unreadable record is kept aside, not silently replaced.
  EXPECT_TRUE(log.Contains("cannot be read"));
  std::optional<UserData> saved = game::SaveLoadData::Load(1);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->TutorialNumber, 45);
  EXPECT_EQ(saved->Employ_countLv, 5);
}

TEST_F(UnlockAllStore, RefusesWithoutAStoreOrOnceItHasStarted) {
  engine::log::Capture log;
  // No scene has been loaded yet, so there is no store to raise.
  EXPECT_FALSE(UnlockAll::ApplyToLoadedStore());
  EXPECT_TRUE(log.Contains("no store root"));

  ASSERT_NE(LoadStore(), nullptr);
  // Half a second of steps is enough for the store to start, which closes the time for raising it.
  RunFor(0.5);
  EXPECT_FALSE(UnlockAll::ApplyToLoadedStore());
  EXPECT_TRUE(log.Contains("has already started"));
  std::optional<UserData> saved = game::SaveLoadData::Load(1);
  // The running store may have saved by itself, so a record is allowed as long as it is not the
  // raised one with step 45.
  EXPECT_TRUE(!saved || saved->TutorialNumber < 45);
}

}  // namespace
