// The string tables: the text of a key in the player's language. Until the
// game's localiser runs, the default answers with the English line of
// assets/strings/<table>.csv, and with the key itself only when the table has
// no such line (a log line names it once), so no raw key reaches the screen
// when a line exists.
#pragma once

#include <string>

namespace game {

class Localization {
 public:
  static constexpr const char* kPortName = "localization";
  virtual ~Localization() = default;

  // The text of `key` in string table `table`.
  virtual std::string Localize(const std::string& table, const std::string& key) const;
};

// The English line of `key` in table `table`; the key itself when there is
// none.
std::string EnglishText(const std::string& table, const std::string& key);

}  // namespace game
