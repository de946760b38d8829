// The languages the device prefers, most preferred first: a phone's language
// settings, the desktop's LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as SDL2
// reports them. Tests and development runs put a list of their own in place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

struct Locale {
  std::string language;  // ISO 639 ("ko", "zh"), lower case
  std::string region;    // ISO 3166 ("KR", "TW") or a script ("Hant"); may be empty
};

class Locales {
 public:
  // The device's list, or the one put in its place. Empty when the system
  // names none.
  static std::vector<Locale> Preferred();
  // Replaces the device's list until called with nothing.
  static void Override(std::optional<std::vector<Locale>> locales);
  // "zh-Hant", "zh_TW.UTF-8", "pt-BR", "de": the language and what follows
  // it up to an encoding or modifier; nothing for an empty or malformed text.
  static std::optional<Locale> Parse(std::string_view text);
};

}  // namespace engine::platform
