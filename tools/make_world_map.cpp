// make_world_map: builds the world map in code and writes it as the scene
// assets/scenes/1.WorldMap.json, which the game loads on top of the store
// being played.
//   make_world_map <assets folder>
//
// Laid out at the 720 × 1280 reference: a long sandy island in the sea with
// a dotted path winding up from store to store, palms, umbrellas, boats and
// waves; a plot and a name plate for each of the eight stores and, over
// them, the balloons that pop in (four templates: you are here, next,
// earning, open a new store); the back button, the title, the point total
// and the money and jewel counters along the top; the office (with its red
// dot) and collection buttons at the bottom; and the four popups (earning,
// open a new store, next store, the collection). Words come from the English lines of
// assets/strings; no sprite carries a word.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/scene/curve.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boot/register_game.h"
#include "game/map/ui_popup_collection.h"
#include "game/map/world_map_behaviour.h"
#include "game/map/world_map_popups.h"
#include "game/map/world_map_stage_cell.h"
#include "game/ui/hud_text.h"
#include "game/ui/ui_currency.h"
#include "game/ui/ui_int_animate.h"
#include "game/ui/ui_popup.h"
#include "game/ui/widgets/ui_balloon.h"
#include "tools/screen_tool.h"
#include "tools/ui_draw.h"

using namespace engine;
using namespace ui_draw;

