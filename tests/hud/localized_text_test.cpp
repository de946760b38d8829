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

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/component_cast.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_files.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boot/register_game.h"
#include "game/hub/localization.h"
#include "game/hub/localizer.h"
#include "game/ui/ingame_panel.h"
#include "game/ui/skin_ui.h"
#include "game/ui/speech_ui.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_popup_common.h"
#include "game/ui/ui_popup_toast.h"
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
    // The drawn words have to be those of the key. A label with other words counts as written by
    // the game and is left alone, as the price in the first test shows.
    t->text = game::EnglishText("ui", key);
    LocalizedText* binding = go->AddComponent<LocalizedText>();
    binding->table = "ui";
    binding->key = key;
    // With `active` false the label has not woken yet, so a test can change the language first and
    // switch the label on later.
    go->SetActive(active);
    return t;
  }
};

TEST_F(LocalizedTextTest, ASwitchRedrawsTheLabelsAtOnce) {
  Localizer* l = Localizer::I();
  // The numbers stand for languages, as the expected words show: 6 is Korean, 4 German, 5 Japanese
  // and 3 French.
  l->ChangeLocale(6, {});
  engine::Text* shop = Label("hud-shop");
  engine::Text* price = Label("free");
  engine::Text* later = Label("hud-map", false);
  EXPECT_EQ(shop->text, "상점") << "a label starts in the language in use";
  price->SetText("$120");  // the game fills in a price where "Free" was drawn

  l->ChangeLocale(4, {});  // no frame passes
  // The German word is "Shop" too. The line still proves a redraw, because the label showed Korean
  // before the switch.
  EXPECT_EQ(shop->text, "Shop");
  EXPECT_EQ(price->text, "$120") << "the game's words stay";
  EXPECT_EQ(later->text, "Map") << "a label that is off is not written";
  // Switching it on is enough: the next line expects the German word without a frame in between.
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

// Walks the file depth first and adds one record for each object that has a Text component. A
// binding on an object without a Text is not recorded.
void Collect(const nlohmann::json& node, const std::string& path, std::vector<Drawn>& out) {
  if (node.is_array()) {
    for (const auto& n : node) Collect(n, path, out);
    return;
  }
  if (!node.is_object()) return;
  std::string here = path;
  // Only named nodes lengthen the path. A Joystick inside HUD is reported as
  // prefabs/HUD.json/HUD/Joystick, whatever lists lie between the two.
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
  // Goes into every other nested value under any name, so it need not know where a file keeps its
  // children. Components were read above and are left out, or their inner data would be searched
  // as objects.
  for (const auto& [name, value] : node.items())
    if (value.is_structured() && name != "components") Collect(value, here, out);
}

TEST_F(LocalizedTextTest, TheShippedScreensBindEveryLabelThatShowsAKey) {
  Localizer* l = Localizer::I();
  // English words → a key whose words differ in some language.
  std::map<std::string, std::string> translated;
  for (const char* name : Localizer::kTables)
    for (const auto& [key, texts] : *l->FindTable(name)) {
      // The map is looked up by English words, so a key without them has nothing to enter.
      if (!texts[Localizer::kEnglish]) continue;
      // Words that are the same in all languages are left out, since a label showing them needs no
      // binding. emplace keeps the first key found for some words, so a fault names that one even
      // if several keys share them.
      for (const auto& t : texts)
        if (t && *t != *texts[Localizer::kEnglish]) translated.emplace(*texts[Localizer::kEnglish], name + ("/" + key));
    }
  std::vector<std::string> faults;
  int bound = 0;
  for (const char* file : {"prefabs/HUD.json", "ui/GlobalUi.json", "prefabs/OfficeUI.json", "scenes/1.WorldMap.json",
                           "scenes/0.Loading.json", "scenes/2.Skin.json"}) {
    std::ifstream in(std::string(COASTIQUE_SOURCE_ASSETS) + "/" + file);
    ASSERT_TRUE(in) << file;
    // With exceptions switched off, a broken file gives a discarded value, and the next assert can
    // name the file.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << file;
    std::vector<Drawn> labels;
    Collect(doc, file, labels);
    for (const Drawn& d : labels) {
      // A bound label must be drawn with the English words of its key. An unbound one is a fault
      // only when its whole text equals the English words of a key that is translated.
      if (d.bound) {
        ++bound;
        if (game::EnglishText(d.table, d.key) != d.text)
          faults.push_back(d.path + ": bound to " + d.table + "/" + d.key + " but drawn as '" + d.text + "'");
      } else if (auto it = translated.find(d.text); it != translated.end()) {
        faults.push_back(d.path + ": shows the words of " + it->second + " but follows no language");
      }
    }
  }
  // If Collect stopped recognising bindings, the check of bound labels would have nothing to look
  // at. This count makes that visible.
  EXPECT_GT(bound, 20);
  // The list is put together only when the check fails, because the streamed part does not run
  // otherwise.
  EXPECT_TRUE(faults.empty()) << [&] {
    std::string s;
    for (const std::string& f : faults) s += "\n  " + f;
    return s;
  }();
}

// Lays a screen out at the 720 × 1280 reference, as the canvas does.
void Place(engine::Transform& t, const engine::UiRect& parent, const engine::Mat3& matrix) {
  // An object without a RectTransform hands its parent's rect and matrix on to its children
  // unchanged.
  engine::UiRect rect = parent;
  engine::Mat3 m = matrix;
  if (auto* rt = t.gameObject().GetComponent<engine::RectTransform>()) {
    rt->Place(parent, matrix);
    // Layout components run after their own rect is placed, which they are given, and before the
    // children are visited below, so what they set on the children counts when those are placed.
    for (const auto& c : t.gameObject().Components())
      if (auto* arranger = engine::ComponentCast<engine::LayoutArranger>(c.get())) arranger->Arrange(*rt);
    rect = rt->Rect();
    m = rt->CanvasMatrix();
  }
  for (engine::Transform* c : t.Children()) Place(*c, rect, m);
}

TEST_F(LocalizedTextTest, EveryBoundLabelFitsItsPlaceInEveryLanguage) {
  // Only this test builds the screens from their files. The others add components directly or read
  // the plain JSON, so the registration is not part of SetUp.
  engine::Bootstrap();
  game::RegisterGameComponents();
  Localizer* l = Localizer::I();
  std::vector<std::string> overflows;
  int checked = 0;
  // The screens and the scenes, read where nothing wakes.
  std::vector<std::pair<std::string, engine::GameObject*>> roots;
  for (const char* screen : {"prefabs/HUD", "ui/GlobalUi", "prefabs/OfficeUI"}) {
    engine::GameObject* tpl = engine::Prefabs::Load(screen);
    ASSERT_NE(tpl, nullptr) << screen;
    roots.emplace_back(screen, tpl);
  }
  for (const char* scene : {"1.WorldMap", "0.Loading", "2.Skin"}) {
    engine::Scene& templates = rt().Scenes().Templates();
    // The scenes are all loaded into the same template scene, so the new roots are those past the
    // old count: with 3 before and 5 after, numbers 3 and 4 belong to this file.
    const size_t before = templates.RootObjects().size();
    ASSERT_TRUE(engine::SceneFiles::LoadScene(scene, templates)) << scene;
    for (size_t i = before; i < templates.RootObjects().size(); ++i)
      roots.emplace_back(scene, templates.RootObjects()[i]);
  }
  // What each label may show: its own key, and for the labels the game
  // writes into, every key it writes.
  struct Shown {
    std::string screen;
    engine::Text* label;
    std::string table, key;
  };
  std::vector<Shown> shown;
  auto every = [&](const std::string& screen, engine::Text* label, const std::string& table,
                   const std::string& prefix = "") {
    // Inside a lambda this returns from the lambda alone. The failure is recorded, the label is
    // left out, and the test goes on with the other screens.
    ASSERT_NE(label, nullptr) << screen;
    // rfind with position 0 tests whether the key starts with the prefix: "sp-" takes sp-14 and
    // not "capacity". The empty default takes the whole table.
    for (const auto& [key, texts] : *l->FindTable(table))
      if (key.rfind(prefix, 0) == 0) shown.push_back({screen, label, table, key});
  };
  for (const auto& [screen, tpl] : roots) {
    Place(tpl->transform(), engine::UiRect{0, 0, 720, 1280}, engine::Mat3(1.0f));
    std::vector<LocalizedText*> bindings;
    tpl->GetComponentsInChildren(bindings, true);
    for (LocalizedText* b : bindings)
      shown.push_back({screen, b->gameObject().GetComponent<engine::Text>(), b->table, b->key});
    if (auto* hud = tpl->GetComponent<game::UIManager>()) {
      every(screen, hud->GuideTxt.Get(), "tutorial");
      every(screen, hud->speechUI.Get() ? hud->speechUI->txt.Get() : nullptr, "ui", "sp-");
      std::vector<game::IngamePanel*> panels;
      tpl->GetComponentsInChildren(panels, true);
      // The panels share one component, so each is measured with every title, info and action key
      // listed here, not only with those it is known to show.
      for (game::IngamePanel* p : panels) {
        for (const char* key :
             {"panel-hr", "panel-upgrade", "panel-mission", "panel-clothes", "panel-notice", "panel-order-u",
              "panel-order-d", "panel-gift", "movespeedup", "moneybag", "capacityup", "free-gem-title"})
          if (p->titleText) shown.push_back({screen, p->titleText.Get(), "ui", key});
        for (const char* key : {"panel-rotation", "vip-open", "free-gem-popup", "notice-cleargem1", "notice-cleargem2"})
          if (p->infoText) shown.push_back({screen, p->infoText.Get(), "ui", key});
        for (const char* key : {"take", "ok", "order-collect"})
          if (p->actionText) shown.push_back({screen, p->actionText.Get(), "ui", key});
      }
    }
    // The office's speech bubble says one thing, on the first visit.
    if (!tpl->GetComponent<game::UIManager>()) {
      std::vector<game::SpeechUI*> speeches;
      tpl->GetComponentsInChildren(speeches, true);
      for (game::SpeechUI* sp : speeches)
        if (sp->txt) shown.push_back({screen, sp->txt.Get(), "ui", "hq-money"});
    }
    // The skin screen: the name plate shows every skin's name, each bonus
    // line any ability's word.
    std::vector<game::SkinUI*> skins;
    tpl->GetComponentsInChildren(skins, true);
    for (game::SkinUI* s : skins) {
      every(screen, s->charNameTxt.Get(), "ui", "skin-");
      for (const auto& row : s->statusList)
        for (const char* key :
             {"staffmovespeed", "movespeed", "staffcapacity", "capacity", "singleprice", "packageprice"})
          if (row) shown.push_back({screen, row->label.Get(), "ui", key});
    }
    std::vector<game::UiToastMessage*> toasts;
    tpl->GetComponentsInChildren(toasts, true);
    for (game::UiToastMessage* t : toasts) {
      every(screen, t->message.Get(), "system");
      every(screen, t->message.Get(), "game");
    }
    std::vector<game::UiPopup_Common*> commons;
    tpl->GetComponentsInChildren(commons, true);
    // The two texts live in different tables, and the first letter tells them apart: exitgame is
    // in "ui", newversionupdated in "system".
    for (game::UiPopup_Common* c : commons)
      for (const char* key : {"exitgame", "newversionupdated"})
        if (c->subtitle) shown.push_back({screen, c->subtitle.Get(), key[0] == 'e' ? "ui" : "system", key});
  }
  for (const Shown& s : shown) {
    engine::Text* label = s.label;
    // Optional labels were added without a check and may be null. A label without a rect has no
    // place it could overflow.
    if (!label || !label->Rect()) continue;
    const engine::Vec2 room = label->Rect()->Rect().Size();
    const Localizer::Table* table = l->FindTable(s.table);
    // A key from the lists above that was renamed or removed in the table ends the test here with
    // its name, before at() is reached.
    ASSERT_TRUE(table && table->count(s.key)) << s.table << "/" << s.key;
    for (int i = 0; i < Localizer::kLanguageCount; ++i) {
      const auto& line = table->at(s.key)[size_t(i)];
      if (!line) continue;
      // Written straight into the field, and the size is read from the layout that follows. The
      // templates never wake, so no binding puts its own words back in between.
      label->text = *line;
      const engine::TextLayout& laid = label->Layout();
      ++checked;
      // Half a unit is allowed for rounding: a room 200 wide accepts 200.5 and reports 200.6. The
      // message cuts both sizes to whole numbers, so such a case reads as 200 in 200.
      if (laid.size.x > room.x + 0.5f || laid.size.y > room.y + 0.5f)
        overflows.push_back(s.screen + " " + label->gameObject().Name() + " (" + s.key + ", " +
                            Localizer::kColumnNames[size_t(i)] + "): '" + *line + "' needs " +
                            std::to_string(int(laid.size.x)) + "x" + std::to_string(int(laid.size.y)) + " in " +
                            std::to_string(int(room.x)) + "x" + std::to_string(int(room.y)));
    }
  }
  // The loop has left the last text tried in each label, so the cached templates are dropped
  // before another test can load them.
  engine::Prefabs::Clear();
  // Guards against passing with nothing measured, for example when labels have lost their rects.
  EXPECT_GT(checked, 100);
  EXPECT_TRUE(overflows.empty()) << [&] {
    std::string s;
    for (const std::string& o : overflows) s += "\n  " + o;
    return s;
  }();
}

}  // namespace
