// The shipped string tables: every key in all nine languages, no key with
// two different texts for one language, every key the code looks up, and
// the glyph atlas drawing every character of every line. A key another
// change adds in English alone fails here, naming its table, key and the
// languages it still lacks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/ui/font.h"
#include "game/data/csv_reader.h"
#include "game/hub/localizer.h"
#include "support/game_state_fixture.h"

namespace {

using game::Localizer;

// Puts a newline and an indent before each entry, so the list starts below the message it is
// streamed after. An empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

class StringTablesTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override { SetUpGameState({.tag = "tables"}); }
};

// Two passes over the same tables. The first reads what the Localizer holds, the second reads the
// raw rows again, because the loaded table has one text per key and language and so cannot show
// that a key was given twice.
TEST_F(StringTablesTest, EveryKeyHasAnUnambiguousLineInEveryLanguage) {
  Localizer* l = Localizer::I();
  std::vector<std::string> gaps;
  for (const char* name : Localizer::kTables) {
    const Localizer::Table* table = l->FindTable(name);
    // An empty table has to fail here, since the loop over its keys would find no gaps and pass.
    // Gaps are collected instead of asserted, so one run names them all.
    ASSERT_TRUE(table && !table->empty()) << "no table '" << name << "'";
    for (const auto& [key, texts] : *table) {
      std::string lacking;
      // The index picks both the text and its column name, so the two arrays must keep the same
      // language order. An absent text and an empty one both count as lacking.
      for (int i = 0; i < Localizer::kLanguageCount; ++i)
        if (!texts[size_t(i)] || texts[size_t(i)]->empty())
          lacking += std::string(lacking.empty() ? "" : ", ") + Localizer::kColumnNames[size_t(i)];
      if (!lacking.empty()) gaps.push_back(std::string(name) + " / " + key + ": no " + lacking);
    }
  }
  EXPECT_TRUE(gaps.empty()) << "lines missing:" << Join(gaps);

  // Two lines for one key and language (two changes that each added it)
  // must agree, or which one shows depends on their order.
  std::vector<std::string> clashes;
  for (const char* name : Localizer::kTables) {
    auto text = engine::Resources::LoadText(std::string("strings/") + name);
    ASSERT_TRUE(text);
    // Made anew for each table, so the same key in two tables is no clash. Inside a table the key
    // and the language together must be unique or agree.
    std::map<std::pair<std::string, std::string>, std::string> seen;
    for (const game::CsvRow& row : game::CSVReader::Parse(*text)) {
      // get_if gives null when the parsed cell holds something other than a string. Such a row is
      // passed over below and takes no part in the comparison.
      const auto* key = std::get_if<std::string>(&row.at("key"));
      const auto* lang = std::get_if<std::string>(&row.at("language"));
      const auto* line = std::get_if<std::string>(&row.at("text"));
      if (!key || !lang || !line) continue;
      // emplace keeps the text already stored, so later rows are compared with the first one. Rows
      // "A", "A", "B" for one key and language report a single clash, 'A' and 'B'.
      auto [it, fresh] = seen.emplace(std::make_pair(*key, *lang), *line);
      if (!fresh && it->second != *line)
        clashes.push_back(std::string(name) + " / " + *key + " / " + *lang + ": '" + it->second + "' and '" + *line +
                          "'");
    }
  }
  EXPECT_TRUE(clashes.empty()) << "keys with two texts:" << Join(clashes);
}

