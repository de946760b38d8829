// make_global_ui: builds the screen every scene shares — the shop, the
// currency bar, the two-line message popup, the yes/no box, the toasts and
// the developer badge — and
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
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/boot/register_game.h"
#include "game/ui/global_ui.h"
#include "game/ui/hud_text.h"
#include "game/ui/msg_box.h"
#include "game/ui/ui_int_animate.h"
#include "game/ui/ui_popup.h"
#include "game/ui/ui_popup_common.h"
#include "game/ui/ui_popup_shop.h"
#include "game/ui/ui_popup_setting.h"
#include "game/ui/ui_popup_toast.h"
#include "game/ui/widgets/toggle_event.h"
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

// Clear at the start: the alpha here is 0, and the 0.6 wanted on screen is kept apart, in the
// dimmer's own alpha field.
const Vec4 kBackdrop = Hex(0x1E1614, 0);

// The popups' words: centred, shrinking to fit down to 16.
Text* Label(Transform* parent, const std::string& name, const std::string& text, float size, Vec4 color,
            Vec2 insetMin = Vec2(0), Vec2 insetMax = Vec2(0)) {
  // Words that need another alignment, or no floor of 16, call ui_draw::Label directly.
  return ui_draw::Label(parent, name, text, size, color, TextAnchor::MiddleCenter, insetMin, insetMax, 16);
}

// A big, thumb-sized button with a word on it.
Button* WordButton(Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos, const std::string& sprite,
                   const std::string& word, Text** labelOut = nullptr) {
  // pos places the button's centre. With anchor {0.5, 0} and y 84, as for OK, the 96 tall button
  // covers 36 to 132 above the panel's bottom edge.
  RectTransform* rt = Box(name, parent, anchor, {0.5f, 0.5f}, pos, {240, 96});
  // The last argument makes the image take the pointer. Faces of buttons, panels and backdrops
  // pass it; plain icons leave it out, so a press on an icon reaches what lies beneath.
  Sprite(rt, sprite, ImageType::Sliced, kWhite, true);
  Text* label = Outlined(Label(&rt->transform(), "Label", word, 40, kWhite, {12, 8}, {12, 10}));
  // Without wrapping, a long translation shrinks on its single line and is not broken over two.
  label->wrap = false;
  // Filled only for callers that need the word later, such as YesNoBox; the others leave labelOut
  // null.
  if (labelOut) *labelOut = label;
  return rt->gameObject().AddComponent<Button>();
}

// The dark backdrop: it takes the pointer, so nothing under a popup is hit.
game::UiDimmer* Dimmer(Transform* parent) {
  // Each popup calls this before it makes its panel. Later siblings draw over earlier ones, so the
  // backdrop ends up under the panel, not over it.
  RectTransform* rt = Layer("Dimmer", parent);
  Image* img = Sprite(rt, "white", ImageType::Simple, kBackdrop, true);
  auto* dim = rt->gameObject().AddComponent<game::UiDimmer>();
  dim->image = img;
  dim->alpha = 0.6f;
  rt->gameObject().SetActive(false);
  return dim;
}

