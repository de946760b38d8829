// The localiser: the order of the nine languages, the device's language at
// first start and the saved choice afterwards, the switch, and the lookups
// with their fall-backs.
#include "game/hub/localizer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/locales.h"
#include "game/boot/game_startup.h"
#include "game/data/global_setting.h"
#include "game/hub/global_event.h"
#include "support/game_state_fixture.h"

namespace {

using engine::platform::Locale;
using engine::platform::Locales;
using game::Localizer;

class LocalizerTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override { SetUpGameState({.tag = "localizer"}); }
  // The game's start installs the run-long parts; the test's end takes them
  // away again.
  void TearDown() override {
    game::GameStartup::UninstallParts();
    GameStateTest::TearDown();
  }

  // The game starts again on the same phone: records and objects go, the
  // data folder and the preferences stay.
  void Restart() {
    if (game::GlobalSetting* s = game::GlobalSetting::I()) s->FlushPendingSave();
    testing_support::GameState::ResetRecords();
    rt_.reset();
    rt_ = std::make_unique<engine::Runtime>();
  }
  // The language kept in the settings file.
  int SavedLanguage() {
    std::ifstream in(state().File("GlobalSetting.json"));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t at = text.find("\"language\": ");
    return at == std::string::npos ? -99 : std::stoi(text.substr(at + 12));
  }
};

TEST_F(LocalizerTest, LanguagesAreInTheOrderOfLanguagemode) {
  // One word of the shipped tables per language, in index order: a column
  // read into the wrong place shows here.
  const char* const kYes[] = {"是", "是", "Yes", "Oui", "Ja", "はい", "예", "Sim", "Sí"};
  const char* const kHud[] = {"地图", "地圖", "Map", "Carte", "Karte", "マップ", "지도", "Mapa", "Mapa"};
  const char* const kNames[] = {"Chinese (Simplified)",
                                "Chinese (Traditional)",
                                "English",
                                "French",
                                "German",
                                "Japanese",
                                "Korean",
                                "Portuguese",
                                "Spanish"};
  Localizer* l = Localizer::I();
  for (int i = 0; i < Localizer::kLanguageCount; ++i) {
    l->ChangeLocale(i, {});
    EXPECT_EQ(l->LocaleCurID(), i);
    EXPECT_EQ(l->LocaleCurName(), kNames[i]);
    EXPECT_EQ(l->Localize("ui", "yes"), kYes[i]) << kNames[i];
    EXPECT_EQ(l->Localize("ui", "hud-map"), kHud[i]) << kNames[i];
    EXPECT_EQ(game::GetLanguageTableName(i), game::GetLanguageTableName(l->LocaleCurID()));
  }
  // Out of range: English.
  for (int bad : {9, 42, -2}) {
    l->ChangeLocale(bad, {});
    EXPECT_EQ(l->LocaleCurID(), Localizer::kEnglish) << bad;
  }
}

TEST_F(LocalizerTest, NamesAndCodesMapToTheirLanguage) {
  struct NameCase {
    const char* name;
    int index;
  };
  for (const NameCase& c : {NameCase{"Chinese (Simplified)", 0},
                            {"CHINESE (SIMPLIFIED)", 0},
                            {"Chinese (Traditional)", 1},
                            {"CHINESE (TRADITIONAL)", 1},
                            {"French", 3},
                            {"FRENCH", 3},
                            {"German", 4},
                            {"Japanese", 5},
                            {"KOREAN", 6},
                            {"Portuguese", 7},
                            {"SPANISH", 8},
                            {"English", 2},
                            {"Italian", 2},
                            {"korean", 2},
                            {"", 2}})
    EXPECT_EQ(Localizer::getlanguageindex(std::string_view(c.name)), c.index) << c.name;

  struct LocaleCase {
    const char* text;  // as the system writes it
    int device;        // the language a device set to it gets
    int code;          // the same given as --language; -1: refused
  };
  for (const LocaleCase& c : {LocaleCase{"fr_FR.UTF-8", 3, 3},
                              {"de", 4, 4},
                              {"ja_JP", 5, 5},
                              {"ko-KR", 6, 6},
                              {"pt_BR", 7, 7},
                              {"es_MX", 8, 8},
                              {"en_US", 2, 2},
                              {"zh_CN", 0, 0},
                              {"zh-Hans", 0, 0},
                              {"zh_SG", 0, 0},
                              {"zh_TW", 1, 1},
                              {"zh-Hant-HK", 1, 1},
                              {"zh_HK", 1, 1},
                              {"zh", 2, -1},
                              {"it_IT", 2, -1},
                              {"xx", 2, -1}}) {
    const std::optional<Locale> locale = Locales::Parse(c.text);
    ASSERT_TRUE(locale) << c.text;
    EXPECT_EQ(Localizer::LanguageIndexOf(*locale), c.device) << c.text;
    EXPECT_EQ(Localizer::LanguageIndexOfCode(c.text).value_or(-1), c.code) << c.text;
  }
  for (const char* bad : {"", "C", "e", "en-", "de_1", "toolong"}) EXPECT_FALSE(Locales::Parse(bad)) << bad;
}

