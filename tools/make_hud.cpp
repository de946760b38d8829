// make_hud: builds the store's in-game screen in code and writes it as the
// prefab assets/prefabs/HUD.json, which every store scene places as "HUD".
//   make_hud <assets folder>
//
// The screen is laid out at the 720 × 1280 reference: the counters and the
// point bar along the top, the joystick over the lower two thirds, the guide
// and notice lines, the speech bubble, the "$" label, the boost timers, the
// floor-sign and marker badges, and the inactive templates of the flying
// icons and the MAX / 2X / 3X markers. Fixed words come from the English
// lines of assets/strings/ui.csv.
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
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/text.h"
#include "game/core/register_game.h"
#include "game/ui/hud_text.h"
#include "game/ui/point_ui.h"
#include "game/ui/sign_labels.h"
#include "game/ui/speech_ui.h"
#include "game/ui/ui_currency.h"
#include "game/ui/ui_int_animate.h"
#include "game/ui/ui_manager.h"
#include "game/ui/world_marker.h"

using namespace engine;

namespace {

constexpr int kStores = 8;

Vec4 Hex(unsigned h, float a = 1) {
  return {((h >> 16) & 255) / 255.f, ((h >> 8) & 255) / 255.f, (h & 255) / 255.f, a};
}
const Vec4 kWhite{1, 1, 1, 1}, kDark = Hex(0x3A2E2A), kGreen = Hex(0x4CAF50), kPurple = Hex(0x9C6BFF),
                               kPink = Hex(0xFF6F91), kYellow = Hex(0xFFD54F), kMint = Hex(0x7ED6B5),
                               kCream = Hex(0xFFF8EC);

// An element anchored at one point of its parent (0 … 1 both ways), its
// pivot at `pivot`, placed `pos` from the anchor.
RectTransform* Box(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  rt->anchoredPosition = pos;
  return rt;
}

RectTransform* Layer(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->Stretch();
  return rt;
}

Image* Sprite(RectTransform* rt, const std::string& sprite, ImageType type = ImageType::Simple, Vec4 color = kWhite) {
  Image* img = rt->gameObject().AddComponent<Image>();
  img->SetSprite(sprite);
  img->type = type;
  img->color = color;
  img->raycastTarget = false;
  return img;
}

Text* Label(Transform* parent, const std::string& name, const std::string& text, float size, Vec4 color,
            TextAnchor align = TextAnchor::MiddleCenter, Vec2 insetMin = Vec2(0), Vec2 insetMax = Vec2(0)) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>()->Stretch(insetMin, insetMax);
  Text* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->bestFit = true;
  t->maxSize = size;
  t->minSize = 14;
  return t;
}

// White bold text with a dark outline, for words over the store.
Text* Outlined(Text* t) {
  t->outlineWidth = 2.5f;
  t->outlineColor = Vec4(0.18f, 0.14f, 0.12f, 0.9f);
  return t;
}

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
      Outlined(Label(&icon->transform(), "Number", std::to_string(s + 1 + offset), 28, kWhite));
      icon->gameObject().SetActive(s == offset);
    }
    return &holder->gameObject();
  };
  point->IconCur = icons("IconCur", 0.0f, 0);
  point->IconNext = icons("IconNext", 1.0f, 1);
  return point;
}

// A boost timer: icon, bar and "mm:ss".
void Timer(Transform* parent, const std::string& name, Vec2 pos, Vec4 tint, Ref<GameObject>& obj, Ref<Text>& text,
           Ref<Image>& fill) {
  RectTransform* box = Box(name, parent, {0, 0.5f}, {0, 0.5f}, pos, {220, 70});
  Sprite(box, "panel_cream", ImageType::Sliced);
  RectTransform* icon = Box("Icon", &box->transform(), {0, 0.5f}, {0.5f, 0.5f}, {36, 0}, {56, 56});
  Sprite(icon, "icon_timer");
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

  // The joystick over the lower two thirds; it rests faintly at the bottom.
  GameObject* joyGo = GameObject::Create("Joystick", top);
  joyGo->AddComponent<RectTransform>()->Stretch();
  auto* joy = joyGo->AddComponent<FloatingJoystick>();
  RectTransform* base = Box("Base", &joyGo->transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {220, 220});
  Sprite(base, "joystick_base");
  RectTransform* knob = Box("Knob", &base->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {110, 110});
  Sprite(knob, "joystick_knob");
  joy->base = base;
  joy->knob = knob;
  joy->activeHeight = 2.0f / 3.0f;
  joy->showAtRest = true;
  joy->restPosition = {360, 200};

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
  Timer(&timers->transform(), "TimerRoller", {16, 120}, kPink, ui->TimerRoller, ui->TimerRollerTxt,
        ui->TimerRollerFill);
  Timer(&timers->transform(), "TimerCart", {16, 30}, kYellow, ui->TimerCart, ui->TimerCartTxt, ui->TimerCartFill);

  // The change-clothes button over a machine.
  RectTransform* clothes = Box("ClothesIcon", top, {0, 0}, {0.5f, 0}, {360, 640}, {96, 96});
  Sprite(clothes, "button_pink", ImageType::Sliced)->raycastTarget = true;
  clothes->gameObject().AddComponent<Button>();
  RectTransform* arrows = Box("Icon", &clothes->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
  Sprite(arrows, "icon_arrow");
  ui->ClothesIconButton = &clothes->gameObject();
  clothes->gameObject().SetActive(false);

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
  ui->OP_PointStar = FlyIcon(t, "PointStar", "icon_star");
  ui->OP_MaxUI = Marker(t, "MaxUI", game::hud::Text("ui", "max"), kPink);
  ui->OP_2X_UI = Marker(t, "2X_UI", game::hud::Text("ui", "hud-x2"), kYellow);
  ui->OP_3X_UI = Marker(t, "3X_UI", game::hud::Text("ui", "hud-x3"), kPurple);
  templates->SetActive(false);
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_hud <assets folder>\n");
    return 2;
  }
  std::filesystem::path root = argv[1];
  Resources::SetRoot(root);
  Bootstrap();
  game::RegisterGameComponents();
  Runtime rt;
  Screen::Get().SetSize(720, 1280);
  Scene& scene = rt.Scenes().CreateScene("HUD");
  GameObject* hud = BuildHud(scene);
  const std::filesystem::path file = root / "prefabs/HUD.json";
  std::string error;
  std::filesystem::create_directories(file.parent_path());
  if (!Prefabs::Save(*hud, file, &error)) {
    std::fprintf(stderr, "make_hud: %s\n", error.c_str());
    return 1;
  }
  std::printf("make_hud: wrote %s\n", file.string().c_str());
  return 0;
}
