// zrUtil: haptic pulses and the switch that silences them, delayed
// callbacks, colour parsing and angles.
#include "game/core/zr_util.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/platform/preferences.h"
#include "engine/platform/vibration.h"
#include "engine/tween/tweens.h"
#include "game/core/bounce_ani.h"
#include "support/game_state_fixture.h"

using namespace engine;
using engine::platform::RecordingVibration;
using game::VibrateLevel;
using game::zrUtil;

namespace {

// Drives zrUtil through its public calls and checks what comes out: recorded pulses, stored
// preferences, callback counts, scales and parsed values. Before each fixture test, SetUp prepares
// the shared game state and then installs a recording vibration, so a pulse asked for by zrUtil
// ends up in a list the test can compare. The timed tests move the game forward with RunFor and
// look just before and just after a deadline. Installing hands ownership over, so the fixture
// keeps a plain pointer that is good only while that recorder stays installed.
class ZrUtilTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    auto rec = std::make_unique<RecordingVibration>();
    vibration = rec.get();
    platform::Vibration::Install(std::move(rec));
  }
  RecordingVibration* vibration = nullptr;
};

using Request = RecordingVibration::Request;

TEST_F(ZrUtilTest, VibrateFollowsLevelAndSwitch) {
  struct Case {
    VibrateLevel level;
    std::vector<Request> whenOn;
  };
  // The last entry is a number outside the named levels and must ask for nothing, like None.
  // One_sec is the one case whose request carries true and the platform's default length.
  const std::vector<Case> cases = {
      {VibrateLevel::None, {}},
      {VibrateLevel::Light, {{15, false}}},
      {VibrateLevel::Medium, {{40, false}}},
      {VibrateLevel::Heavy, {{90, false}}},
      {VibrateLevel::One_sec, {{platform::Vibration::kDefaultMilliseconds, true}}},
      {static_cast<VibrateLevel>(9), {}},
  };
  EXPECT_TRUE(zrUtil::IsVibrateOn()) << "vibration is on until switched off";
  for (const Case& c : cases) {
    // Clearing first lets the comparison cover the whole list, so a second or stray pulse fails as
    // well as a missing one.
    vibration->Clear();
    zrUtil::Vibrate(c.level);
    EXPECT_EQ(vibration->Requests(), c.whenOn) << "level " << game::ToInt(c.level);
  }

  zrUtil::VibrateOff();
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(platform::Preferences::Get().GetInt("zrUtil.Vibrate", -1), 0);
  EXPECT_FALSE(zrUtil::IsVibrateOn());
  vibration->Clear();
  for (const Case& c : cases) zrUtil::Vibrate(c.level);
  EXPECT_TRUE(vibration->Requests().empty()) << "no pulse for any level while switched off";

  zrUtil::VibrateOn();
  EXPECT_EQ(platform::Preferences::Get().GetInt("zrUtil.Vibrate", -1), 1);
  zrUtil::Vibrate(VibrateLevel::Heavy);
  EXPECT_EQ(vibration->Requests(), (std::vector<Request>{{90, false}}));
}

TEST_F(ZrUtilTest, RoutineDelayCallbackWaitsGameTime) {
  auto* util = GameObject::Create("zrUtil")->AddComponent<zrUtil>();
  EXPECT_EQ(zrUtil::Instance(), util);
  int calls = 0;
  // Due at 0.5 s: the checks fall at 0.45 s and 0.55 s. The null callback's 0.1 s passes within
  // the first run.
  util->DelayCallback([&] { ++calls; }, 0.5f);
  util->DelayCallback(nullptr, 0.1f);  // nothing to call, nothing breaks
  RunFor(0.45);
  EXPECT_EQ(calls, 0);
  RunFor(0.1);
  EXPECT_EQ(calls, 1);

  // Game time stops while the time scale is 0 (an advertisement).
  util->DelayCallback([&] { ++calls; }, 0.5f);
  // The run of 1.0 s is twice the delay, so a wait that counted real time would have fired by the
  // next check.
  Time::SetTimeScale(0);
  RunFor(1.0);
  EXPECT_EQ(calls, 1);
  Time::SetTimeScale(1);
  RunFor(0.55);
  EXPECT_EQ(calls, 2);

  // A disabled zrUtil drops what it was waiting for.
  util->DelayCallback([&] { ++calls; }, 0.2f);
  util->SetEnabled(false);
  RunFor(0.5);
  EXPECT_EQ(calls, 2);
}

