// The draws a store's parts become: primitives of every size sharing one
// instanced batch, and the parts that stand still merged by material and
// neighbourhood. Whatever the batching, the frame must hold the same
// triangles at the same places in the same colours, and must follow the
// world: a part switched off, destroyed, moved or recoloured, or a section
// that appears, shows as it is this frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "support/runtime_fixture.h"

namespace {

using engine::DrawList;
using engine::GameObject;
using engine::Mat4;
using engine::Material;
using engine::MeshBatch;
using engine::Primitives;
using engine::StaticBatches;
using engine::Vec3;
using engine::Vec4;

// One triangle corner as the frame draws it: world position and colour.
struct Corner {
  Vec3 p;
  Vec4 c;
};

// Every triangle corner the camera's lists draw (opaque and sorted); a
// triangle without area shows nothing and is left out.
std::vector<Corner> Corners(const DrawList& list) {
  std::vector<Corner> out;
  for (const auto* batches : {&list.opaque, &list.sorted})
    for (const MeshBatch& b : *batches) {
      const engine::Mesh& m = *b.mesh;
      const engine::SubMesh& sm = m.SubMeshes()[b.subMesh];
      for (uint32_t k = 0; k < b.instanceCount; ++k) {
        const engine::InstanceData& inst = list.instances[b.firstInstance + k];
        for (uint32_t t = sm.indexStart; t + 2 < sm.indexStart + sm.indexCount; t += 3) {
          Corner tri[3];
          for (uint32_t j = 0; j < 3; ++j) {
            uint32_t v = m.Indices()[t + j];
            // As the vertex shader places it (a rounded box from its shape).
            const engine::Vertex& x = m.Vertices()[v];
            const Vec4& r = inst.rounding;
            Vec3 local = r.w >= 0 ? x.position * Vec3(r) + x.normal * r.w : x.position;
            tri[j] = {Vec3(inst.model * Vec4(local, 1.0f)),
                      inst.color * (m.Colors().empty() ? Vec4(1.0f) : m.Colors()[v])};
          }
          if (glm::length(glm::cross(tri[1].p - tri[0].p, tri[2].p - tri[0].p)) < 1e-8f) continue;
          out.insert(out.end(), tri, tri + 3);
        }
      }
    }
  return out;
}

// Corners in one order, rounded to a tenth of a millimetre and 1/1000 of
// colour, so that two frames with the same triangles compare equal.
std::vector<std::array<long, 7>> Canon(const std::vector<Corner>& corners) {
  std::vector<std::array<long, 7>> out;
  auto q = [](float f, float unit) { return std::lround(f / unit); };
  for (const Corner& c : corners)
    out.push_back({q(c.p.x, 1e-4f), q(c.p.y, 1e-4f), q(c.p.z, 1e-4f), q(c.c.x, 1e-3f), q(c.c.y, 1e-3f), q(c.c.z, 1e-3f),
                   q(c.c.w, 1e-3f)});
  std::sort(out.begin(), out.end());
  return out;
}

// Corners drawn within `r` of `p`, in colour `c` (any colour when w < 0).
int DrawnNear(const std::vector<Corner>& corners, const Vec3& p, float r, Vec4 c = Vec4(-1.0f)) {
  int n = 0;
  for (const Corner& k : corners)
    if (glm::length(k.p - p) <= r && (c.w < 0 || glm::length(k.c - c) < 1e-3f)) ++n;
  return n;
}

class StaticBatchTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Screen::Get().SetSize(540, 960);
    auto* go = GameObject::Create("Main Camera");
    go->transform().SetEulerAngles({45, 45, 0});
    go->transform().SetPosition(-go->transform().Forward() * 30.0f);
    cam = go->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(8);
    cam->SetFarClipPlane(80);
    auto* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(engine::LookRotation({0.5f, -0.8f, -0.2f}));
    sun->AddComponent<engine::Light>()->shadows = engine::LightShadows::Soft;
    // A little store section: parts of meshes of their own (as a model's
    // made-in-code parts are), each of its own colour, on one root that can
    // be switched off as a whole.
    section = GameObject::Create("Section");
    for (int i = 0; i < kParts; ++i) {
      auto* p = GameObject::Create("Part");
      p->transform().SetParent(&section->transform(), false);
      p->transform().SetLocalPosition({1.0f + 1.5f * float(i), 0.4f, 1.0f + 0.5f * float(i % 2)});
      p->transform().SetEulerAngles({0, 15.0f * float(i), 0});
      auto mat = std::make_shared<Material>();
      mat->SetColor(Vec4(0.2f + 0.15f * float(i), 0.5f, 0.9f - 0.1f * float(i), 1.0f));
      parts.push_back(p->AddComponent<engine::MeshRenderer>(Own({0.8f + 0.1f * float(i), 0.6f, 0.7f}), mat));
    }
  }
  static std::shared_ptr<const engine::Mesh> Own(const Vec3& size) {
    return std::make_shared<const engine::Mesh>(Primitives::BuildRoundedBox(size, 0.08f, 2));
  }
  // The frame after the parts had time to settle.
  void Settle() {
    for (uint32_t i = 0; i <= StaticBatches::kSettleFrames + 1; ++i) list.Build(engine::RenderWorld::Get(), *cam);
  }
  const DrawList& Frame() {
    list.Build(engine::RenderWorld::Get(), *cam);
    return list;
  }
  // The same world drawn part by part, by a list that merges nothing.
  std::vector<Corner> Reference() {
    DrawList plain;
    engine::RenderWorld::Get().settings.staticBatching = false;
    plain.Build(engine::RenderWorld::Get(), *cam);
    engine::RenderWorld::Get().settings.staticBatching = true;
    return Corners(plain);
  }
  int LiveBatches() const {
    const auto& b = list.Statics().Batches();
    return static_cast<int>(std::count_if(b.begin(), b.end(), [](const auto& x) { return x.live; }));
  }

  static constexpr int kParts = 5;
  engine::Camera* cam = nullptr;
  GameObject* section = nullptr;
  std::vector<engine::MeshRenderer*> parts;
  DrawList list;
};

