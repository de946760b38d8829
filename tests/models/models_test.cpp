// The store's model files: each loads as a template of renderers and named
// parts, stands on the floor round its origin at the size the store expects,
// and has the parts that game code and the layout reach by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "models/models_fixture.h"

namespace models_test {
namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

void ExpectOnlyRenderersAndAnimators(const GameObject& g, const std::string& model) {
  for (const auto& c : g.Components()) {
    const engine::Component* p = c.get();
    EXPECT_TRUE(dynamic_cast<const engine::MeshRenderer*>(p) || dynamic_cast<const engine::Animator*>(p) ||
                dynamic_cast<const Transform*>(p))
        << model << ": '" << g.Name() << "' carries a component that belongs to the layout";
  }
  for (Transform* child : g.transform().Children()) ExpectOnlyRenderersAndAnimators(child->gameObject(), model);
}

TEST_F(ModelsTest, EveryModelIsRenderersStandingOnTheFloorRoundItsOrigin) {
  // Pieces whose lowest point is not the floor on purpose: skates' wheels
  // under the sole, slabs sunk into the ground, and the production pieces
  // that ride on their machine's table.
  struct Rest {
    std::string model;
    float lowest, tolerance;
  };
  const std::vector<Rest> rests = {{"RollerSkate", -0.08f, 0.01f},     {"FloorTile", -0.03f, 0.01f},
                                   {"RoadSegment", -0.02f, 0.01f},     {"MachineProduction1", 0.9f, 0.1f},
                                   {"MachineProduction2", 0.9f, 0.1f}, {"MachineProduction3", 0.9f, 0.1f}};
  // The drive-through's origin is its window; the barrier's arm reaches
  // across the lane in front of it.
  const std::vector<std::pair<std::string, Vec3>> offCentre = {{"DriveThru", {0, 0, 1.7f}}};
  for (const std::string& name : ModelNames()) {
    SCOPED_TRACE(name);
    GameObject* m = Load(name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Name(), name);
    ExpectOnlyRenderersAndAnimators(*m, name);
    Bounds b = BoundsOf(*m);
    ASSERT_GT(b.extents.y, 0.0f) << "no renderer";
    Rest rest{name, 0.0f, 0.02f};
    for (const Rest& r : rests)
      if (r.model == name) rest = r;
    EXPECT_NEAR(b.Min().y, rest.lowest, rest.tolerance) << "the model should stand on the floor";
    // The origin is inside the footprint, near its middle.
    Vec3 centre = b.center;
    for (const auto& [model, offset] : offCentre)
      if (model == name) centre -= offset;
    EXPECT_LT(std::abs(centre.x), 0.25f * b.extents.x * 2 + 0.05f) << "off centre in X";
    EXPECT_LT(std::abs(centre.z), 0.25f * b.extents.z * 2 + 0.05f) << "off centre in Z";
  }
}

TEST_F(ModelsTest, SizesFitTheStore) {
  struct Size {
    std::string model;
    int axis;  // 0 width (X), 1 height, 2 depth (Z)
    float min, max;
  };
  std::vector<Size> sizes = {
      {"Garment1", 1, 0.17f, 0.19f},    {"Garment2", 1, 0.17f, 0.19f},  {"Garment3", 1, 0.17f, 0.19f},
      {"Box", 1, 0.33f, 0.35f},         {"Trash", 1, 0.21f, 0.25f},     {"Bill", 1, 0.07f, 0.09f},
      {"BillBundle", 1, 2.4f, 2.6f},    {"SignPanel", 0, 1.5f, 1.7f},   {"SignPanel", 2, 1.5f, 1.7f},
      {"SignPanel", 1, 0.03f, 0.1f},    {"Wall", 1, 2.3f, 2.7f},        {"Door", 0, 2.0f, 2.6f},
      {"Door", 1, 2.0f, 2.8f},          {"Counter", 1, 0.9f, 1.6f},     {"ClothesStand", 0, 2.0f, 3.5f},
      {"Machine_Lv1", 1, 1.2f, 1.8f},   {"Machine_Lv3", 1, 1.2f, 1.9f}, {"FittingRoom", 1, 2.2f, 3.0f},
      {"Car", 2, 3.0f, 4.6f},           {"Cart", 1, 0.9f, 1.3f},        {"TrashCan", 1, 0.7f, 1.1f},
      {"Palm", 1, 3.0f, 5.0f},          {"FloorTile", 0, 1.4f, 1.5f},   {"CarBlue", 2, 3.0f, 4.0f},
      {"CarYellow", 0, 1.5f, 2.0f},     {"CarBus", 2, 4.5f, 5.6f},      {"CarBus", 0, 1.8f, 2.4f},
      {"CleaningRobot", 1, 0.9f, 1.7f},
  };
  for (const std::string& body : BodyNames()) sizes.push_back({body, 1, 1.5f, 1.95f});
  for (const std::string& body : CustomerBodyNames()) sizes.push_back({body, 1, 1.5f, 1.95f});
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.model + " axis " + std::to_string(s.axis));
    GameObject* m = Load(s.model);
    ASSERT_NE(m, nullptr);
    float size = BoundsOf(*m).extents[s.axis] * 2;
    EXPECT_GE(size, s.min);
    EXPECT_LE(size, s.max);
  }
}

