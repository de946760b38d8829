// A fresh game state, a 720 × 1280 canvas and small popups built in code: a two-line popup with
// its dimmer, OK and close buttons, and a toast popup with its slot list and
// message template.
#pragma once

#include <string>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boot/register_game.h"
#include "game/ui/ui_popup.h"
#include "game/ui/ui_popup_common.h"
#include "game/ui/ui_popup_toast.h"
#include "support/game_state_fixture.h"

namespace popup_testing {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

// Prepares the ground for popup tests and offers builders for small element trees. SetUp brings up
// the base state, the engine and the game's components in that order, then creates the canvas the
// popups hang from. Element is the common base of Stretched and ButtonOn, and MakeCommon and
// MakeToast combine them into wired popups whose root is switched on last. The pointers handed out
// are plain ones to components of scene objects, so a test must not delete them. A derived fixture
// that overrides SetUp has to call this one first.
class PopupTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    engine::Bootstrap();
    game::RegisterGameComponents();
    engine::Screen::Get().SetSize(720, 1280);
    canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<engine::Canvas>();
  }

  // By default the element is 100 × 100 and sits right at its anchor, since pos is an offset from
  // the anchor and not a canvas position.
  static RectTransform* Element(const std::string& name, engine::Transform* parent, Vec2 size = Vec2(100),
                                Vec2 pos = Vec2(0)) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return rt;
  }
  static RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
    RectTransform* rt = Element(name, parent);
    rt->Stretch();
    return rt;
  }
  // The image goes on first, so the button finds a graphic on its object when it is added.
  static engine::Button* ButtonOn(const std::string& name, engine::Transform* parent) {
    RectTransform* rt = Element(name, parent);
    rt->gameObject().AddComponent<engine::Image>();
    return rt->gameObject().AddComponent<engine::Button>();
  }

  // Fields are set before the popup's object wakes, as a screen file does.
  game::UiPopup_Common* MakeCommon(bool withCanvasGroup = true) {
    GameObject* root = GameObject::Create("PopupCommon", &canvasGo->transform());
    root->SetActive(false);
    root->AddComponent<RectTransform>()->Stretch();
    auto* p = root->AddComponent<game::UiPopup_Common>();
    RectTransform* dim = Stretched("Dimmer", &root->transform());
    auto* dimmer = dim->gameObject().AddComponent<game::UiDimmer>();
    dimmer->image = dim->gameObject().AddComponent<engine::Image>();
    // Transparent and switched off, so a fade-in starts from nothing.
    dimmer->image->color.w = 0;
    dim->gameObject().SetActive(false);
    p->dimmer = dimmer;
    RectTransform* panel = Element("Panel", &root->transform(), {600, 400});
    // Without the group the panel has no alpha to fade, which lets a test open a popup that lacks
    // one.
    if (withCanvasGroup) panel->gameObject().AddComponent<engine::CanvasGroup>()->alpha = 0;
    p->panel = panel;
    p->title = Element("Title", &panel->transform())->gameObject().AddComponent<engine::Text>();
    p->subtitle = Element("Subtitle", &panel->transform())->gameObject().AddComponent<engine::Text>();
    p->btnConfirm = ButtonOn("Ok", &panel->transform());
    p->btnClose.push_back(ButtonOn("Close", &panel->transform()));
    // The panel goes off before the root goes on, so the popup wakes closed.
    panel->gameObject().SetActive(false);
    root->SetActive(true);
    return p;
  }

  game::UiPopup_Toast* MakeToast() {
    GameObject* root = GameObject::Create("PopupToast", &canvasGo->transform());
    root->SetActive(false);
    root->AddComponent<RectTransform>()->Stretch();
    auto* t = root->AddComponent<game::UiPopup_Toast>();
    RectTransform* panel = Stretched("Panel", &root->transform());
    panel->gameObject().AddComponent<engine::CanvasGroup>();
    panel->gameObject().SetActive(false);
    t->panel = panel;
    // The slots hang from the root and not from the panel, so the panel being off does not hide
    // them.
    RectTransform* slots = Element("Slots", &root->transform(), {600, 400}, {0, 300});
    slots->gameObject().AddComponent<engine::VerticalLayoutGroup>()->spacing = {0, 10};
    t->layoutroot = slots;
    // The template is a sibling of the slots. Inside them it would be a child of the layout group.
    RectTransform* tpl = Element("Toast", &root->transform(), {600, 80});
    auto* msg = tpl->gameObject().AddComponent<game::UiToastMessage>();
    msg->canvas = tpl->gameObject().AddComponent<engine::CanvasGroup>();
    msg->message = Stretched("Message", &tpl->transform())->gameObject().AddComponent<engine::Text>();
    tpl->gameObject().SetActive(false);
    t->uitoast = msg;
    root->SetActive(true);
    return t;
  }

  // Raises the event directly, with no pointer involved, so the handlers run even if the button is
  // hidden or not interactable.
  static void Click(engine::Button* b) { b->onClick.Raise(); }
  // A null element counts as not shown, and so does one whose parent is off.
  static bool Shown(const RectTransform* rt) { return rt && rt->gameObject().ActiveInHierarchy(); }

  GameObject* canvasGo = nullptr;
};

}  // namespace popup_testing
