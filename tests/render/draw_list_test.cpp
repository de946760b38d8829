// What the renderer makes of the world before any GL call: the blend state
// read from a material's fields (as the game's transparency switches set
// them), batching, back-to-front order, culling and the shadow casters.
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/screen.h"
#include "support/runtime_fixture.h"

namespace {

using engine::BlendFactor;
using engine::DrawList;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;

// The switches the game makes on every material of an object.
void MakeTransparentByFields(Material& m) {
  // The factors 5 and 10 are read back as SrcAlpha and OneMinusSrcAlpha: the "transparent by
  // fields" row below expects those, with depth writes off and queue 3000, the same state as fade
  // mode.
  m.SetFloat("_Mode", 2);
  m.SetInt("_SrcBlend", 5);
  m.SetInt("_DstBlend", 10);
  m.SetInt("_ZWrite", 0);
  m.DisableKeyword("_ALPHATEST_ON");
  m.EnableKeyword("_ALPHABLEND_ON");
  m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
  m.SetRenderQueue(3000);
}
// Writes each field, keyword and queue that MakeTransparentByFields touches, so running it
// afterwards leaves no trace of blending. Factors 1 and 0 come back as One and Zero. A field added
// to one of the two functions needs its counterpart in the other.
void MakeOpaqueByFields(Material& m) {
  m.SetFloat("_Mode", 1);
  m.SetInt("_SrcBlend", 1);
  m.SetInt("_DstBlend", 0);
  m.SetInt("_ZWrite", 1);
  m.DisableKeyword("_ALPHATEST_ON");
  m.DisableKeyword("_ALPHABLEND_ON");
  m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
  m.SetRenderQueue(2000);
  m.SetAlpha(1);
}

// Gives each test a world with one tagged camera and one light, and no renderers yet, so the
// counts a test expects come from the items it adds itself.
class DrawListTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // With the orthographic size of 6 set below, 960 pixels of height show 12 units and 540 pixels
    // show 6.75. The detail and culling tests rely on these numbers.
    engine::Screen::Get().SetSize(540, 960);
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetEulerAngles({45, 45, 0});
    // The rotation has to be set first, because Forward() is read from it. Standing 30 units back
    // along the view puts the world origin at the middle of the screen, at depth 30.
    go->transform().SetPosition(-go->transform().Forward() * 30.0f);
    cam = go->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(6);
    cam->SetFarClipPlane(80);
    auto* sun = GameObject::Create("Sun");
    // The same direction is written out again in the shadow fit test.
    sun->transform().SetRotation(engine::LookRotation({0.5f, -0.8f, -0.2f}));
    light = sun->AddComponent<engine::Light>();
  }
  // Returns the renderer, while its object stays in the world. Tests that loop over cases destroy
  // that object at the end of each turn.
  engine::MeshRenderer* Item(const Vec3& p, std::shared_ptr<Material> m, PrimitiveType t = PrimitiveType::RoundedBox) {
    auto* go = GameObject::Create("Item");
    go->transform().SetPosition(p);
    return go->AddComponent<engine::MeshRenderer>(engine::Primitives::Get(t), std::move(m));
  }
  // Fills a new list on every call, so nothing is carried over from an earlier build. The shadow
  // map test needs that memory and therefore keeps a list of its own.
  DrawList Build() {
    DrawList list;
    list.Build(engine::RenderWorld::Get(), *cam);
    return list;
  }
  // Both pointers are set in SetUp and belong to the objects created there; the fixture does not
  // delete them.
  engine::Camera* cam = nullptr;
  engine::Light* light = nullptr;
};

