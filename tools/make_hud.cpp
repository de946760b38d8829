// make_hud: builds the store's in-game screen in code and writes it as the
// prefab assets/prefabs/HUD.json, which every store scene places as "HUD".
//   make_hud <assets folder>
//
// The screen is laid out at the 720 × 1280 reference: the counters, the
// point bar and the compass along the top, the map, skin and shop buttons
// down the left edge and the mission button on the right, the joystick over
// the lower two thirds, the guide and notice lines, the speech bubble, the
// "$" label, the boost timers, the resolve ring, the clothes-change button,
// the off-screen indicator, the upgrade and staff panels, the other in-game
// panels, the floor-sign and marker badges, and the inactive templates of the
// flying icons, the order bubbles, the tutorial arrows, the MAX / 2X / 3X
// markers and the upgrade effect. Fixed words come from
// the English lines of assets/strings/ui.csv; no sprite carries a word.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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
#include "engine/ui/joystick.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_animation.h"
#include "game/boot/register_game.h"
#include "game/ui/event_popups.h"
#include "game/ui/hud_text.h"
#include "game/ui/indicator.h"
#include "game/ui/ingame_panel.h"
#include "game/ui/order_ui.h"
#include "game/ui/point_ui.h"
#include "game/ui/popup_change_clothes.h"
#include "game/ui/popup_hr.h"
#include "game/ui/popup_notice.h"
#include "game/ui/popup_upgrade.h"
#include "game/ui/sign_labels.h"
#include "game/ui/speech_ui.h"
#include "game/ui/ui_currency.h"
#include "game/ui/ui_int_animate.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widgets/button_setting.h"
#include "game/ui/world_follow.h"
#include "game/ui/world_marker.h"
#include "tools/screen_tool.h"
#include "tools/ui_draw.h"

using namespace engine;
using namespace ui_draw;
using game::Indicator;

namespace {

constexpr int kStores = 8;

const Vec4 kGreen = Hex(0x4CAF50), kPurple = Hex(0x9C6BFF), kPink = Hex(0xFF6F91), kYellow = Hex(0xFFD54F),
           kMint = Hex(0x7ED6B5), kCream = Hex(0xFFF8EC), kRed = Hex(0xF04A4A), kBlue = Hex(0x3BB4D8);
// The clothes colour of each store, for the order bubbles' pictures.
const unsigned kStoreClothes[] = {0xFF6F91, 0x3BB4D8, 0xFFD54F, 0x7ED6B5, 0x9C6BFF, 0xFF8A65, 0x4CAF50, 0xC8925A};

// A currency counter: a dark pill, the icon the fly-ins head for, the value
// and the change label under it.
game::UiCurrency* Counter(Transform* parent, const std::string& name, Vec2 pos, const std::string& icon, Vec4 tint,
                          game::UiCurrency::CurrencyType type, Transform** iconOut) {
  RectTransform* pill = Box(name, parent, {0, 1}, {0, 1}, pos, {230, 72});
  Sprite(pill, "badge", ImageType::Sliced, Vec4(0.16f, 0.12f, 0.10f, 0.45f));
  RectTransform* i = Box("Icon", &pill->transform(), {0, 0.5f}, {0.5f, 0.5f}, {30, 0}, {84, 84});
  Sprite(i, icon)->preserveAspect = true;
  *iconOut = &i->transform();
  Text* value =
      Outlined(Label(&pill->transform(), "Value", "0", 38, kWhite, TextAnchor::MiddleCenter, {74, 4}, {12, 4}));
  value->wrap = false;
  RectTransform* added = Box("Added", &pill->transform(), {0.5f, 0}, {0.5f, 1}, {30, -4}, {180, 44});
  Text* addedText = Outlined(Label(&added->transform(), "Text", "+0", 32, tint));
  addedText->wrap = false;
  added->gameObject().SetActive(false);

  auto* anim = pill->gameObject().AddComponent<game::UiIntAnimate>();
  anim->tmvalue = value;
  anim->tmvalueAdded = addedText;
  auto* cur = pill->gameObject().AddComponent<game::UiCurrency>();
  cur->currencytype = type;
  cur->currency = anim;
  return cur;
}

// The level-point bar: the store's icon, the bar, the next store's icon.
game::PointUI* PointBar(Transform* parent) {
  RectTransform* bar = Box("PointBar", parent, {0.5f, 1}, {0.5f, 1}, {0, -104}, {420, 64});
  auto* group = bar->gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0;
  Sprite(bar, "panel_cream", ImageType::Sliced);
  auto* point = bar->gameObject().AddComponent<game::PointUI>();
  point->canvasGroup = group;

  RectTransform* track = Box("Track", &bar->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {280, 30});
  Sprite(track, "bar", ImageType::Sliced, Hex(0xD6CFC4));
  RectTransform* fills = Box("Fills", &track->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {280, 30});
  for (int s = 0; s < kStores; ++s) {
    RectTransform* f =
        Box("Fill" + std::to_string(s + 1), &fills->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {280, 30});
    Image* img = Sprite(f, "bar", ImageType::Filled, s % 2 == 0 ? kYellow : kMint);
    img->fillMethod = FillMethod::Horizontal;
    img->fillOrigin = 0;
    img->fillAmount = 0;
    f->gameObject().SetActive(s == 0);
    point->fillImage.push_back(img);
  }
  point->myFillImage = point->fillImage.front().Get();
  point->pointTxt = Outlined(Label(&track->transform(), "Text", "0 / 0", 26, kWhite));

  // One star per store, its number on it; only the current one shows.
  auto icons = [&](const std::string& name, float x, int offset) {
    RectTransform* holder = Box(name, &bar->transform(), {x, 0.5f}, {0.5f, 0.5f}, {0, 0}, {76, 76});
    for (int s = 0; s < kStores; ++s) {
      RectTransform* icon =
          Box("Stage" + std::to_string(s + 1), &holder->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {76, 76});
      Sprite(icon, "icon_star");
      Outlined(Label(&icon->transform(), "Number", std::to_string(s + 1), 28, kWhite));
      icon->gameObject().SetActive(s == offset);
    }
    return &holder->gameObject();
  };
  point->IconCur = icons("IconCur", 0.0f, 0);
  point->IconNext = icons("IconNext", 1.0f, 1);
  return point;
}

// A boost timer: icon, bar and "mm:ss".
void Timer(Transform* parent, const std::string& name, Vec2 pos, const std::string& iconSprite, Vec4 tint,
           Ref<GameObject>& obj, Ref<Text>& text, Ref<Image>& fill) {
  RectTransform* box = Box(name, parent, {0, 0.5f}, {0, 0.5f}, pos, {220, 70});
  Sprite(box, "panel_cream", ImageType::Sliced);
  RectTransform* icon = Box("Icon", &box->transform(), {0, 0.5f}, {0.5f, 0.5f}, {36, 0}, {56, 56});
  Sprite(icon, iconSprite)->preserveAspect = true;
  RectTransform* track = Box("Track", &box->transform(), {0, 0}, {0, 0}, {70, 12}, {136, 14});
  Sprite(track, "bar", ImageType::Sliced, Hex(0xD6CFC4));
  RectTransform* f = Box("Fill", &track->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {136, 14});
  Image* img = Sprite(f, "bar", ImageType::Filled, tint);
  img->fillMethod = FillMethod::Horizontal;
  fill = img;
  text = Label(&box->transform(), "Text", "00:00", 32, kDark, TextAnchor::MiddleCenter, {70, 24}, {10, 4});
  obj = &box->gameObject();
  box->gameObject().SetActive(false);
}

// A floor sign's badge: a ring gauge round a cream face with the price.
GameObject* SignLabelTemplate(Transform* parent) {
  RectTransform* root = Box("LabelTemplate", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {128, 128});
  auto* label = root->gameObject().AddComponent<game::SignLabel>();
  RectTransform* ring = Box("Ring", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {128, 128});
  Sprite(ring, "circle", ImageType::Simple, Vec4(0.16f, 0.12f, 0.10f, 0.45f));
  RectTransform* gauge = Box("Gauge", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {128, 128});
  Image* g = Sprite(gauge, "circle", ImageType::Filled, kGreen);
  g->fillMethod = FillMethod::Radial360;
  g->fillOrigin = static_cast<int>(FillOrigin::Top);
  g->fillClockwise = true;
  g->fillAmount = 0;
  label->gauge = g;
  RectTransform* face = Box("Face", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  Sprite(face, "circle", ImageType::Simple, kCream);
  RectTransform* coin = Box("Coin", &face->transform(), {0.5f, 1}, {0.5f, 0.5f}, {0, -26}, {34, 34});
  Sprite(coin, "icon_money");
  Text* price = Label(&face->transform(), "Price", "0", 32, kDark, TextAnchor::MiddleCenter, {8, 12}, {8, 40});
  price->wrap = false;
  label->price = price;
  RectTransform* employ = Box("Employ", &root->transform(), {0.5f, 1}, {0.5f, 0}, {0, -6}, {54, 54});
  Sprite(employ, "emoji_happy");
  employ->gameObject().SetActive(false);
  label->employIcon = &employ->gameObject();
  RectTransform* time = Box("Time", &root->transform(), {0.5f, 1}, {0.5f, 0}, {0, -6}, {54, 54});
  Sprite(time, "icon_timer");
  time->gameObject().SetActive(false);
  label->timeIcon = &time->gameObject();
  root->gameObject().SetActive(false);
  return &root->gameObject();
}

// A marker's badge: a coloured pill with an outlined word.
GameObject* MarkerLabelTemplate(Transform* parent) {
  RectTransform* root = Box("LabelTemplate", parent, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {110, 52});
  Sprite(root, "button_pink", ImageType::Sliced);
  Text* t = Outlined(Label(&root->transform(), "Text", "MAX", 32, kWhite, TextAnchor::MiddleCenter, {8, 4}, {8, 6}));
  t->wrap = false;
  // Picture markers (the counter's bubble) show this instead of the word.
  RectTransform* icon = Box("Icon", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {44, 44});
  Sprite(icon, "icon_money")->preserveAspect = true;
  icon->gameObject().SetActive(false);
  root->gameObject().SetActive(false);
  return &root->gameObject();
}

GameObject* FlyIcon(Transform* parent, const std::string& name, const std::string& sprite) {
  RectTransform* rt = Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72, 72});
  Sprite(rt, sprite)->preserveAspect = true;
  return &rt->gameObject();
}

