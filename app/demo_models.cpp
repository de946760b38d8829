// Primitive-built models in the house style.
#include "app/demo_models.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/bootstrap/render_codecs.h"
#include "engine/render/color.h"
#include "engine/render/mesh_renderer.h"

namespace app::demo {

using engine::GameObject;
using engine::Hex;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;

// Builds small models by hanging coloured primitive meshes under pivot objects. A palette colour
// becomes a cached material in Solid, a mesh comes from RoundedBoxMesh or the primitives, and Part
// joins the two into one renderable object. The Make functions call Part for their pieces and
// return the top object, so a caller moves the whole model through one transform. The booth asks
// for its curtain by the name that RegisterDemoMeshes registers, so that call belongs before
// MakeBooth.
Vec4 Palette::Sand() { return Hex("#F2D6A2"); }
Vec4 Palette::Sea() { return Hex("#3BB4D8"); }
Vec4 Palette::Foam() { return Hex("#E8F7FA"); }
Vec4 Palette::Wood() { return Hex("#C8925A"); }
Vec4 Palette::Wall() { return Hex("#FAF7F0"); }
Vec4 Palette::TileA() { return Hex("#EDE3D1"); }
Vec4 Palette::TileB() { return Hex("#E3D6BE"); }
Vec4 Palette::Pink() { return Hex("#FF6F91"); }
Vec4 Palette::Mint() { return Hex("#7ED6B5"); }
Vec4 Palette::SunYellow() { return Hex("#FFD54F"); }
Vec4 Palette::MoneyGreen() { return Hex("#4CAF50"); }
Vec4 Palette::JewelPurple() { return Hex("#9C6BFF"); }
Vec4 Palette::Ink() { return Hex("#3A3452"); }
Vec4 Palette::Clothes(int kind) {
  static const char* kinds[] = {"#FF6F91", "#3BB4D8", "#FFD54F", "#7ED6B5", "#9C6BFF", "#FF9E4F", "#5C7CFA", "#F06292"};
  // The second modulo brings negative kinds into range: -1 % 8 is -1 in C++, plus 8 is 7, and 7
  // stays 7. Kind 8 wraps round to 0.
  return Hex(kinds[((kind % 8) + 8) % 8]);
}

std::shared_ptr<engine::Material> Solid(const Vec4& color) {
  // Shared per colour within a run, like a material asset.
  static std::map<std::tuple<float, float, float, float>, std::shared_ptr<engine::Material>> cache;
  // Indexing the map inserts an empty pointer for a new colour, and the reference lets the next
  // line fill that entry in place. Since the material is shared, changing it through one part
  // recolours each part that got the same colour.
  auto& m = cache[{color.x, color.y, color.z, color.w}];
  if (!m) m = engine::Material::Create("Material", color);
  return m;
}

// The size goes into the mesh and not into a transform's scale, so the corners keep the given
// radius on long or flat boxes. That is why callers here place these meshes with a scale of 1.
std::shared_ptr<const engine::Mesh> RoundedBoxMesh(const Vec3& size, float radius, int segments) {
  engine::MeshRecipe recipe;
  recipe.type = PrimitiveType::RoundedBox;
  recipe.size = size;
  recipe.radius = radius;
  recipe.segments = segments;
  return engine::MeshFor(recipe);
}

std::shared_ptr<const engine::Mesh> BuildCurtainMesh() {
  // The curtain: a wavy cloth whose "open" shape gathers it at one post.
  const int cols = 16, rows = 8;
  engine::Mesh cloth = engine::Primitives::BuildGrid(cols, rows);
  std::vector<engine::Vertex> v = cloth.Vertices();
  for (engine::Vertex& p : v) {
    // Adding 0.5 shifts x to run from 0 to 1 across the cloth, so the sine makes three full waves
    // over the width.
    float wave = std::sin((p.position.x + 0.5f) * 6.2831853f * 3.0f);
    p.position.z += wave * 0.04f;
    p.normal = glm::normalize(Vec3(-std::cos((p.position.x + 0.5f) * 18.85f) * 0.5f, 0, -1));
  }
  std::vector<uint32_t> idx = cloth.Indices();
  cloth.SetGeometry(v, idx);
  // Holds one offset per vertex, in vertex order, measured from the cloth after the wave was
  // added. The loop therefore has to read v as it was passed to SetGeometry.
  engine::BlendShape open{"open", {}, {}};
  for (const engine::Vertex& p : v) {
    float u = p.position.x + 0.5f;  // 0 at the gathering post … 1
    float target = u * 0.18f;       // squeezed into 18 % of the width
    // The factor u fades the folds out toward the post, so the edge at u = 0 does not move at all.
    float bunch = std::sin(u * 6.2831853f * 6.0f) * 0.06f * u;
    // An offset, not a position. At u = 1 the target is 0.18, so x changes by -0.82 and the free
    // edge goes from 0.5 to -0.32, while u = 0 stays at -0.5.
    open.deltaPositions.push_back({target - u, 0, bunch});
  }
  cloth.AddBlendShape(std::move(open));
  return std::make_shared<const engine::Mesh>(std::move(cloth));
}

void RegisterDemoMeshes() { engine::RegisterNamedMesh(kCurtainMesh, BuildCurtainMesh); }

// Position, scale and angles are all relative to the parent, so a part follows its pivot when that
// turns.
GameObject* Part(const std::string& name, engine::Transform* parent, std::shared_ptr<const engine::Mesh> mesh,
                 const Vec4& color, const Vec3& position, const Vec3& scale, const Vec3& euler) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().SetLocalPosition(position);
  g->transform().SetLocalScale(scale);
  g->transform().SetLocalEulerAngles(euler);
  g->AddComponent<engine::MeshRenderer>(std::move(mesh), Solid(color));
  return g;
}