TEST_F(ModelsTest, BodiesShareOneRigWithFootPointsOnTheFloorUnderTheHips) {
  std::vector<std::string> bodies = BodyNames();
  for (const std::string& b : CustomerBodyNames()) bodies.push_back(b);
  for (const std::string& name : bodies) {
    SCOPED_TRACE(name);
    GameObject* m = Load(name);
    ASSERT_NE(m, nullptr);
    ASSERT_GE(m->transform().ChildCount(), 1);
    Transform* rig = m->transform().GetChild(0);
    ASSERT_GE(rig->ChildCount(), 4);
    // The skates go on the rig's third and fourth children.
    Transform* feet[2] = {rig->GetChild(2), rig->GetChild(3)};
    EXPECT_EQ(feet[0]->gameObject().Name(), "FootL");
    EXPECT_EQ(feet[1]->gameObject().Name(), "FootR");
    const char* legs[2] = {"Rig/Hips/LegL", "Rig/Hips/LegR"};
    for (int i = 0; i < 2; ++i) {
      Transform* leg = m->transform().Find(legs[i]);
      ASSERT_NE(leg, nullptr) << legs[i];
      EXPECT_NEAR(feet[i]->Position().y, 0.0f, 1e-4f);
      EXPECT_NEAR(feet[i]->Position().x, leg->Position().x, 1e-4f);
      EXPECT_NEAR(feet[i]->Position().z, leg->Position().z, 1e-4f);
    }
    EXPECT_LT(feet[0]->Position().x, feet[1]->Position().x) << "the left foot is at -X";
    for (const char* path : {"Rig/Body", "Rig/Body/ArmL", "Rig/Body/ArmR", "Rig/Body/Head"})
      EXPECT_NE(m->transform().Find(path), nullptr) << path;
    auto* animator = m->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller, nullptr);
    const std::vector<std::string> players = BodyNames();
    const bool customer = std::find(players.begin(), players.end(), name) == players.end();
    EXPECT_EQ(animator->controller->source, customer ? "anim/Customer" : "anim/Player");
  }
}

// A customer shows one of three hair styles, its body's children 1 … 3; each
// is a copy of the rig's chain down to the head, so that it sits where the
// head is. A woman's hair has a swinging piece with its own controller.
TEST_F(ModelsTest, CustomerBodiesHaveThreeHairStylesOnTheHead) {
  for (const std::string& name : CustomerBodyNames()) {
    SCOPED_TRACE(name);
    GameObject* m = Load(name);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->transform().ChildCount(), 4);
    const bool female = name.find("Female") != std::string::npos;
    const Transform* head = m->transform().Find("Rig/Body/Head");
    ASSERT_NE(head, nullptr);
    int shown = 0;
    for (int i = 1; i <= 3; ++i) {
      Transform* style = m->transform().GetChild(i);
      EXPECT_EQ(style->gameObject().Name(), "Hair" + std::to_string(i));
      shown += style->gameObject().ActiveSelf() ? 1 : 0;
      Transform* at = style->Find("Body/Head");
      ASSERT_NE(at, nullptr);
      EXPECT_LT(glm::length(at->Position() - head->Position()), 1e-4f) << "style " << i << " is off the head";
      // The hair covers the top of the head.
      Bounds hair = BoundsOf(style->gameObject());
      EXPECT_GT(hair.Max().y, head->Position().y + 0.22f) << "style " << i;
      EXPECT_LT(hair.Min().y, head->Position().y + 0.1f) << "style " << i;
      Transform* tail = style->Find("Body/Head/Tail");
      EXPECT_EQ(tail != nullptr, female) << "style " << i;
      if (tail) {
        auto* hairAni = tail->gameObject().GetComponent<engine::Animator>();
        ASSERT_TRUE(hairAni && hairAni->controller);
        EXPECT_EQ(hairAni->controller->source, "anim/Hair");
      }
    }
    // Shoppers show the style their data row picks; a VIP keeps its own.
    EXPECT_EQ(shown, name.rfind("VIP", 0) == 0 ? 1 : 3);
  }
}