GameObject* Marker(Transform* parent, const std::string& name, const std::string& text, Vec4 color) {
  GameObject* go = GameObject::Create(name, parent);
  auto* m = go->AddComponent<game::WorldMarker>();
  m->text = text;
  m->color = color;
  return go;
}

UiTrack Track(UiAnimProperty property, std::vector<UiKey> keys) {
  UiTrack t;
  t.property = property;
  t.keys = std::move(keys);
  return t;
}

UiAnimationClip Clip(const std::string& name, float duration, bool loop, std::vector<UiTrack> tracks) {
  UiAnimationClip c;
  c.name = name;
  c.duration = duration;
  c.loop = loop;
  c.tracks = std::move(tracks);
  return c;
}

// A soft up-and-down hop, for arrows that point at something.
UiAnimator* Bounce(GameObject& go, Vec2 rest, Vec2 away) {
  auto* anim = go.AddComponent<UiAnimator>();
  anim->unscaledTime = false;
  anim->clips.push_back(
      Clip("Bounce", 0.7f, true,
           {Track(UiAnimProperty::Position,
                  {{0, Vec4(rest, 0, 0)}, {0.35f, Vec4(rest + away, 0, 0)}, {0.7f, Vec4(rest, 0, 0)}})}));
  anim->playOnStart = "Bounce";
  return anim;
}

// A slow breathing glow behind a button that wants attention.
void Glow(GameObject& go) {
  auto* anim = go.AddComponent<UiAnimator>();
  anim->unscaledTime = false;
  anim->clips.push_back(
      Clip("Glow", 1.0f, true,
           {Track(UiAnimProperty::Scale,
                  {{0, Vec4(0.9f, 0.9f, 0, 0)}, {0.5f, Vec4(1.15f, 1.15f, 0, 0)}, {1.0f, Vec4(0.9f, 0.9f, 0, 0)}}),
            Track(UiAnimProperty::Alpha, {{0, Vec4(0.9f)}, {0.5f, Vec4(0.4f)}, {1.0f, Vec4(0.9f)}})}));
  anim->playOnStart = "Glow";
}

struct HudButton {
  GameObject* obj = nullptr;
  GameObject* reddot = nullptr;
  GameObject* fx = nullptr;
  GameObject* arrow = nullptr;
};

// A square HUD button: a coloured face with its picture and a word under
// it; the red dot, the glow and the pointing arrow are its attention marks.
HudButton SideButton(Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos, const std::string& face,
                     const std::string& icon, const std::string& wordKey, bool withFx) {
  HudButton b;
  RectTransform* root = Box(name, parent, anchor, {0.5f, 0.5f}, pos, {112, 112});
  b.obj = &root->gameObject();
  if (withFx) {
    RectTransform* fx = Box("Fx", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {170, 170});
    Sprite(fx, "circle", ImageType::Simple, Vec4(1.0f, 0.84f, 0.31f, 0.8f));
    Glow(fx->gameObject());
    fx->gameObject().SetActive(false);
    b.fx = &fx->gameObject();
  }
  RectTransform* faceRt = Box("Face", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {112, 112});
  Sprite(faceRt, face, ImageType::Sliced);
  root->gameObject().AddComponent<Button>();
  // The button's own rect takes the touch: the face is its picture.
  Sprite(root, "white", ImageType::Simple, Vec4(1, 1, 1, 0))->raycastTarget = true;
  RectTransform* pic = Box("Icon", &faceRt->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {76, 76});
  Sprite(pic, icon)->preserveAspect = true;
  RectTransform* word = Box("Word", &root->transform(), {0.5f, 0}, {0.5f, 1}, {0, 12}, {150, 36});
  Outlined(Label(&word->transform(), "Text", game::hud::Text("ui", wordKey), 26, kWhite))->wrap = false;
  RectTransform* dot = Box("RedDot", &root->transform(), {1, 1}, {0.5f, 0.5f}, {-8, -8}, {40, 40});
  Sprite(dot, "red_dot");
  dot->gameObject().SetActive(false);
  b.reddot = &dot->gameObject();
  if (withFx) {
    // The arrow beside the button points at it (from the screen's middle).
    const bool leftEdge = anchor.x < 0.5f;
    RectTransform* arrow = Box("Arrow", &root->transform(), {leftEdge ? 1.0f : 0.0f, 0.5f}, {0.5f, 0.5f},
                               {leftEdge ? 60.f : -60.f, 0}, {72, 72});
    RectTransform* pointer = Box("Pointer", &arrow->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72, 72});
    Sprite(pointer, "icon_arrow");
    pointer->transform().SetLocalRotation(EulerToQuat({0, 0, leftEdge ? 90.f : -90.f}));
    Bounce(arrow->gameObject(), {leftEdge ? 60.f : -60.f, 0}, {leftEdge ? 18.f : -18.f, 0});
    arrow->gameObject().SetActive(false);
    b.arrow = &arrow->gameObject();
  }
  return b;
}

