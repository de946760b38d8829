// A store's game state (tables, data folder, preferences) and a small HUD
// built in code: a canvas with the manager, the two counter icons the
// fly-ins head for, the pool templates of the flying icons, and the notice,
// guide, speech and "$" lines.
#pragma once

#include <filesystem>
#include <string>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boot/register_game.h"
#include "game/core/pool_manager.h"
#include "game/ui/speech_ui.h"
#include "game/ui/ui_manager.h"
#include "gameinfo/gameinfo_fixture.h"

namespace hud_testing {

namespace fs = std::filesystem;

class HudTest : public gameinfo_testing::GameInfoTest {
 protected:
  void SetUp() override {
    // Labels and icons are copied from templates: the copies point at their
    // own parts only through the registered fields.
    engine::Bootstrap();
    game::RegisterGameComponents();
    GameInfoTest::SetUp();
    for (const char* dir : {"strings", "textures"})
      fs::copy(fs::path(COASTIQUE_SOURCE_ASSETS) / dir, root_ / "assets" / dir, fs::copy_options::recursive);
  }

  static engine::RectTransform* Element(const std::string& name, engine::Transform* parent,
                                        engine::Vec2 anchor = engine::Vec2(0.5f), engine::Vec2 pos = engine::Vec2(0)) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = {80, 80};
    return rt;
  }
  static engine::Text* TextOn(engine::Transform* parent) {
    engine::RectTransform* rt = Element("Text", parent);
    return rt->gameObject().AddComponent<engine::Text>();
  }

  game::UIManager& MakeHud() {
    engine::GameObject* root = engine::GameObject::Create("HUD");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    ui = root->AddComponent<game::UIManager>();
    engine::Transform* t = &root->transform();

    engine::RectTransform* ingame = Element("Ingame", t);
    ingame->Stretch();
    ui->IngameObj = &ingame->transform();
    ui->moneyToTrans = &Element("MoneyIcon", t, {0, 1}, {60, -60})->transform();
    ui->jewelToTrans = &Element("JewelIcon", t, {0, 1}, {300, -60})->transform();

    engine::GameObject* templates = engine::GameObject::Create("Templates", t);
    ui->OP_GUI_Money = &Element("GUI_Money", &templates->transform())->gameObject();
    ui->OP_GUI_JEWEL = &Element("GUI_Jewel", &templates->transform())->gameObject();
    templates->SetActive(false);

    auto line = [&](const std::string& name, engine::Ref<engine::GameObject>& obj, engine::Ref<engine::Text>& text) {
      engine::RectTransform* rt = Element(name, t);
      text = TextOn(&rt->transform());
      obj = &rt->gameObject();
      rt->gameObject().SetActive(false);
    };
    line("Notice", ui->noticeTxtObj, ui->noticeTxtObj_txt);
    line("Guide", ui->GuideTxtObj, ui->GuideTxt);
    line("MoneyLabel", ui->moneyTxtUI, ui->moneyTxtUI_txt);

    engine::RectTransform* speech = Element("Speech", t, {0, 0});
    auto* bubble = speech->gameObject().AddComponent<game::SpeechUI>();
    bubble->txt = TextOn(&speech->transform());
    ui->speechUI = bubble;
    speech->gameObject().SetActive(false);
    // One frame lays the canvas out, so screen points have a place.
    RunFrames(1);
    return *ui;
  }

  static int Money() { return game::GameInfo::Money(); }
  static int Jewel() { return game::GameInfo::Jewel(); }
  static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->ActiveInHierarchy(); }

  game::UIManager* ui = nullptr;
};

}  // namespace hud_testing