// Draws one item per material setup and checks which pass it lands in and with what state. The
// table covers the render modes, the raw fields the game writes, and a switch there and back.
TEST_F(DrawListTest, MaterialFieldsDecideHowItIsDrawn) {
  struct Case {
    const char* name;
    void (*setup)(Material&);
    // sortedPass says which list must hold the item: list.sorted when true, list.opaque when
    // false. The other list must then be empty.
    bool sortedPass, blend, zWrite, alphaTest, premultiply;
    BlendFactor src, dst;
    int queue;
  } cases[] = {
      {"default", [](Material&) {}, false, false, true, false, false, BlendFactor::One, BlendFactor::Zero, 2000},
      {"fade mode", [](Material& m) { m.SetRenderMode(engine::RenderMode::Fade); }, true, true, false, false, false,
       BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, 3000},
      {"transparent mode", [](Material& m) { m.SetRenderMode(engine::RenderMode::Transparent); }, true, true, false,
       false, true, BlendFactor::One, BlendFactor::OneMinusSrcAlpha, 3000},
      {"cutout mode", [](Material& m) { m.SetRenderMode(engine::RenderMode::Cutout); }, false, false, true, true, false,
       BlendFactor::One, BlendFactor::Zero, 2450},
      {"transparent by fields", MakeTransparentByFields, true, true, false, false, false, BlendFactor::SrcAlpha,
       BlendFactor::OneMinusSrcAlpha, 3000},
      {"opaque again by fields",
       [](Material& m) {
         // Both switches run on one material, so a value that the second fails to reset shows up
         // as a difference from the default row.
         MakeTransparentByFields(m);
         MakeOpaqueByFields(m);
       },
       false, false, true, false, false, BlendFactor::One, BlendFactor::Zero, 2000},
      {"additive by fields, drawn late",
       [](Material& m) {
         // No mode or keyword is set here, so blending has to follow from the two factors alone. 5
         // and 1 give SrcAlpha and One, and the queue of 3100 is kept as written.
         m.SetInt("_SrcBlend", 5);
         m.SetInt("_DstBlend", 1);
         m.SetInt("_ZWrite", 0);
         m.SetRenderQueue(3100);
       },
       true, true, false, false, false, BlendFactor::SrcAlpha, BlendFactor::One, 3100},
  };
  for (const Case& c : cases) {
    // The colour is half transparent in every case, yet the default and cutout rows still expect
    // no blending: alpha by itself must not move a material to the sorted pass.
    auto m = Material::Create(c.name, {1, 1, 1, 0.5f});
    c.setup(*m);
    auto* r = Item({0, 0.5f, 0}, m);
    DrawList list = Build();
    const auto& pass = c.sortedPass ? list.sorted : list.opaque;
    const auto& other = c.sortedPass ? list.opaque : list.sorted;
    ASSERT_EQ(pass.size(), 1u) << c.name;
    EXPECT_TRUE(other.empty()) << c.name;
    const engine::DrawState& s = pass[0].state;
    EXPECT_EQ(s.blend, c.blend) << c.name;
    EXPECT_EQ(s.zWrite, c.zWrite) << c.name;
    EXPECT_EQ(s.alphaTest, c.alphaTest) << c.name;
    EXPECT_EQ(s.premultiply, c.premultiply) << c.name;
    EXPECT_EQ(s.src, c.src) << c.name;
    EXPECT_EQ(s.dst, c.dst) << c.name;
    EXPECT_EQ(s.queue, c.queue) << c.name;
    // See-through surfaces cast no shadow block.
    EXPECT_EQ(list.casters.size(), c.blend ? 0u : 1u) << c.name;
    // Without this the next case would find two items, and its check for exactly one batch and one
    // caster would no longer be about its own material.
    GameObject::DestroyImmediate(&r->gameObject());
  }
}

// Neither 42 nor 2.5 is accepted as a blend factor. The item must still be drawn, with One and
// Zero, rather than vanish.
TEST_F(DrawListTest, BadBlendFactorDrawsOpaqueWithOneLogLine) {
  auto m = Material::Create("Broken");
  m->SetFloat("_SrcBlend", 42);
  m->SetFloat("_DstBlend", 2.5f);
  Item({0, 0.5f, 0}, m);
  // The capture has to exist before the first build, since that is when the message is expected.
  engine::log::Capture log;
  DrawList list = Build();
  // The second build checks that the message is not repeated each frame: two bad fields over two
  // builds still make one line.
  Build();
  ASSERT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.opaque[0].state.src, BlendFactor::One);
  EXPECT_EQ(list.opaque[0].state.dst, BlendFactor::Zero);
  EXPECT_EQ(log.Count("material 'Broken'"), 1);
}