TEST_F(StaticBatchTest, PrimitivesOfEverySizeShareOneBatchAndKeepTheirShape) {
  // Sharp boxes of three sizes: one unit mesh under three stretches; rounded
  // boxes of three sizes and radii: one shape under three roundings.
  std::vector<engine::MeshRenderer*> boxes;
  for (int i = 0; i < 6; ++i) {
    auto* go = GameObject::Create("Box");
    go->transform().SetPosition({float(i) * 1.2f - 3.0f, 0, float(i) * 1.2f - 5.0f});
    go->transform().SetEulerAngles({0, 30.0f * float(i), 0});
    const Vec3 size(0.5f + 0.3f * float(i % 3), 0.3f, 1.2f);
    const float radius = i < 3 ? 0.0f : 0.05f * float(i - 2);
    boxes.push_back(
        go->AddComponent<engine::MeshRenderer>(Primitives::RoundedBox(size, radius, 2), std::make_shared<Material>()));
  }
  const std::vector<Corner> shared = Corners(Frame());
  for (const engine::Mesh* unit :
       {Primitives::Get(engine::PrimitiveType::Box).get(), Primitives::RoundedBoxShape(2).get()}) {
    auto batch =
        std::find_if(list.opaque.begin(), list.opaque.end(), [&](const MeshBatch& b) { return b.mesh == unit; });
    ASSERT_NE(batch, list.opaque.end()) << unit->Name();
    EXPECT_EQ(batch->instanceCount, 3u) << unit->Name();
  }

  engine::RenderWorld::Get().settings.sharedPrimitives = false;
  DrawList own;
  own.Build(engine::RenderWorld::Get(), *cam);
  engine::RenderWorld::Get().settings.sharedPrimitives = true;
  for (auto* box : boxes)
    EXPECT_EQ(std::count_if(own.opaque.begin(), own.opaque.end(),
                            [&](const MeshBatch& b) { return b.mesh == box->GetMesh().get(); }),
              1);
  EXPECT_EQ(Canon(shared), Canon(Corners(own))) << "the shared meshes do not make the sized boxes";
  // A copy whose vertices are its own (a deformation) draws those.
  engine::Mesh deformed(*boxes[4]->GetMesh());
  ASSERT_NE(deformed.DrawnAs(), nullptr);
  deformed.SetVertices(deformed.Vertices());
  EXPECT_EQ(deformed.DrawnAs(), nullptr);
}