namespace {

// Hex takes a 0xRRGGBB number and, where a second argument is given, an alpha; Dimmer uses that to
// start fully clear. The colours here have no second argument.
const Vec4 kGreen = Hex(0x4CAF50), kPurple = Hex(0x9C6BFF), kPink = Hex(0xFF6F91), kYellow = Hex(0xFFD54F),
           kCream = Hex(0xFFF8EC), kSea = Hex(0x3BB4D8), kSand = Hex(0xF2D6A2), kFoam = Hex(0xE8F7FA),
           kGrey = Hex(0xB8B2AA);
// The map's own ground colours. Island copies kShallow's red, green and blue into a new Vec4 to
// give the water an alpha of 0.8; the others are used as they stand.
const Vec4 kShallow = Hex(0x6FCDE6), kGrass = Hex(0xA5D66F), kGrassDark = Hex(0x8BC65A), kPlot = Hex(0xE4C48E),
           kPath = Hex(0xFFF3D6);

// Looks a key up in the "ui" string table when the tool runs, so the file receives the finished
// text and not the key. Store names do not come through here: Cell reads them from the "game"
// table.
std::string Word(const std::string& key) { return game::hud::Text("ui", key); }

// One stop on the map. Island, PathDots, Cell and CollectionPopup all walk the same array, so
// moving a store here moves its land, its plot and the dots on either side of it together.
struct Store {
  // The name does several jobs: it is the cell's object name and its stageCurrent, the key in the
  // "game" string table, the tail of the "worldmap/" sprite path and the collection entry's local.
  // Renaming a store therefore needs a matching string and picture.
  const char* name;
  // In Content's units, before Content's rest scale is applied, with y growing upward: -540 is the
  // southern beach and 328 the last store.
  Vec2 pos;  // on the map, from its middle
};
// The stores wind up the island from its southern beach.
const Store kStores[] = {
    {"Stage1", {0, -540}},         {"Stage2.Cat", {175, -416}},         {"Stage3.CanadaDucks", {-150, -292}},
    {"Stage4.Zaba", {140, -168}},  {"Stage5.SammyTigers", {-165, -44}}, {"Stage6.Sidney", {130, 80}},
    {"Stage7.Cussi", {-145, 204}}, {"Stage8.TopEpic", {105, 328}}};
// Copied into every cell's slotoffset by Cell, so all the stores share one value: 18 units up,
// none sideways.
const Vec2 kSlotOffset{0, 18};

// An element centred on a point of its parent's middle.
RectTransform* At(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
  // Box takes the anchor, then the pivot, then position and size. With both at the middle, pos is
  // the distance between the two centres.
  return Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

// A plain picture with no behaviour. It leaves Sprite's last argument at its default, whereas the
// faces and sheets that have to take touches pass true.
Image* Decor(Transform* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
             Vec4 color = kWhite, float turn = 0) {
  RectTransform* rt = At(name, parent, pos, size);
  Image* img = Sprite(rt, sprite, ImageType::Simple, color);
  // The turn is about the z axis, in the plane of the screen; zero leaves the rotation as Box made
  // it.
  if (turn != 0) rt->transform().SetLocalRotation(EulerToQuat({0, 0, turn}));
  return img;
}

// One-line text. insetMin trims the left and bottom of the parent's rect and insetMax the right
// and top, so {4, 44}, {0, 0} in an 80 high box leaves a 36 high strip at its top.
Text* Words(Transform* parent, const std::string& name, const std::string& text, float size, Vec4 color,
            TextAnchor align = TextAnchor::MiddleCenter, Vec2 insetMin = Vec2(0), Vec2 insetMax = Vec2(0)) {
  Text* t = Label(parent, name, text, size, color, align, insetMin, insetMax, 16);
  // With wrapping off, a long word shrinks towards the minimum size of 16 instead of breaking onto
  // a second line. Sentences that need several lines call Label directly.
  t->wrap = false;
  return t;
}

// A button with a face sprite of its own: the face is the button's image,
// so a popup can swap it (greyed or lit).
Button* FaceButton(Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& face) {
  // The pivot is fixed at the middle, so pos places the button's centre relative to the anchor and
  // not one of its edges.
  RectTransform* rt = Box(name, parent, anchor, {0.5f, 0.5f}, pos, size);
  Sprite(rt, face, ImageType::Sliced, kWhite, true);
  return rt->gameObject().AddComponent<Button>();
}

// An icon and a word side by side on a button.
Text* IconWord(Button* b, const std::string& icon, const std::string& word, float size = 40) {
  // Returns the label so that a caller can keep it: the jewel buttons store it as the price text,
  // the video buttons ignore it.
  Transform* t = &b->transform();
  if (icon == "icon_jewel") {
    // The purple jewel on a light disc, to stand out on the purple face.
    RectTransform* disc = Box("Disc", t, {0, 0.5f}, {0.5f, 0.5f}, {52, 4}, {66, 66});
    // Made before the icon, since later siblings draw over earlier ones.
    Sprite(disc, "circle", ImageType::Simple, Vec4(1, 1, 1, 0.9f));
  }
  // The jewel is narrowed to 52 so that it stays inside its 66 wide disc. Other icons get 64, and
  // preserveAspect keeps either from being stretched.
  RectTransform* i = Box("Icon", t, {0, 0.5f}, {0.5f, 0.5f}, {52, 4}, {icon == "icon_jewel" ? 52.f : 64.f, 64});
  Sprite(i, icon)->preserveAspect = true;
  // The left inset of 84 is where a 64 wide icon ends: its centre at 52 plus half its width, 32. A
  // wider icon needs a larger inset or the word may run under it.
  return Outlined(Words(t, "Label", word, size, kWhite, TextAnchor::MiddleCenter, {84, 10}, {16, 12}));
}

// A round sticker in a button's corner ("x2").
void Sticker(Button* b, const std::string& word) {
  // The centre sits 10 in and 8 down from the corner, so the 64 wide disc hangs 22 past the right
  // edge and 24 past the top.
  RectTransform* s = Box("Sticker", &b->transform(), {1, 1}, {0.5f, 0.5f}, {-10, -8}, {64, 64});
  Sprite(s, "circle", ImageType::Simple, kYellow);
  Words(&s->transform(), "Label", word, 28, ui_draw::kDark, TextAnchor::MiddleCenter, {4, 4}, {4, 6});
}

// The caller gives the name, so the close buttons of the different popups can be told apart in the
// scene. The caller also has to add the result to its popup's btnClose; nothing is wired up here.
Button* CloseButton(Transform* panel, const std::string& name) {
  // An 88 wide button centred 34 in from the corner overhangs the panel by 10 on both sides.
  Button* b = FaceButton(panel, name, {1, 1}, {-34, -34}, {88, 88}, "button_pink");
  RectTransform* x = Box("Icon", &b->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {48, 48});
  Sprite(x, "icon_close");
  return b;
}

// --- the map ----------------------------------------------------------------

// The island: shallow water, a foam line and sand, made of overlapping
// discs along the path, with meadows between the stores.
void Island(Transform* content) {
  // Centres and radii are gathered first because the same list is drawn three times, once for each
  // layer of the coast.
  std::vector<std::pair<Vec2, float>> discs;
  discs.push_back({{0, -640}, 150});
  discs.push_back({{40, -700}, 110});
  for (size_t i = 0; i < std::size(kStores); ++i) {
    const Vec2 p = kStores[i].pos;
    // The disc is pulled towards the island's middle so the coast bends less than the path.
    // Stage2.Cat at x 175 gets a disc centred at 96.25, which with radius 235 still reaches x 331
    // and so lies under the plot.
    discs.push_back({{p.x * 0.55f, p.y}, 235});
    if (i + 1 < std::size(kStores)) {
      const Vec2 q = kStores[i + 1].pos;
      // A smaller disc halfway to the next store closes the notch between two bends. The factor
      // 0.3 is the average (0.5) pulled in by 0.6: between x 0 and x 175 it gives 52.5.
      discs.push_back({{(p.x + q.x) * 0.3f, (p.y + q.y) * 0.5f}, 215});
    }
  }
  // The land runs on past the top of the view (the zoom-out shows more).
  for (float y : {420.f, 560.f, 700.f, 840.f}) discs.push_back({{std::sin(y / 150) * 40, y}, 250});

  RectTransform* land = Layer("Island", content);
  Transform* t = &land->transform();
  // Draws all the discs of one colour before the next colour starts. Drawn disc by disc instead,
  // the foam of one disc would cut across the sand of its neighbour.
  auto layer = [&](const std::string& name, float grow, Vec4 color) {
    RectTransform* l = Layer(name, t);
    int n = 0;
    for (const auto& [c, r] : discs) {
      // grow is added to the radius, so a 235 disc is 470 wide as sand and 498 wide as foam, which
      // leaves a rim of 14 showing.
      const float d = 2 * (r + grow);
      Decor(&l->transform(), "Disc" + std::to_string(n++), "circle", c, {d, d}, color);
    }
  };
  // The widest layer goes first and the narrowest last; in the other order the water would cover
  // the foam and the sand.
  layer("Shallows", 46, Vec4(kShallow.x, kShallow.y, kShallow.z, 0.8f));
  layer("Foam", 14, kFoam);
  layer("Sand", 0, kSand);

  // Meadows on the inland side of each bend, and the hills at the top.
  RectTransform* grass = Layer("Meadows", t);
  // Placed by hand and not derived from kStores, so these need moving by eye when a store moves.
  const Vec2 meadows[] = {{-120, -450}, {120, -300}, {-60, -170}, {40, -30}, {-30, 110},
                          {20, 240},    {-40, 420},  {60, 520},   {-80, 620}};
  int n = 0;
  for (Vec2 m : meadows) {
    // The radius cycles through 60, 72 and 84 to vary the patches. The first one is 144 by 96,
    // with a shade half that size set 18 right and 9 down.
    const float r = 60 + 12 * static_cast<float>(n % 3);
    Decor(&grass->transform(), "Meadow" + std::to_string(n), "circle", m, {r * 2.4f, r * 1.6f}, kGrass);
    Decor(&grass->transform(), "MeadowShade" + std::to_string(n), "circle", m + Vec2(r * 0.3f, -r * 0.15f),
          {r * 1.2f, r * 0.8f}, kGrassDark);
    ++n;
  }
}

// Called before Island, so wherever a wave and the coast overlap the land is drawn over the wave.
void SeaLife(Transform* content) {
  RectTransform* sea = Layer("SeaLife", content);
  Transform* t = &sea->transform();
  const Vec2 waves[] = {{-330, -560}, {320, -520}, {-310, -250}, {335, -120},  {-340, 40},
                        {325, 190},   {-320, 330}, {330, 430},   {-300, -420}, {310, -330}};
  int n = 0;
  for (Vec2 w : waves) Decor(t, "Wave" + std::to_string(n++), "map_wave", w, {64, 28}, Vec4(1, 1, 1, 0.75f));
}

// Boats sail the shallows, over the island's edge.
void Boats(Transform* content) {
  // Has to come after Island, or the shallows and sand would be drawn over the hulls.
  RectTransform* boats = Layer("Boats", content);
  Decor(&boats->transform(), "BoatEast", "map_boat", {322, 212}, {84, 84});
  Decor(&boats->transform(), "BoatWest", "map_boat", {-305, 390}, {84, 84});
}

// Called after the path and before the cells, so a palm can stand over the dots but a store's plot
// and name plate stay on top.
void Shore(Transform* content) {
  RectTransform* shore = Layer("Shore", content);
  Transform* t = &shore->transform();
  struct Thing {
    const char* sprite;
    Vec2 pos, size;
  };
  const Thing things[] = {
      {"map_palm", {-235, -520}, {110, 110}},  {"map_palm", {275, -450}, {100, 100}},
      {"map_palm", {-265, -140}, {104, 104}},  {"map_palm", {265, -20}, {96, 96}},
      {"map_palm", {-255, 260}, {108, 108}},   {"map_palm", {245, 330}, {100, 100}},
      {"map_palm", {-150, 480}, {96, 96}},     {"map_palm", {150, 560}, {104, 104}},
      {"map_umbrella", {140, -590}, {64, 64}}, {"map_umbrella", {-250, -330}, {58, 58}},
      {"map_umbrella", {250, 110}, {60, 60}},  {"map_umbrella", {-245, 40}, {56, 56}},
      {"map_starfish", {-95, -625}, {40, 40}}, {"map_starfish", {285, -240}, {36, 36}},
      {"map_starfish", {-275, 165}, {34, 34}},
  };
  int n = 0;
  // The number runs on across the kinds and does not restart, which keeps the names unique: the
  // palms are 0 to 7 and the first umbrella is map_umbrella8.
  for (const Thing& th : things) Decor(t, std::string(th.sprite) + std::to_string(n++), th.sprite, th.pos, th.size);
}

// Dots from store to store.
void PathDots(Transform* content) {
  RectTransform* path = Layer("Path", content);
  int n = 0;
  // Stops one store early, because each step also reads the next store.
  for (size_t i = 0; i + 1 < std::size(kStores); ++i) {
    const Vec2 a = kStores[i].pos, b = kStores[i + 1].pos;
    // The control point of the curve, 30 above the straight line's middle. A quadratic curve goes
    // half of the way to it, so the path rises 15 at its centre.
    const Vec2 mid = (a + b) * 0.5f + Vec2(0, 30);
    // A gentle curve through a raised middle, dots 24 apart.
    const int steps = static_cast<int>(glm::length(b - a) / 24.0f);
    // Skips the steps next to both stores so the dots do not run into the plots. With 8 steps k
    // goes from 2 to 6, five dots; stores less than 96 apart would get none.
    for (int k = 2; k < steps - 1; ++k) {
      const float u = static_cast<float>(k) / static_cast<float>(steps);
      // The quadratic Bezier formula: the weights of a, mid and b add up to 1, so u = 0 gives a
      // and u = 1 gives b.
      const Vec2 p = a * (1 - u) * (1 - u) + mid * 2.0f * u * (1 - u) + b * u * u;
      Decor(&path->transform(), "Dot" + std::to_string(n++), "circle", p, {13, 13}, kPath);
    }
  }
}

game::WorldMapStageCell* Cell(Transform* content, const Store& s) {
  // The plot's pictures are a sibling of the cell, not its children, so the cell's own object
  // carries just the behaviour and the name plate.
  RectTransform* plot = At(std::string("Plot_") + s.name, content, s.pos, {124, 58});
  Sprite(plot, "circle", ImageType::Simple, kPlot);
  RectTransform* rim = At("Rim", &plot->transform(), {0, 4}, {104, 42});
  Sprite(rim, "circle", ImageType::Simple, Hex(0xEFD5A6));

  RectTransform* root = At(s.name, content, s.pos, {124, 58});
  auto* cell = root->gameObject().AddComponent<game::WorldMapStageCell>();
  cell->stageCurrent = s.name;
  cell->slotoffset = kSlotOffset;
  // Anchored to the cell's bottom edge with the pivot at the plate's top, so it hangs 2 below the
  // cell whatever the plate's height.
  RectTransform* plate = Box("NamePlate", &root->transform(), {0.5f, 0}, {0.5f, 1}, {0, -2}, {190, 38});
  Sprite(plate, "badge", ImageType::Sliced, Vec4(0.16f, 0.12f, 0.10f, 0.62f));
  cell->storeName = Outlined(Words(&plate->transform(), "Name", game::hud::Text("game", s.name), 24, kWhite,
                                   TextAnchor::MiddleCenter, {12, 4}, {12, 6}));
  return cell;
}

// A balloon over a store: a coloured bubble round the store's picture with
// a word under it, pointing down at the store.
game::UiBalloon* Balloon(Transform* parent, const std::string& name, Vec4 color, const std::string& wordKey,
                         const std::string& corner, bool locked) {
  // The pivot is at the bottom middle, where the tail ends, so placing the balloon on a point puts
  // the tip of its tail there.
  RectTransform* root = Box(name, parent, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {124, 152});
  // The balloon's own rect takes the touch; the bubble is its picture.
  Sprite(root, "white", ImageType::Simple, Vec4(1, 1, 1, 0), true);
  auto* balloon = root->gameObject().AddComponent<game::UiBalloon>();
  root->gameObject().AddComponent<Button>();
  balloon->offset = {0, 4};
  balloon->openDelayMinMax = {1.2f, 2.0f};

  // All the pictures hang under Panel and not under the root, so the panel can be moved or scaled
  // without changing the touch area.
  RectTransform* panel = Box("Panel", &root->transform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {124, 152});
  balloon->panel = panel;
  Transform* p = &panel->transform();
  // The tail is 34 high but the body starts at 22, so its top 12 are tucked behind the body, which
  // is drawn later. 22 plus the body's 130 fills the height of 152.
  RectTransform* tail = Box("Tail", p, {0.5f, 0}, {0.5f, 0}, {0, 0}, {34, 34});
  Sprite(tail, "balloon_tail", ImageType::Simple, color);
  RectTransform* body = Box("Body", p, {0.5f, 0}, {0.5f, 0}, {0, 22}, {124, 130});
  Sprite(body, "panel", ImageType::Sliced, color);
  RectTransform* face = Box("Face", &body->transform(), {0.5f, 1}, {0.5f, 1}, {0, -10}, {92, 92});
  Sprite(face, "circle", ImageType::Simple, kWhite);
  RectTransform* icon = Box("Icon", &face->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {88, 88});
  // Every template starts with the first store's picture. The image is kept in balloon->icon so
  // that another store's can be put in; the grey tint for a locked store belongs to the image's
  // colour, not to the sprite.
  balloon->icon = Sprite(icon, "worldmap/Stage1", ImageType::Simple, locked ? Vec4(0.72f, 0.72f, 0.72f, 1) : kWhite);
  if (locked) {
    RectTransform* lock = Box("Lock", &face->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -4}, {50, 50});
    Sprite(lock, "icon_lock");
  }
  // An empty name means no corner picture, as for the "next" balloon.
  if (!corner.empty()) {
    RectTransform* c = Box("Corner", &body->transform(), {1, 1}, {0.5f, 0.5f}, {-8, -8}, {46, 46});
    Sprite(c, corner)->preserveAspect = true;
  }
  // The caption spans the bubble and may shrink a little further than other
  // words: "Você está aqui" has to fit.
  RectTransform* caption = Box("Caption", &body->transform(), {0.5f, 0}, {0.5f, 0}, {0, 5}, {124, 28});
  // minSize is set after Words returns, because Words has already given the label the usual 16.
  Outlined(Words(&caption->transform(), "Word", Word(wordKey), 22, kWhite, TextAnchor::MiddleCenter, {2, 1}, {2, 1}))
      ->minSize = 14;
  return balloon;
}

// --- the bars ---------------------------------------------------------------

// A round button at the bottom: a white disc with its picture, a word
// under it and, for the office, the red dot.
GameObject* MapButton(Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos, const std::string& icon,
                      const std::string& wordKey, GameObject** dotOut) {
  RectTransform* root = Box(name, parent, anchor, {0.5f, 0.5f}, pos, {128, 128});
  // The clear square takes the touch, so the visible disc, the shadow and the pill can be restyled
  // without changing where the button responds.
  Sprite(root, "white", ImageType::Simple, Vec4(1, 1, 1, 0), true);
  root->gameObject().AddComponent<Button>();
  RectTransform* shadow = Box("Shadow", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -5}, {124, 124});
  Sprite(shadow, "circle", ImageType::Simple, Vec4(0.16f, 0.12f, 0.10f, 0.3f));
  RectTransform* face = Box("Face", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {124, 124});
  Sprite(face, "circle", ImageType::Simple, kCream);
  RectTransform* pic = Box("Icon", &face->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 8}, {84, 84});
  Sprite(pic, icon)->preserveAspect = true;
  // Centred 8 above the button's bottom edge and 170 wide against the button's 128, so the pill
  // sticks out 21 on both sides.
  RectTransform* word = Box("Word", &root->transform(), {0.5f, 0}, {0.5f, 0.5f}, {0, 8}, {170, 40});
  Sprite(word, "badge", ImageType::Sliced, kPink);
  Outlined(Words(&word->transform(), "Text", Word(wordKey), 24, kWhite, TextAnchor::MiddleCenter, {10, 2}, {10, 4}));
  // A null dotOut means a button without a dot. Otherwise the dot is created, switched off and
  // handed back so the map can hold on to it and switch it on.
  if (dotOut) {
    RectTransform* dot = Box("Reddot", &root->transform(), {1, 1}, {0.5f, 0.5f}, {-14, -14}, {42, 42});
    Sprite(dot, "red_dot");
    dot->gameObject().SetActive(false);
    *dotOut = &dot->gameObject();
  }
  return &root->gameObject();
}