// Each item gets a Material object of its own, so batches must be formed from equal mesh and state
// and not from a shared material pointer. The colour has to travel per instance.
TEST_F(DrawListTest, AStoreFullOfGoodsIsAFewBatches) {
  // 2000 items of 8 colours on two meshes, 40 figures of 4 primitive kinds.
  auto garment = engine::Primitives::RoundedBox({0.5f, 0.16f, 0.4f}, 0.06f);
  std::set<std::tuple<float, float, float>> colours;
  for (int i = 0; i < 2000; ++i) {
    // Eighths and 0.5 are exact in binary floating point, so the colours can be compared with ==
    // and kept in a set.
    Vec4 c(float(i % 8) / 8.0f, 0.5f, 0.2f, 1);
    colours.insert({c.x, c.y, c.z});
    auto* go = GameObject::Create("Garment");
    // The items fill a block of 40 columns, 10 rows and 5 layers. Item 1234 is in column 34, row 0
    // and layer 3, which is x 1.54, y 0.62, z -2.2. The block must stay inside the view, as the
    // test expects every item to be visible.
    go->transform().SetPosition({-2.2f + (i % 40) * 0.11f, 0.08f + 0.18f * (i / 400), -2.2f + (i / 40 % 10) * 0.45f});
    go->AddComponent<engine::MeshRenderer>(i % 2 ? garment : engine::Primitives::Get(PrimitiveType::Box),
                                           Material::Create("Kind", c));
  }
  const PrimitiveType parts[] = {PrimitiveType::Capsule, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                 PrimitiveType::RoundedBox};
  // 40 figures of 12 parts make the 480 extra instances, three of each kind per figure. The parts
  // of a figure share one position, since only the counts matter here.
  for (int f = 0; f < 40; ++f)
    for (int p = 0; p < 12; ++p)
      Item({f * 0.1f - 2, 1, 1.5f}, Material::Create("Skin", {1, 0.8f, 0.7f, 1}), parts[p % 4]);
  DrawList list = Build();
  EXPECT_EQ(list.visibleRenderers, 2000 + 480);
  EXPECT_EQ(list.instances.size(), 2480u);
  // The two garment meshes and the four kinds of body part give at most six different meshes.
  EXPECT_LE(list.opaque.size(), 6u) << "one batch per mesh whatever the colour";
  std::set<std::tuple<float, float, float>> drawn;
  size_t total = 0;
  for (const auto& b : list.opaque) {
    total += b.instanceCount;
    for (uint32_t i = 0; i < b.instanceCount; ++i) {
      const Vec4& c = list.instances[b.firstInstance + i].color;
      // Keeps the garments only: their green is 0.5, while the figures' is 0.8.
      if (c.y == 0.5f) drawn.insert({c.x, c.y, c.z});
    }
  }
  EXPECT_EQ(total, 2480u);
  EXPECT_EQ(drawn, colours) << "every item keeps its colour inside the batch";
}

TEST_F(DrawListTest, TransparentBackToFrontQueueFirst) {
  // The alpha doubles as a label by which the drawing order is read back. The queue is set after
  // the mode because choosing Fade sets the queue to 3000 itself.
  auto fade = [](float alpha, int queue) {
    auto m = Material::Create("Glass", {1, 1, 1, alpha});
    m->SetRenderMode(engine::RenderMode::Fade);
    m->SetRenderQueue(queue);
    return m;
  };
  // The camera is 30 units behind the origin, so fwd * d lies at depth 30 + d. The four items
  // below are at 32, 27, 36 and 35. Queue 3000 comes out as 35, 32, 27, or alphas 0.5, 0.2, 0.3,
  // and then the item at 36 follows from queue 3100.
  const Vec3 fwd = cam->transform().Forward();
  // Same mesh and state: only depth orders them. The late queue comes last
  // even though it is the farthest.
  Item(fwd * 2.0f, fade(0.2f, 3000), PrimitiveType::Sphere);
  Item(fwd * -3.0f, fade(0.3f, 3000), PrimitiveType::Sphere);
  Item(fwd * 6.0f, fade(0.4f, 3100), PrimitiveType::Sphere);
  Item(fwd * 5.0f, fade(0.5f, 3000), PrimitiveType::Sphere);
  DrawList list = Build();
  std::vector<float> order;
  // Goes through the batches in list order and the instances within each, so the result is the
  // same whether or not neighbours were merged into one batch.
  for (const auto& b : list.sorted)
    for (uint32_t i = 0; i < b.instanceCount; ++i) order.push_back(list.instances[b.firstInstance + i].color.w);
  EXPECT_EQ(order, (std::vector<float>{0.5f, 0.2f, 0.3f, 0.4f}));
}

