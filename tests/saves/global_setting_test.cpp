// The settings record: first launch, loading the player's choices, the
// debounced file, and the shipped build settings.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/core/port.h"
#include "game/core/zr_util.h"
#include "saves_fixture.h"
#include "support/sound_recorder.h"

namespace {

using game::GlobalSetting;
using game::Languagemode;
using saves_testing::ReadText;

class GlobalSettingTest : public saves_testing::SavesTest {
 protected:
  GlobalSetting& gs() { return *GlobalSetting::I(); }
  // The default of -1 tells a key that was never written from a stored 0 (off) or 1 (on).
  int VibratePref() { return engine::platform::Preferences::Get().GetInt("zrUtil.Vibrate", -1); }
};

TEST_F(GlobalSettingTest, FirstLaunchAppliesDefaultsAndWritesThemHalfASecondLater) {
  // Vibration and volume start at the opposite of the defaults, so the later checks for 1 pass
  // only if Load really applied them.
  engine::platform::Preferences::Get().SetInt("zrUtil.Vibrate", 0);
  engine::Audio::Get().SetMasterVolume(0);
  int updates = 0, completions = 0;
  auto h = game::GlobalEvent::I()->eventGlobalSettingUpdated.Subscribe([&](GlobalSetting&) { ++updates; });
  engine::log::Capture logs;

  gs().Load([&] { ++completions; });
  EXPECT_TRUE(logs.Contains("GlobalSetting - RESET"));
  EXPECT_EQ(gs().Language(), Languagemode::NONE);
  EXPECT_TRUE(gs().Sound());
  EXPECT_TRUE(gs().Haptic());
  EXPECT_EQ(VibratePref(), 1) << "the haptic switch was applied";
  EXPECT_EQ(engine::Audio::Get().MasterVolume(), 1);
  EXPECT_EQ(updates, 1);

  // The two runs bracket the half-second delay: no file at 0.4, a file by 0.4 + 0.2 = 0.6.
  RunFor(0.4);
  EXPECT_FALSE(std::filesystem::exists(File("GlobalSetting.json")));
  RunFor(0.2);
  EXPECT_EQ(ReadText(File("GlobalSetting.json")), "{\n  \"language\": -1,\n  \"sound\": true,\n  \"haptic\": true\n}");
  // With no file to load, the completion callback stays uncalled, even after the defaults are
  // written.
  EXPECT_EQ(completions, 0);
  // The handler holds a reference to the local counter, so it must be removed before the test
  // returns.
  game::GlobalEvent::I()->eventGlobalSettingUpdated.Unsubscribe(h);
}

TEST_F(GlobalSettingTest, LoadsAndAppliesThePlayersChoices) {
  saves_testing::WriteText(File("GlobalSetting.json"), R"({"language": 6, "sound": false, "haptic": false})");
  testing_support::SoundRecorder sound;
  auto registration = game::Port<game::Sound>::Register(sound);
  // A reference, not a copy, so it shows the calls recorded during the Load below.
  const std::vector<bool>& music = sound.music;
  int completions = 0;
  gs().Load([&] { ++completions; });
  // With a file present, completion has already run when Load returns; no time needs to pass.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(gs().Language(), Languagemode::KOREAN);
  EXPECT_EQ(engine::Audio::Get().MasterVolume(), 0);
  EXPECT_EQ(music, std::vector<bool>{false});
  EXPECT_EQ(VibratePref(), 0);
  EXPECT_FALSE(gs().Haptic());
  EXPECT_EQ(gs().PlatformType(), "EDITOR");
}

TEST_F(GlobalSettingTest, SettersApplyAndSaveOnce) {
  gs().SetSound(false);
  gs().SetHaptic(false);
  gs().SetLanguage(Languagemode::FRENCH);
  EXPECT_EQ(engine::Audio::Get().MasterVolume(), 0);
  EXPECT_FALSE(game::zrUtil::IsVibrateOn());
  // All three setters ran with no time between them, so one wait past the delay covers them.
  RunFor(0.6);
  EXPECT_EQ(ReadText(File("GlobalSetting.json")), "{\n  \"language\": 3,\n  \"sound\": false,\n  \"haptic\": false\n}");

  // The haptic switch lives in the preferences; the getter follows them.
  game::zrUtil::VibrateOn();
  EXPECT_TRUE(gs().Haptic());
}

TEST_F(GlobalSettingTest, ShippedSettingsStartADevBuildOffline) {
  EXPECT_EQ(gs().Buildtype(), game::BuildType::dev);
  EXPECT_FALSE(gs().OnlyOnlinePlay());
  EXPECT_EQ(gs().PassPhrase(), "!QuArTzHaRbOuRsKyE72");
  EXPECT_FALSE(gs().CheckConnected());
  EXPECT_FALSE(gs().IsConnected());

  // The listener never accepts: the system completes a TCP connection from the listen backlog. It
  // must outlive the checks below, since its destructor closes the socket.
  saves_testing::Listener backend;
  gs().connectAddress = backend.Address();
  EXPECT_TRUE(gs().CheckConnected());
  EXPECT_TRUE(gs().IsConnected());
}

}  // namespace
