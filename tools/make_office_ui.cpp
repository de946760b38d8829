// make_office_ui: builds the office's screen in code and writes it as the
// prefab assets/prefabs/OfficeUI.json, which the office scene places as
// "OfficeUI".
//   make_office_ui <assets folder>
//
// Laid out at the 720 × 1280 reference: the office's points and the money
// along the top, the back button in the top-left corner, the joystick over
// the lower two thirds, the speech bubble over the middle, and the
// two-variant choice (a cream card with a picture and a name per variant,
// each its own button, and a close button). Fixed words come from the
// English lines of assets/strings/ui.csv; no sprite carries a word.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/office/popup_choice_office_object.h"
#include "game/ui/hud_text.h"
#include "game/ui/sign_labels.h"
#include "game/ui/speech_ui.h"
#include "game/ui/ui_currency.h"
#include "game/ui/ui_int_animate.h"
#include "tools/screen_tool.h"
#include "tools/ui_draw.h"

using namespace engine;
using namespace ui_draw;

namespace {

const Vec4 kPurple = Hex(0x9C6BFF), kGreen = Hex(0x4CAF50);

// The variants' tints, two per place in building order (a place with one
// variant repeats it): the pictures of the choice.
const unsigned kVariantTints[23][2] = {
    {0xC8925A, 0x7ED6B5}, {0x7ED6B5, 0x7ED6B5}, {0x3BB4D8, 0x3BB4D8}, {0xFF6F91, 0x3BB4D8}, {0xC8925A, 0x5C7CFA},
    {0x5C7CFA, 0x5C7CFA}, {0xC8925A, 0xC8925A}, {0xFFF4DC, 0xFFF4DC}, {0x7ED6B5, 0x7ED6B5}, {0xFF6F91, 0x3BB4D8},
    {0xFFD54F, 0xFFD54F}, {0xF2B33D, 0xF2B33D}, {0xE8575A, 0xE8575A}, {0x9C6BFF, 0x3BB4D8}, {0xFF9E4F, 0xFF9E4F},
    {0x3A3452, 0x3A3452}, {0xC8925A, 0xC8925A}, {0xFAF7F0, 0xFAF7F0}, {0xF2B33D, 0xC9CED6}, {0x3BB4D8, 0x3BB4D8},
    {0xC8925A, 0xFAF7F0}, {0x9A98A8, 0x9A98A8}, {0xF2B33D, 0xF2B33D},
};

// A counter pill along the top: icon, value.
Text* TopPill(Transform* parent, const std::string& name, Vec2 pos, const std::string& icon) {
  RectTransform* pill = Box(name, parent, {0, 1}, {0, 1}, pos, {230, 72});
  Sprite(pill, "badge", ImageType::Sliced, Vec4(0.16f, 0.12f, 0.10f, 0.45f));
  RectTransform* i = Box("Icon", &pill->transform(), {0, 0.5f}, {0.5f, 0.5f}, {30, 0}, {84, 84});
  Sprite(i, icon)->preserveAspect = true;
  Text* value =
      Outlined(Label(&pill->transform(), "Value", "0", 38, kWhite, TextAnchor::MiddleCenter, {74, 4}, {12, 4}));
  value->wrap = false;
  return value;
}

// The badge over a point sign: the points still to pay on a cream face, a
// star over them and the purple gauge of what is paid around it.
GameObject* PointLabelTemplate(Transform* parent) {
  RectTransform* root = Box("LabelTemplate", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {128, 128});
  auto* label = root->gameObject().AddComponent<game::SignLabel>();
  RectTransform* ring = Box("Ring", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {128, 128});
  Sprite(ring, "circle", ImageType::Simple, Vec4(0.16f, 0.12f, 0.10f, 0.45f));
  RectTransform* gauge = Box("Gauge", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {128, 128});
  Image* g = Sprite(gauge, "circle", ImageType::Filled, kPurple);
  g->fillMethod = FillMethod::Radial360;
  g->fillOrigin = static_cast<int>(FillOrigin::Top);
  g->fillClockwise = true;
  g->fillAmount = 0;
  label->gauge = g;
  RectTransform* face = Box("Face", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  Sprite(face, "circle", ImageType::Simple, Hex(0xFFF8EC));
  RectTransform* star = Box("Star", &face->transform(), {0.5f, 1}, {0.5f, 0.5f}, {0, -26}, {38, 38});
  Sprite(star, "icon_star");
  Text* price = Label(&face->transform(), "Price", "0", 32, kDark, TextAnchor::MiddleCenter, {8, 12}, {8, 40});
  price->wrap = false;
  label->price = price;
  root->gameObject().SetActive(false);
  return &root->gameObject();
}

game::Popup_ChoiceOfficeObject* Choice(Transform* parent) {
  RectTransform* root = Layer("Popup_ChoiceOfficeObject", parent);
  auto* choice = root->gameObject().AddComponent<game::Popup_ChoiceOfficeObject>();
  RectTransform* panel = Layer("Panel", &root->transform());
  Sprite(panel, "white", ImageType::Simple, Vec4(0.1f, 0.07f, 0.06f, 0.55f), true);
  choice->panel = &panel->gameObject();
  RectTransform* card = Box("Card", &panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {640, 560});
  Sprite(card, "panel_cream", ImageType::Sliced, kWhite, true);
  RectTransform* head = Box("Title", &card->transform(), {0.5f, 1}, {0.5f, 1}, {0, -28}, {480, 70});
  choice->titleTxt = Label(&head->transform(), "Text", game::hud::Text("ui", "office-choose"), 44, kDark);
  for (int v = 0; v < 2; ++v) {
    RectTransform* box = Box(v == 0 ? "Variant1" : "Variant2", &card->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                             {v == 0 ? -150.f : 150.f, -20}, {260, 340});
    Sprite(box, "button_blue", ImageType::Sliced, kWhite, true);
    choice->boxButtons.push_back(box->gameObject().AddComponent<Button>());
    RectTransform* back = Box("Back", &box->transform(), {0.5f, 1}, {0.5f, 1}, {0, -20}, {210, 210});
    Sprite(back, "circle", ImageType::Simple, Hex(0xFFF8EC));
    RectTransform* pic = Box("Picture", &back->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150});
    Image* img = Sprite(pic, "icon_office");
    img->preserveAspect = true;
    choice->boxPictures.push_back(img);
    RectTransform* name = Box("Name", &box->transform(), {0.5f, 0}, {0.5f, 0}, {0, 24}, {240, 80});
    choice->boxNames.push_back(Outlined(Label(&name->transform(), "Text", "", 32, kWhite, TextAnchor::MiddleCenter)));
    choice->boxObjList.push_back(&box->gameObject());
  }
  RectTransform* close = Box("Close", &card->transform(), {1, 1}, {0.5f, 0.5f}, {-30, -30}, {96, 96});
  Sprite(close, "button_pink", ImageType::Sliced, kWhite, true);
  choice->closeBtn = close->gameObject().AddComponent<Button>();
  RectTransform* x = Box("Icon", &close->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {52, 52});
  Sprite(x, "icon_close");
  for (const auto& tints : kVariantTints)
    for (unsigned t : tints) {
      choice->objectSprites.push_back("icon_office");
      choice->objectColors.push_back(Hex(t));
    }
  panel->gameObject().SetActive(false);
  return choice;
}

GameObject* BuildOfficeUi(Scene& scene) {
  GameObject* root = GameObject::Create("OfficeUI", scene);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = {720, 1280};
  canvas->matchWidthOrHeight = 0;
  Transform* top = &root->transform();

  // The point signs' badges under everything else.
  RectTransform* signs = Layer("SignLabels", top);
  auto* signLabels = signs->gameObject().AddComponent<game::SignLabels>();
  signLabels->labelTemplate = PointLabelTemplate(&signs->transform());

  // The joystick over the lower two thirds; it rests faintly at the bottom.
  ui_draw::RestingJoystick(top);

  // The top bar: the back button, the points, the money.
  RectTransform* bar = Box("TopBar", top, {0, 1}, {0, 1}, {0, 0}, {720, 190});
  bar->anchorMax = {1, 1};
  bar->sizeDelta = {0, 190};
  RectTransform* back = Box("BackButton", &bar->transform(), {0, 1}, {0.5f, 0.5f}, {76, -76}, {112, 112});
  Sprite(back, "button_blue", ImageType::Sliced, kWhite, true);
  back->gameObject().AddComponent<Button>();
  RectTransform* backIcon = Box("Icon", &back->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {72, 72});
  Sprite(backIcon, "icon_back")->preserveAspect = true;
  RectTransform* backWord = Box("Word", &back->transform(), {0.5f, 0}, {0.5f, 1}, {0, 12}, {150, 36});
  Outlined(Label(&backWord->transform(), "Text", game::hud::Text("ui", "office-back"), 26, kWhite))->wrap = false;

  RectTransform* points = Box("Points", &bar->transform(), {0, 1}, {0, 1}, {0, 0}, {720, 120});
  Text* pointValue = TopPill(&points->transform(), "PointTotal", {160, -20}, "icon_star");
  RectTransform* pointWord = Box("Word", pointValue->transform().Parent(), {0.5f, 0}, {0.5f, 1}, {30, -2}, {200, 34});
  Outlined(Label(&pointWord->transform(), "Text", game::hud::Text("ui", "office-points"), 24, kPurple))->wrap = false;
  pointValue->gameObject().SetName("PointValue");

  // The money, as every screen shows it.
  RectTransform* pill = Box("Money", &points->transform(), {0, 1}, {0, 1}, {420, -20}, {230, 72});
  Sprite(pill, "badge", ImageType::Sliced, Vec4(0.16f, 0.12f, 0.10f, 0.45f));
  RectTransform* mi = Box("Icon", &pill->transform(), {0, 0.5f}, {0.5f, 0.5f}, {30, 0}, {84, 84});
  Sprite(mi, "icon_money")->preserveAspect = true;
  Text* money =
      Outlined(Label(&pill->transform(), "Value", "0", 38, kWhite, TextAnchor::MiddleCenter, {74, 4}, {12, 4}));
  money->wrap = false;
  RectTransform* added = Box("Added", &pill->transform(), {0.5f, 0}, {0.5f, 1}, {30, -4}, {180, 44});
  Text* addedText = Outlined(Label(&added->transform(), "Text", "+0", 32, kGreen));
  addedText->wrap = false;
  added->gameObject().SetActive(false);
  auto* anim = pill->gameObject().AddComponent<game::UiIntAnimate>();
  anim->tmvalue = money;
  anim->tmvalueAdded = addedText;
  auto* cur = pill->gameObject().AddComponent<game::UiCurrency>();
  cur->currencytype = game::UiCurrency::CurrencyType::Money;
  cur->currency = anim;

  // The speech bubble, over the player in the middle of the screen.
  RectTransform* speech = Box("Speech", top, {0.5f, 0.5f}, {0.5f, 0}, {0, 120}, {420, 96});
  Sprite(speech, "panel_cream", ImageType::Sliced);
  auto* speechUi = speech->gameObject().AddComponent<game::SpeechUI>();
  speechUi->txt = Label(&speech->transform(), "Text", "", 30, kDark, TextAnchor::MiddleCenter, {14, 8}, {14, 8});
  speech->gameObject().SetActive(false);

  Choice(top);
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::filesystem::path> assets = screen_tool::Start(argc, argv, "make_office_ui");
  if (!assets) return 2;
  Runtime rt;
  Screen::Get().SetSize(720, 1280);
  Scene& scene = rt.Scenes().CreateScene("OfficeUI");
  GameObject* ui = BuildOfficeUi(scene);
  screen_tool::BindLabelKeys(*ui, "make_office_ui");
  const std::filesystem::path file = *assets / "prefabs/OfficeUI.json";
  std::string error;
  std::filesystem::create_directories(file.parent_path());
  if (!Prefabs::Save(*ui, file, &error)) {
    std::fprintf(stderr, "make_office_ui: %s\n", error.c_str());
    return 1;
  }
  std::printf("make_office_ui: wrote %s\n", file.string().c_str());
  return 0;
}
