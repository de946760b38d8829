// make_launch_scenes: builds the two scenes the game starts with and writes
// them as scene files:
//   assets/scenes/Intro.json      the splash: the intro clip, full screen
//   assets/scenes/0.Loading.json  the loading scene: its controller, and the
//                                 loading screen that stays for the whole run
//   make_launch_scenes <assets folder>
//
// Laid out at the 720 × 1280 reference. The loading screen has two looks:
// the first load after launch keeps the picture and the logo of the loading
// scene under its bar, every later load shows a picture of a store and one
// of the staff, drawn at random, with the bar under them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boot/register_game.h"
#include "game/launch/intro.h"
#include "game/launch/loading_controller.h"
#include "game/launch/loading_progress.h"
#include "game/ui/hud_text.h"
#include "tools/screen_tool.h"
#include "tools/ui_draw.h"

using namespace engine;
using ui_draw::Box;
using ui_draw::Hex;
using ui_draw::kWhite;
using ui_draw::Layer;
using ui_draw::Outlined;
using ui_draw::Sprite;

namespace {

constexpr int kBackgrounds = 3;
constexpr int kCharacters = 3;
const Vec4 kSea = Hex(0x3BB4D8);
const Vec4 kYellow = Hex(0xFFD54F);
const Vec4 kTrack = Hex(0x1E1614, 0.55f);

std::string BgSprite(int i) { return "loading_bg_" + std::to_string(i); }
std::string CharacterSprite(int i) { return "loading_char_" + std::to_string(i); }

GameObject* CanvasRoot(Scene& scene, const std::string& name, int order) {
  GameObject* root = GameObject::Create(name, scene);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = {720, 1280};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = order;
  return root;
}

// A picture covering the screen, over the sea colour where it does not
// reach.
Image* FullPicture(Transform* parent, const std::string& name, const std::string& sprite) {
  RectTransform* back = Layer(name + "Back", parent);
  Sprite(back, "white", ImageType::Simple, kSea, true);
  RectTransform* pic = Layer(name, parent);
  Image* img = Sprite(pic, sprite);
  img->preserveAspect = false;
  return img;
}

Text* Logo(Transform* parent) {
  RectTransform* box = Box("Logo", parent, {0.5f, 1}, {0.5f, 1}, {0, -110}, {640, 170});
  Text* t = Outlined(ui_draw::Label(&box->transform(), "Text", game::hud::Text("ui", "title"), 110, kWhite));
  t->outlineWidth = 5;
  t->shadowOffset = {0, -6};
  return t;
}

// The bar and its percentage, at the bottom of an overlay.
void Bar(Transform* parent, game::LoadingCell& cell, float y) {
  RectTransform* track = Box("Bar", parent, {0.5f, 0}, {0.5f, 0.5f}, {0, y}, {520, 44});
  Sprite(track, "bar", ImageType::Sliced, kTrack);
  RectTransform* fill = Box("Fill", &track->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {512, 36});
  Image* img = Sprite(fill, "bar", ImageType::Filled, kYellow);
  img->fillMethod = FillMethod::Horizontal;
  img->fillOrigin = 0;
  img->fillAmount = 0;
  cell.progressSlider = img;
  RectTransform* pct = Box("Percent", parent, {0.5f, 0}, {0.5f, 0.5f}, {0, y + 56}, {200, 56});
  cell.progressText = Outlined(ui_draw::Label(&pct->transform(), "Text", "0", 40, kWhite));
}

game::LoadingCell* Overlay(Transform* parent, const std::string& name) {
  RectTransform* root = Layer(name, parent);
  auto* cell = root->gameObject().AddComponent<game::LoadingCell>();
  cell->Root = &root->gameObject();
  cell->canvas = root->gameObject().AddComponent<CanvasGroup>();
  root->gameObject().SetActive(false);
  return cell;
}

void BuildLoading(Scene& scene) {
  // The scene's own screen, shown while the game starts up.
  GameObject* screen = CanvasRoot(scene, "LoadingScreen", 4);
  Transform* s = &screen->transform();
  FullPicture(s, "Picture", BgSprite(1));
  Logo(s);
  RectTransform* caption = Box("Caption", s, {0.5f, 0}, {0.5f, 0.5f}, {0, 200}, {600, 64});
  auto* controller = screen->AddComponent<game::LoadingController>();
  controller->textObj =
      Outlined(ui_draw::Label(&caption->transform(), "Text", game::hud::Text("system", "loading"), 44, kWhite));
  RectTransform* start = Box("Start", s, {0.5f, 0}, {0.5f, 0.5f}, {0, 330}, {260, 96});
  Sprite(start, "button_grey", ImageType::Sliced, kWhite, true);
  auto* btn = start->gameObject().AddComponent<Button>();
  btn->interactable = false;
  controller->startBtn = btn;
  start->gameObject().SetActive(false);
  controller->startingStage = "Stage1";

  // The loading screen of every scene change; it outlives this scene.
  GameObject* root = CanvasRoot(scene, "LoadingProgress", 5);
  auto* progress = root->AddComponent<game::LoadingProgress>();
  Transform* r = &root->transform();

  game::LoadingCell* first = Overlay(r, "FirstLoad");
  FullPicture(&first->transform(), "Picture", BgSprite(1));
  Logo(&first->transform());
  Bar(&first->transform(), *first, 200);

  game::LoadingCell* later = Overlay(r, "Loading");
  progress->bg = FullPicture(&later->transform(), "Picture", BgSprite(1));
  RectTransform* who = Box("Character", &later->transform(), {0.5f, 0}, {0.5f, 0}, {0, 300}, {520, 640});
  progress->character = Sprite(who, CharacterSprite(1));
  progress->character.Get()->preserveAspect = true;
  RectTransform* word = Box("Caption", &later->transform(), {0.5f, 0}, {0.5f, 0.5f}, {0, 140}, {600, 56});
  Outlined(ui_draw::Label(&word->transform(), "Text", game::hud::Text("system", "loading"), 38, kWhite));
  Bar(&later->transform(), *later, 200);

  progress->loadings = {first, later};
  for (int i = 1; i <= kBackgrounds; ++i) progress->bglist.push_back(BgSprite(i));
  for (int i = 1; i <= kCharacters; ++i) progress->characterlist.push_back(CharacterSprite(i));
}

void BuildIntro(Scene& scene) {
  GameObject* root = CanvasRoot(scene, "Intro", 4);
  Transform* r = &root->transform();
  RectTransform* back = Layer("Back", r);
  Sprite(back, "white", ImageType::Simple, kSea, true);
  auto* intro = root->AddComponent<game::intro>();
  game::BuildIntroVideo(*intro, *Layer("Video", r));
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::filesystem::path> assets = screen_tool::Start(argc, argv, "make_launch_scenes");
  if (!assets) return 2;
  const std::filesystem::path& root = *assets;
  bool ok = true;
  for (const auto& [name, build] : {std::pair{"Intro", &BuildIntro}, {"0.Loading", &BuildLoading}}) {
    Runtime rt;
    Screen::Get().SetSize(720, 1280);
    game::LoadLaunchPictures();
    // Built where objects never wake, so the file holds the scene as laid
    // out here.
    Scene& scene = rt.Scenes().Templates();
    build(scene);
    ok =
        screen_tool::WriteSceneFile(scene, root / "scenes" / (std::string(name) + ".json"), "make_launch_scenes") && ok;
  }
  return ok ? 0 : 1;
}
