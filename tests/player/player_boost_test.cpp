// The timed boosts: their countdown on the HUD, their ending, and how an
// advertisement pauses and resumes them.
#include <gtest/gtest.h>

#include "game/hub/global_event.h"
#include "player_fixture.h"

namespace player_testing {
namespace {

using game::Player;

// RunTo measures from t0, which Start sets, so a test calls Start before its first RunTo; with t0
// left at 0 the target would be absolute game time.
class Boosts : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    player = MakePlayer();
    ended = 0;
  }
  // Runs until `t` seconds of game time after the test's start.
  void RunTo(double t) { RunFor(t - (engine::Time::GameTime() - t0)); }
  void Start(float seconds) {
    t0 = engine::Time::GameTime();
    // The callback counts instead of setting a flag, so a second ending of the same boost would
    // show.
    player->StartTimerAndCallback(Player::kRoller, seconds, [this] { ++ended; });
  }
  static void Ad(bool begin) {
    if (begin) {
      game::GlobalEvent::I()->AdsBegin(game::AdType::REWARDED);
    } else {
      game::GlobalEvent::I()->AdsEnd(game::AdType::REWARDED);
    }
  }

  Player* player = nullptr;
  double t0 = 0;
  int ended = 0;
};

TEST_F(Boosts, HalfAMinuteCountsDownFromThirtyAndEndsAtThirtySeconds) {
  Start(0.5f * 60);
  EXPECT_EQ(player->TimerShown(Player::kRoller), 30);
  for (int k = 1; k < 30; ++k) {
    // Samples fall half a second between ticks, clear of frame rounding: at 1.5 s there are 28.5 s
    // left and the HUD shows 29, so the countdown rounds up.
    RunTo(k + 0.5);
    ASSERT_EQ(player->TimerShown(Player::kRoller), 30 - k) << "at " << k << " s";
  }
  EXPECT_EQ(ended, 0);
  RunTo(30.5);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(player->TimerShown(Player::kRoller), -1) << "the HUD timer goes";
  EXPECT_FALSE(player->myCallback_roller);
  RunTo(33);
  EXPECT_EQ(ended, 1);
}

TEST_F(Boosts, AdvertisementsPauseTheBoostAndResumeFromItsStart) {
  Start(30);
  RunTo(10.5);
  // Walking first makes the stop visible; a player already standing would pass the check below
  // anyway.
  player->Move(true);
  Ad(true);
  EXPECT_FALSE(player->myChar->IsMove) << "the player stops for the advertisement";
  RunTo(15.5);
  EXPECT_EQ(player->TimerShown(Player::kRoller), 20) << "nothing counts while the advertisement shows";
  Ad(false);
  // 30 − (10.5 − 0) = 19.5 left: the first advertisement's five seconds are free.
  EXPECT_EQ(player->TimerShown(Player::kRoller), 19);

  RunTo(20.5);
  Ad(true);
  RunTo(22.5);
  Ad(false);
  // From the boost's start again: 30 − 20.5 leaves 9.5, so the first
  // advertisement's time now counts as used.
  EXPECT_EQ(player->TimerShown(Player::kRoller), 9);
  // The resumed boost runs for the whole seconds shown: 22.5 + 9 = 31.5, and the two samples sit
  // 0.1 s on either side. Running for 9.5 would end it at 32.
  RunTo(31.4);
  EXPECT_EQ(ended, 0);
  RunTo(31.6);
  EXPECT_EQ(ended, 1);

  // An advertisement after the boost has nothing to resume.
  Ad(true);
  Ad(false);
  // This is past 31.6 + 9 = 40.6, so a boost started again with its last 9 seconds would have
  // ended a second time by now.
  RunTo(45);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(player->TimerShown(Player::kRoller), -1);
}

TEST_F(Boosts, SkatesSpeedThePlayerUpUntilTheyEnd) {
  info->playerSpeed = 5;
  player->SetEquip(Player::kRoller);
  const float x = info->GetRotationReward_SpeedX();
  // With a factor of 1 the speed checks could not tell a boosted player from a plain one.
  ASSERT_GT(x, 1.0f);
  EXPECT_FLOAT_EQ(player->SpeedX, x);
  EXPECT_EQ(player->skin->GetEquipSkinFlag(), Player::kRoller);
  EXPECT_EQ(player->TimerShown(Player::kRoller), info->GetRotationReward_SpeedMin() * 60);
  player->Move(true);
  player->Step();
  EXPECT_FLOAT_EQ(player->Speed(), std::min(5 * x, Property().playerSpeedMax));
  RunFor(0.3);
  EXPECT_NEAR(player->transform().LocalPosition().y, 0.1f, 1e-4f) << "skates lift the player";

  player->EndRoller();
  RunFor(0.3);
  EXPECT_FLOAT_EQ(player->SpeedX, 1.0f);
  EXPECT_EQ(player->skin->GetEquipSkinFlag(), 0);
  EXPECT_NEAR(player->transform().LocalPosition().y, 0.0f, 1e-4f);
  EXPECT_EQ(player->TimerShown(Player::kRoller), -1);
  // Speed() holds the last computed value until a walking step, and the player is still walking
  // from Move(true) above, so one step brings it back to 5.
  player->Step();
  EXPECT_FLOAT_EQ(player->Speed(), 5.0f);

  // Other flags are no boost.
  player->SetEquip(game::ToInt(game::SkinFlags::koala));
  EXPECT_EQ(player->skin->GetEquipSkinFlag(), 0);
  EXPECT_EQ(player->TimerShown(Player::kCart), -1);
}

TEST_F(Boosts, TheCartCarriesMoreAndPutsThePileBackAtItsEnd) {
  engine::Transform* onCart = &engine::GameObject::Create("CartStack", &player->transform())->transform();
  onCart->SetLocalPosition(engine::Vec3(0, 0.6f, 1.2f));
  player->skin->cartStackTrans = onCart;
  const engine::Vec3 carried = player->myStack->transform().LocalPosition();

  player->SetEquip(Player::kCart);
  const float x = info->GetRotationReward_StackX();
  EXPECT_FLOAT_EQ(player->StackX, x);
  EXPECT_EQ(player->myStack->transform().LocalPosition(), onCart->LocalPosition());
  player->SetMyMaxStack();
  // Capacity is rounded up from x times the fixture's 10. Taking 1e-4 off first keeps float noise
  // from adding a slot: 11.00001 becomes 10.99991 and still gives 11.
  EXPECT_EQ(player->myStack->stackMax, static_cast<int>(std::ceil(x * 10 - 1e-4)));

  player->EndCart();
  EXPECT_FLOAT_EQ(player->StackX, 1.0f);
  EXPECT_EQ(player->myStack->transform().LocalPosition(), carried);
  EXPECT_FALSE(player->myChar->isCart);
}

}  // namespace
}  // namespace player_testing
