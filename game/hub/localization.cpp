// The English lines of the string tables, the default of the localiser.
#include "game/hub/localization.h"

#include <map>
#include <set>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "game/data/csv_reader.h"

namespace game {

namespace {

// The English lines of the tables read so far, kept for the world's life
// (a test's fresh world reads its own assets).
struct EnglishStrings : engine::Service {
  using Table = std::map<std::string, std::string, std::less<>>;
  // A table whose file could not be loaded is kept here too, as an empty map. Adding a table does
  // not move the others, so the reference Get returns stays valid.
  std::map<std::string, Table, std::less<>> tables;
  std::set<std::string, std::less<>> reported;

  const Table& Get(const std::string& name) {
    auto it = tables.find(name);
    if (it != tables.end()) return it->second;
    // The entry exists before the load, so a missing file leaves an empty table behind and the
    // next Get returns it without loading again.
    Table& t = tables[name];
    const std::optional<std::string> text = engine::Resources::LoadText("strings/" + name);
    if (!text) return t;
    for (const CsvRow& row : CSVReader::Parse(*text)) {
      auto k = row.find("key"), l = row.find("language"), v = row.find("text");
      if (k == row.end() || l == row.end() || v == row.end()) continue;
      const auto* key = std::get_if<std::string>(&k->second);
      const auto* lang = std::get_if<std::string>(&l->second);
      if (!key || !lang || *lang != "English") continue;
      // A cell that reads as a number is cut to its whole part, so 12.7 becomes "12". A cell that
      // is neither text nor number adds no entry, and a key listed twice keeps its later line.
      if (const auto* s = std::get_if<std::string>(&v->second))
        t[*key] = *s;
      else if (auto n = CsvNumber(v->second))
        t[*key] = std::to_string(static_cast<int>(*n));
    }
    return t;
  }
};

}  // namespace

std::string Localization::Localize(const std::string& table, const std::string& key) const {
  return EnglishText(table, key);
}

std::string GetLanguageTableName(int mode) {
  static constexpr const char* kNames[] = {"简体中文", "中國傳統的", "English",   "Français", "Deutsch",
                                           "日本語",   "한국어",     "Português", "Español"};
  if (mode < 0 || mode > 8) return "English";
  return kNames[mode];
}

std::string EnglishText(const std::string& table, const std::string& key) {
  if (!engine::Runtime::HasCurrent()) return key;
  EnglishStrings& strings = engine::Runtime::Current().Get<EnglishStrings>();
  const EnglishStrings::Table& t = strings.Get(table);
  if (auto it = t.find(key); it != t.end()) return it->second;
  if (strings.reported.insert(table + "/" + key).second)
    engine::log::Warn("Strings", "table '{}' has no English line '{}'; the key is shown instead", table, key);
  return key;
}

std::string FormatText(const std::string& text, const std::vector<std::string>& args) {
  if (args.empty()) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      // At most three digits are read, so n stays at 999 or below. In "{0012}" the reading stops
      // at the 2, which is no closing brace, and the text stays as written.
      size_t j = i + 1, n = 0;
      while (j < text.size() && j - i <= 3 && text[j] >= '0' && text[j] <= '9') n = n * 10 + size_t(text[j++] - '0');
      if (j > i + 1 && j < text.size() && text[j] == '}' && n < args.size()) {
        out += args[n];
        // i now stands on the closing brace and the loop's step moves past it. The inserted
        // argument is not scanned again: an argument "{1}" appears literally.
        i = j;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace game