// --- the popups -------------------------------------------------------------

game::UiDimmer* Dimmer(Transform* parent) {
  // Fills its parent, and takes touches so that while it is active they do not fall through to the
  // map below.
  RectTransform* rt = Layer("Dimmer", parent);
  // The image begins at alpha 0 while the component holds 0.6, so switching the object on does not
  // by itself darken the screen.
  Image* img = Sprite(rt, "white", ImageType::Simple, Hex(0x1E1614, 0), true);
  auto* dim = rt->gameObject().AddComponent<game::UiDimmer>();
  dim->image = img;
  dim->alpha = 0.6f;
  rt->gameObject().SetActive(false);
  return dim;
}

// A popup's frame: the dimmer, a cream card with the store's badge over its
// top edge and the store's name, and a close button.
struct Card {
  // Pointers to parts that stay owned by the scene; the struct just carries them from PopupCard to
  // the popup being built.
  RectTransform* panel;
  Image* icon;
  Text* name;
  Button* close;
};

// Fills the members that the popups share (dimmer, panel, close button) and returns the parts that
// differ in type from popup to popup. It leaves the panel active: the caller switches it off once
// its own contents are in.
Card PopupCard(game::UiPopup& popup, RectTransform* root, Vec2 size, const std::string& closeName) {
  // Created before the panel so that it lies behind the card.
  popup.dimmer = Dimmer(&root->transform());
  // Set 20 below the middle to make room for the badge, which stands 94 above the card's top edge
  // (6 plus half of 176).
  RectTransform* panel = Box("Panel", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, size);
  // Starts clear, so an activated panel stays unseen until something raises the group's alpha.
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  Sprite(panel, "panel_cream", ImageType::Sliced, kWhite, true);
  popup.panel = panel;
  Transform* p = &panel->transform();
  RectTransform* badge = Box("Badge", p, {0.5f, 1}, {0.5f, 0.5f}, {0, 6}, {176, 176});
  Sprite(badge, "circle", ImageType::Simple, kWhite);
  RectTransform* icon = Box("Icon", &badge->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {164, 164});
  Image* img = Sprite(icon, "worldmap/Stage1");
  RectTransform* head = Box("Name", p, {0.5f, 1}, {0.5f, 1}, {0, -96}, {500, 64});
  Text* name = Words(&head->transform(), "Text", "", 46, ui_draw::kDark);
  Button* close = CloseButton(p, closeName);
  popup.btnClose.push_back(close);
  // The values are matched by position, so they must follow the order of Card's fields.
  return {panel, img, name, close};
}

