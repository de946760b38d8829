// Localizer: the nine languages of the string tables and the switch.
#include "game/hub/localizer.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/locales.h"
#include "game/data/csv_reader.h"
#include "game/data/global_setting.h"

namespace game {

namespace {

// Reads the string tables from CSV assets into one array of nine optional texts per key and
// answers lookups from the column of the current language. OnAwake loads the tables and picks the
// language before it registers the object on the localization port, so a lookup through the port
// finds both ready. Whatever names the current language, a saved number or a device locale, is
// first turned into an index from 0 to 8, and Localize relies on that range. ChangeLocale swaps
// the index and then stores it in the settings.
constexpr char kLocalizerLog[] = "Localizer";

// The English names of the languages, in index order.
constexpr std::array<const char*, Localizer::kLanguageCount> kCultureNames = {"Chinese (Simplified)",
                                                                              "Chinese (Traditional)",
                                                                              "English",
                                                                              "French",
                                                                              "German",
                                                                              "Japanese",
                                                                              "Korean",
                                                                              "Portuguese",
                                                                              "Spanish"};

int& StartLanguageSlot() {
  static int index = -1;
  return index;
}

// The casts keep bytes above 127 from reaching toupper as negative values, for which its behaviour
// is undefined.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

int ColumnIndex(std::string_view name) {
  for (int i = 0; i < Localizer::kLanguageCount; ++i)
    if (name == Localizer::kColumnNames[size_t(i)]) return i;
  return -1;
}

// -1 for a language the game does not have, -2 for plain Chinese.
int LanguageOf(const engine::platform::Locale& l) {
  static constexpr std::pair<const char*, int> kLanguages[] = {{"fr", 3}, {"de", 4}, {"ja", 5}, {"ko", 6},
                                                               {"pt", 7}, {"es", 8}, {"en", 2}};
  // The region field is compared with scripts and countries alike, in either case, so "hant" and
  // "TW" both give 1.
  if (l.language == "zh") {
    for (const char* r : {"Hans", "CN", "SG"})
      if (SameLetters(l.region, r)) return 0;
    for (const char* r : {"Hant", "TW", "HK", "MO"})
      if (SameLetters(l.region, r)) return 1;
    return -2;
  }
  for (const auto& [code, index] : kLanguages)
    if (l.language == code) return index;
  return -1;
}

}  // namespace

void Localizer::SetStartLanguage(int index) { StartLanguageSlot() = index; }
int Localizer::StartLanguage() { return StartLanguageSlot(); }

int Localizer::getlanguageindex(std::string_view name) {
  // A culture's name comes as written or in capitals.
  for (int i = 0; i < kLanguageCount; ++i) {
    std::string upper(kCultureNames[size_t(i)]);
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    // "Korean" and "KOREAN" both give 6, while "korean" matches neither form and ends as English,
    // 2.
    if (name == kCultureNames[size_t(i)] || name == upper) return i;
  }
  return kEnglish;
}

int Localizer::getlanguageindex(int index) { return index >= 0 && index < kLanguageCount ? index : kEnglish; }

int Localizer::getlanguageindex() {
  const std::vector<engine::platform::Locale> locales = engine::platform::Locales::Preferred();
  return locales.empty() ? kEnglish : LanguageIndexOf(locales.front());
}

int Localizer::LanguageIndexOf(const engine::platform::Locale& locale) {
  const int index = LanguageOf(locale);
  return index >= 0 ? index : kEnglish;
}

// Unlike LanguageIndexOf, this does not turn an unknown language into English: both negative
// results of LanguageOf become nothing, so the caller can tell a real 2 from a code without a
// match.
std::optional<int> Localizer::LanguageIndexOfCode(std::string_view code) {
  const std::optional<engine::platform::Locale> locale = engine::platform::Locales::Parse(code);
  if (!locale) return std::nullopt;
  const int index = LanguageOf(*locale);
  if (index < 0) return std::nullopt;
  return index;
}

void Localizer::OnAwake() {
  LoadTables();
  // Until the first switch: the saved choice, else the device's language.
  const GlobalSetting* setting = GlobalSetting::I();
  const int saved = setting ? ToInt(setting->Language()) : -1;
  // A saved value past the last language, such as 9, becomes English; a negative one asks the
  // device.
  current_ = saved >= 0 ? getlanguageindex(saved) : getlanguageindex();
  port_ = Port<Localization>::Register(*this);
}

void Localizer::OnDestroy() { port_.Reset(); }

void Localizer::LoadTables() {
  // Emptying the tables first drops keys that have gone from the files. It also makes the pointers
  // FindTable gave out before invalid.
  tables_.clear();
  for (const char* name : kTables) {
    // Made before the load, so a missing file still leaves an empty table, and FindTable then
    // answers null just for names outside kTables.
    Table& table = tables_[name];
    const std::optional<std::string> text = engine::Resources::LoadText(std::string("strings/") + name);
    if (!text) {
      engine::log::Error(kLocalizerLog, "the string table '{}' is missing: its keys show as they are", name);
      continue;
    }
    std::set<std::string, std::less<>> unknown;
    for (const CsvRow& row : CSVReader::Parse(*text)) {
      auto k = row.find("key"), l = row.find("language"), v = row.find("text");
      if (k == row.end() || l == row.end() || v == row.end()) continue;
      const auto* key = std::get_if<std::string>(&k->second);
      const auto* lang = std::get_if<std::string>(&l->second);
      if (!key || !lang) continue;
      const int column = ColumnIndex(*lang);
      if (column < 0) {
        if (unknown.insert(*lang).second)
          engine::log::Warn(kLocalizerLog, "table '{}' has lines in '{}', which is no language of the game", name,
                            *lang);
        continue;
      }
      std::string line;
      if (const auto* s = std::get_if<std::string>(&v->second))
        line = *s;
      else if (auto n = CsvNumber(v->second))
        line = std::to_string(static_cast<int>(*n));
      // The first line of a key creates nine empty slots and each language fills its own, a later
      // duplicate replacing the earlier line. An empty text is stored too; Localize treats it like
      // a missing one.
      table[*key][size_t(column)] = std::move(line);
    }
  }
}

const Localizer::Table* Localizer::FindTable(std::string_view name) const {
  auto it = tables_.find(name);
  return it == tables_.end() ? nullptr : &it->second;
}

std::string Localizer::Localize(const std::string& table, const std::string& key) const {
  if (table.empty() || key.empty()) return {};
  if (const Table* t = FindTable(table)) {
    if (auto it = t->find(key); it != t->end()) {
      const Texts& texts = it->second;
      if (const auto& line = texts[size_t(current_)]; line && !line->empty()) return *line;
      if (const auto& english = texts[kEnglish]; english && !english->empty()) {
        // The column name is part of the entry, so a key is reported once per language:
        // "ui/ok/Korean" and "ui/ok/French" are separate.
        if (reported_.insert(table + "/" + key + "/" + kColumnNames[size_t(current_)]).second)
          engine::log::Warn(kLocalizerLog, "table '{}' has no {} line '{}'; the English one is shown", table,
                            kColumnNames[size_t(current_)], key);
        return *english;
      }
    }
  }
  if (reported_.insert(table + "/" + key).second)
    engine::log::Warn(kLocalizerLog, "table '{}' has no line '{}'; the key is shown instead", table, key);
  return key;
}

std::string Localizer::LocaleCurName() const { return kCultureNames[size_t(current_)]; }

void Localizer::ChangeLocale(int localeId, std::function<void()> oncomplete) {
  // The early return also drops the callback of the ignored call: its oncomplete does not run.
  if (changing_) {
    engine::log::Debug(kLocalizerLog, "a language switch is under way; {} is ignored", localeId);
    return;
  }
  changing_ = true;
  // -1 has to be caught here, as the overload that takes an index would turn it into English, just
  // as it does with 12.
  const int index = localeId == -1 ? getlanguageindex() : getlanguageindex(localeId);
  // Set before the settings are stored, since labels that read their text on that announcement
  // would otherwise get the old language.
  current_ = index;
  engine::log::Info(kLocalizerLog, "language: {}", LocaleCurName());
  // Storing the choice saves the settings and announces them: every label
  // re-reads its text from here.
  if (GlobalSetting* setting = GlobalSetting::I()) setting->SetLanguage(static_cast<Languagemode>(index));
  // Cleared before the callback runs, so that oncomplete may itself start another switch.
  changing_ = false;
  if (oncomplete) oncomplete();
}

}  // namespace game