// An in-game panel: the screen dimmed behind a cream card with a title, an
// information line, a close button and a hidden action button.
GameObject* PanelCard(Transform* parent, const std::string& name) {
  RectTransform* root = Layer(name, parent);
  Sprite(root, "white", ImageType::Simple, Vec4(0.1f, 0.07f, 0.06f, 0.55f))->raycastTarget = true;
  auto* panel = root->gameObject().AddComponent<game::IngamePanel>();
  RectTransform* card = Box("Card", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {620, 560});
  Sprite(card, "panel_cream", ImageType::Sliced)->raycastTarget = true;
  RectTransform* head = Box("Title", &card->transform(), {0.5f, 1}, {0.5f, 1}, {0, -28}, {480, 70});
  panel->titleText = Label(&head->transform(), "Text", "", 44, kDark);
  RectTransform* info = Box("Info", &card->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {520, 220});
  panel->infoText = Label(&info->transform(), "Text", "", 34, kDark);
  RectTransform* close = Box("Close", &card->transform(), {1, 1}, {0.5f, 0.5f}, {-30, -30}, {96, 96});
  Sprite(close, "button_pink", ImageType::Sliced)->raycastTarget = true;
  panel->closeButton = close->gameObject().AddComponent<Button>();
  RectTransform* x = Box("Icon", &close->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {52, 52});
  Sprite(x, "icon_close");
  RectTransform* action = Box("Action", &card->transform(), {0.5f, 0}, {0.5f, 0}, {0, 40}, {380, 110});
  Sprite(action, "button_green", ImageType::Sliced)->raycastTarget = true;
  panel->actionButton = action->gameObject().AddComponent<Button>();
  panel->actionText =
      Outlined(Label(&action->transform(), "Text", "", 36, kWhite, TextAnchor::MiddleCenter, {16, 16}, {16, 8}));
  action->gameObject().SetActive(false);
  root->gameObject().SetActive(false);
  return &root->gameObject();
}

// The clothes-choice panel: the card with a box per clothes kind, the kind
// made now marked, the kinds not reached covered by a lock.
GameObject* ChangeClothesPanel(Transform* parent) {
  GameObject* root = PanelCard(parent, "Popup_ChangeClothes");
  auto* choice = root->AddComponent<game::Popup_ChangeClothes>();
  Transform* card = root->transform().Find("Card");
  if (Transform* info = card->Find("Info"))
    if (auto* rt = info->gameObject().GetComponent<RectTransform>()) {
      rt->anchoredPosition = {0, 150};
      rt->sizeDelta = {520, 60};
    }
  const unsigned kinds[] = {0xFF6F91, 0x3BB4D8, 0xFFD54F};
  for (int k = 0; k < game::Popup_ChangeClothes::kKinds; ++k) {
    RectTransform* box =
        Box("Kind" + std::to_string(k + 1), card, {0.5f, 0.5f}, {0.5f, 0.5f}, {-180.f + 180 * k, -60}, {164, 200});
    Transform* b = &box->transform();
    RectTransform* mark = Box("Select", b, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {180, 216});
    Sprite(mark, "panel", ImageType::Sliced, kYellow);
    choice->selectObjList.push_back(&mark->gameObject());
    RectTransform* face = Box("Face", b, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {164, 200});
    Sprite(face, "panel", ImageType::Sliced, kWhite, true);
    choice->kindButtons.push_back(face->gameObject().AddComponent<Button>());
    RectTransform* pic = Box("Clothes", &face->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {120, 120});
    choice->kindImages.push_back(Sprite(pic, "icon_shirt", ImageType::Simple, Hex(kinds[k])));
    RectTransform* cover = Box("Dimmed", b, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {164, 200});
    Sprite(cover, "panel", ImageType::Sliced, Vec4(0.23f, 0.18f, 0.16f, 0.7f), true);
    RectTransform* lock = Box("Lock", &cover->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {70, 70});
    Sprite(lock, "icon_lock");
    choice->dimmedObjList.push_back(&cover->gameObject());
    choice->boxObjList.push_back(&box->gameObject());
  }
  return root;
}

// --- the event panels --------------------------------------------------------

// A wide button of an event panel: coloured by what it spends, its picture
// at the left, its words (or price) beside it.
Button* EventButton(Transform* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& face,
                    const std::string& icon, const std::string& label, Text** text = nullptr) {
  RectTransform* root = Box(name, parent, {0.5f, 0}, {0.5f, 0}, pos, size);
  Image* faceImg = Sprite(root, face, ImageType::Sliced);
  faceImg->raycastTarget = true;
  auto* btn = root->gameObject().AddComponent<Button>();
  Text* t = Outlined(Label(&root->transform(), "Text", label, 36, kWhite, TextAnchor::MiddleCenter, {64, 12}, {12, 8}));
  t->wrap = false;
  if (text) *text = t;
  RectTransform* pic = Box("Icon", &root->transform(), {0, 0.5f}, {0.5f, 0.5f}, {40, 3}, {56, 56});
  Sprite(pic, icon)->preserveAspect = true;
  auto* look = root->gameObject().AddComponent<game::ButtonSetting>();
  look->face = faceImg;
  look->faceSprite = face;
  look->faceDimmed = "button_grey";
  return btn;
}

// The offer of a rotation item: the item's picture, how long the bonus
// lasts (or the money in the bag), an ad button and a jewel button.
GameObject* RotationPanel(Transform* parent) {
  GameObject* root = PanelCard(parent, "Popup_Rotation");
  auto* offer = root->AddComponent<game::Popup_Rotation>();
  Transform* card = root->transform().Find("Card");
  offer->titleText = root->GetComponent<game::IngamePanel>()->titleText;
  RectTransform* pics = Box("Images", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {160, 160});
  for (const char* icon : {"icon_roller", "icon_money", "icon_cart", "icon_jewel"}) {
    RectTransform* pic = Box(icon, &pics->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 160});
    Sprite(pic, icon)->preserveAspect = true;
    pic->gameObject().SetActive(false);
    offer->images.emplace_back(&pic->gameObject());
  }
  RectTransform* time = Box("Time", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {300, 50});
  RectTransform* clock = Box("Icon", &time->transform(), {0, 0.5f}, {0.5f, 0.5f}, {24, 0}, {44, 44});
  Sprite(clock, "icon_timer");
  offer->timeText = Label(&time->transform(), "Text", "", 34, kDark, TextAnchor::MiddleCenter, {50, 0}, {0, 0});
  offer->timeObject = &time->gameObject();
  RectTransform* money = Box("Money", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {300, 50});
  offer->MoneyText = Label(&money->transform(), "Text", "", 40, kGreen);
  offer->adButton =
      EventButton(card, "Ad", {-140, 40}, {250, 110}, "button_blue", "icon_video", game::hud::Text("ui", "free"));
  Text* price = nullptr;
  offer->jewelButton = EventButton(card, "Jewel", {140, 40}, {250, 110}, "button_purple", "icon_jewel", "3", &price);
  offer->ButtonJewelObject = &offer->jewelButton->gameObject();
  offer->ButtonJewelTxt = price;
  // The card's info line stays; it moves up over the picture.
  if (Transform* info = card->Find("Info")) info->gameObject().SetActive(false);
  return root;
}

