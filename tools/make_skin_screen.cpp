// make_skin_screen: builds the skin screen in code and writes it as the
// scene assets/scenes/2.Skin.json, which the game loads on top of the store.
//   make_skin_screen <assets folder>
//
// A stage of its own far below the store: a camera that clears to the sea,
// a sand disc and the 22 skin models on it (instances of
// prefabs/models/SkinNN, all hidden but the chosen one). Over it, laid out
// at the 720 × 1280 reference: the back button, the title and the money and
// jewel counters along the top, the bonus lines, the name plate under the
// model, and at the bottom the horizontal list of skins with its row
// template. Words come from the English lines of assets/strings.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/codec.h"
#include "engine/scene/scene_writer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/characters/swipe_rotate_object.h"
#include "game/ui/hud_text.h"
#include "game/ui/skin_ui.h"
#include "game/ui/ui_currency.h"
#include "game/ui/ui_int_animate.h"
#include "tools/screen_tool.h"
#include "tools/ui_draw.h"

using namespace engine;
using namespace ui_draw;

namespace {

const Vec4 kGreen = Hex(0x4CAF50), kPurple = Hex(0x9C6BFF), kPink = Hex(0xFF6F91), kYellow = Hex(0xFFD54F),
           kCream = Hex(0xFFF8EC), kSea = Hex(0x3BB4D8);
const Vec4 kShade = Vec4(0.16f, 0.12f, 0.10f, 0.55f);

// The stage sits this far below the store, out of the store camera's view.
constexpr float kStageY = -200.0f;

std::string Word(const std::string& key) { return game::hud::Text("ui", key); }

Text* Words(Transform* parent, const std::string& name, const std::string& text, float size, Vec4 color,
            TextAnchor align = TextAnchor::MiddleCenter, Vec2 insetMin = Vec2(0), Vec2 insetMax = Vec2(0)) {
  Text* t = Label(parent, name, text, size, color, align, insetMin, insetMax, 14);
  t->wrap = false;
  return t;
}

Button* FaceButton(Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& face) {
  RectTransform* rt = Box(name, parent, anchor, {0.5f, 0.5f}, pos, size);
  Sprite(rt, face, ImageType::Sliced, kWhite, true);
  return rt->gameObject().AddComponent<Button>();
}

// An icon at the left of a button and its text beside it.
Text* IconText(Button* b, const std::string& icon, float iconSize, float textSize) {
  Transform* t = &b->transform();
  RectTransform* i = Box("Icon", t, {0, 0.5f}, {0.5f, 0.5f}, {iconSize * 0.5f + 8, 2}, {iconSize, iconSize});
  Sprite(i, icon)->preserveAspect = true;
  return Outlined(Words(t, "Label", "", textSize, kWhite, TextAnchor::MiddleCenter, {iconSize + 8, 4}, {8, 6}));
}

// One bonus line: a dark pill, its three icons (one shows), label and value.
game::SkinStatusRow* StatusRow(Transform* parent, int index) {
  RectTransform* rt =
      Box("Status" + std::to_string(index), parent, {0, 1}, {0, 1}, {18, -178 - 66.f * index}, {300, 58});
  Sprite(rt, "badge", ImageType::Sliced, kShade);
  auto* row = rt->gameObject().AddComponent<game::SkinStatusRow>();
  const char* icons[] = {"icon_roller", "icon_bag", "icon_money"};
  for (int k = 0; k < 3; ++k) {
    RectTransform* i =
        Box(std::string("Icon") + std::to_string(k), &rt->transform(), {0, 0.5f}, {0.5f, 0.5f}, {32, 0}, {46, 46});
    Sprite(i, icons[k])->preserveAspect = true;
    row->icons.push_back(&i->gameObject());
  }
  row->label = Outlined(Words(&rt->transform(), "Label", "", 24, kWhite, TextAnchor::MiddleLeft, {62, 4}, {84, 6}));
  row->value = Outlined(Words(&rt->transform(), "Value", "", 28, kYellow, TextAnchor::MiddleRight, {200, 4}, {14, 6}));
  rt->gameObject().SetActive(false);
  return row;
}

// The row template: a cream card with the skin's portrait and what it
// takes to unlock it.
game::SkinMenuItem* RowTemplate(Transform* parent) {
  RectTransform* root = Box("SkinRow", parent, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {250, 380});
  auto* item = root->gameObject().AddComponent<game::SkinMenuItem>();
  Transform* r = &root->transform();
  RectTransform* select = Box("Select", r, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {272, 402});
  Sprite(select, "panel", ImageType::Sliced, kYellow);
  item->selectObj = &select->gameObject();
  RectTransform* card = Box("Card", r, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {250, 380});
  Sprite(card, "panel_cream", ImageType::Sliced, kWhite, true);
  item->rowButton = card->gameObject().AddComponent<Button>();
  Transform* c = &card->transform();
  RectTransform* disc = Box("Portrait", c, {0.5f, 1}, {0.5f, 1}, {0, -16}, {150, 150});
  Sprite(disc, "circle", ImageType::Simple, kSea);
  RectTransform* pic = Box("Char", &disc->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {110, 110});
  item->charImage = Sprite(pic, "icon_shirt");
  item->charImage->preserveAspect = true;

  RectTransform* lock = Box("Lock", &disc->transform(), {1, 0}, {0.5f, 0.5f}, {-16, 18}, {56, 56});
  Sprite(lock, "icon_lock");
  item->lockObj = &lock->gameObject();
  RectTransform* hot = Box("Hot", c, {0, 1}, {0.5f, 0.5f}, {40, -20}, {90, 44});
  Sprite(hot, "badge", ImageType::Sliced, kPink);
  Outlined(Words(&hot->transform(), "Text", Word("skin-hot"), 24, kWhite, TextAnchor::MiddleCenter, {6, 2}, {6, 4}));
  item->hotObj = &hot->gameObject();

  // The unlock buttons, one under the other.
  item->btn_money = FaceButton(c, "BtnMoney", {0.5f, 0}, {0, 172}, {226, 62}, "button_green");
  item->btn_moneyTxt = IconText(item->btn_money.Get(), "icon_money", 44, 30);
  item->btn_ad = FaceButton(c, "BtnAd", {0.5f, 0}, {0, 104}, {226, 62}, "button_blue");
  item->btn_adTxt = IconText(item->btn_ad.Get(), "icon_video", 42, 30);
  item->btn_jewel = FaceButton(c, "BtnJewel", {0.5f, 0}, {0, 36}, {226, 62}, "button_purple");
  item->btn_jewelTxt = IconText(item->btn_jewel.Get(), "icon_jewel", 40, 30);
  item->btn_buy = FaceButton(c, "BtnBuy", {0.5f, 0}, {0, 60}, {226, 80}, "button_pink");
  Outlined(Words(&item->btn_buy->transform(), "Label", Word("hud-shop"), 34, kWhite, TextAnchor::MiddleCenter, {10, 8},
                 {10, 10}));

  RectTransform* req = Box("Required", c, {0.5f, 0}, {0.5f, 0}, {0, 40}, {226, 150});
  Sprite(req, "badge", ImageType::Sliced, kShade);
  item->requiredObj = &req->gameObject();
  item->requiredTxt =
      Outlined(Label(&req->transform(), "Text", "", 30, kWhite, TextAnchor::MiddleCenter, {12, 10}, {12, 12}, 16));

  // Owned: the check box wears it.
  RectTransform* box = Box("CheckBox", c, {0.5f, 0}, {0.5f, 0}, {0, 40}, {226, 110});
  Sprite(box, "button_yellow", ImageType::Sliced, kWhite, true);
  item->checkBoxButton = box->gameObject().AddComponent<Button>();
  item->checkBox = &box->gameObject();
  Outlined(
      Words(&box->transform(), "Label", Word("skin-wear"), 32, kWhite, TextAnchor::MiddleCenter, {70, 10}, {14, 14}));
  RectTransform* tick = Box("Check", &box->transform(), {0, 0.5f}, {0.5f, 0.5f}, {44, 2}, {62, 62});
  Sprite(tick, "circle", ImageType::Simple, kWhite);
  RectTransform* mark = Box("Mark", &tick->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48, 48});
  Sprite(mark, "icon_check", ImageType::Simple, kGreen);
  item->checkImg = &mark->gameObject();
  root->gameObject().SetActive(false);
  return item;
}