// An outfit is the body it is made for in other clothes: the same rig at the
// same rest pose and hair, and every part on the figure, not beside it.
TEST_F(ModelsTest, EveryOutfitFitsItsBody) {
  const char* chain[] = {"Rig/Body",        "Rig/Body/ArmL",   "Rig/Body/ArmR",  "Rig/Body/Head",
                         "Rig/Hips/LegL",   "Rig/Hips/LegR",   "Rig/FootL",      "Rig/FootR",
                         "Hair1/Body/Head", "Hair2/Body/Head", "Hair3/Body/Head"};
  for (const Outfits& list : OutfitLists()) {
    GameObject* body = Load(list.body);
    ASSERT_NE(body, nullptr) << list.body;
    Bounds figure = BoundsOf(*body);
    for (const std::string& name : list.outfits) {
      SCOPED_TRACE(name + " on " + list.body);
      GameObject* outfit = Load(name);
      ASSERT_NE(outfit, nullptr);
      for (const char* path : chain) {
        Transform* a = body->transform().Find(path);
        Transform* b = outfit->transform().Find(path);
        ASSERT_TRUE(a && b) << path;
        EXPECT_LT(glm::length(a->Position() - b->Position()), 1e-4f) << path;
      }
      for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(outfit->transform().GetChild(i)->gameObject().ActiveSelf(),
                  body->transform().GetChild(i)->gameObject().ActiveSelf())
            << "hair " << i;
      // Clothes sit on the figure: within a few centimetres of the body's
      // own outline (the phone in a hand is the one thing held out).
      std::vector<engine::MeshRenderer*> parts;
      outfit->GetComponentsInChildren(parts, true);
      const Vec3 lo = figure.Min() - Vec3(0.06f), hi = figure.Max() + Vec3(0.06f);
      for (engine::MeshRenderer* r : parts) {
        Bounds p = r->WorldBounds();
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(p.Min(), lo)) && glm::all(glm::lessThanEqual(p.Max(), hi)))
            << "'" << r->transform().Path() << "' stands off the body";
      }
      EXPECT_NEAR(BoundsOf(*outfit).extents.y, figure.extents.y, 0.03f);
    }
  }
}