// A special order: who ordered, the bar of the items brought, the time left,
// the reward, and the three ways of taking it.
GameObject* OrderPanel(Transform* parent, const std::string& name) {
  GameObject* root = PanelCard(parent, name);
  auto* order = root->AddComponent<game::Popup_Order>();
  Transform* card = root->transform().Find("Card");
  if (Transform* info = card->Find("Info")) info->gameObject().SetActive(false);
  RectTransform* who = Box("Who", card, {0, 1}, {0.5f, 0.5f}, {110, -170}, {120, 120});
  RectTransform* tuber = Box("Utuber", &who->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
  Sprite(tuber, "icon_video")->preserveAspect = true;
  RectTransform* courier = Box("Delivery", &who->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
  Sprite(courier, "icon_bag")->preserveAspect = true;
  order->imgWho = &who->gameObject();
  RectTransform* bar = Box("Bar", card, {0, 1}, {0, 0.5f}, {200, -150}, {380, 40});
  Sprite(bar, "bar", ImageType::Sliced, Hex(0xE3D6BE));
  RectTransform* fillRt = Layer("Fill", &bar->transform());
  Image* fill = Sprite(fillRt, "white", ImageType::Filled, kMint);
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0;
  order->OrderBar = fill;
  order->orderTxt = Label(&bar->transform(), "Count", "0 / 0", 30, kDark);
  RectTransform* timer = Box("Timer", card, {0, 1}, {0, 0.5f}, {200, -205}, {380, 44});
  order->OrderTimer = Label(&timer->transform(), "Text", "", 32, kDark, TextAnchor::MiddleLeft);
  RectTransform* reward = Box("Reward", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {360, 70});
  RectTransform* coin = Box("Icon", &reward->transform(), {0, 0.5f}, {0.5f, 0.5f}, {40, 0}, {60, 60});
  Sprite(coin, "icon_money");
  order->RewardTxt = Label(&reward->transform(), "Text", "", 44, kGreen, TextAnchor::MiddleCenter, {70, 0}, {0, 0});
  RectTransform* check = Box("Check", card, {1, 1}, {0.5f, 0.5f}, {-120, -170}, {80, 80});
  Sprite(check, "icon_check", ImageType::Simple, kGreen);
  check->gameObject().SetActive(false);
  order->checkObj = &check->gameObject();
  order->GetBtn = EventButton(card, "Get", {-190, 40}, {200, 110}, "button_green", "icon_money",
                              game::hud::Text("ui", "order-collect"));
  Text* price = nullptr;
  order->GetBtn_Ad = EventButton(card, "GetAd", {30, 40}, {220, 110}, "button_blue", "icon_video", "x3");
  order->GetBtn_Jewel =
      EventButton(card, "GetJewel", {30, 40}, {220, 110}, "button_purple", "icon_jewel", "x3", &price);
  order->GetBtn_Ad->gameObject().SetActive(false);
  order->GetBtn_Jewel->gameObject().SetActive(false);
  return root;
}

// The mission list: one row per mission, with its picture, its words, the
// bar of its level, the reward and the claim button (a check once finished).
GameObject* MissionPanel(Transform* parent) {
  GameObject* root = PanelCard(parent, "Popup_Mission");
  auto* list = root->AddComponent<game::Popup_Mission>();
  Transform* card = root->transform().Find("Card");
  card->gameObject().GetComponent<RectTransform>()->sizeDelta = {680, 1060};
  if (Transform* info = card->Find("Info")) info->gameObject().SetActive(false);
  RectTransform* rows = Box("Rows", card, {0.5f, 1}, {0.5f, 1}, {0, -110}, {640, 920});
  auto* column = rows->gameObject().AddComponent<VerticalLayoutGroup>();
  column->spacing = {0, 8};
  list->container = &rows->transform();
  RectTransform* anchor = Box("MoneyAnchor", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  list->moneyAnchor = &anchor->transform();

  RectTransform* row = Box("Row", &rows->transform(), {0, 1}, {0, 1}, {0, 0}, {640, 94});
  auto* item = row->gameObject().AddComponent<game::Popup_MissionItem>();
  RectTransform* on = Layer("ActiveBG", &row->transform());
  Sprite(on, "panel", ImageType::Sliced);
  RectTransform* off = Layer("DeactiveBG", &row->transform());
  Sprite(off, "panel", ImageType::Sliced, Hex(0xE3D6BE));
  off->gameObject().SetActive(false);
  item->ActiveBG = &on->gameObject();
  item->DeactiveBG = &off->gameObject();
  RectTransform* thumb = Box("Thumbnail", &row->transform(), {0, 0.5f}, {0.5f, 0.5f}, {50, 0}, {70, 70});
  item->Thumbnail = Sprite(thumb, "icon_star");
  item->Thumbnail->preserveAspect = true;
  RectTransform* words = Box("Text", &row->transform(), {0, 1}, {0, 1}, {96, -6}, {330, 44});
  item->localization = Label(&words->transform(), "Text", "", 26, kDark, TextAnchor::MiddleLeft);
  RectTransform* bar = Box("Bar", &row->transform(), {0, 0}, {0, 0}, {96, 12}, {330, 30});
  Sprite(bar, "bar", ImageType::Sliced, Hex(0xE3D6BE));
  RectTransform* fillRt = Layer("Fill", &bar->transform());
  Image* fill = Sprite(fillRt, "white", ImageType::Filled, kMint);
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0;
  item->FillImage = fill;
  item->ProgressText = Label(&bar->transform(), "Count", "", 22, kDark);
  RectTransform* btn = Box("Claim", &row->transform(), {1, 0.5f}, {1, 0.5f}, {-10, 0}, {190, 78});
  Sprite(btn, "button_grey", ImageType::Sliced)->raycastTarget = true;
  btn->gameObject().AddComponent<Button>();
  RectTransform* rewardPic = Box("Icon", &btn->transform(), {0, 0.5f}, {0.5f, 0.5f}, {34, 2}, {46, 46});
  item->RewardImage = Sprite(rewardPic, "icon_money");
  item->RewardImage->preserveAspect = true;
  item->RewardValueText =
      Outlined(Label(&btn->transform(), "Text", "", 32, kWhite, TextAnchor::MiddleCenter, {60, 8}, {8, 8}));
  item->ActiveBtn = &btn->gameObject();
  RectTransform* done = Box("Done", &row->transform(), {1, 0.5f}, {1, 0.5f}, {-70, 0}, {70, 70});
  Sprite(done, "icon_check", ImageType::Simple, kGreen);
  done->gameObject().SetActive(false);
  item->DeactiveBtn = &done->gameObject();
  row->gameObject().SetActive(false);
  list->itemPrefab = &row->gameObject();
  return root;
}

// --- the upgrade and staff panels -------------------------------------------

// The card of the two upgrade panels and the places on it, at the reference
// size; the card is centred a little below the middle, so that the buttons
// of its lines sit in the lower two thirds of a phone's screen, and it fits
// a screen as short as 3:4.
constexpr float kCardW = 660, kCardH = 824, kCardY = -20;
constexpr float kTitleH = 110, kRowW = 620, kRowH = 222, kRowGap = 12;
constexpr int kLevelBars = 5;
constexpr float kBarW = 84, kBarH = 22, kBarGap = 10;
constexpr float kBtnY = 16, kBtnH = 96;
constexpr float kMoneyX = 20, kMoneyW = 236, kAdX = 268, kAdW = 160, kJewelX = 440, kJewelW = 160;

// A button of a panel line: its face coloured by what it spends (grey while
// it cannot be used), its label first (the panel writes the price there),
// and the picture of what it spends beside the label.
Button* LineButton(Transform* parent, const std::string& name, float x, float w, const std::string& face,
                   const std::string& icon, const std::string& label) {
  RectTransform* root = Box(name, parent, {0, 0}, {0, 0}, {x, kBtnY}, {w, kBtnH});
  Image* faceImg = Sprite(root, face, ImageType::Sliced);
  faceImg->raycastTarget = true;
  auto* btn = root->gameObject().AddComponent<Button>();
  Text* text =
      Outlined(Label(&root->transform(), "Text", label, 38, kWhite, TextAnchor::MiddleCenter, {62, 14}, {12, 8}));
  text->wrap = false;
  RectTransform* pic = Box("Icon", &root->transform(), {0, 0.5f}, {0.5f, 0.5f}, {38, 3}, {52, 52});
  Sprite(pic, icon)->preserveAspect = true;
  auto* look = root->gameObject().AddComponent<game::ButtonSetting>();
  look->face = faceImg;
  look->faceSprite = face;
  look->faceDimmed = "button_grey";
  return btn;
}

struct PanelLine {
  GameObject* box = nullptr;
  Button* money = nullptr;
  Button* ad = nullptr;
  Button* jewel = nullptr;
  std::vector<Ref<GameObject>> bars;

  // Hands the line's parts to the panel's fields of that line.
  void WireTo(Ref<GameObject>& boxField, Ref<Button>& moneyField, Ref<Button>& adField, Ref<Button>& jewelField,
              std::vector<Ref<GameObject>>& barsField) const {
    boxField = box;
    moneyField = money;
    adField = ad;
    jewelField = jewel;
    barsField = bars;
  }
};

// One line of a panel: its picture and name, its five level bars and its
// money, ad and jewel buttons. `badge` marks the staff's lines.
PanelLine UpgradeLine(Transform* card, const std::string& name, int index, const std::string& icon, Vec4 iconTint,
                      const std::string& nameKey, Vec4 barTint, bool badge) {
  PanelLine line;
  const float top = -kTitleH - index * (kRowH + kRowGap);
  RectTransform* row = Box(name, card, {0.5f, 1}, {0.5f, 1}, {0, top}, {kRowW, kRowH});
  Sprite(row, "panel", ImageType::Sliced);
  line.box = &row->gameObject();

  RectTransform* disc = Box("Icon", &row->transform(), {0, 1}, {0.5f, 0.5f}, {66, -62}, {96, 96});
  Sprite(disc, "circle", ImageType::Simple, iconTint);
  RectTransform* pic = Box("Picture", &disc->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72, 72});
  Sprite(pic, icon)->preserveAspect = true;
  if (badge) {
    RectTransform* face = Box("Staff", &disc->transform(), {1, 0}, {0.5f, 0.5f}, {-10, 12}, {44, 44});
    Sprite(face, "emoji_happy");
  }

  RectTransform* title = Box("Name", &row->transform(), {0, 1}, {0, 1}, {126, -14}, {470, 50});
  Label(&title->transform(), "Text", game::hud::Text("ui", nameKey), 36, kDark, TextAnchor::MiddleLeft)->wrap = false;

  for (int i = 0; i < kLevelBars; ++i) {
    RectTransform* slot = Box("Bar" + std::to_string(i + 1), &row->transform(), {0, 1}, {0, 1},
                              {126 + i * (kBarW + kBarGap), -76}, {kBarW, kBarH});
    Sprite(slot, "bar", ImageType::Sliced, Hex(0xE3D6BE));
    RectTransform* lit = Layer("On", &slot->transform());
    Sprite(lit, "bar", ImageType::Sliced, barTint);
    lit->gameObject().SetActive(false);
    line.bars.emplace_back(&lit->gameObject());
  }

  Transform* rt = &row->transform();
  line.money = LineButton(rt, "Money", kMoneyX, kMoneyW, "button_green", "icon_money", "0");
  line.ad = LineButton(rt, "Ad", kAdX, kAdW, "button_blue", "icon_video", game::hud::Text("ui", "free"));
  line.jewel = LineButton(rt, "Jewel", kJewelX, kJewelW, "button_purple", "icon_jewel", "3");
  return line;
}

// The dimmed screen, the card with its title, and the close button on the
// card's top right corner.
RectTransform* UpgradeCard(Transform* parent, const std::string& name, const std::string& titleKey, Button** close) {
  RectTransform* root = Layer(name, parent);
  Sprite(root, "white", ImageType::Simple, Vec4(0.1f, 0.07f, 0.06f, 0.55f))->raycastTarget = true;
  RectTransform* card = Box("Card", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kCardY}, {kCardW, kCardH});
  Sprite(card, "panel_cream", ImageType::Sliced)->raycastTarget = true;
  RectTransform* head = Box("Title", &card->transform(), {0.5f, 1}, {0.5f, 1}, {0, -20}, {520, 76});
  Label(&head->transform(), "Text", game::hud::Text("ui", titleKey), 50, kDark)->wrap = false;

  RectTransform* x = Box("Close", &card->transform(), {1, 1}, {0.5f, 0.5f}, {-22, -22}, {100, 100});
  Sprite(x, "button_pink", ImageType::Sliced)->raycastTarget = true;
  *close = x->gameObject().AddComponent<Button>();
  RectTransform* cross = Box("Icon", &x->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {56, 56});
  Sprite(cross, "icon_close");
  root->gameObject().SetActive(false);
  return card;
}

GameObject* UpgradePanel(Transform* parent) {
  Button* close = nullptr;
  RectTransform* card = UpgradeCard(parent, "Upgrade_Popup", "panel-upgrade", &close);
  auto* panel = card->transform().Parent()->gameObject().AddComponent<game::Popup_upgrade>();
  panel->closeBtn = close;
  const Vec4 disc = Hex(0xF2D6A2, 0.6f);
  Transform* c = &card->transform();
  PanelLine speed = UpgradeLine(c, "Speed", 0, "icon_roller", disc, "upgrade-speed", kYellow, false);
  PanelLine stack = UpgradeLine(c, "Capacity", 1, "icon_cart", disc, "upgrade-capacity", kYellow, false);
  PanelLine money = UpgradeLine(c, "Profit", 2, "icon_money", disc, "upgrade-profit", kYellow, false);
  speed.WireTo(panel->speedBox, panel->speedBtn_money, panel->speedBtn_ad, panel->speedBtn_jewel, panel->speedBars);
  stack.WireTo(panel->maxBox, panel->maxBtn_money, panel->maxBtn_ad, panel->maxBtn_jewel, panel->maxBars);
  money.WireTo(panel->moneyBox, panel->moneyBtn_money, panel->moneyBtn_ad, panel->moneyBtn_jewel, panel->moneyBars);
  return &panel->gameObject();
}

// A dark cover over a line, taking its taps, while the first hire is taught.
GameObject* LineCover(GameObject& row) {
  RectTransform* cover = Layer("Cover", &row.transform());
  Sprite(cover, "panel", ImageType::Sliced, Vec4(0.16f, 0.12f, 0.10f, 0.62f))->raycastTarget = true;
  cover->gameObject().SetActive(false);
  return &cover->gameObject();
}

GameObject* StaffPanel(Transform* parent) {
  Button* close = nullptr;
  RectTransform* card = UpgradeCard(parent, "HR_Popup", "panel-hr", &close);
  auto* panel = card->transform().Parent()->gameObject().AddComponent<game::Popup_HR>();
  panel->closeBtn = close;
  const Vec4 disc = Hex(0x7ED6B5, 0.45f);
  Transform* c = &card->transform();
  PanelLine speed = UpgradeLine(c, "Speed", 0, "icon_roller", disc, "staff-speed", kMint, true);
  PanelLine stack = UpgradeLine(c, "Capacity", 1, "icon_cart", disc, "staff-capacity", kMint, true);
  PanelLine hire = UpgradeLine(c, "Hire", 2, "emoji_happy", disc, "staff-hire", kMint, false);
  speed.WireTo(panel->speedBox, panel->speedBtn_money, panel->speedBtn_ad, panel->speedBtn_jewel, panel->speedBars);
  stack.WireTo(panel->stackBox, panel->maxBtn_money, panel->maxBtn_ad, panel->maxBtn_jewel, panel->maxBars);
  hire.WireTo(panel->employBox, panel->employBtn_money, panel->employBtn_ad, panel->employBtn_jewel, panel->employBars);
  panel->speedBlack = LineCover(*speed.box);
  panel->maxBlack = LineCover(*stack.box);

  // The first hire's glow behind its money button and the pointer over it.
  Transform* row = &hire.box->transform();
  const Vec2 moneyCentre(kMoneyX + kMoneyW / 2, kBtnY + kBtnH / 2);
  RectTransform* glow = Box("TutoFx", row, {0, 0}, {0.5f, 0.5f}, moneyCentre, {kMoneyW + 36, kBtnH + 24});
  Sprite(glow, "panel", ImageType::Sliced, Vec4(1.0f, 0.84f, 0.31f, 0.85f));
  Glow(glow->gameObject());
  glow->gameObject().SetActive(false);
  // Behind the button: drawn before it.
  glow->transform().SetSiblingIndex(hire.money->transform().GetSiblingIndex());
  panel->tutoFx = &glow->gameObject();
  RectTransform* holder = Box("Pointer", row, {0, 0}, {0.5f, 0}, {moneyCentre.x, kBtnY + kBtnH + 6}, {84, 84});
  RectTransform* arrow = Box("Arrow", &holder->transform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {84, 84});
  RectTransform* pic = Box("Icon", &arrow->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84});
  Sprite(pic, "icon_arrow");
  pic->transform().SetLocalRotation(EulerToQuat({0, 0, 180}));
  arrow->gameObject().SetActive(false);
  panel->arrow = &arrow->gameObject();
  return &panel->gameObject();
}

