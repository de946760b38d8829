// The UiTest screen.
#include "engine/ui/ui_test_screen.h"

#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_files.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_animation.h"

namespace engine {

namespace {

const Vec4 kDark{0.23f, 0.18f, 0.16f, 1}, kWhite{1, 1, 1, 1};

// Takes 0xRRGGBB and makes it opaque: 0xFF6F91 gives about 1, 0.435 and 0.569.
Vec4 Hex(unsigned h) { return {((h >> 16) & 255) / 255.f, ((h >> 8) & 255) / 255.f, (h & 255) / 255.f, 1}; }

// An element with its lower-left corner at `pos` in its parent (anchored at
// the parent's lower left).
RectTransform* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = Vec2(0);
  rt->pivot = Vec2(0);
  rt->sizeDelta = size;
  rt->anchoredPosition = pos;
  return rt;
}

Image* Sprite(RectTransform* rt, const std::string& sprite, ImageType type = ImageType::Simple, Vec4 color = kWhite) {
  Image* img = rt->gameObject().AddComponent<Image>();
  img->SetSprite(sprite);
  img->type = type;
  img->color = color;
  // Pictures are decoration by default and must not catch taps meant for what lies beneath.
  // Callers whose picture is the tap area, such as MakeButton, switch this back on.
  img->raycastTarget = false;
  return img;
}

// Adds a child stretched over the parent, with insetMin kept free at the left and bottom and
// insetMax at the right and top. The child's name matters: BindList looks up "Text" in the list's
// cells.
Text* Label(Transform* parent, const std::string& text, float size, Vec4 color, TextAnchor align,
            Vec2 insetMin = Vec2(0), Vec2 insetMax = Vec2(0)) {
  GameObject* go = GameObject::Create("Text", parent);
  go->AddComponent<RectTransform>()->Stretch(insetMin, insetMax);
  Text* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  return t;
}

// White bold text with a dark outline, for text over colour.
Text* Outlined(Text* t) {
  t->outlineWidth = 2.5f;
  t->outlineColor = Vec4(0.18f, 0.14f, 0.12f, 0.9f);
  return t;
}

Button* MakeButton(Transform* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& sprite,
                   const std::string& icon, const std::string& label) {
  RectTransform* rt = Box(name, parent, pos, size);
  Image* bg = Sprite(rt, sprite, ImageType::Sliced);
  bg->raycastTarget = true;
  Button* b = rt->gameObject().AddComponent<Button>();
  // The pivot moves to the middle so that scaling works from the centre, and adding half the size
  // keeps the rectangle where it was: {482, 300} with size {214, 100} becomes {589, 350}.
  rt->pivot = Vec2(0.5f);
  rt->anchoredPosition += size * 0.5f;
  float textLeft = 16;
  if (!icon.empty()) {
    // Half of the icon's 56 units is taken from the button's middle to centre it: a height of 100
    // puts it at y = 22. Its right edge is at 14 + 56 = 70, where the label then starts.
    RectTransform* i = Box("Icon", &rt->transform(), {14, size.y * 0.5f - 28}, {56, 56});
    Sprite(i, icon)->preserveAspect = true;
    textLeft = 70;
  }
  Outlined(Label(&rt->transform(), label, 34, kWhite, TextAnchor::MiddleCenter, {textLeft, 8}, {12, 4}))->bestFit =
      true;
  return b;
}

Toggle* MakeToggle(Transform* parent, Vec2 pos, const std::string& label, bool on) {
  RectTransform* row = Box("Toggle " + label, parent, pos, {300, 64});
  Image* hit = row->gameObject().AddComponent<Image>();
  // The row's own image is all but invisible and spans the label too, so a tap on the words counts
  // as well as one on the track.
  hit->color = Vec4(1, 1, 1, 0.001f);
  Toggle* t = row->gameObject().AddComponent<Toggle>();
  RectTransform* track = Box("Track", &row->transform(), {0, 6}, {96, 52});
  Sprite(track, "toggle_track", ImageType::Sliced, Hex(0xD6CFC4));
  // The on state has the same rectangle as the off track and covers it when active, so switching
  // only shows or hides this one object. Each track has its own knob: at x = 0 when off, and at 96
  // - 52 = 44 when on.
  RectTransform* onTrack = Box("On", &row->transform(), {0, 6}, {96, 52});
  Sprite(onTrack, "toggle_track", ImageType::Sliced, Hex(0x7ED6B5));
  RectTransform* knob = Box("Knob", &onTrack->transform(), {44, 0}, {52, 52});
  Sprite(knob, "toggle_knob");
  RectTransform* offKnob = Box("Knob", &track->transform(), {0, 0}, {52, 52});
  Sprite(offKnob, "toggle_knob");
  GameObject* text = GameObject::Create("Label", &row->transform());
  auto* lrt = text->AddComponent<RectTransform>();
  lrt->Stretch({112, 0}, {0, 0});
  Text* l = text->AddComponent<Text>();
  l->text = label;
  l->fontSize = 30;
  l->color = kDark;
  l->alignment = TextAnchor::MiddleLeft;
  t->checkmark = &onTrack->gameObject();
  // Comes after the checkmark is assigned, because SetIsOn shows or hides it straight away.
  // Setting the starting value does not notify listeners.
  t->SetIsOn(on, false);
  return t;
}

void Counter(Transform* parent, Vec2 pos, const std::string& icon, const std::string& value) {
  RectTransform* pill = Box("Counter", parent, pos, {210, 64});
  Sprite(pill, "badge", ImageType::Sliced, Vec4(0.16f, 0.12f, 0.10f, 0.45f));
  // The icon is larger than its pill on purpose: 80 units from y = -8 stand 8 above and 8 below
  // the pill's 64.
  RectTransform* i = Box("Icon", &pill->transform(), {-10, -8}, {80, 80});
  Sprite(i, icon)->preserveAspect = true;
  Text* t = Outlined(Label(&pill->transform(), value, 36, kWhite, TextAnchor::MiddleCenter, {66, 4}, {12, 4}));
  // Without wrapping, a long value has to shrink to stay on its single line instead of breaking
  // into two.
  t->wrap = false;
  t->bestFit = true;
  t->maxSize = 36;
}

// The list's rows say which of the thousand they are.
void BindList(RecyclingList& list) {
  // Indices start at 0 and the text at 1, so index 0 reads "Row 1". A cell without a child named
  // "Text" is left as it is.
  list.bind = [](GameObject& cell, int index) {
    if (Transform* t = cell.transform().Find("Text"))
      if (Text* text = t->gameObject().GetComponent<Text>())
        text->text = "Row " + FormatNumber(index + 1, "N0") + " <size=75%>of 1,000</size>";
  };
  // The count has to agree with the "of 1,000" written into each row's text.
  list.SetCount(1000);
}

}  // namespace

