// The string tables: the text of a key in the player's language. Nothing
// implements it yet; the default answers with the key itself. The HUD's
// texts fall back to their English table instead, so they ask
// `Port<Localization>::Find()`.
#pragma once

#include <string>

namespace game {

class Localization {
 public:
  static constexpr const char* kPortName = "localization";
  virtual ~Localization() = default;

  // The text of `key` in string table `table`.
  virtual std::string Localize(const std::string& /*table*/, const std::string& key) const { return key; }
};

}  // namespace game