TEST_F(LocalizerTest, FirstStartFollowsTheDeviceThenTheSavedChoice) {
  // A phone set to Italian, then to Korean: the game starts in English and
  // keeps it, as it was stored at the first start.
  Locales::Override(std::vector<Locale>{{"it", "IT"}, {"ko", "KR"}});
  game::GameStartup::Start();
  EXPECT_EQ(Localizer::I()->LocaleCurID(), Localizer::kEnglish);
  Restart();
  EXPECT_EQ(SavedLanguage(), Localizer::kEnglish);
  Locales::Override(std::vector<Locale>{{"ko", "KR"}});
  game::GameStartup::Start();
  EXPECT_EQ(Localizer::I()->LocaleCurID(), Localizer::kEnglish) << "the stored choice, not the device";

  // The player picks Japanese; it stays through the next start.
  Localizer::I()->ChangeLocale(5, {});
  Restart();
  EXPECT_EQ(SavedLanguage(), 5);
  game::GameStartup::Start();
  EXPECT_EQ(Localizer::I()->LocaleCurID(), 5);
}

TEST_F(LocalizerTest, AFreshPhoneStartsInItsOwnLanguage) {
  Locales::Override(std::vector<Locale>{{"zh", "TW"}});
  game::GameStartup::Start();
  EXPECT_EQ(Localizer::I()->LocaleCurID(), 1);
  EXPECT_EQ(Localizer::I()->Localize("ui", "hud-shop"), "商店");
  Restart();
  EXPECT_EQ(SavedLanguage(), 1);
}

TEST_F(LocalizerTest, ASwitchAnnouncesTheNewLanguageAndIgnoresAnotherMeanwhile) {
  Localizer* l = Localizer::I();
  l->ChangeLocale(2, {});
  std::vector<std::string> seen;  // what a label reads when the settings announce the change
  int innerDone = 0;
  auto handle = game::GlobalEvent::I()->eventGlobalSettingUpdated.Subscribe([&](game::GlobalSetting&) {
    seen.push_back(l->Localize("ui", "yes"));
    // A second choice while the first is still being made.
    l->ChangeLocale(8, [&] { ++innerDone; });
  });
  int done = 0;
  std::string atDone;
  l->ChangeLocale(4, [&] {
    ++done;
    atDone = l->Localize("ui", "no");
  });
  game::GlobalEvent::I()->eventGlobalSettingUpdated.Unsubscribe(handle);
  EXPECT_EQ(seen, std::vector<std::string>{"Ja"});
  EXPECT_EQ(done, 1);
  EXPECT_EQ(atDone, "Nein");
  EXPECT_EQ(innerDone, 0);
  EXPECT_EQ(l->LocaleCurID(), 4);
  EXPECT_EQ(game::ToInt(game::GlobalSetting::I()->Language()), 4);
  EXPECT_FALSE(l->IsChangingLocale());
}

// A small table of its own: a line missing in one language, one in no
// language, a line in a language the game does not have.
class LocalizerLookupTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override {
    SetUpGameState({.tag = "lookup"});
    std::filesystem::create_directories(state().root() / "assets/strings");
    std::filesystem::copy(std::string(std::getenv("COASTIQUE_ASSETS")) + "/settings",
                          state().root() / "assets/settings", std::filesystem::copy_options::recursive);
    std::ofstream(state().root() / "assets/strings/ui.csv") << "key,language,text\n"
                                                            << "hello,English,Hello {0}!\n"
                                                            << "hello,German,Hallo {0}!\n"
                                                            << "hello,Klingon,nuqneH\n"
                                                            << "only,English,Only English\n"
                                                            << "pair,English,\"{1}, then {0}\"\n";
    engine::Resources::SetRoot(state().root() / "assets");
  }
};

TEST_F(LocalizerLookupTest, MissingLinesFallBackToEnglishThenTheKey) {
  engine::log::Capture log;
  Localizer* l = Localizer::I();
  EXPECT_EQ(log.Count("'Klingon', which is no language of the game"), 1);
  EXPECT_TRUE(log.Contains("the string table 'tutorial' is missing"));
  l->ChangeLocale(4, {});
  EXPECT_EQ(l->Localize("ui", "hello", {"Welt"}), "Hallo Welt!");
  EXPECT_EQ(l->Localize("ui", "pair", {"a", "b"}), "b, then a");
  EXPECT_EQ(l->Localize("ui", "pair", {"a"}), "{1}, then a") << "a place without its argument stays";
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(l->Localize("ui", "only"), "Only English");
    EXPECT_EQ(l->Localize("ui", "nowhere"), "nowhere");
    EXPECT_EQ(l->Localize("nosuchtable", "hello"), "hello");
  }
  EXPECT_EQ(log.Count("no German line 'only'"), 1) << "said once";
  EXPECT_EQ(log.Count("has no line 'nowhere'"), 1);
  log.Clear();
  EXPECT_EQ(l->Localize("ui", ""), "");
  EXPECT_EQ(l->Localize("", "hello"), "");
  EXPECT_TRUE(log.Lines().empty()) << "an empty key is no lookup";
}

}  // namespace