// Five items share one material, and four of them are kept out of the view for four different
// reasons: behind the camera, far to the side, inactive, and on a masked layer.
TEST_F(DrawListTest, CullingRegistryAndShadowCasters) {
  auto m = Material::Create("Solid");
  auto* inView = Item({0, 0.5f, 0}, m);
  auto* behind = Item(cam->transform().Position() - cam->transform().Forward() * 5.0f, m);
  // The view reaches only 3.375 units to either side, so 40 units is well outside, and too far for
  // a shadow to reach in.
  auto* farAside = Item(cam->transform().Right() * 40.0f, m);
  auto* hidden = Item({1, 0.5f, 0}, m);
  hidden->gameObject().SetActive(false);
  auto* otherLayer = Item({-1, 0.5f, 0}, m);
  otherLayer->gameObject().SetLayer(5);
  // Clears bit 5 alone, so the camera still draws every layer except the one otherLayer was put
  // on.
  cam->cullingMask = ~(1u << 5);
  DrawList list = Build();
  EXPECT_EQ(list.visibleRenderers, 1);
  ASSERT_EQ(list.instances.size(), 1u);
  // The fourth column of the model matrix holds the translation, which identifies the item by its
  // position.
  EXPECT_EQ(list.instances[0].model[3], Vec4(0, 0.5f, 0, 1));
  // Casters: what can throw a shadow into the view, not what is far aside.
  std::vector<Vec4> casterPositions;
  for (const auto& c : list.casterInstances) casterPositions.push_back(c.model[3]);
  EXPECT_NE(std::find(casterPositions.begin(), casterPositions.end(), Vec4(0, 0.5f, 0, 1)), casterPositions.end());
  EXPECT_EQ(std::find(casterPositions.begin(), casterPositions.end(), Vec4(farAside->transform().Position(), 1)),
            casterPositions.end());
  EXPECT_TRUE(list.shadows);

  // Swap-removal keeps the others registered: switch the first off and on.
  inView->SetEnabled(false);
  hidden->gameObject().SetActive(true);
  list = Build();
  ASSERT_EQ(list.instances.size(), 1u);
  // The position shows that the one instance left is the item that was inactive before, not a
  // stale entry for the one just switched off.
  EXPECT_EQ(list.instances[0].model[3], Vec4(1, 0.5f, 0, 1));
  inView->SetEnabled(true);
  EXPECT_EQ(Build().instances.size(), 2u);

  // Turning off the light's shadows must empty the caster list as well as clear the flag, even
  // though both items are still in view.
  light->shadows = engine::LightShadows::None;
  list = Build();
  EXPECT_FALSE(list.shadows);
  EXPECT_TRUE(list.casters.empty());
  (void)behind;
}

TEST_F(DrawListTest, ShadowFitCoversWhatTheCameraSeesOnTheGround) {
  Vec3 dir = glm::normalize(Vec3(0.5f, -0.8f, -0.2f));
  engine::Mat4 m = DrawList::FitShadow(*cam, dir, 40, 2048);
  // Every ground point at a screen corner or the centre lands inside the
  // shadow map.
  for (float vx : {0.0f, 0.5f, 1.0f})
    for (float vy : {0.0f, 0.5f, 1.0f}) {
      engine::Ray r = cam->ViewportPointToRay({vx, vy, 0});
      // Solves origin.y + t * direction.y = 0 for t. With an origin 21.2 units up and direction.y
      // of -0.707, t is 30. The camera looks down, so direction.y is not zero.
      Vec3 ground = r.GetPoint(-r.origin.y / r.direction.y);
      // The point is raised 1.7 units so that the map also covers what stands on the ground at the
      // edge of the screen, not just the ground itself.
      Vec4 c = m * Vec4(ground + Vec3(0, 1.7f, 0), 1.0f);
      for (int k = 0; k < 3; ++k) {
        EXPECT_GT(c[k], -1.0f) << vx << "," << vy;
        EXPECT_LT(c[k], 1.0f) << vx << "," << vy;
      }
    }
}