game::UiPopup_YouareHere* EarningPopup(Transform* parent, RectTransform* moneyTo, GameObject* flyIcon) {
  // moneyTo and flyIcon are built elsewhere, in the top bar and among the templates, so both have
  // to exist before this call.
  RectTransform* root = Layer("PopupYouAreHere", parent);
  auto* popup = root->gameObject().AddComponent<game::UiPopup_YouareHere>();
  Card card = PopupCard(*popup, root, {620, 900}, "BtnEarningClose");
  popup->stageIcon = card.icon;
  popup->storeName = card.name;
  Transform* p = &card.panel->transform();

  // The store's points.
  RectTransform* progress = Box("Progress", p, {0.5f, 1}, {0.5f, 1}, {0, -170}, {520, 80});
  Words(&progress->transform(), "Caption", Word("worldmap-progress"), 26, Hex(0x8A7E74), TextAnchor::UpperLeft, {4, 44},
        {0, 0});
  RectTransform* track = Box("Track", &progress->transform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {520, 40});
  Sprite(track, "bar", ImageType::Sliced, Hex(0xE3D6BE));
  RectTransform* fill = Box("Fill", &track->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 40});
  // The bar keeps its full width of 520 and shows a share of it through fillAmount, so 0 is an
  // empty track.
  Image* bar = Sprite(fill, "bar", ImageType::Filled, kYellow);
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0;
  popup->installEdquiptment = bar;
  // A child of the track made after the fill, so the numbers stay readable over the yellow.
  popup->installText = Outlined(Words(&track->transform(), "Text", "0 / 0", 26, kWhite));

  // What the store earned while away, and the buttons that collect it twice.
  RectTransform* earned = Box("Earned", p, {0.5f, 1}, {0.5f, 1}, {0, -272}, {540, 268});
  Sprite(earned, "panel", ImageType::Sliced);
  Transform* e = &earned->transform();
  Words(e, "Caption", Word("worldmap-earned"), 28, Hex(0x8A7E74), TextAnchor::MiddleCenter, {20, 212}, {20, 14});
  RectTransform* coin = Box("Coin", e, {0, 1}, {0.5f, 0.5f}, {90, -104}, {86, 86});
  Sprite(coin, "icon_money")->preserveAspect = true;
  // One end of the money's flight; the other, moneyto, is set near the end of this function.
  popup->moneyfrom = coin;
  RectTransform* amount = Box("Amount", e, {0, 1}, {0, 0.5f}, {140, -104}, {220, 80});
  popup->levelrewardsAccumulated = Words(&amount->transform(), "Text", "0", 60, kGreen, TextAnchor::MiddleLeft);
  RectTransform* cap = Box("Max", e, {1, 1}, {1, 0.5f}, {-24, -104}, {150, 70});
  Sprite(cap, "bar", ImageType::Sliced, Hex(0xEDE3D1));
  Words(&cap->transform(), "Caption", Word("worldmap-max"), 22, Hex(0x8A7E74), TextAnchor::UpperCenter, {6, 36},
        {6, 6});
  popup->levelrewardsMax =
      Words(&cap->transform(), "Value", "0", 30, ui_draw::kDark, TextAnchor::LowerCenter, {6, 8}, {6, 30});
  // The two buttons are centred 128 either side of the middle and are 240 wide, which leaves a gap
  // of 16.
  popup->EarningsBtnAds = FaceButton(e, "BtnEarningsAds", {0.5f, 0}, {-128, 66}, {240, 96}, "button_blue");
  IconWord(popup->EarningsBtnAds.Get(), "icon_video", Word("worldmap-double"));
  popup->EarningsBtnJewel = FaceButton(e, "BtnEarningsJewel", {0.5f, 0}, {128, 66}, {240, 96}, "button_purple");
  // The price drawn here is plain text. It has to agree with jewelUse, which is set separately
  // below; the same goes for the "3" on the level button.
  popup->EarningsJewelText = IconWord(popup->EarningsBtnJewel.Get(), "icon_jewel", "3");
  Sticker(popup->EarningsBtnJewel.Get(), Word("worldmap-double"));

  // The earning level and its raise.
  RectTransform* level = Box("Level", p, {0.5f, 1}, {0.5f, 1}, {0, -560}, {540, 150});
  Sprite(level, "panel", ImageType::Sliced);
  Transform* l = &level->transform();
  // The right inset of 290 keeps the text clear of the raise button, whose left edge is 258 from
  // the right (138 plus half of 240).
  popup->levels = Words(l, "Level", "Lv.1", 48, ui_draw::kDark, TextAnchor::MiddleLeft, {28, 66}, {290, 20});
  popup->levelrewards = Words(l, "PerMinute", "+0/m", 34, kGreen, TextAnchor::MiddleLeft, {30, 22}, {290, 80});
  // Both raise buttons occupy the same place, so at most one may be active at a time. The video
  // one is switched off after the loop and the jewel one is shown at first.
  popup->LevelupBtnAds = FaceButton(l, "BtnLevelupAds", {1, 0.5f}, {-138, 0}, {240, 104}, "button_blue");
  popup->LevelupBtnJewel = FaceButton(l, "BtnLevelupJewel", {1, 0.5f}, {-138, 0}, {240, 104}, "button_purple");
  for (Button* b : {popup->LevelupBtnAds.Get(), popup->LevelupBtnJewel.Get()}) {
    // The bottom inset of 52 is half of the button's 104, so the word keeps to the upper half and
    // the icon and price get the lower.
    Outlined(Words(&b->transform(), "Word", Word("worldmap-levelup"), 30, kWhite, TextAnchor::MiddleCenter, {10, 52},
                   {10, 12}));
    const bool jewel = b == popup->LevelupBtnJewel.Get();
    if (jewel) {
      RectTransform* disc = Box("Disc", &b->transform(), {0.5f, 0}, {0.5f, 0.5f}, {-26, 34}, {46, 46});
      Sprite(disc, "circle", ImageType::Simple, Vec4(1, 1, 1, 0.9f));
    }
    // With a price beside it the jewel moves 26 left of the middle; the video icon has no price
    // and stays centred.
    RectTransform* i =
        Box("Icon", &b->transform(), {0.5f, 0}, {0.5f, 0.5f}, {jewel ? -26.f : 0.f, 34}, {jewel ? 36.f : 48.f, 48});
    Sprite(i, jewel ? "icon_jewel" : "icon_video")->preserveAspect = true;
    // The left inset of 120 is the button's middle, so the price starts just right of the jewel's
    // disc, which ends 3 short of it.
    if (jewel)
      popup->LevelupJewelText =
          Outlined(Words(&b->transform(), "Cost", "3", 34, kWhite, TextAnchor::MiddleCenter, {120, 12}, {70, 52}));
  }
  // Done after the loop, which has to dress both buttons whether or not they are shown.
  popup->LevelupBtnAds->gameObject().SetActive(false);

  // Go there, or back to the store being played.
  Button* go = FaceButton(p, "BtnVisit", {0.5f, 0}, {0, 84}, {400, 110}, "button_green");
  popup->btnConfirm = go;
  popup->confirmText = Outlined(Words(&go->transform(), "Label", Word("worldmap-visit"), 40, kWhite,
                                      TextAnchor::MiddleCenter, {20, 14}, {20, 18}));

  popup->moneyto = moneyTo;
  popup->moneyuiprefab = flyIcon;
  // The keys are pairs of input and result, (0, 3) up to (10000, 20), so the result grows far more
  // slowly than the input: from 1000 to 10000 it goes from 12 to 20.
  popup->moneycurve = AnimationCurve({{0, 3}, {100, 6}, {1000, 12}, {10000, 20}});
  popup->jewelUse = 3;
  // Sprite names, not images. The active one is the face the jewel buttons were built with, so
  // changing that face means changing it here too.
  popup->ActiveButtonSprite = "button_purple";
  popup->DeactiveButtonSprite = "button_grey";
  // Just the panel and the dimmer start switched off. The root, which carries the popup component,
  // stays active.
  card.panel->gameObject().SetActive(false);
  return popup;
}