GameObject* Part(const std::string& name, engine::Transform* parent, PrimitiveType type, const Vec4& color,
                 const Vec3& position, const Vec3& scale, const Vec3& euler) {
  return Part(name, parent, engine::Primitives::Get(type), color, position, scale, euler);
}

// Dividing by 1, 2, 3 and 5 makes the four colours change at different rates, so neighbouring
// figures differ. Index 7 picks shirt 1, shorts 3, skin 2 and hair 1. The index must not be
// negative, as nothing here wraps it the way Clothes does.
FigureLook LookFor(int index) {
  static const char* shirts[] = {"#FF6F91", "#3BB4D8", "#7ED6B5", "#FFD54F", "#9C6BFF", "#FF9E4F"};
  static const char* shorts[] = {"#5C7CFA", "#3A3452", "#C8925A", "#4CAF50", "#E8F7FA"};
  static const char* skins[] = {"#FFD7B8", "#F1B98F", "#C98B5F", "#8D5A3B"};
  static const char* hairs[] = {"#5A3A2A", "#2F2A3A", "#E0B050", "#B0502F", "#7A4A30"};
  return {Hex(shirts[index % 6]), Hex(shorts[(index / 2) % 5]), Hex(skins[(index / 3) % 4]),
          Hex(hairs[(index / 5) % 5])};
}

GameObject* MakeFigure(const std::string& name, engine::Transform* parent, const FigureLook& look) {
  GameObject* root = GameObject::Create(name, parent);
  engine::Transform* t = &root->transform();
  // Legs and shoes hang from the hips.
  for (int side : {-1, 1}) {
    // An empty pivot at hip height. Its parts sit below it at negative y, so turning the pivot
    // swings leg, shorts and shoe as one.
    GameObject* hip = GameObject::Create(side < 0 ? "LegL" : "LegR", t);
    hip->transform().SetLocalPosition({0.11f * side, 0.56f, 0});
    Part("Leg", &hip->transform(), PrimitiveType::Capsule, look.skin, {0, -0.22f, 0}, {0.15f, 0.24f, 0.15f});
    Part("Shorts", &hip->transform(), PrimitiveType::Cylinder, look.shorts, {0, -0.06f, 0}, {0.19f, 0.16f, 0.19f});
    // The factor darkens the shorts' colour, and the added 0.25 goes to alpha alone, so an alpha
    // of 1 ends at 0.75 + 0.25 = 1.
    Part("Shoe", &hip->transform(), RoundedBoxMesh({0.16f, 0.1f, 0.24f}, 0.045f, 1),
         look.shorts * 0.75f + Vec4(0, 0, 0, 0.25f), {0, -0.5f, 0.03f}, Vec3(1));
  }
  GameObject* body = GameObject::Create("Body", t);
  // Same height as the hips, but the legs are children of the root. Tilting Body moves torso, arms
  // and head and leaves the legs where they are.
  body->transform().SetLocalPosition({0, 0.56f, 0});
  engine::Transform* b = &body->transform();
  Part("Torso", b, PrimitiveType::Capsule, look.shirt, {0, 0.3f, 0}, {0.46f, 0.3f, 0.36f});
  Part("Belt", b, PrimitiveType::Cylinder, look.shorts, {0, 0.06f, 0}, {0.44f, 0.1f, 0.34f});
  for (int side : {-1, 1}) {
    GameObject* shoulder = GameObject::Create(side < 0 ? "ArmL" : "ArmR", b);
    shoulder->transform().SetLocalPosition({0.27f * side, 0.5f, 0});
    shoulder->transform().SetLocalEulerAngles({0, 0, -8.0f * side});
    Part("Sleeve", &shoulder->transform(), PrimitiveType::Sphere, look.shirt, {0, -0.02f, 0}, Vec3(0.17f));
    Part("Arm", &shoulder->transform(), PrimitiveType::Capsule, look.skin, {0, -0.19f, 0}, {0.12f, 0.19f, 0.12f});
  }
  // A big round head: about a quarter of the height.
  GameObject* head = GameObject::Create("Head", b);
  head->transform().SetLocalPosition({0, 0.86f, 0});
  engine::Transform* h = &head->transform();
  Part("Face", h, PrimitiveType::Sphere, look.skin, {0, 0, 0}, Vec3(0.5f));
  Part("Hair", h, PrimitiveType::Sphere, look.hair, {0, 0.07f, -0.035f}, {0.53f, 0.44f, 0.52f});
  Part("Fringe", h, PrimitiveType::Capsule, look.hair, {0, 0.17f, 0.17f}, {0.36f, 0.07f, 0.12f}, {0, 0, 90});
  for (int side : {-1, 1}) {
    // At x = 0.1 a face of radius 0.25 has its surface near z = 0.229, so an eye centred at 0.222
    // is half sunk and still stands out.
    Part("Eye", h, PrimitiveType::Sphere, Palette::Ink(), Vec3(0.1f * side, 0.0f, 0.222f), {0.08f, 0.11f, 0.06f});
    Part("Cheek", h, PrimitiveType::Sphere, Hex("#FF9AAE"), {0.15f * side, -0.07f, 0.19f}, {0.08f, 0.05f, 0.04f});
  }
  Part("Nose", h, PrimitiveType::Sphere, look.skin * 0.95f + Vec4(0, 0, 0, 0.05f), {0, -0.04f, 0.25f}, Vec3(0.06f));
  return root;
}

