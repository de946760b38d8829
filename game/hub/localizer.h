// Localizer: the string tables in the player's language. It lives for the
// whole run and is the game's Localization while it does. It holds the four
// tables ui, system, game and tutorial (assets/strings/<table>.csv, lines
// of key, language and text) in all nine languages and switches
// between them: at first start to the device's language, afterwards to the
// one chosen in the settings, which it keeps in the settings' `language`.
// A switch raises the hub's settings update, on which every label re-reads
// its text.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/core/port.h"
#include "game/core/singletons.h"
#include "game/hub/localization.h"

namespace engine::platform {
struct Locale;
}

namespace game {

class Localizer : public engine::ComponentT<Localizer, BehaviourSingleton<Localizer>>, public Localization {
 public:
  static constexpr int kLanguageCount = 9;
  static constexpr int kEnglish = 2;
  // The tables the game reads.
  static constexpr std::array<const char*, 4> kTables = {"ui", "system", "game", "tutorial"};
  // The names of the languages in the tables' language column, in the order
  // of `Languagemode`.
  static constexpr std::array<const char*, kLanguageCount> kColumnNames = {"ChineseSimplified",
                                                                           "ChineseTraditional",
                                                                           "English",
                                                                           "French",
                                                                           "German",
                                                                           "Japanese",
                                                                           "Korean",
                                                                           "Portuguese",
                                                                           "Spanish"};

  using Localization::Localize;
  // The text of `key` in `table` in the current language; the English line
  // when that language has none, the key itself when neither has one (a
  // log line names it once); empty for an empty table or key.
  std::string Localize(const std::string& table, const std::string& key) const override;

  // Switches to language `localeId` (0 to 8; -1 the device's language; any
  // other value English), stores it in the settings (which announces the
  // change) and then runs `oncomplete`. A call made while a switch is under
  // way is ignored.
  void ChangeLocale(int localeId, std::function<void()> oncomplete) override;
  bool IsChangingLocale() const { return changing_; }
  // The English name of the language in use ("Korean", "Chinese
  // (Simplified)") and its index.
  std::string LocaleCurName() const;
  int LocaleCurID() const override { return getlanguageindex(LocaleCurName()); }

  // A language's English name (either case) → its index; anything else,
  // "English" included, → 2.
  static int getlanguageindex(std::string_view name);
  // 0 to 8 stay, anything else → 2.
  static int getlanguageindex(int index);
  // The index of the device's language: its first preferred locale.
  static int getlanguageindex();
  // The index of a locale as a device names it: Chinese by its script or
  // region (Hans, CN, SG simplified; Hant, TW, HK, MO traditional), the
  // seven others by their language; everything else, plain Chinese
  // included, English.
  static int LanguageIndexOf(const engine::platform::Locale& locale);
  // A language code given on the command line ("ko", "zh-Hant", "pt-BR")
  // → its index; nothing for a code that names none of the nine (plain "zh"
  // included, which could be either Chinese).
  static std::optional<int> LanguageIndexOfCode(std::string_view code);

  // The language a development run starts in (--language), or -1: the
  // saved choice. Read by the start of the game.
  static void SetStartLanguage(int index);
  static int StartLanguage();

  // The tables as read: per table, per key, the text in each language
  // (empty where a language has no line). For the checks of the tables.
  using Texts = std::array<std::optional<std::string>, kLanguageCount>;
  using Table = std::map<std::string, Texts, std::less<>>;
  const Table* FindTable(std::string_view name) const;
  // Reads the four tables again from the assets.
  void LoadTables();

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  std::map<std::string, Table, std::less<>> tables_;
  int current_ = kEnglish;
  bool changing_ = false;
  mutable std::set<std::string, std::less<>> reported_;
  Port<Localization>::Registration port_;
};

}  // namespace game