game::UiPopup_OpenNewStore* OpenStorePopup(Transform* parent) {
  RectTransform* root = Layer("PopupOpenNewStore", parent);
  auto* popup = root->gameObject().AddComponent<game::UiPopup_OpenNewStore>();
  Card card = PopupCard(*popup, root, {600, 640}, "BtnOpenClose");
  popup->stageIcon = card.icon;
  popup->storeName = card.name;
  Transform* p = &card.panel->transform();
  RectTransform* ribbon = Box("Ribbon", p, {0.5f, 1}, {0.5f, 1}, {0, -178}, {470, 64});
  Sprite(ribbon, "badge", ImageType::Sliced, kYellow);
  Words(&ribbon->transform(), "Text", Word("worldmap-open-title"), 32, ui_draw::kDark, TextAnchor::MiddleCenter,
        {18, 6}, {18, 8});
  RectTransform* line = Box("Line", p, {0.5f, 1}, {0.5f, 1}, {0, -262}, {500, 110});
  // Uses Label and not Words, because Words turns wrapping off and this sentence may need several
  // lines. The last argument stops it shrinking below 18.
  Label(&line->transform(), "Text", Word("worldmap-open-line"), 32, ui_draw::kDark, TextAnchor::MiddleCenter, {0, 0},
        {0, 0}, 18);
  // The video and jewel buttons share the bottom of the card: centred 136 either side of the
  // middle and 250 wide, they leave a gap of 22.
  popup->btnAdsFree = FaceButton(p, "BtnAdsFree", {0.5f, 0}, {-136, 96}, {250, 110}, "button_blue");
  IconWord(popup->btnAdsFree.Get(), "icon_video", Word("worldmap-free"));
  popup->btnUseJewel = FaceButton(p, "BtnUseJewel", {0.5f, 0}, {136, 96}, {250, 110}, "button_purple");
  popup->jewelText = IconWord(popup->btnUseJewel.Get(), "icon_jewel", "3");
  // Lies over the two buttons above, at the same height, and starts switched off. Whatever shows
  // it has to hide those two, or they will overlap.
  popup->btnEnter = FaceButton(p, "BtnEnter", {0.5f, 0}, {0, 96}, {400, 110}, "button_green");
  Outlined(Words(&popup->btnEnter->transform(), "Label", Word("worldmap-enter"), 42, kWhite, TextAnchor::MiddleCenter,
                 {20, 14}, {20, 18}));
  popup->btnEnter->gameObject().SetActive(false);
  // Has to match the "3" written on the jewel button.
  popup->jewelUse = 3;
  card.panel->gameObject().SetActive(false);
  return popup;
}

