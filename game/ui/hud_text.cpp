// English fallback texts of the HUD.
#include "game/ui/hud_text.h"

#include <map>
#include <string_view>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "game/core/port.h"
#include "game/data/csv_reader.h"
#include "game/hub/localization.h"

namespace game::hud {

namespace {

// The English lines of the tables read so far, kept for the world's life
// (a test's fresh world reads its own assets).
struct EnglishStrings : engine::Service {
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables;

  const std::map<std::string, std::string, std::less<>>& Table(const std::string& name) {
    auto it = tables.find(name);
    if (it != tables.end()) return it->second;
    auto& t = tables[name];
    const std::optional<std::string> text = engine::Resources::LoadText("strings/" + name);
    if (!text) return t;
    for (const CsvRow& row : CSVReader::Parse(*text)) {
      auto k = row.find("key"), l = row.find("language"), v = row.find("text");
      if (k == row.end() || l == row.end() || v == row.end()) continue;
      const auto* key = std::get_if<std::string>(&k->second);
      const auto* lang = std::get_if<std::string>(&l->second);
      if (!key || !lang || *lang != "English") continue;
      if (const auto* s = std::get_if<std::string>(&v->second))
        t[*key] = *s;
      else if (auto n = CsvNumber(v->second))
        t[*key] = std::to_string(static_cast<int>(*n));
    }
    return t;
  }
};

}  // namespace

std::string Text(const std::string& table, const std::string& key) {
  if (const Localization* strings = Port<Localization>::Find()) return strings->Localize(table, key);
  if (engine::Runtime::HasCurrent()) {
    const auto& t = engine::Runtime::Current().Get<EnglishStrings>().Table(table);
    if (auto it = t.find(key); it != t.end()) return it->second;
  }
  return key;
}

}  // namespace game::hud