// Every `"<table>", "<key>"` the game's code and the screen tools write out
// (hud::Text("ui", "max"), Localize("game", "stageclear")...), and the keys
// the settings, the shop, the office, the skins and the reminders look up.
TEST_F(StringTablesTest, EveryKeyTheGameLooksUpIsThere) {
  // The source folders are looked for beside the assets folder: with /x/assets in the variable,
  // the scan reads /x/game, /x/tools and /x/app. A trailing slash would make the parent /x/assets
  // itself.
  const std::filesystem::path source = std::filesystem::path(std::getenv("COASTIQUE_ASSETS")).parent_path();
  // Keys the scan below cannot find have to be listed by hand. A key that is both listed and found
  // is checked once, as this is a set.
  std::set<std::pair<std::string, std::string>> used = {{"ui", "max"},
                                                        {"ui", "min"},
                                                        {"ui", "notice"},
                                                        {"ui", "hq-money"},
                                                        {"ui", "free"},
                                                        {"ui", "money"},
                                                        {"ui", "gems"},
                                                        {"ui", "capacity"},
                                                        {"ui", "movespeed"},
                                                        {"ui", "compass-notask"},
                                                        {"ui", "adsfree"},
                                                        {"ui", "premiumskin"},
                                                        {"ui", "exitgame"},
                                                        {"ui", "openonstage"},
                                                        {"system", "earning-empty"},
                                                        {"system", "earning-level-max"},
                                                        {"system", "earning-level-up"},
                                                        {"system", "ads-no"},
                                                        {"system", "offline"},
                                                        {"system", "offline-noplay"},
                                                        {"system", "newversionupdated"},
                                                        {"system", "loading"},
                                                        {"system", "noti-1-1"},
                                                        {"system", "noti-1-2"},
                                                        {"system", "noti-2-1"},
                                                        {"system", "noti-2-2"},
                                                        {"system", "noti-3-1"},
                                                        {"system", "noti-3-2"},
                                                        {"game", "stageclear"}};
  size_t scanned = 0;
  for (const char* dir : {"game", "tools", "app"}) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(source / dir)) {
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      ++scanned;
      std::ifstream in(e.path());
      std::stringstream ss;
      ss << in.rdbuf();
      const std::string code = ss.str();
      for (const char* table : Localizer::kTables) {
        // For "ui" this is ("ui", " with the bracket, one space and the opening quote of the key.
        // A call with another argument before the table, or with the key on the next line, does
        // not match, so its key belongs in the list above.
        const std::string head = std::string("(\"") + table + "\", \"";
        for (size_t at = code.find(head); at != std::string::npos; at = code.find(head, at + 1)) {
          // The key is what stands between the end of the head and the next quote:
          // Localize("game", "stageclear") gives stageclear. A literal that is only the first part
          // of a key is taken as a whole key and reported as missing.
          const size_t from = at + head.size(), to = code.find('"', from);
          if (to != std::string::npos) used.insert({table, code.substr(from, to - from)});
        }
      }
    }
  }
  // Without this, a wrong source folder with few files in it would leave little more than the
  // listed keys to check, and the test would pass.
  ASSERT_GT(scanned, 100u) << "the sources are not at " << source;
  Localizer* l = Localizer::I();
  std::vector<std::string> missing;
  for (const auto& [table, key] : used) {
    const Localizer::Table* t = l->FindTable(table);
    // A table name the Localizer does not know is reported like a missing key.
    if (!t || !t->count(key)) missing.push_back(table + " / " + key);
  }
  EXPECT_TRUE(missing.empty()) << "keys without lines:" << Join(missing);
}

TEST_F(StringTablesTest, TheGlyphAtlasDrawsEveryCharacterOfEveryLine) {
  const std::shared_ptr<engine::Font> font = engine::Font::Load("fonts/ui_font");
  ASSERT_TRUE(font);
  Localizer* l = Localizer::I();
  std::vector<std::string> missing;
  for (const char* name : Localizer::kTables)
    for (const auto& [key, texts] : *l->FindTable(name))
      for (int i = 0; i < Localizer::kLanguageCount; ++i) {
        // Missing texts are the first test's concern. This one looks only at the characters of the
        // texts that exist.
        if (!texts[size_t(i)]) continue;
        // Decoding first makes a character of several bytes count as one code point. Codes below
        // 32, such as a line break, need no glyph, but the space is 32 and does need one.
        for (uint32_t c : engine::DecodeUtf8(*texts[size_t(i)]))
          if (c >= 32 && !font->Has(c)) {
            char code[16];
            // Pads to at least four hex digits: 0xE9 becomes U+00E9 and 0x1F600 becomes U+1F600.
            // Even eight digits fit the 16 bytes.
            std::snprintf(code, sizeof code, "U+%04X", c);
            missing.push_back(std::string(name) + " / " + key + " / " + Localizer::kColumnNames[size_t(i)] + ": " +
                              code);
          }
      }
  EXPECT_TRUE(missing.empty()) << "characters the atlas lacks (re-bake it with subset_fonts):" << Join(missing);
}

}  // namespace