// The root stays active and carries the popup component, while the backdrop and the panel below it
// are saved switched off. The shop and the settings are put together in the same way.
game::UiPopup_Common* CommonPopup(Transform* parent) {
  RectTransform* root = Layer("PopupCommon", parent);
  auto* popup = root->gameObject().AddComponent<game::UiPopup_Common>();
  popup->dimmer = Dimmer(&root->transform());

  RectTransform* panel = Box("Panel", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {620, 460});
  // The group fades the panel with everything in it. It starts at 0, so a panel that has just been
  // switched on is still clear until its alpha is raised.
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  Sprite(panel, "panel_cream", ImageType::Sliced, kWhite, true);
  popup->panel = panel;
  Transform* p = &panel->transform();
  RectTransform* head = Box("Head", p, {0.5f, 1}, {0.5f, 1}, {0, -28}, {540, 80});
  popup->title = Label(&head->transform(), "Title", "", 48, kDark);
  // Measured from the panel's centre the body covers -65 to 105. The heading ends at 122 and the
  // OK button's top is at -98, so the gaps are 17 and 33; a taller body needs a taller panel.
  RectTransform* body = Box("Body", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {540, 170});
  popup->subtitle = Label(&body->transform(), "Subtitle", "", 36, kDark);
  popup->btnConfirm = WordButton(p, "Ok", {0.5f, 0}, {0, 84}, "button_green", game::hud::Text("ui", "ok"));

  // Centred 20 in from the top right corner and 88 wide, so the button sticks out 24 past the
  // panel on both sides.
  RectTransform* close = Box("Close", p, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {88, 88});
  Sprite(close, "button_pink", ImageType::Sliced, kWhite, true);
  RectTransform* cross = Box("Icon", &close->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
  Sprite(cross, "icon_close");
  // btnClose is a list, so a popup can have several ways to close; here the cross is the one
  // entry.
  popup->btnClose.push_back(close->gameObject().AddComponent<Button>());
  // Only the panel is switched off. The component on the root holds the pointers to everything
  // inside it.
  panel->gameObject().SetActive(false);
  return popup;
}

// Built without a UiDimmer or a CanvasGroup: the full-size panel is itself the dark backdrop, with
// its 0.6 alpha fixed in the colour, and the cream box is its child. Switching the panel on or off
// therefore shows or hides both together.
game::MsgBox* YesNoBox(Transform* parent) {
  RectTransform* root = Layer("MsgBox", parent);
  auto* box = root->gameObject().AddComponent<game::MsgBox>();
  RectTransform* panel = Layer("Panel", &root->transform());
  Sprite(panel, "white", ImageType::Simple, Hex(0x1E1614, 0.6f), true);
  // MsgBox keeps the panel as a GameObject, where the popups keep a RectTransform.
  box->panel = &panel->gameObject();
  Transform* p = &panel->transform();

  RectTransform* frame = Box("Box", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {620, 480});
  box->box = Sprite(frame, "panel_cream", ImageType::Sliced, kWhite, true);
  Transform* f = &frame->transform();
  RectTransform* head = Box("Head", f, {0.5f, 1}, {0.5f, 1}, {0, -28}, {540, 80});
  // The heading begins with the word for a notice, while the message text below is left for MsgBox
  // to supply.
  box->textTitle = Label(&head->transform(), "Title", game::hud::Text("ui", "notice"), 48, kDark);
  RectTransform* body = Box("Body", f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {540, 190});
  box->text = Label(&body->transform(), "Text", "", 36, kDark);
  Text* yes = nullptr;
  Text* no = nullptr;
  // The centres lie 140 to each side and the buttons are 240 wide, so No covers -260 to -20 and
  // Yes 20 to 260. That leaves 40 between them and 50 to the edges of the 620 box.
  box->btnNo = WordButton(f, "No", {0.5f, 0}, {-140, 84}, "button_grey", game::hud::Text("ui", "no"), &no);
  box->btnYes = WordButton(f, "Yes", {0.5f, 0}, {140, 84}, "button_green", game::hud::Text("ui", "yes"), &yes);
  box->textYes = yes;
  box->textNo = no;
  panel->gameObject().SetActive(false);
  return box;
}

// Has no backdrop and no close button. Messages belong in the Slots column, and the single message
// built at the end is the pattern for them.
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
  // Stacks its children with 12 between them. A toast is 84 tall, so four take 4 × 84 + 3 × 12 =
  // 372 of the 400 available; a fifth would run past the bottom.
  auto* column = slots->gameObject().AddComponent<VerticalLayoutGroup>();
  column->spacing = {0, 12};
  column->controlWidth = true;
  toast->layoutroot = slots;

  // A child of the root and not of Slots, so the column does not give the pattern a place among
  // the messages.
  RectTransform* tpl = Box("Toast", &root->transform(), {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {620, 84});
  auto* msg = tpl->gameObject().AddComponent<game::UiToastMessage>();
  // Each message has its own group, so one can fade while its neighbours stay solid.
  msg->canvas = tpl->gameObject().AddComponent<CanvasGroup>();
  Sprite(tpl, "badge", ImageType::Sliced, Vec4(0.16f, 0.12f, 0.10f, 0.8f));
  msg->message = Outlined(Label(&tpl->transform(), "Message", "", 34, kWhite, {20, 8}, {20, 8}));
  toast->uitoast = msg;
  tpl->gameObject().SetActive(false);
  return toast;
}

// --- the shop and the currency bar ---------------------------------------------

const Vec4 kShade = Vec4(0.16f, 0.12f, 0.10f, 0.55f);

// One good: its icon, the amount and a buy button with the price.
game::GoodsPurchasable* Good(Transform* parent, const std::string& name, Vec2 pos, const std::string& profile,
                             const std::string& face, const std::string& priceIcon) {
  // pos is measured from the parent's top edge to the card's top edge, so cards further down have
  // a more negative y.
  RectTransform* rt = Box(name, parent, {0.5f, 1}, {0.5f, 1}, pos, {580, 180});
  Sprite(rt, "panel", ImageType::Sliced, Hex(0xFFFDF7), true);
  auto* good = rt->gameObject().AddComponent<game::GoodsPurchasable>();
  // The card stores only the key of its good. No amount or price is written here, and every card
  // gets the same icon, so what the player sees has to be filled in from the profile.
  good->profile = profile;
  Transform* t = &rt->transform();
  // Across the 580 wide card the disc covers 25 to 155, the amount 170 to 350 and the buy button
  // 355 to 565. Only 5 separate the last two, so widening either makes them overlap.
  RectTransform* disc = Box("Disc", t, {0, 0.5f}, {0.5f, 0.5f}, {90, 0}, {130, 130});
  Sprite(disc, "circle", ImageType::Simple, Hex(0xF2D6A2));
  RectTransform* icon = Box("Icon", &disc->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
  good->icon = Sprite(icon, "icon_money");
  good->icon->preserveAspect = true;
  RectTransform* amount = Box("Amount", t, {0, 0.5f}, {0, 0.5f}, {170, 0}, {180, 90});
  good->amount = Label(&amount->transform(), "Text", "", 52, kDark);
  good->amount->alignment = TextAnchor::MiddleLeft;
  RectTransform* buy = Box("Buy", t, {1, 0.5f}, {0.5f, 0.5f}, {-120, 0}, {210, 100});
  Sprite(buy, face, ImageType::Sliced, kWhite, true);
  good->buyButton = buy->gameObject().AddComponent<Button>();
  // Left margin of the price. The optional icon is centred at 40 and 52 wide, so it ends at 66,
  // and the text then starts at 70.
  float inset = 14;
  if (!priceIcon.empty()) {
    RectTransform* pi = Box("Icon", &buy->transform(), {0, 0.5f}, {0.5f, 0.5f}, {40, 2}, {52, 52});
    Sprite(pi, priceIcon)->preserveAspect = true;
    inset = 70;
  }
  good->price = Outlined(
      ui_draw::Label(&buy->transform(), "Price", "", 40, kWhite, TextAnchor::MiddleCenter, {inset, 10}, {12, 12}));
  return good;
}

// A section template: a panel the height of its kind, with a heading.
game::ScrollviewGoodsCell* Section(Transform* parent, const std::string& name, float height,
                                   const std::string& headingKey) {
  // The outer object has the full height, while the visible panel is 12 shorter and centred.
  // Sections stacked edge to edge thus show a gap of 6 + 6 = 12 without any spacing from the list.
  RectTransform* rt = Box(name, parent, {0.5f, 1}, {0.5f, 1}, {0, 0}, {600, height});
  auto* cell = rt->gameObject().AddComponent<game::ScrollviewGoodsCell>();
  RectTransform* panel = Box("Panel", &rt->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, height - 12});
  cell->panel = Sprite(panel, "panel", ImageType::Sliced, kWhite, true);
  // The whole panel is a button of its own; the buy buttons of the cards are separate ones inside
  // it.
  cell->selectButton = panel->gameObject().AddComponent<Button>();
  cell->selectedColor = Hex(0xFFF1C4);
  cell->unSelectedColor = Hex(0xF6EBDD);
  // The heading is optional and reaches 58 below the panel's top, so the cards of a section that
  // has one must start lower than that.
  if (!headingKey.empty()) {
    RectTransform* head = Box("Heading", &panel->transform(), {0.5f, 1}, {0.5f, 1}, {0, -8}, {560, 50});
    Label(&head->transform(), "Text", game::hud::Text("ui", headingKey), 32, Hex(0x8A7E74));
  }
  // Saved switched off, as a section is a pattern and not a part of the visible list.
  rt->gameObject().SetActive(false);
  return cell;
}

// The scroll view starts without any rows. The sections are built apart from it under Templates,
// and the goods control gets both the list to fill and the patterns to fill it with.
game::UiPopup_Shop* ShopPopup(Transform* parent) {
  RectTransform* root = Layer("PopupShop", parent);
  auto* popup = root->gameObject().AddComponent<game::UiPopup_Shop>();
  popup->dimmer = Dimmer(&root->transform());
  RectTransform* panel = Box("Panel", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {660, 1100});
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  Sprite(panel, "panel_cream", ImageType::Sliced, kWhite, true);
  popup->panel = panel;
  Transform* p = &panel->transform();
  RectTransform* head = Box("Head", p, {0.5f, 1}, {0.5f, 1}, {0, -24}, {400, 80});
  Label(&head->transform(), "Title", game::hud::Text("ui", "hud-shop"), 52, kDark);
  RectTransform* close = Box("Close", p, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {88, 88});
  Sprite(close, "button_pink", ImageType::Sliced, kWhite, true);
  RectTransform* cross = Box("Icon", &close->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
  Sprite(cross, "icon_close");
  popup->btnClose.push_back(close->gameObject().AddComponent<Button>());

  // Stands 30 above the panel's bottom and is 960 tall, so it ends at 990 of 1100. The heading's
  // lower edge is at 996, which leaves 6 between the two.
  RectTransform* view = Box("ScrollView", p, {0.5f, 0}, {0.5f, 0}, {0, 30}, {620, 960});
  // Fully clear but still taking the pointer, so a drag can begin in the gaps between cards as
  // well as on them.
  Sprite(view, "white", ImageType::Simple, Vec4(1, 1, 1, 0), true);
  // Cuts off rows that are scrolled beyond the view; without it they would draw over the heading
  // and past the panel.
  view->gameObject().AddComponent<RectMask>();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  // Has no height yet. Both anchor and pivot are at the top, so whatever height it gains extends
  // downwards and the first row stays at the top.
  RectTransform* content = Box("Content", &view->transform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 0});
  scroll->content = content;
  scroll->viewport = view;
  auto* control = view->gameObject().AddComponent<game::ScrollviewGoodsControl>();
  control->scroller = scroll;
  control->content = content;
  popup->goods = control;

  // The patterns live inside the popup's own tree so that they are saved with it, but outside
  // Content, where they would count as rows.
  GameObject* templates = GameObject::Create("Templates", &root->transform());
  templates->AddComponent<RectTransform>()->Stretch();
  Transform* t = &templates->transform();
  // 200 gives a panel of 188. The 180 tall card placed at -4 then has 4 free above and below; Tail
  // uses the same numbers.
  game::ScrollviewGoodsCell* headCell = Section(t, "Head", 200, "");
  Good(&headCell->panel->transform(), "JewelPack", {0, -4}, "Goods/JewelPack", "button_green", "");
  game::ScrollviewGoodsCell* cash = Section(t, "CashPacks", 700, "shop-cash");
  // The cards start at -60, -265 and -470, a step of 205 for a height of 180, so 25 lies between
  // them. The last ends at 650 of the 688 tall panel. A fourth card would need about 205 more in
  // the section's height.
  for (int i = 1; i <= 3; ++i)
    Good(&cash->panel->transform(), "Cash" + std::to_string(i), {0, -60 - 205.f * (i - 1)},
         "Goods/Cash" + std::to_string(i), "button_purple", "icon_jewel");
  game::ScrollviewGoodsCell* tail = Section(t, "Tail", 200, "");
  Good(&tail->panel->transform(), "JewelGift", {0, -4}, "Goods/JewelGift", "button_blue", "icon_video");
  control->prefabs = {headCell, cash, tail};
  // Hides the holder as well. Each section was already switched off on its own in Section, and
  // this does not change that flag.
  templates->SetActive(false);
  panel->gameObject().SetActive(false);
  return popup;
}

game::UiIntAnimate* CurrencyCounter(Transform* parent, const std::string& name, Vec2 pos, const std::string& icon) {
  RectTransform* pill = Box(name, parent, {0, 1}, {0, 1}, pos, {190, 60});
  Sprite(pill, "badge", ImageType::Sliced, kShade);
  // Larger than the pill: 70 against 60, and centred at 24, so it sticks out 11 to the left and 5
  // above and below. Its right edge is at 59, which is why the value's left inset is 60.
  RectTransform* i = Box("Icon", &pill->transform(), {0, 0.5f}, {0.5f, 0.5f}, {24, 0}, {70, 70});
  Sprite(i, icon)->preserveAspect = true;
  auto* anim = pill->gameObject().AddComponent<game::UiIntAnimate>();
  anim->tmvalue = Outlined(
      ui_draw::Label(&pill->transform(), "Value", "0", 32, kWhite, TextAnchor::MiddleCenter, {60, 4}, {12, 4}));
  anim->tmvalue->wrap = false;
  // Hangs from the pill's lower edge, 2 below it, and is saved switched off; UiIntAnimate gets
  // only the text inside it.
  RectTransform* added = Box("Added", &pill->transform(), {0.5f, 0}, {0.5f, 1}, {26, -2}, {170, 40});
  anim->tmvalueAdded = Outlined(ui_draw::Label(&added->transform(), "Text", "+0", 30, kWhite));
  added->gameObject().SetActive(false);
  return anim;
}

// Has no backdrop, no close button and no image on its panel, so the counters lie over the screen
// without darkening it or covering it with a pointer target.
game::UiPopup_Currency* CurrencyPopup(Transform* parent) {
  RectTransform* root = Layer("PopupCurrency", parent);
  auto* popup = root->gameObject().AddComponent<game::UiPopup_Currency>();
  RectTransform* panel = Layer("Panel", &root->transform());
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  popup->panel = panel;
  // Along the top, clear of the popups' panels.
  popup->money = CurrencyCounter(&panel->transform(), "Money", {18, -18}, "icon_money");
  // The money pill covers 18 to 208. This one starts at 226 and its icon sticks out to 215, so 7
  // stay free between them.
  popup->jewel = CurrencyCounter(&panel->transform(), "Jewel", {226, -18}, "icon_jewel");
  panel->gameObject().SetActive(false);
  return popup;
}

// A sliding switch: the track takes the colour, the knob slides.
game::ToggleEvent* Switch(Transform* parent, const std::string& name, Vec2 pos) {
  // Anchor and pivot are at the middle of the right edge. A caller that wants another anchor has
  // to set both anchors and the position afterwards, as SettingsPopup does.
  RectTransform* track = Box(name, parent, {1, 0.5f}, {1, 0.5f}, pos, {128, 64});
  Sprite(track, "toggle_track", ImageType::Sliced, kWhite, true);
  // A 56 wide knob centred at 32 covers 4 to 60, a margin of 4. The matching place at the other
  // end of the 128 wide track is 128 - 32 = 96.
  RectTransform* knob = Box("Knob", &track->transform(), {0, 0.5f}, {0.5f, 0.5f}, {32, 0}, {56, 56});
  Sprite(knob, "toggle_knob");
  auto* toggle = track->gameObject().AddComponent<game::ToggleEvent>();
  toggle->rectBg = track;
  toggle->rectHandle = knob;
  return toggle;
}

// One row of the settings: its word on the left.
Text* RowWord(Transform* parent, const std::string& name, float y, const std::string& key) {
  // The pivot is at half height, so y is the middle of the row, and a control with the same y and
  // pivot lines up with its word.
  RectTransform* row = Box(name, parent, {0, 1}, {0, 0.5f}, {50, y}, {300, 64});
  return ui_draw::Label(&row->transform(), "Text", game::hud::Text("ui", key), 36, kDark, TextAnchor::MiddleLeft);
}

// The settings: sound and vibration switches, the language list, the three
// links to the maker's pages (bright until visited, dimmed after), the
// version line and a close button.
game::UiPopup_Setting* SettingsPopup(Transform* parent) {
  RectTransform* root = Layer("PopupSetting", parent);
  auto* popup = root->gameObject().AddComponent<game::UiPopup_Setting>();
  popup->dimmer = Dimmer(&root->transform());
  RectTransform* panel = Box("Panel", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {640, 800});
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  Sprite(panel, "panel_cream", ImageType::Sliced, kWhite, true);
  popup->panel = panel;
  Transform* p = &panel->transform();
  // Keeps labels and labelKeys in step: entry i of one belongs to entry i of the other, so that
  // the words can be looked up again by key. Add a translated text through this alone; pushing to
  // one list only would shift every later pair.
  auto word = [&](Text* t, const std::string& key) {
    popup->labels.push_back(t);
    popup->labelKeys.push_back(key);
  };
  RectTransform* head = Box("Head", p, {0.5f, 1}, {0.5f, 1}, {0, -28}, {480, 80});
  word(Label(&head->transform(), "Title", game::hud::Text("ui", "settings-title"), 48, kDark), "settings-title");

  word(RowWord(p, "SoundWord", -170, "settings-sound"), "settings-sound");
  popup->sound = Switch(p, "Sound", {-50, 0});
  // Switch anchors to the middle of the right edge. Moving both anchors to the top right corner
  // makes y count from the panel's top, as RowWord does; equal anchors also leave the size
  // unchanged. The position given to Switch is replaced below.
  popup->sound->GetComponent<RectTransform>()->anchorMin = {1, 1};
  popup->sound->GetComponent<RectTransform>()->anchorMax = {1, 1};
  // The same -170 as the sound word, so the two share a middle line.
  popup->sound->GetComponent<RectTransform>()->anchoredPosition = {-50, -170};
  word(RowWord(p, "HapticWord", -260, "settings-haptic"), "settings-haptic");
  popup->haptic = Switch(p, "Haptic", {-50, 0});
  // The same move as for the sound switch, one row or 90 lower.
  popup->haptic->GetComponent<RectTransform>()->anchorMin = {1, 1};
  popup->haptic->GetComponent<RectTransform>()->anchorMax = {1, 1};
  popup->haptic->GetComponent<RectTransform>()->anchoredPosition = {-50, -260};

  word(RowWord(p, "LanguageWord", -350, "settings-language"), "settings-language");
  RectTransform* drop = Box("Language", p, {1, 1}, {1, 0.5f}, {-50, -350}, {290, 70});
  Sprite(drop, "toggle_track", ImageType::Sliced, kWhite, true);
  auto* dd = drop->gameObject().AddComponent<Dropdown>();
  // The right inset of 54 keeps the words clear of the arrow, which begins 14 + 36 = 50 from the
  // right edge. The caption is not passed to word(), as it shows the chosen language and not a
  // translated text.
  dd->caption = ui_draw::Label(&drop->transform(), "Caption", "English", 30, kDark, TextAnchor::MiddleLeft, {24, 0},
                               {54, 0});
  RectTransform* arrow = Box("Arrow", &drop->transform(), {1, 0.5f}, {1, 0.5f}, {-14, 0}, {36, 36});
  Sprite(arrow, "icon_dropdown");
  popup->language = dd;

  RectTransform* follow = Box("Follow", p, {0.5f, 1}, {0.5f, 0.5f}, {0, -450}, {560, 60});
  word(Label(&follow->transform(), "Text", game::hud::Text("ui", "settings-follow"), 28, kDark), "settings-follow");
  struct Link {
    const char* name;
    const char* face;
    const char* key;
  };
  const Link links[] = {{"Youtube", "button_pink", "settings-youtube"},
                        {"Tiktok", "button_blue", "settings-tiktok"},
                        {"Instagram", "button_purple", "settings-instagram"}};
  // The centres are at -190, 0 and 190 and each button is 170 wide, which leaves 20 between
  // neighbours.
  for (int i = 0; i < 3; ++i) {
    RectTransform* b = Box(links[i].name, p, {0.5f, 1}, {0.5f, 0.5f}, {-190.f + 190.f * i, -560}, {170, 130});
    // A clear image over the whole button takes the pointer. The two faces inside do not, so a
    // press works the same whichever of them is shown.
    Sprite(b, "white", ImageType::Simple, Vec4(1, 1, 1, 0), true);
    popup->siteButtons.push_back(b->gameObject().AddComponent<Button>());
    RectTransform* on = Layer("Site", &b->transform());
    Sprite(on, links[i].face, ImageType::Sliced);
    RectTransform* icon = Box("Icon", &on->transform(), {0.5f, 1}, {0.5f, 1}, {0, -10}, {64, 64});
    Sprite(icon, "icon_video");
    RectTransform* onWord = Box("Word", &on->transform(), {0.5f, 0}, {0.5f, 0}, {0, 8}, {160, 44});
    word(Outlined(Label(&onWord->transform(), "Text", game::hud::Text("ui", links[i].key), 28, kWhite)), links[i].key);
    // The second face has the same size and place as the first; just one of the two is meant to be
    // active at a time.
    RectTransform* off = Layer("SiteDimmed", &b->transform());
    Sprite(off, "button_grey", ImageType::Sliced);
    RectTransform* check = Box("Icon", &off->transform(), {0.5f, 1}, {0.5f, 1}, {0, -10}, {64, 64});
    Sprite(check, "icon_check");
    RectTransform* offWord = Box("Word", &off->transform(), {0.5f, 0}, {0.5f, 0}, {0, 8}, {160, 44});
    // All three links register the visited word under the same key, so labelKeys holds that key
    // three times, once for each Text.
    word(Label(&offWord->transform(), "Text", game::hud::Text("ui", "settings-visited"), 28, kDark),
         "settings-visited");
    off->gameObject().SetActive(false);
    // siteButtons, SiteObjects and SiteDimmedObject are filled once per pass, so one index means
    // the same link in all three, in the order of links.
    popup->SiteObjects.push_back(&on->gameObject());
    popup->SiteDimmedObject.push_back(&off->gameObject());
  }
  // Has to follow the loop, as siteButtons is empty before it. The anchor is the button of the
  // first link.
  popup->moneyUIAnchor = &popup->siteButtons[0]->transform();

  RectTransform* version = Box("Version", p, {0.5f, 0}, {0.5f, 0}, {0, 40}, {560, 50});
  // Not passed to word(): the version is not a translated text, and re-reading the labels must not
  // overwrite it.
  popup->version = Label(&version->transform(), "Text", "v", 26, Hex(0x8A7E76));

  RectTransform* close = Box("Close", p, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {88, 88});
  Sprite(close, "button_pink", ImageType::Sliced, kWhite, true);
  RectTransform* cross = Box("Icon", &close->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
  Sprite(cross, "icon_close");
  popup->btnClose.push_back(close->gameObject().AddComponent<Button>());
  panel->gameObject().SetActive(false);
  return popup;
}

// Only the root is created in the given scene; the rest hangs from it. The order of the calls
// below is the drawing order, later children over earlier ones, so moving a line changes what
// covers what.
GameObject* BuildGlobalUi(Scene& scene) {
  GameObject* root = GameObject::Create("GlobalUi", scene);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = {720, 1280};
  canvas->matchWidthOrHeight = 0;
  canvas->sortingOrder = 10;  // above every scene's own screens
  auto* ui = root->AddComponent<game::GlobalUi>();
  Transform* top = &root->transform();

  // The first child, so every popup draws over it. It is left switched on in the file, and
  // GlobalUi gets it through dev.
  RectTransform* dev = Box("Dev", top, {0, 0}, {0, 0}, {12, 12}, {96, 44});
  Sprite(dev, "button_pink", ImageType::Sliced, Vec4(1, 1, 1, 0.8f));
  Outlined(Label(&dev->transform(), "Label", game::hud::Text("ui", "dev-panel"), 26, kWhite, {6, 4}, {6, 6}))->wrap =
      false;
  ui->dev = &dev->gameObject();

  // Under the message popups and the toasts, which may speak over it.
  ui->popups.push_back(SettingsPopup(top));
  // The shop under the message popup, which asks before each purchase.
  ui->popups.push_back(ShopPopup(top));
  // After the shop, so the two counters stay bright above the shop's backdrop while the player
  // buys.
  ui->popups.push_back(CurrencyPopup(top));
  ui->popups.push_back(CommonPopup(top));
  // The result is not put into popups, as a MsgBox is reached by other means than that list. Its
  // place here still matters: over the message popup and under the toasts.
  YesNoBox(top);
  ui->popups.push_back(Toasts(top));
  return root;
}

}  // namespace

// Exits with 2 when the start fails, 1 when the file cannot be written and 0 on success, so a
// build script can tell them apart.
int main(int argc, char** argv) {
  const std::optional<std::filesystem::path> assets = screen_tool::Start(argc, argv, "make_global_ui");
  if (!assets) return 2;
  const std::filesystem::path& root = *assets;
  // Has to exist before the screen is built, since the objects live in one of its scenes, and to
  // stay until they are saved.
  Runtime rt;
  // The same size as the canvas's reference resolution, so one unit of the layout is one pixel
  // while it is built.
  Screen::Get().SetSize(720, 1280);
  // Built where objects never wake, so the file holds the screen as laid
  // out here and not as a running root would change it.
  GameObject* ui = BuildGlobalUi(rt.Scenes().Templates());
  const std::filesystem::path file = root / "ui/GlobalUi.json";
  std::string error;
  // Makes the ui folder when it is not there yet; an existing one is left as it is.
  std::filesystem::create_directories(file.parent_path());
  // Comes after the build and before Save, so that what it sets on the labels is written to the
  // file too.
  screen_tool::BindLabelKeys(*ui, "make_global_ui");
  if (!Prefabs::Save(*ui, file, &error)) {
    std::fprintf(stderr, "make_global_ui: %s\n", error.c_str());
    return 1;
  }
  std::printf("make_global_ui: wrote %s\n", file.string().c_str());
  return 0;
}