TEST_F(DrawListTest, SpritesBatchByTextureBackToFront) {
  auto dot = engine::Texture::Builtin("dot");
  auto heart = engine::Texture::Builtin("heart");
  const Vec3 fwd = cam->transform().Forward();
  // Added out of depth order on purpose. The colour's alpha records the depth as (d + 10) / 20, so
  // -2, 4 and 1 become 8/20, 14/20 and 11/20, and back to front must read 14, 11, 8.
  float depths[] = {-2, 4, 1};
  for (float d : depths) {
    auto* b = GameObject::Create("Bubble")->AddComponent<engine::BillboardRenderer>();
    b->transform().SetPosition(fwd * d + Vec3(0, 1, 0));
    b->texture = dot;
    b->color = {1, 1, 1, (d + 10) / 20};
  }
  auto* fx = GameObject::Create("Fx")->AddComponent<engine::ParticleSystem>();
  fx->texture = heart;
  // With no continuous emission, the particles come from the Emit call alone.
  fx->rateOverTime = 0;
  fx->Emit(5);
  DrawList list = Build();
  ASSERT_EQ(list.spriteBatches.size(), 2u);
  // The test does not depend on which texture's batch comes first, so it looks for the dots by
  // texture.
  const engine::SpriteBatch* dots =
      list.spriteBatches[0].texture == dot.get() ? &list.spriteBatches[0] : &list.spriteBatches[1];
  ASSERT_EQ(dots->count, 3u);
  std::vector<float> order;
  for (uint32_t i = 0; i < dots->count; ++i) order.push_back(list.sprites[dots->first + i].color.w);
  EXPECT_EQ(order, (std::vector<float>{14 / 20.0f, 11 / 20.0f, 8 / 20.0f}));
  // A view-facing sprite lies across the camera's view.
  const auto& s = list.sprites[dots->first];
  EXPECT_NEAR(glm::dot(s.right, fwd), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(s.up, fwd), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(s.right), 0.5f, 1e-5f);
}