// Builds the whole screen in code, in fixed canvas units. Elements that overlap are created from
// back to front, so moving a block can change what covers what. It expects a scene where nothing
// has built this canvas yet.
void BuildUiTestScreen(Scene& scene) {
  GameObject* root = GameObject::Create("Canvas", scene);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  Transform* canvas = &root->transform();

  // Sand along the bottom, foam at its edge.
  RectTransform* sand = Box("Sand", canvas, {-40, -60}, {800, 520});
  Sprite(sand, "panel", ImageType::Sliced, Hex(0xF2D6A2));
  // The sand's top edge is at -60 + 520 = 460, and the foam runs from 446 to 464 to hide it. Both
  // reach past the left edge of the canvas.
  RectTransform* foam = Box("Foam", canvas, {-40, 446}, {800, 18});
  Sprite(foam, "bar", ImageType::Sliced, Vec4(0.91f, 0.97f, 0.98f, 0.8f));

  // Top bar: money, jewels, level.
  Counter(canvas, {40, 1190}, "icon_money", "12,345");
  Counter(canvas, {270, 1190}, "icon_jewel", "1.5<size=80%>K</size>");
  RectTransform* level = Box("Level", canvas, {520, 1186}, {170, 72});
  Sprite(level, "button_yellow", ImageType::Sliced);
  Outlined(Label(&level->transform(), "<size=75%>Lv.</size>12", 36, kWhite, TextAnchor::MiddleCenter, {8, 8}, {8, 4}));
  // The dot hangs over the upper-right corner: it ends at 146 + 32 = 178 on a plate 170 wide, and
  // at 82 on one 72 high.
  RectTransform* dot = Box("RedDot", &level->transform(), {146, 50}, {32, 32});
  Sprite(dot, "red_dot");

  // Nine languages on a rounded panel, in a column.
  RectTransform* panel = Box("Languages", canvas, {24, 690}, {672, 480});
  Sprite(panel, "panel", ImageType::Sliced);
  GameObject* col = GameObject::Create("Lines", &panel->transform());
  col->AddComponent<RectTransform>()->Stretch({12, 12}, {12, 12});
  auto* v = col->AddComponent<VerticalLayoutGroup>();
  v->padding = {24, 24, 10, 10};
  v->spacing = {0, 2};
  const char* lines[] = {
      "Coastique · UI",
      "欢迎来到海滨服装店！今天卖出了很多衣服。",
      "歡迎來到海濱服裝店！今天賣出了很多衣服。",
      "Welcome to the beach shop! Lots of clothes sold today.",
      "Bienvenue à la boutique de plage ! Beaucoup de vêtements vendus.",
      "Willkommen im Strandladen! Heute viele Kleider verkauft – großartig.",
      "ビーチの洋服店へようこそ！今日はたくさん売れました。",
      "해변 옷가게에 오신 것을 환영합니다! 오늘 옷이 많이 팔렸어요.",
      "Bem-vindo à loja da praia! Muitas roupas vendidas hoje, ótimo.",
      "¡Bienvenido a la tienda de playa! Hoy se vendió mucha ropa.",
  };
  // The bound must match the array: entry 0 is the heading, with its own size and colour, and the
  // other nine are the languages.
  for (int i = 0; i < 10; ++i) {
    GameObject* line = GameObject::Create("Line", &col->transform());
    line->AddComponent<RectTransform>()->sizeDelta = {0, i == 0 ? 54.0f : 42.0f};
    Text* t = line->AddComponent<Text>();
    t->text = lines[i];
    t->fontSize = i == 0 ? 40 : 26;
    t->color = i == 0 ? Hex(0xFF6F91) : kDark;
    t->alignment = i == 0 ? TextAnchor::MiddleCenter : TextAnchor::MiddleLeft;
    // Sentences differ much in length between languages, so each stays on one line and shrinks
    // towards minSize when it is too wide.
    t->wrap = false;
    t->bestFit = true;
    t->minSize = 14;
    t->maxSize = i == 0 ? 40 : 26;
  }

  // Widgets: toggles, a drop-down, fills, faces.
  RectTransform* widgets = Box("Widgets", canvas, {24, 420}, {672, 256});
  Sprite(widgets, "panel_cream", ImageType::Sliced);
  MakeToggle(&widgets->transform(), {34, 178}, "Sound", true);
  MakeToggle(&widgets->transform(), {34, 104}, "Vibration", false);

  RectTransform* drop = Box("Language", &widgets->transform(), {356, 176}, {286, 64});
  Image* dropBg = Sprite(drop, "toggle_track", ImageType::Sliced, kWhite);
  // Sprite turned this off, but the drop-down needs its background to receive the tap.
  dropBg->raycastTarget = true;
  RectTransform* dropBorder = Box("Border", &drop->transform(), {0, 0}, {286, 64});
  Sprite(dropBorder, "toggle_track", ImageType::Sliced, Vec4(0.84f, 0.81f, 0.77f, 0.35f));
  Dropdown* dd = drop->gameObject().AddComponent<Dropdown>();
  dd->options = {"English", "Français", "Deutsch", "Español", "Português", "日本語", "한국어", "简体中文", "繁體中文"};
  // The right inset of 50 keeps the caption clear of the arrow, which starts at 286 - 50 = 236.
  // Options and caption are both in place before the first entry is chosen.
  dd->caption = Label(&drop->transform(), "", 30, kDark, TextAnchor::MiddleLeft, {24, 0}, {50, 0});
  dd->SetValue(0, false);
  RectTransform* arrow = Box("Arrow", &drop->transform(), {236, 14}, {36, 36});
  Sprite(arrow, "icon_dropdown");

  // A radial countdown over the timer icon.
  RectTransform* timer = Box("Timer", &widgets->transform(), {356, 84}, {80, 80});
  Sprite(timer, "circle", ImageType::Simple, Hex(0xEDE3D1));
  // The fill lies exactly over the pale disc, and the icon is added last to stay on top, with 12
  // units of margin around its 56 in the disc's 80.
  RectTransform* timerFill = Box("Fill", &timer->transform(), {0, 0}, {80, 80});
  Image* radial = Sprite(timerFill, "circle", ImageType::Filled, Hex(0xFF6F91));
  radial->fillMethod = FillMethod::Radial360;
  radial->fillOrigin = int(FillOrigin::Top);
  // Shows 0.65 of the circle, which is 234 degrees.
  radial->fillAmount = 0.65f;
  RectTransform* timerIcon = Box("Icon", &timer->transform(), {12, 12}, {56, 56});
  Sprite(timerIcon, "icon_timer");

  // Faces in a grid.
  RectTransform* faces = Box("Faces", &widgets->transform(), {452, 84}, {200, 80});
  auto* grid = faces->gameObject().AddComponent<GridLayoutGroup>();
  // Four cells of 46 and three gaps of 4 take 196 of the 200 units, so the faces fit in one row.
  // The padding of 17 centres that row in the height: 17 + 46 + 17 = 80.
  grid->cellSize = {46, 46};
  grid->spacing = {4, 4};
  grid->padding = {0, 0, 17, 0};
  for (const char* f : {"emoji_happy", "emoji_sad", "emoji_angry", "emoji_cool"}) {
    GameObject* go = GameObject::Create(f, &faces->transform());
    go->AddComponent<RectTransform>();
    Image* img = go->AddComponent<Image>();
    img->SetSprite(f);
    img->raycastTarget = false;
  }

  // A progress bar with a linear fill and its level text.
  RectTransform* bar = Box("Progress", &widgets->transform(), {34, 24}, {604, 48});
  Sprite(bar, "bar", ImageType::Sliced, Hex(0xE3D6BE));
  RectTransform* barFill = Box("Fill", &bar->transform(), {0, 0}, {604, 48});
  Image* lin = Sprite(barFill, "bar", ImageType::Filled, Hex(0x4CAF50));
  lin->fillMethod = FillMethod::Horizontal;
  // Shows about 254 of the 604 units. The "42 / 100" label below is separate text and has to be
  // changed together with this.
  lin->fillAmount = 0.42f;
  // The star stands 12 units above and below the bar: 72 high from y = -12 against a height of 48.
  RectTransform* star = Box("Star", &bar->transform(), {-14, -12}, {72, 72});
  Sprite(star, "icon_star");
  Outlined(Label(&bar->transform(), "42 / 100", 30, kWhite, TextAnchor::MiddleCenter));

  // Buttons coloured by what they spend.
  MakeButton(canvas, "Upgrade", {24, 300}, {214, 100}, "button_green", "icon_money", "1.5K");
  // The three buttons span the same 24 to 696 as the panels above, 214 wide with gaps of 15. This
  // one is kept to hang a red dot on it.
  Button* shop = MakeButton(canvas, "Shop", {253, 300}, {214, 100}, "button_purple", "icon_jewel", "25");
  MakeButton(canvas, "Free", {482, 300}, {214, 100}, "button_blue", "", "FREE");
  RectTransform* shopDot = Box("RedDot", &shop->transform(), {186, 72}, {36, 36});
  Sprite(shopDot, "red_dot");
  // The free button breathes, a named clip on a loop.
  if (Transform* free = canvas->Find("Free")) {
    // The button is found by the name given to MakeButton, so renaming it there would silently
    // drop the animation.
    auto* anim = free->gameObject().AddComponent<UiAnimator>();
    // The first and last keys are equal and the last one sits at the clip's duration, so the loop
    // has no jump. The scale peaks at 1.06 halfway, around the centre pivot set by MakeButton.
    anim->clips.push_back(
        {"Breathe",
         1.2f,
         true,
         {{UiAnimProperty::Scale, {{0, {1, 1, 0, 0}}, {0.6f, {1.06f, 1.06f, 0, 0}}, {1.2f, {1, 1, 0, 0}}}}}});
    anim->playOnStart = "Breathe";
  }

  // A scroll view with a recycling list of a thousand rows.
  RectTransform* scroll = Box("Scroll", canvas, {24, 30}, {380, 250});
  Sprite(scroll, "panel", ImageType::Sliced)->raycastTarget = true;
  RectTransform* viewport = Box("Viewport", &scroll->transform(), {0, 0}, {380, 250});
  // Replaces the placement given to Box: the viewport now follows its parent with these insets,
  // and the mask on it cuts off rows that scroll past the frame.
  viewport->Stretch({14, 16}, {14, 14});
  viewport->gameObject().AddComponent<RectMask>();
  GameObject* contentGo = GameObject::Create("Content", &viewport->transform());
  auto* content = contentGo->AddComponent<RectTransform>();
  // Content hangs from the viewport's top edge with its pivot there, so added height extends
  // downwards and the first row stays at the top.
  content->anchorMin = Vec2(0, 1);
  content->anchorMax = Vec2(1, 1);
  content->pivot = Vec2(0.5f, 1);
  content->sizeDelta = {0, 0};
  auto* sr = scroll->gameObject().AddComponent<ScrollRect>();
  sr->content = content;
  sr->viewport = viewport;
  GameObject* row = GameObject::Create("Row", &contentGo->transform());
  auto* rowRt = row->AddComponent<RectTransform>();
  rowRt->sizeDelta = {-8, 64};
  Sprite(rowRt, "toggle_track", ImageType::Sliced, Hex(0xFFF8EC));
  RectTransform* rowIcon = Box("Icon", &row->transform(), {8, 6}, {52, 52});
  Sprite(rowIcon, "icon_star");
  Text* rowText = Label(&row->transform(), "", 28, kDark, TextAnchor::MiddleLeft, {72, 0}, {10, 0});
  rowText->wrap = false;
  // The row serves only as the template for cells and must not appear itself.
  row->SetActive(false);
  (void)rowText;
  auto* list = contentGo->AddComponent<RecyclingList>();
  list->cellTemplate = row;
  // Repeats the height of the template row, so change both together. With the spacing, each row
  // starts 72 units below the one before.
  list->cellHeight = 64;
  list->spacing = 8;
  list->paddingTop = list->paddingBottom = 4;
  BindList(*list);

  // The floating joystick, shown at rest in the free corner.
  GameObject* joyGo = GameObject::Create("Joystick", canvas);
  // The joystick's own element covers the whole canvas, while the base and knob below are only its
  // pictures.
  joyGo->AddComponent<RectTransform>()->Stretch();
  auto* joy = joyGo->AddComponent<FloatingJoystick>();
  RectTransform* base = Box("Base", &joyGo->transform(), {0, 0}, {220, 220});
  base->pivot = Vec2(0.5f);
  Sprite(base, "joystick_base");
  RectTransform* knob = Box("Knob", &base->transform(), {0, 0}, {110, 110});
  knob->anchorMin = knob->anchorMax = knob->pivot = Vec2(0.5f);
  Sprite(knob, "joystick_knob");
  joy->base = base;
  joy->knob = knob;
  joy->showAtRest = true;
  // With its pivot in the middle, the 220-unit base rests over x 450 to 670 and y 50 to 270, clear
  // of the list, which ends at 404, and of the buttons, which start at 300.
  joy->restPosition = {560, 160};
}

// Only registers the builder; nothing is created until the scene manager runs it for "UiTest".
void RegisterUiTestScreen() {
  SceneManager::RegisterBuilder("UiTest", [](const std::string&, Scene& scene) {
    // The world behind the screen is just the sea.
    GameObject* cam = GameObject::Create("Main Camera", scene);
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = Vec4(0.23f, 0.71f, 0.85f, 1);
    // The screen file when there is one (tools/make_ui_screens writes it),
    // else the same screen built here.
    auto text = Resources::LoadText("ui/UiTest.json");
    // Comes before the file is read, since loading it has to create UI components.
    RegisterUiComponents();
    // A missing file and one that fails to load both end in the screen built by code, which binds
    // its own list.
    if (!text || !SceneFiles::LoadSceneText(*text, "ui/UiTest.json", scene)) {
      BuildUiTestScreen(scene);
      return true;
    }
    for (GameObject* root : scene.RootObjects()) {
      std::vector<RecyclingList*> lists;
      root->GetComponentsInChildren(lists, true);
      // The bind callback is code and cannot come from the file, so each list loaded from it gets
      // the callback and row count here.
      for (RecyclingList* l : lists) BindList(*l);
    }
    return true;
  });
}

}  // namespace engine
