// The settings popup of the shipped persistent UI root: its words and the
// language list redrawn by a language switch, the sound and vibration
// switches kept in the settings, and the three links to the maker's pages,
// each opening its address and paying its reward only the first time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/summary.h"
#include "engine/platform/open_url.h"
#include "engine/platform/preferences.h"
#include "engine/platform/vibration.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/dropdown.h"
#include "game/core/zr_util.h"
#include "game/data/game_info.h"
#include "game/data/global_setting.h"
#include "game/hub/localization.h"
#include "game/ui/global_ui.h"
#include "game/ui/ui_popup_setting.h"
#include "game/ui/widgets/toggle_event.h"
#include "popups/popup_fixture.h"

namespace {

using namespace popup_testing;

// A string table that answers "<language>:<key>", and a switch that the
// test completes when it likes.
struct FakeLocalizer : game::Localization {
  // The number is part of every answer, so a text shows which language it was drawn in: the key
  // settings-title gives "2:settings-title" now and "4:settings-title" once 4 is current.
  int current = 2;
  std::vector<int> asked;
  // The second half of the latest ChangeLocale call. It is empty until a language has been asked
  // for, and calling it then throws. A new request replaces one that was not completed.
  std::function<void()> pending;
  std::string Localize(const std::string&, const std::string& key) const override {
    return std::to_string(current) + ":" + key;
  }
  // The id is noted at once, but current moves only when pending runs. It moves before done is
  // called, so whoever redraws in done already reads the new language.
  void ChangeLocale(int id, std::function<void()> done) override {
    asked.push_back(id);
    pending = [this, id, done] {
      current = id;
      if (done) done();
    };
  }
  int LocaleCurID() const override { return current; }
};

class SettingsPopupTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    UsePort<game::Localization>(words);
    auto opener = std::make_unique<engine::platform::RecordingUrlOpener>();
    // The plain pointer is taken before the move, because Install takes ownership and leaves
    // opener empty. It is good only while that opener stays installed, and the same goes for
    // pulses.
    urls = opener.get();
    engine::platform::UrlOpener::Install(std::move(opener));
    auto vibration = std::make_unique<engine::platform::RecordingVibration>();
    pulses = vibration.get();
    engine::platform::Vibration::Install(std::move(vibration));
    setting = game::GlobalSetting::I();
    setting->youtubeAddress = "https://video.example/coastique";
    setting->tiktokAddress = "https://clips.example/coastique";
    setting->instagramAddress = "https://photos.example/coastique";
    game::GlobalUi* ui = game::GlobalUi::Spawn();
    ASSERT_NE(ui, nullptr);
    popup = dynamic_cast<game::UiPopup_Setting*>(ui->First(game::PopupKind::Setting));
    // A fatal failure here in SetUp keeps the test body from running, so the tests can use popup
    // without checking it.
    ASSERT_NE(popup, nullptr) << "the shipped screen has a settings popup";
  }
  void TearDown() override {
    engine::Prefabs::Clear();
    PopupTest::TearDown();
  }
  // Goes through the current root as the game would, then waits out the opening.
  void OpenIt() {
    game::GlobalUi::Current()->OpenPopupSetting();
    RunFor(0.6);
  }
  // A tap on a switch, then the slide it announces itself after.
  void Flip(game::ToggleEvent& t) {
    // The wait has to cover the slide and the announcement after it, since the tests read the
    // settings straight afterwards.
    t.OnPointerClick({});
    RunFor(0.6);
  }
  // With no labels it returns an empty text, so a comparison fails instead of reading past the
  // end.
  std::string TitleText() const { return popup->labels.empty() ? "" : popup->labels[0]->text; }

  FakeLocalizer words;
  engine::platform::RecordingUrlOpener* urls = nullptr;
  engine::platform::RecordingVibration* pulses = nullptr;
  game::GlobalSetting* setting = nullptr;
  game::UiPopup_Setting* popup = nullptr;
};

TEST_F(SettingsPopupTest, EveryWordAndTheLanguageListAreDrawnAgainAfterALanguageSwitch) {
  OpenIt();
  ASSERT_TRUE(popup->_isopened);
  EXPECT_EQ(TitleText(), "2:settings-title");
  // labels and labelKeys run in step: the key at an index belongs to the label at the same index.
  for (size_t i = 0; i < popup->labels.size(); ++i)
    EXPECT_EQ(popup->labels[i]->text, "2:" + popup->labelKeys[i]) << "label " << i;
  engine::Dropdown* list = popup->language.Get();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->options.size(), 9u) << "every language but NONE";
  // An option's place in the list is its language id, with no offset. That is why choosing entry 4
  // below must ask for language 4.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(list->options[static_cast<size_t>(i)], game::GetLanguageTableName(i));
  EXPECT_EQ(list->Value(), 2) << "the language in use is chosen";
  EXPECT_EQ(popup->version->text, "v0.1.0 - dev - EDITOR");

  // Choosing German asks for it; the words change once the switch is done.
  list->SetValue(4);
  ASSERT_EQ(words.asked, std::vector<int>{4});
  EXPECT_EQ(TitleText(), "2:settings-title");
  words.pending();
  for (size_t i = 0; i < popup->labels.size(); ++i)
    EXPECT_EQ(popup->labels[i]->text, "4:" + popup->labelKeys[i]) << "label " << i;
  EXPECT_EQ(list->Value(), 4);

  // Closed, it no longer listens: a choice changes nothing.
  popup->Close();
  RunFor(0.5);
  list->SetValue(6);
  EXPECT_EQ(words.asked, std::vector<int>{4});
}