game::UiPopup_Next* NextPopup(Transform* parent) {
  RectTransform* root = Layer("PopupNext", parent);
  auto* popup = root->gameObject().AddComponent<game::UiPopup_Next>();
  Card card = PopupCard(*popup, root, {600, 560}, "BtnNextClose");
  popup->stageIcon = card.icon;
  popup->storeName = card.name;
  // The same grey as the locked balloon, so a store that is not open yet looks alike in both
  // places.
  card.icon->color = Vec4(0.72f, 0.72f, 0.72f, 1);
  Transform* p = &card.panel->transform();
  // A child of the icon, so it moves and hides with the picture. The tint above is on the icon's
  // own image, and the lock has an image of its own.
  RectTransform* lock = Box("Lock", &card.icon->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -6}, {84, 84});
  Sprite(lock, "icon_lock");
  RectTransform* line = Box("Line", p, {0.5f, 1}, {0.5f, 1}, {0, -186}, {500, 130});
  Label(&line->transform(), "Text", Word("worldmap-next-line"), 34, ui_draw::kDark, TextAnchor::MiddleCenter, {0, 0},
        {0, 0}, 18);
  // The popup asks for no payment, so its one button besides the close button goes into
  // btnConfirm.
  Button* ok = FaceButton(p, "BtnNextOk", {0.5f, 0}, {0, 90}, {300, 104}, "button_green");
  Outlined(Words(&ok->transform(), "Label", Word("ok"), 42, kWhite, TextAnchor::MiddleCenter, {20, 14}, {20, 18}));
  popup->btnConfirm = ok;
  card.panel->gameObject().SetActive(false);
  return popup;
}

