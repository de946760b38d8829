// The device's preferred languages through SDL2.
#include "engine/platform/locales.h"

#include <SDL.h>

#include <cctype>

namespace engine::platform {

namespace {

// Supplies the preferred languages from SDL, or from a process-wide override when one is set, and
// splits locale texts into language and region. Both routes put the language in lower case and
// leave the region's case alone.
std::optional<std::vector<Locale>>& OverrideSlot() {
  static std::optional<std::vector<Locale>> locales;
  return locales;
}

bool AllAlpha(std::string_view s) {
  for (char c : s)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::vector<Locale> Locales::Preferred() {
  // An override holding an empty list still counts, and stands for a device that names no
  // language.
  if (OverrideSlot()) return *OverrideSlot();
  std::vector<Locale> out;
  // SDL reads the desktop's environment without being started; on a phone
  // it asks the system.
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return out;
  // SDL ends the list with an entry whose language is null.
  for (const SDL_Locale* l = list; l->language; ++l) {
    Locale loc;
    for (const char* c = l->language; *c; ++c) loc.language += char(std::tolower(static_cast<unsigned char>(*c)));
    if (l->country) loc.region = l->country;
    out.push_back(std::move(loc));
  }
  SDL_free(list);
  return out;
}

void Locales::Override(std::optional<std::vector<Locale>> locales) { OverrideSlot() = std::move(locales); }

std::optional<Locale> Locales::Parse(std::string_view text) {
  // Cuts the encoding or modifier first: "zh_TW.UTF-8" becomes "zh_TW".
  if (const size_t cut = text.find_first_of(".@"); cut != std::string_view::npos) text = text.substr(0, cut);
  const size_t sep = text.find_first_of("-_");
  std::string_view lang = text.substr(0, sep);
  std::string_view region = sep == std::string_view::npos ? std::string_view() : text.substr(sep + 1);
  // "zh-Hant-TW": the script says more than the region.
  if (const size_t more = region.find_first_of("-_"); more != std::string_view::npos) region = region.substr(0, more);
  // AllAlpha accepts an empty text, so a missing region passes here; an empty language fails on
  // its length.
  if (lang.size() < 2 || lang.size() > 3 || !AllAlpha(lang) || !AllAlpha(region)) return std::nullopt;
  // Tells "pt-", which is refused, from "pt", which is complete without a region.
  if (sep != std::string_view::npos && region.empty()) return std::nullopt;
  Locale loc;
  for (char c : lang) loc.language += char(std::tolower(static_cast<unsigned char>(c)));
  loc.region = std::string(region);
  return loc;
}

}  // namespace engine::platform