GameObject* MakeGarment(engine::Transform* parent, int kind, const Vec3& position) {
  // Made on the first call and then shared by each garment.
  static auto mesh = RoundedBoxMesh({0.5f, 0.16f, 0.4f}, 0.05f, 1);
  GameObject* g = Part("Garment", parent, mesh, Palette::Clothes(kind), position, Vec3(1));
  // A lighter fold line across the top, as folded clothes show.
  Part("Fold", &g->transform(), PrimitiveType::Box, Palette::Clothes(kind) * 0.82f + Vec4(0.18f, 0.18f, 0.18f, 0.18f),
       {0, 0.075f, 0.08f}, {0.46f, 0.02f, 0.05f});
  return g;
}

GameObject* MakeMoneyPile(engine::Transform* parent, const Vec3& position, int bills) {
  static auto bill = RoundedBoxMesh({0.42f, 0.07f, 0.24f}, 0.02f, 1);
  GameObject* pile = GameObject::Create("MoneyPile", parent);
  pile->transform().SetLocalPosition(position);
  for (int i = 0; i < bills; ++i) {
    // Four bills fill a level, two by two. Bill 6 gets column 0, row 1, level 1 and lies at height
    // 0.035 + 0.075 = 0.11. Levels are 0.075 apart for bills 0.07 thick, so faces never coincide.
    // A count of zero leaves an empty pile object.
    int col = i % 2, row = (i / 2) % 2, level = i / 4;
    // The turn looks random but depends on i alone, within -4 to 4 degrees: bill 6 gives 222 % 9 -
    // 4 = 2.
    Part("Bill", &pile->transform(), bill, Palette::MoneyGreen(),
         {col * 0.46f - 0.23f, 0.035f + level * 0.075f, row * 0.28f - 0.14f}, Vec3(1), {0, (i * 37 % 9) - 4.0f, 0});
  }
  return pile;
}

GameObject* MakeBooth(engine::Transform* parent, const Vec3& position) {
  GameObject* booth = GameObject::Create("Booth", parent);
  booth->transform().SetLocalPosition(position);
  engine::Transform* t = &booth->transform();
  const Vec4 wood = Palette::Wood();
  for (float x : {-0.7f, 0.7f})
    for (float z : {-0.7f, 0.7f}) Part("Post", t, PrimitiveType::Cylinder, wood, {x, 1.1f, z}, {0.1f, 2.2f, 0.1f});
  // Half the thickness below 2.26 is 2.20, which is where the posts end.
  Part("Roof", t, RoundedBoxMesh({1.6f, 0.12f, 1.6f}, 0.05f), wood, {0, 2.26f, 0}, Vec3(1));
  Part("Back", t, PrimitiveType::Box, Palette::Wall(), {0, 1.1f, 0.7f}, {1.4f, 2.1f, 0.05f});
  Part("Seat", t, RoundedBoxMesh({0.6f, 0.4f, 0.4f}, 0.08f), Palette::Mint(), {0, 0.2f, 0.45f}, Vec3(1));
  Part("Floor", t, RoundedBoxMesh({1.5f, 0.06f, 1.5f}, 0.02f), Palette::Wood() * 0.9f + Vec4(0, 0, 0, 0.1f),
       {0, 0.03f, 0}, Vec3(1));

  GameObject* curtain = GameObject::Create("Curtain", t);
  curtain->transform().SetLocalPosition({0, 1.1f, -0.72f});
  // Stretches the cloth to reach from post to post, x = -0.7 to 0.7. Depth keeps a scale of 1, so
  // the waves stay as deep as they were built.
  curtain->transform().SetLocalScale({1.4f, 2.0f, 1.0f});
  engine::MeshRecipe recipe;
  recipe.named = kCurtainMesh;
  curtain->AddComponent<engine::MeshRenderer>(engine::MeshFor(recipe), Solid(Palette::Pink()));
  return booth;
}

}  // namespace app::demo