// The collection: a row per store with its picture, its name and its three
// kinds of clothes, the kinds not reached yet under a lock.
game::UiPopup_Collection* CollectionPopup(Transform* parent) {
  RectTransform* root = Layer("PopupCollection", parent);
  auto* popup = root->gameObject().AddComponent<game::UiPopup_Collection>();
  // Does by hand what PopupCard does for the others, since this card has a title in place of a
  // store's badge and name. A change to the shared frame has to be made here as well.
  popup->dimmer = Dimmer(&root->transform());
  RectTransform* panel = Box("Panel", &root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {660, 1080});
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  Sprite(panel, "panel_cream", ImageType::Sliced, kWhite, true);
  popup->panel = panel;
  Transform* p = &panel->transform();
  RectTransform* head = Box("Head", p, {0.5f, 1}, {0.5f, 1}, {0, -24}, {420, 76});
  Words(&head->transform(), "Title", Word("collection-title"), 48, ui_draw::kDark);
  popup->btnClose.push_back(CloseButton(p, "BtnCollectionClose"));

  // Sized for the eight stores: 8 rows of 108 and 7 gaps of 8 come to 920 of the 940 available. A
  // ninth row would run past the bottom.
  RectTransform* list = Box("Rows", p, {0.5f, 1}, {0.5f, 1}, {0, -116}, {610, 940});
  auto* column = list->gameObject().AddComponent<VerticalLayoutGroup>();
  column->spacing = {0, 8};
  column->controlWidth = true;
  popup->container = &list->transform();

  // A child of the panel and not of Rows, so the layout group does not give the template a place
  // among the real rows.
  RectTransform* row = Box("RowTemplate", p, {0.5f, 1}, {0.5f, 1}, {0, 0}, {610, 108});
  Sprite(row, "panel", ImageType::Sliced, Hex(0xF6EBDD));
  auto* item = row->gameObject().AddComponent<game::UIPopup_Collection_Item>();
  Transform* r = &row->transform();
  RectTransform* disc = Box("Store", r, {0, 0.5f}, {0.5f, 0.5f}, {56, 0}, {92, 92});
  Sprite(disc, "circle", ImageType::Simple, kWhite);
  RectTransform* icon = Box("Icon", &disc->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {86, 86});
  item->StageIcon = Sprite(icon, "worldmap/Stage1");
  RectTransform* title = Box("Title", r, {0, 0.5f}, {0, 0.5f}, {112, 0}, {200, 60});
  item->Title = Words(&title->transform(), "Text", "", 28, ui_draw::kDark, TextAnchor::MiddleLeft);
  // Slots sit 92 apart, centred 248, 156 and 64 from the row's right edge, with gaps of 8. The
  // first begins 8 after the title's box ends.
  for (int k = 0; k < 3; ++k) {
    RectTransform* slot =
        Box("Kind" + std::to_string(k + 1), r, {1, 0.5f}, {0.5f, 0.5f}, {-248.f + 92 * k, 0}, {84, 84});
    Sprite(slot, "circle", ImageType::Simple, kWhite);
    RectTransform* pic = Box("Clothes", &slot->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {62, 62});
    // Clothes and Dimmers are filled in the same pass, so index k means the same slot in both.
    item->Clothes.push_back(Sprite(pic, "icon_shirt"));
    RectTransform* cover = Box("Dimmer", &slot->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84});
    item->Dimmers.push_back(Sprite(cover, "circle", ImageType::Simple, Vec4(0.23f, 0.18f, 0.16f, 0.78f)));
    // A child of the cover, so hiding the cover's object takes the lock away with it.
    RectTransform* lock = Box("Lock", &cover->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 44});
    Sprite(lock, "icon_lock");
  }
  // The template stays hidden, so a row copied from it has to be switched on.
  row->gameObject().SetActive(false);
  popup->CollectionItemPrefab = item;

  const Vec4 kinds[] = {Hex(0xFF6F91), Hex(0x3BB4D8), Hex(0xFFD54F)};
  // Entries follow the order of kStores. The sprite, dimmer and colour lists hold three values
  // each, one for each slot of the row template.
  for (const Store& s : kStores) {
    game::CollectionUIItem c;
    c.local = s.name;
    c.stageSprite = std::string("worldmap/") + s.name;
    c.stageCollectionSprites = {"icon_shirt", "icon_shirt", "icon_shirt"};
    c.stageCollectionDimmerSprites = {"circle", "circle", "circle"};
    c.stageCollectionColors = {kinds[0], kinds[1], kinds[2]};
    popup->CollectionItems.push_back(c);
  }
  panel->gameObject().SetActive(false);
  return popup;
}

// --- the whole map ----------------------------------------------------------

