// Labels that follow the language: a switch re-draws them at once, a label
// that was off reads its words when it comes on, and a label the game has
// written into keeps the game's words. The shipped screens bind every label
// that shows the words of a key, so none stays English in another language.
#include "game/ui/localized_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/ui/text.h"
#include "game/hub/localization.h"
#include "game/hub/localizer.h"
#include "support/game_state_fixture.h"

namespace {

using game::LocalizedText;
using game::Localizer;

class LocalizedTextTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override { SetUpGameState({.tag = "labels", .assets = COASTIQUE_SOURCE_ASSETS}); }

  // A label as the screen tools draw it: the English words and the key.
  engine::Text* Label(const std::string& key, bool active = true) {
    // Its fields are set before it wakes, as a screen file's are.
    engine::GameObject* go = engine::GameObject::Create(key);
    go->SetActive(false);
    engine::Text* t = go->AddComponent<engine::Text>();
    t->text = game::EnglishText("ui", key);
    LocalizedText* binding = go->AddComponent<LocalizedText>();
    binding->table = "ui";
    binding->key = key;
    go->SetActive(active);
    return t;
  }
};

TEST_F(LocalizedTextTest, ASwitchRedrawsTheLabelsAtOnce) {
  Localizer* l = Localizer::I();
  l->ChangeLocale(6, {});
  engine::Text* shop = Label("hud-shop");
  engine::Text* price = Label("free");
  engine::Text* later = Label("hud-map", false);
  EXPECT_EQ(shop->text, "상점") << "a label starts in the language in use";
  price->SetText("$120");  // the game fills in a price where "Free" was drawn

  l->ChangeLocale(4, {});  // no frame passes
  EXPECT_EQ(shop->text, "Shop");
  EXPECT_EQ(price->text, "$120") << "the game's words stay";
  EXPECT_EQ(later->text, "Map") << "a label that is off is not written";
  later->gameObject().SetActive(true);
  EXPECT_EQ(later->text, "Karte");

  l->ChangeLocale(5, {});
  EXPECT_EQ(shop->text, "ショップ");
  EXPECT_EQ(later->text, "マップ");
  EXPECT_EQ(price->text, "$120");
  // The game writes the binding's own words back: it follows again.
  price->SetText(l->Localize("ui", "free"));
  l->ChangeLocale(3, {});
  EXPECT_EQ(price->text, "Gratuit");
}

// Every object of a screen file with its path, its drawn words and its
// binding, if any.
struct Drawn {
  std::string path, text, table, key;
  bool bound = false;
};

void Collect(const nlohmann::json& node, const std::string& path, std::vector<Drawn>& out) {
  if (node.is_array()) {
    for (const auto& n : node) Collect(n, path, out);
    return;
  }
  if (!node.is_object()) return;
  std::string here = path;
  if (node.contains("name") && node["name"].is_string()) here += "/" + node["name"].get<std::string>();
  if (node.contains("components") && node["components"].is_array()) {
    Drawn d{here, {}, {}, {}, false};
    bool hasText = false;
    for (const auto& c : node["components"]) {
      if (c.contains("Text") && c["Text"].contains("text")) {
        d.text = c["Text"]["text"].get<std::string>();
        hasText = true;
      }
      if (c.contains("LocalizedText")) {
        d.bound = true;
        d.table = c["LocalizedText"].value("table", "");
        d.key = c["LocalizedText"].value("key", "");
      }
    }
    if (hasText) out.push_back(d);
  }
  for (const auto& [name, value] : node.items())
    if (value.is_structured() && name != "components") Collect(value, here, out);
}

TEST_F(LocalizedTextTest, TheShippedScreensBindEveryLabelThatShowsAKey) {
  Localizer* l = Localizer::I();
  // English words → a key whose words differ in some language.
  std::map<std::string, std::string> translated;
  for (const char* name : Localizer::kTables)
    for (const auto& [key, texts] : *l->FindTable(name)) {
      if (!texts[Localizer::kEnglish]) continue;
      for (const auto& t : texts)
        if (t && *t != *texts[Localizer::kEnglish]) translated.emplace(*texts[Localizer::kEnglish], name + ("/" + key));
    }
  std::vector<std::string> faults;
  int bound = 0;
  for (const char* file : {"prefabs/HUD.json", "ui/GlobalUi.json", "scenes/1.WorldMap.json", "scenes/0.Loading.json"}) {
    std::ifstream in(std::string(COASTIQUE_SOURCE_ASSETS) + "/" + file);
    ASSERT_TRUE(in) << file;
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << file;
    std::vector<Drawn> labels;
    Collect(doc, file, labels);
    for (const Drawn& d : labels) {
      if (d.bound) {
        ++bound;
        if (game::EnglishText(d.table, d.key) != d.text)
          faults.push_back(d.path + ": bound to " + d.table + "/" + d.key + " but drawn as '" + d.text + "'");
      } else if (auto it = translated.find(d.text); it != translated.end()) {
        faults.push_back(d.path + ": shows the words of " + it->second + " but follows no language");
      }
    }
  }
  EXPECT_GT(bound, 20);
  EXPECT_TRUE(faults.empty()) << [&] {
    std::string s;
    for (const std::string& f : faults) s += "\n  " + f;
    return s;
  }();
}

}  // namespace