GameObject* BuildSkinCanvas(Scene& scene, GameObject* models) {
  GameObject* root = GameObject::Create("SkinCanvas", scene);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = {720, 1280};
  canvas->matchWidthOrHeight = 0;
  canvas->sortingOrder = 5;  // over the store's HUD, under the global popups
  auto* ui = root->AddComponent<game::SkinUI>();
  Transform* top = &root->transform();

  // Turning the model: a drag anywhere over it.
  RectTransform* turn = Box("ModelTurn", top, {0.5f, 1}, {0.5f, 1}, {0, -150}, {720, 640});
  Sprite(turn, "white", ImageType::Simple, Vec4(1, 1, 1, 0), true);
  auto* swipe = turn->gameObject().AddComponent<game::SwipeRotateObject>();
  swipe->targetObject = &models->transform();
  swipe->rotationSpeed = 6;
  ui->swipeRotateObj = swipe;
  ui->charModelObj = models;

  // Along the top.
  RectTransform* back = Box("BtnBack", top, {0, 1}, {0.5f, 0.5f}, {64, -64}, {96, 96});
  Sprite(back, "button_pink", ImageType::Sliced, kWhite, true);
  ui->backBtn = back->gameObject().AddComponent<Button>();
  RectTransform* arrow = Box("Icon", &back->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {52, 52});
  Sprite(arrow, "icon_back");
  RectTransform* title = Box("Title", top, {0.5f, 1}, {0.5f, 1}, {0, -22}, {236, 66});
  Sprite(title, "panel_cream", ImageType::Sliced);
  Words(&title->transform(), "Text", Word("hud-skin"), 36, kDark, TextAnchor::MiddleCenter, {16, 8}, {16, 10});
  screen_tool::CurrencyPill(top, "Money", {-18, -24}, "icon_money", kGreen, game::UiCurrency::CurrencyType::Money, 14);
  screen_tool::CurrencyPill(top, "Jewel", {-18, -96}, "icon_jewel", kPurple, game::UiCurrency::CurrencyType::Jewel, 14);

  RectTransform* status = Layer("Status", top);
  for (int i = 0; i < 6; ++i) ui->statusList.push_back(StatusRow(&status->transform(), i));

  // The name under the model.
  RectTransform* plate = Box("NamePlate", top, {0.5f, 0}, {0.5f, 0.5f}, {0, 500}, {420, 78});
  Sprite(plate, "panel_cream", ImageType::Sliced);
  ui->charNameTxt = Words(&plate->transform(), "Name", "", 42, kDark, TextAnchor::MiddleCenter, {18, 8}, {18, 10});

  // The list.
  RectTransform* view = Box("ScrollView", top, {0.5f, 0}, {0.5f, 0}, {0, 40}, {720, 420});
  Sprite(view, "white", ImageType::Simple, Vec4(1, 1, 1, 0), true);
  view->gameObject().AddComponent<RectMask>();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  ui->scrollViewRT = view;
  ui->scrollRect = scroll;
  RectTransform* content = Box("Content", &view->transform(), {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {720, 420});
  scroll->content = content;
  scroll->viewport = view;
  ui->myContent = content;
  ui->itemStep = 210;
  ui->scaleFactor = 0.8f;

  GameObject* templates = GameObject::Create("Templates", top);
  templates->AddComponent<RectTransform>()->Stretch();
  ui->skinItemPrefab = RowTemplate(&templates->transform());
  return root;
}

// The stage: camera, sand disc and the model parent. The models themselves
// go into the file as prefab instances (AddModels).
GameObject* BuildStage(Scene& scene) {
  GameObject* stage = GameObject::Create("SkinStage", scene);
  stage->transform().SetPosition({0, kStageY, 0});
  GameObject* cam = GameObject::Create("SkinCamera", &stage->transform());
  cam->transform().SetLocalPosition({0, 1.2f, 10.5f});
  cam->transform().SetLocalRotation(EulerToQuat({2, 180, 0}));
  auto* camera = cam->AddComponent<Camera>();
  camera->SetOrthographic(false);
  camera->SetFieldOfView(30);
  camera->SetNearClipPlane(0.3f);
  camera->SetFarClipPlane(40);
  camera->backgroundColor = kSea;
  camera->depth = 10;  // over the store's camera
  GameObject* models = GameObject::Create("Models", &stage->transform());
  models->transform().SetLocalPosition({0, 0.15f, 0});
  return models;
}

// Finds an object entry by name in the written file.
Json* FindEntry(Json& list, const std::string& name) {
  for (Json& e : list) {
    if (e.value("name", std::string()) == name) return &e;
    if (e.contains("children"))
      if (Json* f = FindEntry(e["children"], name)) return f;
  }
  return nullptr;
}

void AddModels(Json& doc) {
  Json* stage = FindEntry(doc["objects"], "SkinStage");
  if (!stage) return;
  Json disc = Json::parse(R"({"name": "Sand", "transform": {"position": [0, 0.05, 0]},
      "components": [{"MeshRenderer": {"mesh": {"primitive": "Cylinder", "size": [3.2, 0.3, 3.2]},
                                       "materials": ["#F2D6A2"]}}]})");
  Json rim = Json::parse(R"({"name": "Foam", "transform": {"position": [0, 0, 0]},
      "components": [{"MeshRenderer": {"mesh": {"primitive": "Cylinder", "size": [3.6, 0.2, 3.6]},
                                       "materials": ["#E8F7FA"]}}]})");
  (*stage)["children"].push_back(disc);
  (*stage)["children"].push_back(rim);
  // Found after the stage's list grew, which moves its entries.
  Json* models = FindEntry(doc["objects"], "Models");
  if (!models) return;
  Json& children = (*models)["children"];
  for (int i = 1; i <= 22; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Skin%02d", i);
    Json model = Json::parse(R"({"transform": {"position": [0, 0.2, 0], "scale": 1.3}})");
    model["prefab"] = std::string("prefabs/models/") + name;
    model["name"] = name;
    model["active"] = i == 8;
    children.push_back(model);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::filesystem::path> assets = screen_tool::Start(argc, argv, "make_skin_screen");
  if (!assets) return 2;
  Runtime rt;
  Screen::Get().SetSize(720, 1280);
  Scene& scene = rt.Scenes().Templates();
  GameObject* models = BuildStage(scene);
  BuildSkinCanvas(scene, models);
  for (GameObject* r : scene.RootObjects()) screen_tool::BindLabelKeys(*r, "make_skin_screen");
  std::string error;
  std::optional<Json> doc = SceneWriter::WriteScene(scene, error);
  if (!doc) {
    std::fprintf(stderr, "make_skin_screen: %s\n", error.c_str());
    return 1;
  }
  AddModels(*doc);
  const std::filesystem::path file = *assets / "scenes" / (std::string(game::SkinUI::kSceneName) + ".json");
  if (!SceneWriter::Save(*doc, file, error)) {
    std::fprintf(stderr, "make_skin_screen: %s\n", error.c_str());
    return 1;
  }
  std::printf("make_skin_screen: wrote %s\n", file.string().c_str());
  return 0;
}