// The camera shows 12 units over 960 pixels: 80 pixels a unit.
TEST_F(DrawListTest, RoundPartsTakeTheirDetailByTheirWidthOnTheScreen) {
  using engine::Primitives;
  auto m = Material::Create("Solid");
  struct Case {
    PrimitiveType type;
    float scale;  // across, in units
    int level;
  } cases[] = {
      {PrimitiveType::Sphere, 1.0f, 0},    // 80 px: a head, a ball
      {PrimitiveType::Sphere, 0.3f, 1},    // 24 px: a hand
      {PrimitiveType::Sphere, 0.08f, 2},   // 6 px: an eye
      {PrimitiveType::Capsule, 0.15f, 1},  // 12 px across, 24 tall: an arm
      {PrimitiveType::Cylinder, 0.1f, 2},  // 8 px: a spool's pin
      {PrimitiveType::Cone, 2.0f, 0},      // 160 px: a parasol's top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Primitives::Name(c.type)) + " " + std::to_string(c.scale));
    auto* part = Item({0, 0.5f, 0}, m, c.type);
    part->transform().SetLocalScale(c.scale);
    // Detail levels are shared meshes, so the checks below compare pointers: the list must refer
    // to the very mesh that Primitives hands out for that level.
    const engine::Mesh& unit = *Primitives::Get(c.type);
    const engine::Mesh* coarsest = Primitives::AtLevel(unit, Primitives::kDetailLevels - 1);
    DrawList list = Build();
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.opaque[0].mesh, Primitives::AtLevel(unit, c.level));
    // Shadows take the coarsest build, when the part is big enough to cast.
    if (c.scale >= engine::RenderWorld::Get().settings.smallestCaster) {
      ASSERT_EQ(list.casters.size(), 1u);
      EXPECT_EQ(list.casters[0].mesh, coarsest);
    } else {
      EXPECT_TRUE(list.casters.empty());
    }
    // Closer in, the same part is wider on the screen and finer.
    cam->SetOrthographicSize(6.0f / 8.0f);
    // An eighth of the size shows 640 pixels a unit. Even the 0.08 sphere is then about 51 pixels
    // wide and gets the full mesh.
    EXPECT_EQ(Build().opaque.at(0).mesh, &unit);
    cam->SetOrthographicSize(6.0f);
    // The reference drawing (no shared primitives) keeps the full mesh.
    engine::RenderWorld::Get().settings.sharedPrimitives = false;
    EXPECT_EQ(Build().opaque.at(0).mesh, &unit);
    // The settings belong to the world that all cases use, so the flag is put back before the next
    // case expects coarser levels again.
    engine::RenderWorld::Get().settings.sharedPrimitives = true;
    GameObject::DestroyImmediate(&part->gameObject());
  }

  // Rounded boxes: a small one is drawn bevelled; one of small corners casts
  // the sharp box's shadow at its full size, a pill-shaped one a rounded one.
  struct BoxCase {
    // size is the full extent on each axis and radius that of the corners. level 0 expects the
    // shape with the 2 segments asked for, level 1 the shape with 1. sharpShadow expects the plain
    // box as the caster.
    Vec3 size;
    float radius;
    int level;
    bool sharpShadow;
  } boxes[] = {
      {{2.0f, 1.0f, 2.0f}, 0.1f, 0, true},   // a counter
      {{0.2f, 0.3f, 0.2f}, 0.02f, 1, true},  // a folded shirt
      {{1.0f, 0.4f, 1.0f}, 0.2f, 0, false},  // a cushion
  };
  for (const BoxCase& c : boxes) {
    SCOPED_TRACE(std::to_string(c.size.x) + " r " + std::to_string(c.radius));
    auto* go = GameObject::Create("Box");
    go->transform().SetPosition({0, 0.5f, 0});
    auto* part = go->AddComponent<engine::MeshRenderer>(Primitives::RoundedBox(c.size, c.radius, 2), m);
    DrawList list = Build();
    ASSERT_EQ(list.opaque.size(), 1u);
    // Boxes of any size draw with one shared shape per segment count, so the size and radius must
    // be carried by the instance.
    EXPECT_EQ(list.opaque[0].mesh,
              c.level == 0 ? Primitives::RoundedBoxShape(2).get() : Primitives::RoundedBoxShape(1).get());
    ASSERT_EQ(list.casters.size(), 1u);
    const engine::InstanceData& shadow = list.casterInstances.at(0);
    if (c.sharpShadow) {
      EXPECT_EQ(list.casters[0].mesh, Primitives::Get(PrimitiveType::Box).get());
      // A negative rounding.w goes with the sharp box as caster; the rounded caster below keeps
      // the drawn instance's values instead.
      EXPECT_LT(shadow.rounding.w, 0.0f);
      // The length of each of the first three matrix columns is the scale on that axis, so the
      // folded shirt must give 0.2, 0.3 and 0.2, with nothing lost to the corners.
      for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(glm::length(Vec3(shadow.model[axis])), c.size[axis], 1e-4f);
    } else {
      // The cushion is drawn with the 2-segment shape but casts with the 1-segment one, and keeps
      // its rounding so that the shadow has the same outline.
      EXPECT_EQ(list.casters[0].mesh, Primitives::RoundedBoxShape(1).get());
      EXPECT_EQ(shadow.rounding, list.instances.at(0).rounding);
    }
    GameObject::DestroyImmediate(&part->gameObject());
  }

  // Each level has fewer triangles and the same size as the one before.
  for (PrimitiveType t :
       {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder, PrimitiveType::Cone}) {
    SCOPED_TRACE(std::string(Primitives::Name(t)));
    const engine::Mesh& unit = *Primitives::Get(t);
    // Starts at 1 because each level is compared with the one before it.
    for (int level = 1; level < Primitives::kDetailLevels; ++level) {
      const engine::Mesh* finer = Primitives::AtLevel(unit, level - 1);
      const engine::Mesh* coarser = Primitives::AtLevel(unit, level);
      EXPECT_LT(coarser->TriangleCount(), finer->TriangleCount());
      for (int axis = 0; axis < 3; ++axis) {
        // Both bounds are taken from the full mesh, not from the previous level, so the loss
        // cannot add up: a coarse build keeps at least 85% of the extent on each axis and never
        // sticks out.
        EXPECT_LE(coarser->GetBounds().extents[axis], unit.GetBounds().extents[axis] + 1e-5f);
        EXPECT_GE(coarser->GetBounds().extents[axis], unit.GetBounds().extents[axis] * 0.85f);
      }
    }
  }
  // A sphere of an eye's size is under fifty triangles, not hundreds.
  EXPECT_LE(Primitives::AtLevel(*Primitives::Get(PrimitiveType::Sphere), 2)->TriangleCount(), 50u);
  // Boxes have no coarser build.
  const engine::Mesh& box = *Primitives::Get(PrimitiveType::RoundedBox);
  EXPECT_EQ(Primitives::AtLevel(box, 2), &box);
  // The levels by width: wide is fine, narrow coarse, and never past the last.
  EXPECT_EQ(Primitives::DetailLevel(500.0f), 0);
  // Agrees with the cases above, where 12 and 24 pixels take level 1, 8 pixels level 2 and 80
  // pixels level 0.
  EXPECT_EQ(Primitives::DetailLevel(20.0f), 1);
  EXPECT_EQ(Primitives::DetailLevel(0.0f), Primitives::kDetailLevels - 1);
}