TEST_F(ModelsTest, NamedPartsTheGameReaches) {
  const std::vector<std::pair<std::string, std::string>> parts = {
      {"ClothesStand", "Mannequins1/Kind0"},
      {"ClothesStand", "Mannequins1/Kind1"},
      {"ClothesStand", "Mannequins1/Kind2"},
      {"ClothesStand", "Mannequins2/Kind0"},
      {"ClothesStand", "Mannequins2/Kind1"},
      {"ClothesStand", "Mannequins2/Kind2"},
      {"TrashCan", "Lid"},
      {"Door", "DoorL"},
      {"Door", "DoorR"},
      {"FittingRoom", "Curtain"},
      {"DriveThru", "Barrier/BoomGate"},
      {"PackingTable", "Belt1"},
      {"PackingTable", "Belt2"},
      {"PackingTable", "OpenBox/FlapL"},
      {"PackingTable", "OpenBox/FlapR"},
      {"FittingRoom", "Dirty"},
      {"FittingRoom", "Clean"},
      {"FittingRoom", "Litter"},
      {"Counter", "Till"},
      {"AutoDoor", "DoorL"},
      {"AutoDoor", "DoorR"},
      {"MachineProduction1", "Needle"},
      {"MachineProduction2", "Spool"},
      {"MachineProduction3", "Cloth"},
      {"Marker", "Arrow"},
  };
  for (const auto& [model, path] : parts) {
    GameObject* m = Load(model);
    ASSERT_NE(m, nullptr) << model;
    EXPECT_NE(m->transform().Find(path), nullptr) << model << " has no '" << path << "'";
  }
  // A free room shows its clean sign; the dirty sign and the litter wait.
  GameObject* room = Load("FittingRoom");
  EXPECT_TRUE(room->transform().Find("Clean")->gameObject().ActiveSelf());
  EXPECT_FALSE(room->transform().Find("Dirty")->gameObject().ActiveSelf());
  EXPECT_FALSE(room->transform().Find("Litter")->gameObject().ActiveSelf());
  // Parts a station drives carry a renderer and an Animator on the object
  // itself, so that a reference of either kind finds them.
  for (const auto& [model, path] : std::vector<std::pair<std::string, std::string>>{
           {"PackingTable", "Belt1"}, {"PackingTable", "Belt2"}, {"FittingRoom", "Curtain"}}) {
    GameObject& g = Load(model)->transform().Find(path)->gameObject();
    EXPECT_NE(g.GetComponent<engine::MeshRenderer>(), nullptr) << model << "/" << path;
    EXPECT_NE(g.GetComponent<engine::Animator>(), nullptr) << model << "/" << path;
  }
  // Each row of mannequins shows one kind until the stand picks one.
  GameObject* stand = Load("ClothesStand");
  for (const char* row : {"Mannequins1", "Mannequins2"}) {
    Transform* r = stand->transform().Find(row);
    ASSERT_EQ(r->ChildCount(), 3) << row;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(r->GetChild(k)->gameObject().ActiveSelf(), k == 0) << row << " kind " << k;
  }
}

TEST_F(ModelsTest, BillBundleIsThirtyBillsBottomFirstAtTheMarkersStep) {
  GameObject* m = Load("BillBundle");
  ASSERT_NE(m, nullptr);
  Transform& t = m->transform();
  ASSERT_EQ(t.ChildCount(), 30);
  for (int i = 0; i < 30; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "B%02d", i);
    Transform* bill = t.GetChild(i);
    EXPECT_EQ(bill->gameObject().Name(), name);
    // The multiplier marker rides 0.085 above the pile per bill shown.
    EXPECT_NEAR(bill->LocalPosition().y, 0.085f * static_cast<float>(i), 1e-4f) << name;
    EXPECT_NEAR(BoundsOf(bill->gameObject()).extents.y * 2, 0.075f, 0.01f) << name;
  }
}

TEST_F(ModelsTest, DoorLeavesCloseTheDoorwayInTheDoorsClosedPoseAndSwingOnTheirHinges) {
  GameObject* door = Load("Door");
  ASSERT_NE(door, nullptr);
  Transform* leaves[2] = {door->transform().Find("DoorL"), door->transform().Find("DoorR")};
  ASSERT_TRUE(leaves[0] && leaves[1]);
  const float rz[2] = {-90, 90};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "DoorL" : "DoorR");
    // The door component holds a closed leaf at (-90, 0, ∓90).
    leaves[i]->SetLocalEulerAngles({-90, 0, rz[i]});
    Bounds closed = BoundsOf(leaves[i]->gameObject());
    float outer = i == 0 ? closed.Min().x : closed.Max().x;
    float inner = i == 0 ? closed.Max().x : closed.Min().x;
    EXPECT_NEAR(std::abs(outer), 1.0f, 0.08f) << "from the hinge post";
    EXPECT_NEAR(inner, 0.0f, 0.08f) << "to the middle";
    EXPECT_NEAR(closed.Min().y, 0.0f, 0.06f);
    EXPECT_GT(closed.Max().y, 2.0f);
    EXPECT_LT(closed.extents.z * 2, 0.2f) << "a closed leaf is thin across the doorway";
    // Opened (yaw ±90) it turns about its hinge into the doorway's depth.
    leaves[i]->SetLocalEulerAngles({-90, i == 0 ? 90.0f : -90.0f, rz[i]});
    Bounds open = BoundsOf(leaves[i]->gameObject());
    EXPECT_LT(open.extents.x * 2, 0.2f);
    EXPECT_NEAR(open.center.x, i == 0 ? -1.0f : 1.0f, 0.08f);
    EXPECT_GT(open.extents.z * 2, 0.9f);
  }
}