// The burst over a line's money button when it gains a level: a ring and
// four stars that fly apart and fade.
GameObject* UpgradeFx(Transform* parent) {
  RectTransform* root = Box("UpgradeFx", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 220});
  root->gameObject().AddComponent<CanvasGroup>();
  RectTransform* ring = Box("Ring", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 220});
  Sprite(ring, "circle", ImageType::Simple, Vec4(1.0f, 0.9f, 0.5f, 0.55f));
  const Vec2 away[] = {{-80, 60}, {80, 60}, {-60, -50}, {60, -50}};
  for (int i = 0; i < 4; ++i) {
    RectTransform* star =
        Box("Star" + std::to_string(i + 1), &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
    Sprite(star, "icon_star");
    auto* fly = star->gameObject().AddComponent<UiAnimator>();
    fly->unscaledTime = false;
    fly->clips.push_back(
        Clip("Fly", 0.6f, false, {Track(UiAnimProperty::Position, {{0, Vec4(0)}, {0.6f, Vec4(away[i], 0, 0)}})}));
    fly->playOnStart = "Fly";
  }
  auto* burst = root->gameObject().AddComponent<UiAnimator>();
  burst->unscaledTime = false;
  burst->clips.push_back(
      Clip("Burst", 0.7f, false,
           {Track(UiAnimProperty::Scale,
                  {{0, Vec4(0.3f, 0.3f, 0, 0)}, {0.25f, Vec4(1.1f, 1.1f, 0, 0)}, {0.7f, Vec4(1.3f, 1.3f, 0, 0)}}),
            Track(UiAnimProperty::Alpha, {{0, Vec4(1)}, {0.3f, Vec4(1)}, {0.7f, Vec4(0)}})}));
  burst->playOnStart = "Burst";
  return &root->gameObject();
}