TEST_F(SettingsPopupTest, TheSwitchesAreKeptAndSwitchingVibrationOnPulsesOnce) {
  // Both start on, so the first Flip of each is a switch off, the case that must not vibrate.
  setting->SetSound(true);
  setting->SetHaptic(true);
  OpenIt();
  EXPECT_TRUE(popup->sound->IsOn());
  EXPECT_TRUE(popup->haptic->IsOn());
  EXPECT_TRUE(pulses->Requests().empty()) << "opening shows the switches and vibrates for nothing";

  Flip(*popup->sound);
  Flip(*popup->haptic);
  EXPECT_FALSE(setting->Sound());
  EXPECT_FALSE(game::zrUtil::IsVibrateOn());
  EXPECT_TRUE(pulses->Requests().empty()) << "switching vibration off does not vibrate";

  // Kept on the phone: the settings read back from their file say so.
  setting->FlushPendingSave();
  // Dropping the records in memory forces the values to come from the file. The flush before it is
  // needed because a save may still be waiting, and from here the test reads through again.
  testing_support::GameState::ResetRecords();
  game::GlobalSetting* again = game::GlobalSetting::I();
  again->Load();
  EXPECT_FALSE(again->Sound());
  EXPECT_FALSE(again->Haptic());

  // Switching vibration on vibrates once, hard.
  Flip(*popup->haptic);
  ASSERT_EQ(pulses->Requests().size(), 1u);
  EXPECT_EQ(pulses->Requests()[0].milliseconds, 90);
  EXPECT_TRUE(game::zrUtil::IsVibrateOn());
}

struct LinkCase {
  // Becomes the end of the test's name, so it must be unique and hold only characters allowed in
  // one.
  const char* what;
  size_t button;  // video channel, short-video page, photo page
  // One bit for each link, 1 shifted left by the button's index: 0 gives 1, 1 gives 2 and 2 gives
  // 4.
  int flag;
  const char* address;
};

class SettingsLinkTest : public SettingsPopupTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(SettingsLinkTest, ALinkOpensItsAddressEveryTimeAndPaysOnlyTheFirstTime) {
  const LinkCase& c = GetParam();
  // Starting from 100 and not 0 shows that the reward is added to the money and does not replace
  // it.
  game::GameInfo::SetMoney(100);
  OpenIt();
  ASSERT_EQ(popup->siteButtons.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(popup->SiteObjects[i]->ActiveSelf());
    EXPECT_FALSE(popup->SiteDimmedObject[i]->ActiveSelf());
  }
  popup->siteButtons[c.button]->OnPointerClick({});
  RunFor(0.2);
  popup->siteButtons[c.button]->OnPointerClick({});
  RunFor(0.2);

  // Two taps leave two entries, so the address opens again even when nothing is paid.
  EXPECT_EQ(urls->Opened(), (std::vector<std::string>{c.address, c.address}));
  EXPECT_EQ(game::GameInfo::Money(), 100 + game::UiPopup_Setting::REWARDVALUE) << "paid once";
  EXPECT_EQ(engine::Summary::GetInt("money_rewards"), game::UiPopup_Setting::REWARDVALUE);
  EXPECT_EQ(engine::platform::Preferences::Get().GetInt("IsOpenLink", 0), c.flag);
  for (size_t i = 0; i < 3; ++i) {
    // Only the tapped link changes over. With button 1, links 0 and 2 keep their normal object and
    // link 1 shows the dimmed one.
    EXPECT_EQ(popup->SiteObjects[i]->ActiveSelf(), i != c.button) << "link " << i;
    EXPECT_EQ(popup->SiteDimmedObject[i]->ActiveSelf(), i == c.button) << "link " << i;
  }
  // Opened again later, the popup still shows the link as visited.
  popup->Close();
  RunFor(0.5);
  OpenIt();
  EXPECT_TRUE(popup->SiteDimmedObject[c.button]->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Links, SettingsLinkTest,
                         ::testing::Values(LinkCase{"video", 0, 1, "https://video.example/coastique"},
                                           LinkCase{"clips", 1, 2, "https://clips.example/coastique"},
                                           LinkCase{"photos", 2, 4, "https://photos.example/coastique"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SettingsPopupTest, ALinkWithoutAnAddressOpensNothingAndPaysNothing) {
  // Cleared after the root was spawned, so the test holds only if the popup reads the address
  // later than that.
  setting->tiktokAddress.clear();
  game::GameInfo::SetMoney(0);
  OpenIt();
  popup->siteButtons[1]->OnPointerClick({});
  RunFor(0.2);
  EXPECT_TRUE(urls->Opened().empty());
  EXPECT_EQ(game::GameInfo::Money(), 0);
  // The link must not be marked as visited either, and its normal object stays on.
  EXPECT_FALSE(game::UiPopup_Setting::IsTiktokOpened());
  EXPECT_TRUE(popup->SiteObjects[1]->ActiveSelf());
}

}  // namespace