TEST_F(ZrUtilTest, TweenDelayCallbackIsKillable) {
  int calls = 0;
  // Taken as a baseline, so the check does not depend on how many tweens are already running.
  int before = tween::TotalActive();
  Sequence none = zrUtil::DelayCallback(0.5f, nullptr);
  EXPECT_FALSE(none.IsActive()) << "a null callback gives an empty handle";
  EXPECT_EQ(tween::TotalActive(), before) << "and schedules nothing";

  Sequence fires = zrUtil::DelayCallback(0.5f, [&] { ++calls; });
  // Adding 100 instead of 1 makes the total say who called: 1 for the first alone, 101 for both.
  Sequence killed = zrUtil::DelayCallback(0.5f, [&] { calls += 100; });
  EXPECT_TRUE(fires.IsActive());
  RunFor(0.45);
  EXPECT_EQ(calls, 0);
  // Killed at 0.45 s, 0.05 s before it was due.
  killed.Kill();
  RunFor(0.1);
  EXPECT_EQ(calls, 1) << "the killed one never calls";
  EXPECT_FALSE(fires.IsActive());
}

TEST_F(ZrUtilTest, BouncesComeBackToTheirScale) {
  Transform& t = GameObject::Create("Sign")->transform();
  t.SetLocalScale(Vec3(2));
  // Amount 0.5, duration 0.4 s, delay 0.3 s: still at 0.25 s, at the peak of 2 + 0.5 at 0.5 s, and
  // over by 0.7 s, before the last look at 0.8 s.
  zrUtil::AniBounce(t, 0.5f, 0.4f, 0.3f);
  RunFor(0.25);
  EXPECT_FLOAT_EQ(t.LocalScale().x, 2) << "nothing moves during the delay";
  RunFor(0.25);
  EXPECT_NEAR(t.LocalScale().y, 2.5f, 0.05f) << "at its largest half-way";
  RunFor(0.3);
  EXPECT_FLOAT_EQ(t.LocalScale().z, 2);

  GameObject* coin = GameObject::Create("Coin");
  auto* bounce = coin->AddComponent<Plinth::BounceAni>();
  // Set after AddComponent but before any time runs, so the bounce has to pick these values up
  // when it starts. bLoop keeps its default, which loops.
  bounce->bounceAmount = 0.2f;
  bounce->bUseAxisY = false;
  bounce->duration = 0.5f;
  Transform& ct = coin->transform();
  RunFor(0.25);
  EXPECT_GT(ct.LocalScale().x, 1.15f);
  EXPECT_FLOAT_EQ(ct.LocalScale().y, 1) << "an axis switched off stays";
  // Now 2.35 s in, several bounces of 0.5 s later. An error added on each round would push the
  // scale out of the range 1 to 1.2.
  RunFor(2.1);
  EXPECT_TRUE(bounce->IsBouncing()) << "a looping bounce keeps going";
  EXPECT_LT(ct.LocalScale().x, 1.2f + 1e-4f) << "without drifting";
  EXPECT_GT(ct.LocalScale().x, 1.0f - 1e-4f);

  coin->SetActive(false);
  EXPECT_EQ(ct.LocalScale(), Vec3(1)) << "put away mid-bounce, it rests at its own scale";
  coin->SetActive(true);
  RunFor(0.25);
  EXPECT_GT(ct.LocalScale().x, 1.15f) << "back out, it bounces again";

  bounce->bLoop = false;
  // Switching the object off and on restarts the bounce, this time with bLoop false; 0.6 s then
  // outlasts its single 0.5 s run.
  coin->SetActive(false);
  coin->SetActive(true);
  RunFor(0.6);
  EXPECT_FALSE(bounce->IsBouncing()) << "without a loop it bounces once";
  EXPECT_NEAR(ct.LocalScale().x, 1.0f, 1e-4f);
}

TEST(ZrUtilParsing, HexColoursAndAngles) {
  struct Case {
    const char* hex;
    Vec4 rgba;
  };
  // The colour expected for text that is no valid hex colour: a wrong digit, five digits, nothing
  // at all or a word. In the short forms each digit is doubled, so the 8 of #0F08 becomes 0x88,
  // which is 136.
  const Vec4 magenta(1, 0, 1, 1);
  for (const Case& c : std::vector<Case>{{"#FF0000", {1, 0, 0, 1}},
                                         {"00ff00", {0, 1, 0, 1}},
                                         {"#0000FF80", {0, 0, 1, 128 / 255.0f}},
                                         {"#fff", {1, 1, 1, 1}},
                                         {"#0F08", {0, 1, 0, 136 / 255.0f}},
                                         {"#GG0000", magenta},
                                         {"#12345", magenta},
                                         {"", magenta},
                                         {"red", magenta}}) {
    Vec4 got = zrUtil::ParseHexColor(c.hex);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.rgba[i], 1e-5f) << c.hex << " channel " << i;
  }

  EXPECT_NEAR(zrUtil::GetAngle(Vec2(0, 0), Vec2(1, 0)), 0, 1e-4f);
  // The angle is that of the step from the first point to the second, in degrees: (0, 2) gives 90.
  // The next case shows the sign is kept, -135 and not 225.
  EXPECT_NEAR(zrUtil::GetAngle(Vec2(1, 1), Vec2(1, 3)), 90, 1e-4f);
  EXPECT_NEAR(zrUtil::GetAngle(Vec2(0, 0), Vec2(-1, -1)), -135, 1e-4f);
}

}  // namespace