// The bubble over a special customer: the clothes it wants, how many it has
// of them and its time left.
GameObject* OrderBubbleTemplate(Transform* parent) {
  RectTransform* root = Box("OrderUI", parent, {0, 0}, {0.5f, 0}, {0, 0}, {190, 96});
  root->gameObject().AddComponent<game::WorldFollow>();
  auto* bubble = root->gameObject().AddComponent<game::OrderUI>();
  Sprite(root, "panel_cream", ImageType::Sliced);
  RectTransform* pics = Box("Clothes", &root->transform(), {0, 0.5f}, {0.5f, 0.5f}, {50, 4}, {64, 64});
  bubble->clothesImgsObj = &pics->gameObject();
  for (int s = 0; s < kStores; ++s) {
    RectTransform* pic =
        Box("Stage" + std::to_string(s + 1), &pics->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    Sprite(pic, "icon_shirt", ImageType::Simple, Hex(kStoreClothes[s]));
    pic->gameObject().SetActive(s == 0);
    bubble->clothesImgList.push_back(&pic->gameObject());
  }
  RectTransform* count = Box("Count", &root->transform(), {1, 0.5f}, {1, 0.5f}, {-14, 4}, {100, 60});
  bubble->orderTxt = Label(&count->transform(), "Text", "0/0", 38, kDark);
  RectTransform* timer = Box("Timer", &root->transform(), {0.5f, 0}, {0.5f, 1}, {0, 6}, {150, 40});
  Sprite(timer, "badge", ImageType::Sliced, Vec4(0.16f, 0.12f, 0.10f, 0.7f));
  bubble->OrderTimer = Outlined(Label(&timer->transform(), "Text", "", 26, kWhite));
  return &root->gameObject();
}

// The bubble at the counter: a world object whose signs the marker layer
// draws as small picture bubbles.
GameObject* CounterBubble(Transform* parent) {
  GameObject* root = GameObject::Create("CounterOrderUI", parent);
  auto* bubble = root->AddComponent<game::CounterOrderUI>();
  auto sign = [](Transform* under, const std::string& name, const std::string& icon) {
    GameObject* go = GameObject::Create(name, under);
    auto* m = go->AddComponent<game::WorldMarker>();
    m->icon = icon;
    m->color = kWhite;
    return go;
  };
  bubble->noRoomObj = sign(&root->transform(), "NoRoom", "emoji_sad");
  bubble->noRoomObj->SetActive(false);
  GameObject* order = GameObject::Create("Order", &root->transform());
  bubble->orderObj = order;
  bubble->order_checkout = sign(&order->transform(), "Checkout", "icon_money");
  bubble->order_good = sign(&order->transform(), "Good", "emoji_happy");
  bubble->order_good->SetActive(false);
  order->SetActive(false);
  return root;
}

// A tutorial arrow over a point of the store, hopping to catch the eye.
GameObject* TutorialArrow(Transform* parent, const std::string& name, Vec4 tint) {
  RectTransform* root = Box(name, parent, {0, 0}, {0.5f, 0}, {0, 0}, {96, 130});
  root->gameObject().AddComponent<game::WorldFollow>();
  RectTransform* hop = Box("Hop", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
  Bounce(hop->gameObject(), {0, 0}, {0, 30})->playOnStart.clear();
  RectTransform* pic = Box("Arrow", &hop->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
  Sprite(pic, "icon_arrow", ImageType::Simple, tint);
  pic->transform().SetLocalRotation(EulerToQuat({0, 0, 180}));
  return &root->gameObject();
}

// A flying star: one child per store, its number on it; the fly-in shows the
// current store's.
GameObject* StarIcon(Transform* parent) {
  RectTransform* root = Box("PointStar", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72, 72});
  for (int s = 0; s < kStores; ++s) {
    RectTransform* star =
        Box("Stage" + std::to_string(s + 1), &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72, 72});
    Sprite(star, "icon_star");
    Outlined(Label(&star->transform(), "Number", std::to_string(s + 1), 26, kWhite));
    star->gameObject().SetActive(s == 0);
  }
  return &root->gameObject();
}

// The notice's pictures on its card, over a shortened line: the VIP room's
// star badge, the free jewels ("x3") and the store-clear jewels with their
// two buttons' marks, and a glow behind them.
void NoticePictures(GameObject& noticeRoot) {
  auto* notice = noticeRoot.AddComponent<game::Popup_Notice>();
  Transform* card = noticeRoot.transform().Find("Card");
  if (!card) return;
  if (Transform* info = card->Find("Info"))
    if (auto* rt = info->gameObject().GetComponent<RectTransform>()) {
      rt->anchoredPosition = {0, -70};
      rt->sizeDelta = {520, 130};
    }
  RectTransform* fx = Box("Fx", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {230, 230});
  Sprite(fx, "circle", ImageType::Simple, Vec4(1.0f, 0.84f, 0.31f, 0.55f));
  Glow(fx->gameObject());
  fx->gameObject().SetActive(false);
  notice->fx = &fx->gameObject();
  auto group = [&](const std::string& name, const std::string& icon, Vec4 tint, Text** caption) {
    RectTransform* g = Box(name, card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {200, 170});
    RectTransform* pic = Box("Picture", &g->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 14}, {140, 140});
    Sprite(pic, icon, ImageType::Simple, tint)->preserveAspect = true;
    RectTransform* word = Box("Caption", &g->transform(), {0.5f, 0}, {0.5f, 0}, {0, -6}, {220, 48});
    *caption = Outlined(Label(&word->transform(), "Text", "", 36, kWhite));
    g->gameObject().SetActive(false);
    return g;
  };
  Text* vipText = nullptr;
  notice->vipRoomObj = &group("VipRoom", "icon_star", kYellow, &vipText)->gameObject();
  notice->vipRoomTxt = vipText;
  Text* gemWord = nullptr;
  RectTransform* gem = group("FreeGem", "icon_jewel", kWhite, &gemWord);
  notice->freeGemObj = &gem->gameObject();
  notice->freeGemTxt2 = gemWord;
  RectTransform* gemTitle = Box("Title", &gem->transform(), {0.5f, 1}, {0.5f, 0}, {0, 0}, {240, 40});
  notice->freeGemTxt = Label(&gemTitle->transform(), "Text", "", 28, kPurple);
  Text* clearWord = nullptr;
  RectTransform* clear = group("ClearGem", "icon_jewel", kWhite, &clearWord);
  notice->clearGemObj = &clear->gameObject();
  notice->clearGemTxt = clearWord;
  // The marks of the two buttons: a lock before the reward, a tick with it.
  RectTransform* before = Box("Button1", &clear->transform(), {1, 1}, {0.5f, 0.5f}, {-10, -10}, {56, 56});
  Sprite(before, "icon_lock");
  notice->clearGemBtnObj1 = &before->gameObject();
  RectTransform* with = Box("Button2", &clear->transform(), {1, 1}, {0.5f, 0.5f}, {-10, -10}, {56, 56});
  Sprite(with, "icon_check");
  with->gameObject().SetActive(false);
  notice->clearGemBtnObj2 = &with->gameObject();
}

