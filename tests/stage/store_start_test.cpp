// The store's start sequence, saving on pause and quit, the save loop, and
// game time held still during advertisements.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/application.h"
#include "game/data/save_load_data.h"
#include "game/hub/global_event.h"
#include "game/stage/game_controller.h"
#include "stage_fixture.h"

namespace stage_testing {
namespace {

class StoreStart : public StageTest {
 protected:
  // Tests call this themselves because the moment the controller appears matters: the start
  // sequence is timed from the frames that follow.
  game::GameController* AddController() {
    return engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
  }
};

TEST_F(StoreStart, ReadyThenPlayingAfterOneAndAHalfSecondsThenTheBuildScript) {
  BuildStore();
  game::GameInfo& gi = Start(false);
  AddController();

  RunFrames(1);
  ASSERT_TRUE(gi.IsInitialized());
  EXPECT_EQ(gi.state, game::GameState::Ready);
  RunFor(1.4);
  EXPECT_EQ(gi.state, game::GameState::Ready);
  EXPECT_FALSE(order->IsActive());
  RunFor(0.15);
  EXPECT_EQ(gi.state, game::GameState::Playing);
  EXPECT_TRUE(manager->isTutorial());
  // The build script starts half a second after the store's Init: a fresh
  // store first hands out its starting money.
  EXPECT_FALSE(store->FirstMoney->ActiveSelf());
  RunFor(0.55);
  EXPECT_TRUE(store->FirstMoney->ActiveSelf());
}

TEST_F(StoreStart, TheStoreRecordIsSavedEveryTenSeconds) {
  BuildStore();
  // The save loop alone: the script writes the record at each of its steps
  // (and starts a fresh store over).
  engine::GameObject::Destroy(order);
  Start(false);
  AddController();
  RunFrames(1);
  // The record also goes with every save of the purse (the store's start
  // changes it); after those, only the loop writes it.
  RunFor(2);
  game::GameInfo::Instance()->SetCustomerIndex(7);
  RunFor(7.5);
  std::optional<game::UserData> before = game::SaveLoadData::Load(1);
  EXPECT_TRUE(!before || before->Customer_Index != 7);
  RunFor(0.6);
  std::optional<game::UserData> saved = game::SaveLoadData::Load(1);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Customer_Index, 7);
}

TEST_F(StoreStart, PauseAndQuitSaveThePlayerAtTheRestartPoint) {
  struct Case {
    int tutorialNumber;
    bool quit;  // else pause
    float expectedX;
  };
  // At tutorial 1 the player comes back at the start point.
  for (const Case& c : {Case{5, false, 2}, Case{1, true, 1}}) {
    SCOPED_TRACE(c.tutorialNumber);
    BuildStore();
    AddController();
    game::GameInfo& gi = StartStore(c.tutorialNumber);
    // Far from both restart points, so saving the player's actual position would fail the check
    // below.
    gi.SetPlayerPosition(engine::Vec3(40, 0, 40));
    engine::Application& app = engine::Application::Get();
    if (c.quit)
      app.NotifyQuitting();
    else
      app.SetPaused(true);
    std::optional<game::UserData> saved = game::SaveLoadData::Load(1);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Player_position, engine::Vec3(c.expectedX, 0, 1));
    // The number differs between the cases, so a record left over from the first cannot pass for
    // the second.
    EXPECT_EQ(saved->TutorialNumber, c.tutorialNumber);
    // The application object outlives the loop pass, so the pause must be lifted before the next
    // store is built.
    app.SetPaused(false);
    DropStore();
    // Each pass adds its own controller; one left behind would also react to the next pass's pause
    // or quit.
    if (engine::GameObject* g = engine::GameObject::Find("GameController")) engine::GameObject::DestroyImmediate(g);
  }
}

TEST_F(StoreStart, RewardedAndInterstitialAdsStopGameTimeAppOpenDoesNot) {
  BuildStore();
  StartStore(0);
  game::GlobalEvent* hub = game::GlobalEvent::I();
  for (auto [type, stops] : {std::pair{game::AdType::REWARDED, true}, std::pair{game::AdType::INTERSTITIAL, true},
                             std::pair{game::AdType::APPOPEN, false}}) {
    SCOPED_TRACE(static_cast<int>(type));
    hub->AdsBegin(type);
    // Read after the advertisement begins, so only time passing during it is compared.
    const double before = engine::Time::GameTime();
    RunFor(0.5);
    if (stops)
      EXPECT_DOUBLE_EQ(engine::Time::GameTime(), before);
    else
      EXPECT_GT(engine::Time::GameTime(), before + 0.4);
    hub->AdsEnd(type);
    // Ending any of the three kinds must leave normal speed, which also gives the next kind a
    // clean start.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  }
}

}  // namespace
}  // namespace stage_testing
