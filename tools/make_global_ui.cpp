// make_global_ui: builds the screen every scene shares — the two-line
// message popup, the yes/no box, the toasts and the developer badge — and
// writes it as assets/ui/GlobalUi.json, the file the game makes its
// persistent UI root from.
//   make_global_ui <assets folder>
//
// Laid out at the 720 × 1280 reference, drawn above the HUD: popups are
// cream panels over a dark backdrop with a green OK button; toasts are dark
// pills that drop in under the HUD's top bar. Words come from the English
// lines of assets/strings/ui.csv; no sprite carries text.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boot/register_game.h"
#include "game/ui/global_ui.h"
#include "game/ui/hud_text.h"
#include "game/ui/msg_box.h"
#include "game/ui/ui_popup.h"
#include "game/ui/ui_popup_common.h"
#include "game/ui/ui_popup_toast.h"
#include "tools/screen_tool.h"
#include "tools/ui_draw.h"

using namespace engine;
using ui_draw::Box;
using ui_draw::Hex;
using ui_draw::kDark;
using ui_draw::kWhite;
using ui_draw::Layer;
using ui_draw::Outlined;
using ui_draw::Sprite;

namespace {

const Vec4 kBackdrop = Hex(0x1E1614, 0);

// The popups' words: centred, shrinking to fit down to 16.
Text* Label(Transform* parent, const std::string& name, const std::string& text, float size, Vec4 color,
            Vec2 insetMin = Vec2(0), Vec2 insetMax = Vec2(0)) {
  return ui_draw::Label(parent, name, text, size, color, TextAnchor::MiddleCenter, insetMin, insetMax, 16);
}

// A big, thumb-sized button with a word on it.
Button* WordButton(Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos, const std::string& sprite,
                   const std::string& word, Text** labelOut = nullptr) {
  RectTransform* rt = Box(name, parent, anchor, {0.5f, 0.5f}, pos, {240, 96});
  Sprite(rt, sprite, ImageType::Sliced, kWhite, true);
  Text* label = Outlined(Label(&rt->transform(), "Label", word, 40, kWhite, {12, 8}, {12, 10}));
  label->wrap = false;
  if (labelOut) *labelOut = label;
  return rt->gameObject().AddComponent<Button>();
}

// The dark backdrop: it takes the pointer, so nothing under a popup is hit.
game::UiDimmer* Dimmer(Transform* parent) {
  RectTransform* rt = Layer("Dimmer", parent);
  Image* img = Sprite(rt, "white", ImageType::Simple, kBackdrop, true);
  auto* dim = rt->gameObject().AddComponent<game::UiDimmer>();
  dim->image = img;
  dim->alpha = 0.6f;
  rt->gameObject().SetActive(false);
  return dim;
}

game::UiPopup_Common* CommonPopup(Transform* parent) {
  RectTransform* root = Layer("PopupCommon", parent);
  auto* popup = root->gameObject().AddComponent<game::UiPopup_Common>();
  popup->dimmer = Dimmer(&root->transform());

  RectTransform* panel = Box("Panel", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {620, 460});
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  Sprite(panel, "panel_cream", ImageType::Sliced, kWhite, true);
  popup->panel = panel;
  Transform* p = &panel->transform();
  RectTransform* head = Box("Head", p, {0.5f, 1}, {0.5f, 1}, {0, -28}, {540, 80});
  popup->title = Label(&head->transform(), "Title", "", 48, kDark);
  RectTransform* body = Box("Body", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {540, 170});
  popup->subtitle = Label(&body->transform(), "Subtitle", "", 36, kDark);
  popup->btnConfirm = WordButton(p, "Ok", {0.5f, 0}, {0, 84}, "button_green", game::hud::Text("ui", "ok"));

  RectTransform* close = Box("Close", p, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {88, 88});
  Sprite(close, "button_pink", ImageType::Sliced, kWhite, true);
  RectTransform* cross = Box("Icon", &close->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
  Sprite(cross, "icon_close");
  popup->btnClose.push_back(close->gameObject().AddComponent<Button>());
  panel->gameObject().SetActive(false);
  return popup;
}

game::MsgBox* YesNoBox(Transform* parent) {
  RectTransform* root = Layer("MsgBox", parent);
  auto* box = root->gameObject().AddComponent<game::MsgBox>();
  RectTransform* panel = Layer("Panel", &root->transform());
  Sprite(panel, "white", ImageType::Simple, Hex(0x1E1614, 0.6f), true);
  box->panel = &panel->gameObject();
  Transform* p = &panel->transform();

  RectTransform* frame = Box("Box", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {620, 480});
  box->box = Sprite(frame, "panel_cream", ImageType::Sliced, kWhite, true);
  Transform* f = &frame->transform();
  RectTransform* head = Box("Head", f, {0.5f, 1}, {0.5f, 1}, {0, -28}, {540, 80});
  box->textTitle = Label(&head->transform(), "Title", game::hud::Text("ui", "notice"), 48, kDark);
  RectTransform* body = Box("Body", f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {540, 190});
  box->text = Label(&body->transform(), "Text", "", 36, kDark);
  Text* yes = nullptr;
  Text* no = nullptr;
  box->btnNo = WordButton(f, "No", {0.5f, 0}, {-140, 84}, "button_grey", game::hud::Text("ui", "no"), &no);
  box->btnYes = WordButton(f, "Yes", {0.5f, 0}, {140, 84}, "button_green", game::hud::Text("ui", "yes"), &yes);
  box->textYes = yes;
  box->textNo = no;
  panel->gameObject().SetActive(false);
  return box;
}

game::UiPopup_Toast* Toasts(Transform* parent) {
  RectTransform* root = Layer("PopupToast", parent);
  auto* toast = root->gameObject().AddComponent<game::UiPopup_Toast>();
  // The popup's own fade covers nothing on screen: each message fades itself.
  RectTransform* panel = Layer("Panel", &root->transform());
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  toast->panel = panel;
  panel->gameObject().SetActive(false);

  // The slots, under the HUD's top bar; the newest message takes the top one.
  RectTransform* slots = Box("Slots", &root->transform(), {0.5f, 1}, {0.5f, 1}, {0, -300}, {620, 400});
  auto* column = slots->gameObject().AddComponent<VerticalLayoutGroup>();
  column->spacing = {0, 12};
  column->controlWidth = true;
  toast->layoutroot = slots;

  RectTransform* tpl = Box("Toast", &root->transform(), {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {620, 84});
  auto* msg = tpl->gameObject().AddComponent<game::UiToastMessage>();
  msg->canvas = tpl->gameObject().AddComponent<CanvasGroup>();
  Sprite(tpl, "badge", ImageType::Sliced, Vec4(0.16f, 0.12f, 0.10f, 0.8f));
  msg->message = Outlined(Label(&tpl->transform(), "Message", "", 34, kWhite, {20, 8}, {20, 8}));
  toast->uitoast = msg;
  tpl->gameObject().SetActive(false);
  return toast;
}

GameObject* BuildGlobalUi(Scene& scene) {
  GameObject* root = GameObject::Create("GlobalUi", scene);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = {720, 1280};
  canvas->matchWidthOrHeight = 0;
  canvas->sortingOrder = 10;  // above every scene's own screens
  auto* ui = root->AddComponent<game::GlobalUi>();
  Transform* top = &root->transform();

  RectTransform* dev = Box("Dev", top, {0, 0}, {0, 0}, {12, 12}, {96, 44});
  Sprite(dev, "button_pink", ImageType::Sliced, Vec4(1, 1, 1, 0.8f));
  Outlined(Label(&dev->transform(), "Label", game::hud::Text("ui", "dev-panel"), 26, kWhite, {6, 4}, {6, 6}))->wrap =
      false;
  ui->dev = &dev->gameObject();

  ui->popups.push_back(CommonPopup(top));
  YesNoBox(top);
  ui->popups.push_back(Toasts(top));
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::filesystem::path> assets = screen_tool::Start(argc, argv, "make_global_ui");
  if (!assets) return 2;
  const std::filesystem::path& root = *assets;
  Runtime rt;
  Screen::Get().SetSize(720, 1280);
  // Built where objects never wake, so the file holds the screen as laid
  // out here and not as a running root would change it.
  GameObject* ui = BuildGlobalUi(rt.Scenes().Templates());
  const std::filesystem::path file = root / "ui/GlobalUi.json";
  std::string error;
  std::filesystem::create_directories(file.parent_path());
  screen_tool::BindLabelKeys(*ui, "make_global_ui");
  if (!Prefabs::Save(*ui, file, &error)) {
    std::fprintf(stderr, "make_global_ui: %s\n", error.c_str());
    return 1;
  }
  std::printf("make_global_ui: wrote %s\n", file.string().c_str());
  return 0;
}