GameObject* BuildHud(Scene& scene) {
  GameObject* root = GameObject::Create("HUD", scene);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = {720, 1280};
  canvas->matchWidthOrHeight = 0;
  auto* ui = root->AddComponent<game::UIManager>();
  Transform* top = &root->transform();

  // Badges over the store go under everything else.
  RectTransform* signs = Layer("SignLabels", top);
  auto* signLabels = signs->gameObject().AddComponent<game::SignLabels>();
  signLabels->labelTemplate = SignLabelTemplate(&signs->transform());
  RectTransform* markers = Layer("Markers", top);
  auto* markerLabels = markers->gameObject().AddComponent<game::WorldMarkerLabels>();
  markerLabels->labelTemplate = MarkerLabelTemplate(&markers->transform());
  // Order bubbles and tutorial arrows over the store, under the controls.
  ui->bubbleLayer = &Layer("Bubbles", top)->transform();
  ui->arrowLayer = &Layer("Arrows", top)->transform();

  // The joystick over the lower two thirds; it rests faintly at the bottom.
  ui_draw::RestingJoystick(top);

  // The top bar: money, jewels, the point bar and the compass.
  RectTransform* bar = Box("TopBar", top, {0, 1}, {0, 1}, {0, 0}, {720, 190});
  bar->anchorMax = {1, 1};
  bar->sizeDelta = {0, 190};
  Transform* moneyIcon = nullptr;
  Transform* jewelIcon = nullptr;
  RectTransform* goods = Box("MoneyGoods", &bar->transform(), {0, 1}, {0, 1}, {0, 0}, {520, 100});
  Counter(&goods->transform(), "Money", {36, -20}, "icon_money", kGreen, game::UiCurrency::CurrencyType::Money,
          &moneyIcon);
  Counter(&goods->transform(), "Jewel", {290, -20}, "icon_jewel", kPurple, game::UiCurrency::CurrencyType::Jewel,
          &jewelIcon);
  ui->MoneyGoodsContainer = &goods->gameObject();
  ui->moneyToTrans = moneyIcon;
  ui->jewelToTrans = jewelIcon;
  ui->pointUI = PointBar(&bar->transform());

  RectTransform* compass = Box("Compass", &bar->transform(), {1, 1}, {1, 1}, {-20, -16}, {100, 100});
  Sprite(compass, "button_blue", ImageType::Sliced)->raycastTarget = true;
  compass->gameObject().AddComponent<Button>();
  RectTransform* needle = Box("Icon", &compass->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72, 72});
  Sprite(needle, "icon_compass");
  RectTransform* tip = Box("Speech", &compass->transform(), {0, 0.5f}, {1, 0.5f}, {-10, 0}, {250, 64});
  Sprite(tip, "panel_cream", ImageType::Sliced);
  Label(&tip->transform(), "Text", game::hud::Text("ui", "compass-help"), 28, kDark, TextAnchor::MiddleCenter, {12, 6},
        {12, 6});
  tip->gameObject().SetActive(false);
  ui->compassObj = &compass->gameObject();
  ui->compassSpeech = &tip->gameObject();

  // The map, skin and shop buttons down the left edge (hidden early in the
  // first store), the mission button under the compass.
  const HudButton map = SideButton(top, "MapButton", {0, 1}, {80, -300}, "button_blue", "icon_map", "hud-map", true);
  ui->mapBtnObj = map.obj;
  ui->mapBtn_reddot = map.reddot;
  ui->mapBtn_fx = map.fx;
  ui->mapBtn_arrow = map.arrow;
  const HudButton skin =
      SideButton(top, "SkinButton", {0, 1}, {80, -440}, "button_pink", "icon_shirt", "hud-skin", false);
  ui->skinBtnObj = skin.obj;
  ui->skinBtn_reddot = skin.reddot;
  const HudButton shop =
      SideButton(top, "ShopButton", {0, 1}, {80, -580}, "button_purple", "icon_bag", "hud-shop", false);
  ui->shopBtnObj = shop.obj;
  ui->shopBtn_reddot = shop.reddot;
  const HudButton mission =
      SideButton(top, "MissionButton", {1, 1}, {-80, -300}, "button_yellow", "icon_mission", "hud-mission", true);
  mission.obj->SetActive(false);
  ui->missionBtnObj = mission.obj;
  ui->missionBtn_reddot = mission.reddot;
  ui->missionBtn_fx = mission.fx;
  ui->missionBtn_arrow = mission.arrow;

  // The guide line under the bar, the notice line in the upper third.
  RectTransform* guide = Box("Guide", top, {0.5f, 1}, {0.5f, 1}, {0, -200}, {600, 70});
  Sprite(guide, "panel_cream", ImageType::Sliced);
  ui->GuideTxt = Label(&guide->transform(), "Text", "", 32, kDark, TextAnchor::MiddleCenter, {16, 6}, {16, 6});
  ui->GuideTxtObj = &guide->gameObject();
  guide->gameObject().SetActive(false);

  RectTransform* notice = Box("Notice", top, {0.5f, 0.7f}, {0.5f, 0.5f}, {0, 0}, {620, 72});
  Sprite(notice, "badge", ImageType::Sliced, Vec4(0.16f, 0.12f, 0.10f, 0.6f));
  ui->noticeTxtObj_txt =
      Outlined(Label(&notice->transform(), "Text", "", 34, kWhite, TextAnchor::MiddleCenter, {16, 6}, {16, 6}));
  ui->noticeTxtObj = &notice->gameObject();
  notice->gameObject().SetActive(false);

  // The speech bubble over the player (placed every step while it shows).
  RectTransform* speech = Box("Speech", top, {0, 0}, {0.5f, 0}, {360, 640}, {300, 84});
  Sprite(speech, "panel_cream", ImageType::Sliced);
  auto* speechUi = speech->gameObject().AddComponent<game::SpeechUI>();
  speechUi->txt = Label(&speech->transform(), "Text", "", 30, kDark, TextAnchor::MiddleCenter, {14, 8}, {14, 8});
  ui->speechUI = speechUi;
  speech->gameObject().SetActive(false);

  // The "$" of collected money, just above the screen centre.
  RectTransform* dollars = Box("MoneyLabel", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {360, 90});
  ui->moneyTxtUI_txt = Outlined(Label(&dollars->transform(), "Text", "$0", 64, kGreen));
  ui->moneyTxtUI = &dollars->gameObject();
  dollars->gameObject().SetActive(false);

  // Boost timers on the left edge.
  RectTransform* timers = Layer("Timers", top);
  Timer(&timers->transform(), "TimerRoller", {16, -40}, "icon_roller", kPink, ui->TimerRoller, ui->TimerRollerTxt,
        ui->TimerRollerFill);
  Timer(&timers->transform(), "TimerCart", {16, -130}, "icon_cart", kYellow, ui->TimerCart, ui->TimerCartTxt,
        ui->TimerCartFill);

  // The change-clothes button over a machine.
  RectTransform* clothes = Box("ClothesIcon", top, {0, 0}, {0.5f, 0}, {360, 640}, {96, 96});
  Sprite(clothes, "button_pink", ImageType::Sliced)->raycastTarget = true;
  clothes->gameObject().AddComponent<Button>();
  RectTransform* shirt = Box("Icon", &clothes->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {68, 68});
  Sprite(shirt, "icon_shirt", ImageType::Simple, kYellow)->preserveAspect = true;
  // It pops in, then breathes until it is pressed or the player walks off.
  auto* iconAnim = clothes->gameObject().AddComponent<UiAnimator>();
  iconAnim->unscaledTime = false;
  iconAnim->clips.push_back(
      Clip("ClothesIcon_Start", 0.35f, false,
           {Track(UiAnimProperty::Scale,
                  {{0, Vec4(0.0f, 0.0f, 0, 0)}, {0.22f, Vec4(1.2f, 1.2f, 0, 0)}, {0.35f, Vec4(1.0f, 1.0f, 0, 0)}})}));
  iconAnim->clips.push_back(
      Clip("ClothesIcon_Idle", 1.2f, true,
           {Track(UiAnimProperty::Scale,
                  {{0, Vec4(1.0f, 1.0f, 0, 0)}, {0.6f, Vec4(1.08f, 1.08f, 0, 0)}, {1.2f, Vec4(1.0f, 1.0f, 0, 0)}})}));
  ui->ClothesIconButton = &clothes->gameObject();
  ui->ClothesIconAnimations = iconAnim;
  clothes->gameObject().SetActive(false);

  // The resolve ring over a customer the player calms (placed when shown).
  RectTransform* resolve = Box("Resolve", top, {0, 0}, {0.5f, 0.5f}, {360, 840}, {120, 120});
  Sprite(resolve, "circle", ImageType::Simple, Vec4(0.16f, 0.12f, 0.10f, 0.5f));
  RectTransform* ring = Box("Bar", &resolve->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
  Image* ringFill = Sprite(ring, "circle", ImageType::Filled, kMint);
  ringFill->fillMethod = FillMethod::Radial360;
  ringFill->fillOrigin = static_cast<int>(FillOrigin::Top);
  ringFill->fillAmount = 0;
  RectTransform* calm = Box("Face", &resolve->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84});
  Sprite(calm, "emoji_happy");
  ui->ResolveUI = &resolve->gameObject();
  ui->ResolveBar = ringFill;
  resolve->gameObject().SetActive(false);

  // The off-screen indicator: a pointer in a band above the player.
  RectTransform* ind = Box("Indicator", top, {0.5f, Indicator::kTopY}, {0.5f, 0.5f}, {0, 0}, {96, 96});
  auto* indicator = ind->gameObject().AddComponent<Indicator>();
  RectTransform* pointer = Box("Arrow", &ind->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
  RectTransform* pink = Box("Pink", &pointer->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
  Sprite(pink, "icon_pointer", ImageType::Simple, kPink);
  RectTransform* red = Box("Red", &pointer->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
  Sprite(red, "icon_pointer", ImageType::Simple, kRed);
  red->gameObject().SetActive(false);
  indicator->myArrow = &pointer->gameObject();
  indicator->img_pink = &pink->gameObject();
  indicator->img_red = &red->gameObject();
  indicator->transform_pink = &pink->transform();
  indicator->transform_my = &pointer->transform();
  pointer->gameObject().SetActive(false);
  ui->indicator = indicator;

  // The in-game panels; each shows its own content on the same card.
  RectTransform* panels = Layer("Panels", top);
  Transform* pt = &panels->transform();
  ui->HR_Popup = StaffPanel(pt);
  ui->Upgrade_Popup = UpgradePanel(pt);
  ui->missionPopup = MissionPanel(pt);
  ui->rotationPopup = RotationPanel(pt);
  ui->changeClothesPopup = ChangeClothesPanel(pt);
  ui->notice_Popup = PanelCard(pt, "Popup_Notice");
  NoticePictures(*ui->notice_Popup.Get());
  ui->freeRewardPopup = PanelCard(pt, "Popup_FreeReward");
  ui->OrderPopup_U = OrderPanel(pt, "OrderPopup_U");
  ui->OrderPopup_D = OrderPanel(pt, "OrderPopup_D");

  // Flying icons go on top of everything.
  RectTransform* ingame = Layer("Ingame", top);
  ui->IngameObj = &ingame->transform();
  ui->fx_canvas = &ingame->transform();

  // Pool templates, never shown themselves.
  GameObject* templates = GameObject::Create("Templates", top);
  templates->AddComponent<RectTransform>()->Stretch();
  Transform* t = &templates->transform();
  ui->OP_GUI_Money = FlyIcon(t, "GUI_Money", "icon_money");
  ui->OP_GUI_JEWEL = FlyIcon(t, "GUI_Jewel", "icon_jewel");
  ui->OP_PointStar = StarIcon(t);
  ui->OP_CounterOrderUI = CounterBubble(t);
  ui->OrderUI = OrderBubbleTemplate(t);
  ui->ArrowUI = TutorialArrow(t, "ArrowUI", kWhite);
  ui->ArrowUI_red = TutorialArrow(t, "ArrowUI_red", Vec4(1.0f, 0.45f, 0.45f, 1.0f));
  ui->OP_MaxUI = Marker(t, "MaxUI", game::hud::Text("ui", "max"), kPink);
  ui->OP_2X_UI = Marker(t, "2X_UI", game::hud::Text("ui", "hud-x2"), kYellow);
  ui->OP_3X_UI = Marker(t, "3X_UI", game::hud::Text("ui", "hud-x3"), kPurple);
  ui->fx_upgrade = UpgradeFx(t);
  templates->SetActive(false);
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::filesystem::path> assets = screen_tool::Start(argc, argv, "make_hud");
  if (!assets) return 2;
  const std::filesystem::path& root = *assets;
  Runtime rt;
  Screen::Get().SetSize(720, 1280);
  Scene& scene = rt.Scenes().CreateScene("HUD");
  GameObject* hud = BuildHud(scene);
  const std::filesystem::path file = root / "prefabs/HUD.json";
  std::string error;
  std::filesystem::create_directories(file.parent_path());
  screen_tool::BindLabelKeys(*hud, "make_hud");
  if (!Prefabs::Save(*hud, file, &error)) {
    std::fprintf(stderr, "make_hud: %s\n", error.c_str());
    return 1;
  }
  std::printf("make_hud: wrote %s\n", file.string().c_str());
  return 0;
}
