// The string tables: the text of a key in the player's language. Until the
// game's localiser runs, the default answers with the English line of
// assets/strings/<table>.csv, and with the key itself only when the table has
// no such line (a log line names it once), so no raw key reaches the screen
// when a line exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

// `text` with every place "{n}" replaced by args[n]; a place without an
// argument, and any other brace, stays as it is.
std::string FormatText(const std::string& text, const std::vector<std::string>& args);

class Localization {
 public:
  static constexpr const char* kPortName = "localization";
  virtual ~Localization() = default;

  // The text of `key` in string table `table`.
  virtual std::string Localize(const std::string& table, const std::string& key) const;
  // The same with its places "{0}", "{1}"... filled from `args` in order.
  std::string Localize(const std::string& table, const std::string& key, const std::vector<std::string>& args) const {
    return FormatText(Localize(table, key), args);
  }

  // Switches the language: 0 to 8 in the order of `Languagemode`, -1 the
  // device's language. `onComplete` runs once the new language is in use.
  // The default (English only) runs it at once.
  virtual void ChangeLocale(int /*localeId*/, std::function<void()> onComplete) {
    if (onComplete) onComplete();
  }
  // The language in use, 0 to 8 (`Languagemode`); English by default.
  virtual int LocaleCurID() const { return 2; }
};

// The name a language is listed under in the settings, in its own
// language; English for any index outside 0 to 8.
std::string GetLanguageTableName(int mode);

// The English line of `key` in table `table`; the key itself when there is
// none.
std::string EnglishText(const std::string& table, const std::string& key);

}  // namespace game