TEST_F(StaticBatchTest, SettledPartsMergeIntoOneBatchWithTheSameTriangles) {
  const std::vector<Corner> before = Corners(Frame());
  const size_t drawsBefore = list.opaque.size();
  EXPECT_EQ(drawsBefore, size_t(kParts)) << "odd-sized parts start one batch each";
  Settle();
  EXPECT_EQ(LiveBatches(), 1);
  EXPECT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.casters.size(), 1u) << "the merged batch casts its parts' shadows in one draw";
  EXPECT_EQ(Canon(Corners(list)), Canon(before)) << "the merged batch is not the parts";
  // Its box is the parts' boxes together.
  Vec3 lo(1e9f), hi(-1e9f);
  for (auto* p : parts) {
    lo = glm::min(lo, p->WorldBounds().Min());
    hi = glm::max(hi, p->WorldBounds().Max());
  }
  const engine::Bounds& mb = list.Statics().Batches().front().mesh->GetBounds();
  for (int a = 0; a < 3; ++a) {
    EXPECT_GE(mb.Min()[a], lo[a] - 1e-4f);
    EXPECT_LE(mb.Max()[a], hi[a] + 1e-4f);
  }
}

// What can happen to a part of a merged batch, and what the next frame
// must show of it.
struct Change {
  const char* name;
  void (*apply)(engine::MeshRenderer& part);
  enum { Gone, Elsewhere, SeeThrough } after;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class StaticBatchChangeTest : public StaticBatchTest, public testing::WithParamInterface<Change> {};

TEST_P(StaticBatchChangeTest, TheNextFrameShowsThePartAsItIs) {
  Settle();
  ASSERT_EQ(LiveBatches(), 1);
  // Its corners lie within this of its centre; its neighbours' do not.
  constexpr float kNear = 0.75f;
  engine::MeshRenderer& part = *parts[2];
  const Vec3 was = part.WorldBounds().center;
  const Vec4 colour = part.SharedMaterial()->Color();
  ASSERT_GT(DrawnNear(Corners(list), was, kNear, colour), 0);
  GetParam().apply(part);

  const std::vector<Corner> now = Corners(Frame());
  EXPECT_EQ(Canon(now), Canon(Reference())) << "the frame differs from the parts drawn one by one";
  if (GetParam().after == Change::SeeThrough) {
    EXPECT_EQ(list.sorted.size(), 1u) << "the see-through part is not drawn among the sorted ones";
  } else {
    EXPECT_EQ(DrawnNear(now, was, kNear, colour), 0) << "the part still shows as it was";
  }
  if (GetParam().after == Change::Gone) {
    EXPECT_EQ(DrawnNear(now, was, kNear), 0);
  }
  // The others settle back into a batch.
  Settle();
  EXPECT_EQ(Canon(Corners(list)), Canon(Reference()));
  EXPECT_LE(list.opaque.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaticBatchChangeTest,
    testing::Values(Change{"switched_off", [](engine::MeshRenderer& p) { p.gameObject().SetActive(false); },
                           Change::Gone},
                    Change{"renderer_disabled", [](engine::MeshRenderer& p) { p.SetEnabled(false); }, Change::Gone},
                    Change{"destroyed", [](engine::MeshRenderer& p) { GameObject::DestroyImmediate(&p.gameObject()); },
                           Change::Gone},
                    Change{"moved",
                           [](engine::MeshRenderer& p) {
                             p.transform().Translate({0, 2.0f, 0});
                           },
                           Change::Elsewhere},
                    Change{"recoloured",
                           [](engine::MeshRenderer& p) {
                             p.SharedMaterial()->SetColor({1, 0.1f, 0.1f, 1});
                           },
                           Change::Elsewhere},
                    Change{"turned_see_through",
                           [](engine::MeshRenderer& p) { p.SharedMaterial()->SetRenderMode(engine::RenderMode::Fade); },
                           Change::SeeThrough}),
    [](const testing::TestParamInfo<Change>& i) { return std::string(i.param.name); });

TEST_F(StaticBatchTest, ASectionFollowsItsRootOffAndOn) {
  Settle();
  ASSERT_EQ(LiveBatches(), 1);
  // Not built yet: nothing of it drawn, not even for one frame.
  section->SetActive(false);
  EXPECT_TRUE(Corners(Frame()).empty());
  EXPECT_TRUE(list.casters.empty());
  // Built: drawn at once, part by part, then merged again once it rests.
  section->SetActive(true);
  const std::vector<Corner> reference = Reference();
  EXPECT_EQ(Canon(Corners(Frame())), Canon(reference));
  Settle();
  EXPECT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(Canon(Corners(list)), Canon(reference));
}

TEST_F(StaticBatchTest, WidelySharedMeshesStayInstancedAndFarPartsApart) {
  // Goods on a shelf: one mesh many times stays one instanced batch (a
  // customer taking one must not rebuild a merged batch).
  auto garment = Own({0.4f, 0.18f, 0.3f});
  for (int i = 0; i < StaticBatches::kInstancedEnough; ++i) {
    auto* g = GameObject::Create("Garment");
    g->transform().SetPosition({0, 1.0f + 0.18f * float(i), -2});
    g->AddComponent<engine::MeshRenderer>(garment, std::make_shared<Material>());
  }
  // A part two squares away gets its own batch, so that a change there
  // rebuilds only that one.
  auto* far = GameObject::Create("Far");
  far->transform().SetPosition({StaticBatches::kCellSize * 2.0f, 0, 0});
  far->AddComponent<engine::MeshRenderer>(Own({0.9f, 0.9f, 0.9f}), std::make_shared<Material>());
  auto* far2 = GameObject::Create("Far");
  far2->transform().SetPosition({StaticBatches::kCellSize * 2.0f + 1.0f, 0, 0});
  far2->AddComponent<engine::MeshRenderer>(Own({0.7f, 0.9f, 0.9f}), std::make_shared<Material>());
  Settle();
  EXPECT_EQ(LiveBatches(), 2);
  auto garments =
      std::find_if(list.opaque.begin(), list.opaque.end(), [&](const MeshBatch& b) { return b.mesh == garment.get(); });
  ASSERT_NE(garments, list.opaque.end());
  EXPECT_EQ(garments->instanceCount, uint32_t(StaticBatches::kInstancedEnough));
  for (const auto& b : list.Statics().Batches()) {
    if (b.live) {
      EXPECT_GE(b.parts, 2) << "a merged batch of one part saves nothing";
    }
  }
}

TEST_F(StaticBatchTest, PartsTooSmallForTheShadowMapCastNone) {
  // An eye on a face and the face: the eye is drawn but casts nothing.
  auto* face = GameObject::Create("Face");
  face->transform().SetPosition({0, 1.0f, -2});
  auto* faceR = face->AddComponent<engine::MeshRenderer>(Own({0.5f, 0.5f, 0.5f}), std::make_shared<Material>());
  auto* eye = GameObject::Create("Eye");
  eye->transform().SetParent(&face->transform(), false);
  eye->transform().SetLocalPosition({0.1f, 0, 0.25f});
  auto* eyeR = eye->AddComponent<engine::MeshRenderer>(Own({0.08f, 0.11f, 0.06f}), std::make_shared<Material>());
  auto castsOf = [&](const engine::MeshRenderer* r) {
    return std::count_if(list.casters.begin(), list.casters.end(),
                         [&](const MeshBatch& b) { return b.mesh == r->GetMesh().get(); });
  };
  auto drawnOf = [&](const engine::MeshRenderer* r) {
    return std::count_if(list.opaque.begin(), list.opaque.end(),
                         [&](const MeshBatch& b) { return b.mesh == r->GetMesh().get(); });
  };
  Frame();
  EXPECT_EQ(drawnOf(eyeR), 1);
  EXPECT_EQ(castsOf(eyeR), 0);
  EXPECT_EQ(castsOf(faceR), 1);
  // With the limit off, as the reference draws it, the eye casts too.
  engine::RenderWorld::Get().settings.smallestCaster = 0;
  Frame();
  EXPECT_EQ(castsOf(eyeR), 1);
}

}  // namespace