// The barrier the drive-through holds closed at (-90, 0, 0) lies across the
// lane in front of the window; at (0, 0, 0) it stands up.
TEST_F(ModelsTest, BoomGateLiesAcrossTheLaneClosedAndStandsUpOpen) {
  GameObject* drive = Load("DriveThru");
  ASSERT_NE(drive, nullptr);
  Transform* gate = drive->transform().Find("Barrier/BoomGate");
  ASSERT_NE(gate, nullptr);
  Bounds made = BoundsOf(gate->gameObject());
  gate->SetLocalEulerAngles({-90, 0, 0});
  Bounds closed = BoundsOf(gate->gameObject());
  EXPECT_LT(glm::length(made.center - closed.center) + glm::length(made.extents - closed.extents), 1e-3f)
      << "made in the pose the window closes it to";
  EXPECT_LT(closed.extents.y * 2, 0.3f) << "a closed arm is level";
  EXPECT_GT(closed.extents.z * 2, 2.5f) << "and spans the lane";
  EXPECT_GT(closed.Min().z, 0.8f) << "in front of the window";
  gate->SetLocalEulerAngles({0, 0, 0});
  Bounds open = BoundsOf(gate->gameObject());
  EXPECT_GT(open.Max().y, 3.0f) << "an open arm stands up";
  EXPECT_LT(open.extents.z * 2, 0.4f);
}

// The sliding door closes its doorway with the leaves at x = 0 and opens it
// with them slid apart (0.8 for a door, 1.2 for a main entrance).
TEST_F(ModelsTest, AutoDoorLeavesCloseTheDoorwayAndSlideApart) {
  GameObject* door = Load("AutoDoor");
  ASSERT_NE(door, nullptr);
  Transform* left = door->transform().Find("DoorL");
  Transform* right = door->transform().Find("DoorR");
  ASSERT_TRUE(left && right);
  Bounds l = BoundsOf(left->gameObject()), r = BoundsOf(right->gameObject());
  EXPECT_NEAR(l.Min().x, 0.0f, 0.05f);
  EXPECT_NEAR(r.Max().x, 0.0f, 0.05f);
  EXPECT_NEAR(l.Max().x, 1.0f, 0.08f);
  EXPECT_NEAR(r.Min().x, -1.0f, 0.08f);
  EXPECT_GT(l.Max().y, 2.0f);
  for (float goal : {0.8f, 1.2f}) {
    left->SetLocalPosition({goal, 0, left->LocalPosition().z});
    right->SetLocalPosition({-goal, 0, right->LocalPosition().z});
    EXPECT_NEAR(BoundsOf(left->gameObject()).Min().x - BoundsOf(right->gameObject()).Max().x, 2 * goal, 0.1f);
  }
}

// The emoji effects: the director's pooled faces over a figure's head, each
// with its own face and its particles.
TEST_F(ModelsTest, EmojiEffectsShowTheirFaceOverTheirOrigin) {
  const std::vector<std::pair<std::string, std::string>> faces = {
      {"FxCool", "emoji_cool"},   {"FxThumbs", "emoji_thumbs"}, {"FxKiss", "emoji_kiss"},
      {"FxSleep", "emoji_sleep"}, {"FxAngry", "emoji_angry"},   {"FxLike", "emoji_like"}};
  for (const std::string& name : EffectNames()) {
    SCOPED_TRACE(name);
    GameObject* fx = Load(name);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Name(), name);
    std::vector<engine::ParticleSystem*> particles;
    fx->GetComponentsInChildren(particles, true);
    EXPECT_FALSE(particles.empty());
    std::vector<engine::BillboardRenderer*> icons;
    fx->GetComponentsInChildren(icons, true);
    auto face = std::find_if(faces.begin(), faces.end(), [&](const auto& f) { return f.first == name; });
    if (face == faces.end()) {
      EXPECT_TRUE(icons.empty());
      continue;
    }
    ASSERT_EQ(icons.size(), 1u);
    ASSERT_NE(icons[0]->texture, nullptr);
    EXPECT_EQ(icons[0]->texture, engine::Texture::Builtin(face->second));
    EXPECT_GT(icons[0]->transform().LocalPosition().y, 0.2f) << "above the point it is put on";
    EXPECT_LT(icons[0]->size.x, 1.0f) << "small over a head";
  }
}

}  // namespace
}  // namespace models_test