GameObject* BuildWorldMap(Scene& scene) {
  // Builds everything back to front, since the order of creation is the drawing order: sea, map,
  // bars, templates, popups. The popups also need the money icon and the flying coin that earlier
  // steps create.
  GameObject* root = GameObject::Create("WorldMap", scene);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = {720, 1280};
  canvas->matchWidthOrHeight = 0;
  canvas->sortingOrder = 5;  // over the store's HUD, under the global popups
  auto* map = root->AddComponent<game::WorldMapBehaviour>();
  Transform* top = &root->transform();

  // The sea covers the store underneath and takes every touch that misses
  // the map's buttons.
  Sprite(Layer("Sea", top), "white", ImageType::Simple, kSea, true);

  // The map has an object of its own so that it can be scaled and moved while the bars and popups,
  // children of the root, stay put.
  RectTransform* content = At("Content", top, {0, 0}, {720, 1280});
  content->transform().SetLocalScale(game::WorldMapBehaviour::kRestScale);
  map->worldmapContent = content;
  Transform* c = &content->transform();
  SeaLife(c);
  Island(c);
  Boats(c);
  PathDots(c);
  Shore(c);
  for (const Store& s : kStores) Cell(c, s);
  // Last in Content, so the cloud passes over the land, the palms and the plots.
  Decor(c, "CloudNorth", "map_cloud", {-210, 520}, {190, 95}, Vec4(1, 1, 1, 0.85f));

  // Along the top: back, title and points, money and jewels.
  RectTransform* bar = Layer("TopBar", top);
  Transform* b = &bar->transform();
  RectTransform* back = Box("BtnBack", b, {0, 1}, {0.5f, 0.5f}, {64, -64}, {96, 96});
  Sprite(back, "button_pink", ImageType::Sliced, kWhite, true);
  map->backBtn = back->gameObject().AddComponent<Button>();
  RectTransform* arrow = Box("Icon", &back->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {52, 52});
  Sprite(arrow, "icon_back");
  RectTransform* setting = Box("BtnSetting", b, {0, 1}, {0.5f, 0.5f}, {64, -176}, {96, 96});
  Sprite(setting, "button_blue", ImageType::Sliced, kWhite, true);
  map->settingBtn = setting->gameObject().AddComponent<Button>();
  RectTransform* cog = Box("Icon", &setting->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {56, 56});
  Sprite(cog, "icon_settings");
  RectTransform* title = Box("Title", b, {0.5f, 1}, {0.5f, 1}, {0, -22}, {236, 66});
  Sprite(title, "panel_cream", ImageType::Sliced);
  Words(&title->transform(), "Text", Word("worldmap-title"), 34, ui_draw::kDark, TextAnchor::MiddleCenter, {16, 8},
        {16, 10});
  RectTransform* points = Box("Points", b, {0.5f, 1}, {0.5f, 1}, {0, -96}, {200, 56});
  Sprite(points, "badge", ImageType::Sliced, Vec4(0.16f, 0.12f, 0.10f, 0.55f));
  RectTransform* star = Box("Star", &points->transform(), {0, 0.5f}, {0.5f, 0.5f}, {24, 2}, {56, 56});
  Sprite(star, "icon_star");
  map->pointTotalText =
      Outlined(Words(&points->transform(), "Value", "0", 32, kWhite, TextAnchor::MiddleCenter, {52, 4}, {12, 6}));
  // Filled in by CurrencyPill through the pointers passed to it. moneyIcon is needed further down,
  // as the place the earning popup's coins fly to.
  RectTransform* moneyIcon = nullptr;
  RectTransform* jewelIcon = nullptr;
  screen_tool::CurrencyPill(b, "Money", {-18, -24}, "icon_money", kGreen, game::UiCurrency::CurrencyType::Money, 16,
                            &moneyIcon);
  screen_tool::CurrencyPill(b, "Jewel", {-18, -96}, "icon_jewel", kPurple, game::UiCurrency::CurrencyType::Jewel, 16,
                            &jewelIcon);

  // Along the bottom: the office and the collection.
  RectTransform* low = Layer("BottomBar", top);
  // MapButton writes the dot here, and the map stores it in officeBtnReddot on the next line but
  // one.
  GameObject* dot = nullptr;
  map->officeBtn = MapButton(&low->transform(), "BtnOffice", {0, 0}, {96, 148}, "icon_office", "worldmap-office", &dot);
  map->officeBtnReddot = dot;
  map->collectionBtn = MapButton(&low->transform(), "BtnCollection", {1, 0}, {-96, 148}, "icon_collection",
                                 "worldmap-collection", nullptr);

  // Templates, never shown themselves: the balloons and the flying money.
  GameObject* templates = GameObject::Create("Templates", top);
  templates->AddComponent<RectTransform>()->Stretch();
  Transform* t = &templates->transform();
  // The pushes fix the order of the list: 0 here, 1 next, 2 earning, 3 open. The popups below have
  // another order, with earning at 0, so an index into one list does not fit the other.
  map->balloonPrefabs.push_back(Balloon(t, "BalloonYouAreHere", kPink, "worldmap-here", "icon_star", false));
  map->balloonPrefabs.push_back(Balloon(t, "BalloonNext", kGrey, "worldmap-next", "", true));
  map->balloonPrefabs.push_back(Balloon(t, "BalloonEarning", kGreen, "worldmap-earning", "icon_money", false));
  map->balloonPrefabs.push_back(Balloon(t, "BalloonOpenANewStore", Hex(0xFFB300), "worldmap-open", "icon_star", false));
  RectTransform* fly = At("GUI_Money", t, {0, 0}, {72, 72});
  Sprite(fly, "icon_money")->preserveAspect = true;
  templates->SetActive(false);

  // The last layer under the root, so an open popup and its dimmer cover the bars as well as the
  // map.
  RectTransform* popups = Layer("Popups", top);
  map->popups.push_back(EarningPopup(&popups->transform(), moneyIcon, &fly->gameObject()));
  map->popups.push_back(OpenStorePopup(&popups->transform()));
  map->popups.push_back(NextPopup(&popups->transform()));
  map->popups.push_back(CollectionPopup(&popups->transform()));
  (void)jewelIcon;
  return root;
}

}  // namespace

// Exit codes: 0 when the scene was written, 1 when writing failed, 2 when Start gave back no
// assets folder.
int main(int argc, char** argv) {
  const std::optional<std::filesystem::path> assets = screen_tool::Start(argc, argv, "make_world_map");
  if (!assets) return 2;
  // A reference into the optional, which lives until main returns, so it stays valid for the file
  // path below.
  const std::filesystem::path& root = *assets;
  Runtime rt;
  // The same size as the canvas's reference resolution, so the layout is built at its design size.
  Screen::Get().SetSize(720, 1280);
  // Built where objects never wake, so the file holds the map as laid out
  // here and not as a running map would change it.
  Scene& scene = rt.Scenes().Templates();
  BuildWorldMap(scene);
  // The name comes from the behaviour's own constant, so the tool and the code that uses that
  // constant cannot drift apart.
  const std::filesystem::path file = root / "scenes" / (std::string(game::WorldMapBehaviour::kSceneName) + ".json");
  return screen_tool::WriteSceneFile(scene, file, "make_world_map") ? 0 : 1;
}
