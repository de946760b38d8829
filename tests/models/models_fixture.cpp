// Loading the store's model files as templates, and measuring them.
#include "models/models_fixture.h"

#include <algorithm>
#include <cstdio>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/prefabs.h"

namespace models_test {

// Supplies the lists of model names that the tests walk, loads a model by name and measures its
// box. The lists build on one another: the outfit lists feed the customer bodies, and those join
// the cars and the other bodies at the end of the full model list. The static lists are built on
// first call and then shared, so they can be used in any order.
const std::vector<std::string>& ModelNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"Cart",
                                  "RollerSkate",
                                  "Garment1",
                                  "Garment2",
                                  "Garment3",
                                  "Box",
                                  "Trash",
                                  "Bill",
                                  "BillBundle",
                                  "Machine_Lv1",
                                  "Machine_Lv2",
                                  "Machine_Lv3",
                                  "MachineProduction1",
                                  "MachineProduction2",
                                  "MachineProduction3",
                                  "ClothesStand",
                                  "Counter",
                                  "FittingRoom",
                                  "Door",
                                  "HRDesk",
                                  "UpgradeCorner",
                                  "DriveThru",
                                  "PackingTable",
                                  "SaleEventZone",
                                  "FanSignEventZone",
                                  "TrashCan",
                                  "SignPanel",
                                  "EmptySign",
                                  "MaxMarker",
                                  "Marker",
                                  "Wall",
                                  "FloorTile",
                                  "Palm",
                                  "Umbrella",
                                  "Sunbed",
                                  "RoadSegment",
                                  "Car",
                                  "AutoDoor",
                                  "ShoppingBag",
                                  "CleaningRobot",
                                  "CatStatue",
                                  "Pine",
                                  "Rock",
                                  "Duck",
                                  "LilyPad",
                                  "Bush",
                                  "Boat",
                                  "StreetLamp",
                                  "Planter"};
    // Names added to these lists are thereby covered by the tests that walk every model.
    for (const std::string& c : CarNames()) n.push_back(c);
    for (const std::string& b : BodyNames()) n.push_back(b);
    for (const std::string& b : CustomerBodyNames()) n.push_back(b);
    return n;
  }();
  return names;
}

// Crosses three prefixes with two genders for six bodies, then adds the outfits that are not in
// the list yet.
std::vector<std::string> CustomerBodyNames() {
  std::vector<std::string> n;
  for (const char* prefix : {"Customer", "Event", "VIP"})
    for (const char* gender : {"Male", "Female"}) n.push_back(std::string(prefix) + gender);
  // EventMale and EventFemale are already there as bodies, so the search skips them: 6 bodies and
  // 12 further outfits give 18 names.
  for (const Outfits& list : OutfitLists())
    for (const std::string& o : list.outfits)
      if (std::find(n.begin(), n.end(), o) == n.end()) n.push_back(o);
  return n;
}

// Builds six entries: four bodies with three clothes outfits each, then the two shopper bodies
// again with their phoning variant. A body may therefore appear in more than one entry.
const std::vector<Outfits>& OutfitLists() {
  static const std::vector<Outfits> lists = [] {
    std::vector<Outfits> l;
    for (const char* vip : {"", "VIP"})
      for (const char* gender : {"Male", "Female"}) {
        Outfits o{std::string(vip) + gender, {}};
        // For example, "VIP", "Female" and k = 2 give "VIPPutOnFemale2"; with the empty prefix it
        // is "PutOnFemale2".
        for (int k = 1; k <= 3; ++k) o.outfits.push_back(std::string(vip) + "PutOn" + gender + std::to_string(k));
        l.push_back(o);
      }
    // The phoning bodies change only what the hand holds.
    l.push_back({"CustomerMale", {"EventMale"}});
    l.push_back({"CustomerFemale", {"EventFemale"}});
    // The plain bodies were entered as "Male" and "Female", but their files are named with
    // "Customer" in front. Only exact matches change, so "VIPMale" and "CustomerMale" stay as they
    // are.
    for (Outfits& o : l)
      if (o.body == "Male" || o.body == "Female") o.body = "Customer" + o.body;
    return l;
  }();
  return lists;
}

// Kept out of ModelNames, whose test demands a box with some height: without mesh renderers
// BoundsOf returns an empty one.
const std::vector<std::string>& EffectNames() {
  static const std::vector<std::string> names = {"FxCool",  "FxThumbs", "FxKiss",  "FxSleep",
                                                 "FxAngry", "FxLike",   "FxAppear"};
  return names;
}

const std::vector<std::string>& CarNames() {
  static const std::vector<std::string> names = {"CarBlue", "CarYellow", "CarBus"};
  return names;
}

// Nine named bodies and 22 skins, 31 in all. The rig test expects anim/Player on the names in this
// list and anim/Customer on the other bodies, so the list a body is put in matters.
std::vector<std::string> BodyNames() {
  std::vector<std::string> n = {"Figure",           "Staff",       "StaffCat",   "StaffCanadaDucks", "StaffZaba",
                                "StaffSammyTigers", "StaffSidney", "StaffCussi", "StaffTopEpic"};
  for (int i = 1; i <= 22; ++i) {
    char name[16];
    // Pads to two digits: 1 gives "Skin01" and 22 gives "Skin22", well within the buffer.
    std::snprintf(name, sizeof name, "Skin%02d", i);
    n.emplace_back(name);
  }
  return n;
}

// GoogleTest calls this once before the first test of the suite, not before each one.
void ModelsTest::SetUpTestSuite() { engine::Bootstrap(); }

// Captures the log while the prefab loads, then turns each warning or worse into a failure under
// the model's name. Such a failure does not stop the test, so callers still check the result for
// null.
engine::GameObject* ModelsTest::Load(const std::string& name) {
  engine::log::Capture capture;
  engine::GameObject* g = engine::Prefabs::Load("prefabs/models/" + name);
  for (const engine::log::Line& line : capture.Lines())
    if (line.level >= engine::log::Level::Warn) ADD_FAILURE() << name << ": " << line.message;
  return g;
}

// Passes on null when the template did not load, instead of dereferencing it.
engine::GameObject* ModelsTest::Spawn(const std::string& name) {
  engine::GameObject* t = Load(name);
  return t ? engine::GameObject::Instantiate(*t) : nullptr;
}

// Grows one box over the corners of every renderer's world box, so the result depends on the pose
// the parts are in at the time of the call.
engine::Bounds BoundsOf(const engine::GameObject& root) {
  std::vector<engine::MeshRenderer*> renderers;
  root.GetComponentsInChildren(renderers, true);
  // Starts inside out, so that the first renderer's corners replace both values.
  engine::Vec3 lo(1e9f), hi(-1e9f);
  for (engine::MeshRenderer* r : renderers) {
    engine::Bounds b = r->WorldBounds();
    lo = glm::min(lo, b.Min());
    hi = glm::max(hi, b.Max());
  }
  // With no renderers the inside-out start would give extents of -1e9.
  if (renderers.empty()) return {};
  // Extents are half sizes: a body from y = 0 to 1.8 has centre 0.9 and extent 0.9, which is why
  // the tests double them.
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace models_test