TEST_F(DrawListTest, TheShadowMapIsDrawnAgainOnlyWhenWhatCastsChanges) {
  auto m = Material::Create("Solid");
  auto* a = Item({0, 0.5f, 0}, m);
  Item({1, 0.5f, 1}, m, PrimitiveType::Sphere);
  // One list is kept for the whole test, because shadowsChanged is about the difference from the
  // build before. The fixture's Build() starts a new list each time and could not show that.
  DrawList list;
  auto build = [&] {
    list.Build(engine::RenderWorld::Get(), *cam);
    return list.shadowsChanged;
  };
  EXPECT_TRUE(build());   // the first frame draws it
  EXPECT_FALSE(build());  // nothing moved
  EXPECT_FALSE(build());

  // The changes are applied in this order and add up. The fourth switches off the item that the
  // first two move and turn, so a new change to that item has to go before it.
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"a caster moves",
       [&] {
         a->transform().SetPosition({0.2f, 0.5f, 0});
       }},
      {"a caster turns",
       [&] {
         a->transform().SetEulerAngles({0, 30, 0});
       }},
      {"a caster appears",
       [&] {
         Item({-1, 0.5f, -1}, m, PrimitiveType::Capsule);
       }},
      {"a caster is switched off", [&] { a->SetEnabled(false); }},
      {"the sun turns",
       [&] {
         // No caster moves here: the map must be drawn again because the direction of the light is
         // part of what it depends on.
         light->transform().SetRotation(engine::LookRotation({0.4f, -0.8f, -0.3f}));
       }},
      {"the camera follows the player",
       [&] { cam->transform().SetPosition(cam->transform().Position() + Vec3(3, 0, 0)); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    // The first build after a change must report it and the second must not, which shows that the
    // new state was remembered.
    EXPECT_TRUE(build());
    EXPECT_FALSE(build());
  }
  // Without shadows there is no map to keep; when they return it is drawn.
  light->shadows = engine::LightShadows::None;
  // The result is not checked; the build is there so that the list goes through a frame without
  // shadows.
  build();
  light->shadows = engine::LightShadows::Soft;
  // Casters, sun and camera are the same as before shadows went off, so this fails if the list
  // still trusts the map from that time.
  EXPECT_TRUE(build());
  EXPECT_FALSE(build());
}

}  // namespace
