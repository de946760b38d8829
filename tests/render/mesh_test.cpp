// Primitive meshes (closed, outward, the documented sizes), blend-shape
// deformation, and what a MeshRenderer shares or copies.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/render/blend_shape_source.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Mesh;
using engine::PrimitiveType;
using engine::Vec3;

// Signed volume by the divergence theorem: positive only when every
// triangle faces out of a closed surface.
double Volume(const Mesh& m) {
  double v = 0;
  const auto& vs = m.Vertices();
  const auto& ix = m.Indices();
  for (size_t i = 0; i < ix.size(); i += 3) {
    Vec3 a = vs[ix[i]].position, b = vs[ix[i + 1]].position, c = vs[ix[i + 2]].position;
    // Each triangle and the origin span a tetrahedron with this signed volume. For a centred unit
    // box, each face contributes 1/6 and the six add up to 1; a triangle wound the wrong way
    // subtracts its share.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

TEST(PrimitivesTest, SizesVolumesAndNormals) {
  constexpr double kPi = 3.14159265358979;
  struct Case {
    PrimitiveType type;
    Vec3 size;
    // The rounded box loses material along 12 edges of length 0.7 and at 8 corners, all of radius
    // 0.15: 1 - 0.041 - 0.013 is about 0.947. The capsule is a cylinder of height 1 plus one whole
    // sphere, about 1.309, hence its height of 2.
    double volume;  // 0: an open, flat shape
  } cases[] = {
      {PrimitiveType::Box, {1, 1, 1}, 1.0},
      {PrimitiveType::RoundedBox,
       {1, 1, 1},
       1.0 - (12 * 0.15 * 0.15 * 0.7 * (1 - kPi / 4)) - 8 * 0.15 * 0.15 * 0.15 * (1 - kPi / 6)},
      {PrimitiveType::Sphere, {1, 1, 1}, kPi / 6},
      {PrimitiveType::Cylinder, {1, 1, 1}, kPi / 4},
      {PrimitiveType::Capsule, {1, 2, 1}, kPi / 4 + kPi / 6},
      {PrimitiveType::Cone, {1, 1, 1}, kPi / 12},
      {PrimitiveType::Plane, {1, 0, 1}, 0},
      {PrimitiveType::Quad, {1, 1, 0}, 0},
  };
  for (const Case& c : cases) {
    auto mesh = engine::Primitives::Get(c.type);
    std::string name(engine::Primitives::Name(c.type));
    ASSERT_TRUE(mesh) << name;
    // Compares pointers, not contents: a second request must return the same mesh object, which
    // batching by mesh relies on.
    EXPECT_EQ(mesh, engine::Primitives::Get(c.type)) << name << " is generated once and shared";
    const engine::Bounds& b = mesh->GetBounds();
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(b.extents[k] * 2, c.size[k], 1e-4f) << name << " axis " << k;
      EXPECT_NEAR(b.center[k], 0.0f, 1e-4f) << name;
    }
    // Round shapes are made of flat facets inside the true surface: allow a
    // few percent.
    if (c.volume > 0) {
      // The tolerance is relative: a sphere of 0.524 may be off by about 0.037.
      EXPECT_NEAR(Volume(*mesh), c.volume, c.volume * 0.07) << name;
    }
    for (size_t i = 0; i < mesh->Indices().size(); i += 3) {
      const auto& v = mesh->Vertices();
      const auto& ix = mesh->Indices();
      Vec3 a = v[ix[i]].position, bb = v[ix[i + 1]].position, cc = v[ix[i + 2]].position;
      Vec3 n = glm::cross(bb - a, cc - a);
      Vec3 vn = v[ix[i]].normal + v[ix[i + 1]].normal + v[ix[i + 2]].normal;
      // Only the sign matters, so the three normals are summed without averaging. A triangle with
      // no area has a zero cross product and fails here too.
      ASSERT_GT(glm::dot(n, vn), 0.0f) << name << " triangle " << i / 3 << " winds against its normals";
    }
    for (const engine::Vertex& v : mesh->Vertices()) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << name;
  }
  EXPECT_EQ(engine::Primitives::FromName("Capsule"), PrimitiveType::Capsule);
  EXPECT_FALSE(engine::Primitives::FromName("Teapot").has_value());
}

TEST(PrimitivesTest, SizedRoundedBoxKeepsItsSizeAndIsShared) {
  auto a = engine::Primitives::RoundedBox({0.5f, 0.16f, 0.4f}, 0.06f);
  EXPECT_EQ(a, engine::Primitives::RoundedBox({0.5f, 0.16f, 0.4f}, 0.06f));
  // The size is part of what identifies a shared mesh: a height of 0.18 instead of 0.16 must give
  // another one.
  EXPECT_NE(a, engine::Primitives::RoundedBox({0.5f, 0.18f, 0.4f}, 0.06f));
  EXPECT_NEAR(a->GetBounds().extents.x * 2, 0.5f, 1e-4f);
  EXPECT_NEAR(a->GetBounds().extents.y * 2, 0.16f, 1e-4f);
  EXPECT_GT(Volume(*a), 0.0);
  // A radius larger than half the thinnest side is held to it.
  auto thin = engine::Primitives::RoundedBox({1, 0.1f, 1}, 0.5f);
  EXPECT_NEAR(thin->GetBounds().extents.y * 2, 0.1f, 1e-4f);
}

TEST(MeshTest, BlendShapesDeformByWeightAndRefuseBadData) {
  Mesh grid = engine::Primitives::BuildGrid(2, 1);
  size_t n = grid.Vertices().size();
  // One offset per vertex, moving the whole grid 2 units towards -Z at full weight. The last list
  // is left empty, which is accepted.
  engine::BlendShape up{"up", std::vector<Vec3>(n, Vec3(0, 0, -2)), {}};
  ASSERT_TRUE(grid.AddBlendShape(up));
  {
    engine::log::Capture log;
    EXPECT_FALSE(grid.AddBlendShape({"short", std::vector<Vec3>(n - 1), {}}));
    EXPECT_TRUE(log.Contains("blend shape 'short'"));
  }
  EXPECT_EQ(grid.GetBlendShapeIndex("up"), 0);
  // A refused shape leaves no entry behind, so looking it up gives -1, as for an unknown name.
  EXPECT_EQ(grid.GetBlendShapeIndex("short"), -1);
  struct Case {
    float weight, z;
  } cases[] = {{0, 0}, {50, -1}, {100, -2}, {25, -0.5f}};
  std::vector<engine::Vertex> out;
  for (const Case& c : cases) {
    float w[] = {c.weight};
    // Weights are percentages, one per shape in index order: 25 takes a quarter of -2, giving
    // -0.5. The same output vector is reused, so Deform must start from the undeformed vertices
    // and replace the contents; adding to the last result would give -3 at weight 100.
    grid.Deform(w, out);
    ASSERT_EQ(out.size(), n);
    for (const auto& v : out) EXPECT_NEAR(v.position.z, c.z, 1e-5f) << "weight " << c.weight;
  }
  engine::log::Capture log;
  Mesh broken("broken");
  // Two vertices allow indices 0 and 1 only. The 5 makes the mesh drop its whole index list and
  // log its name, so nothing reads past the vertices.
  broken.SetGeometry({{}, {}}, {0, 1, 5});
  EXPECT_TRUE(broken.Indices().empty());
  EXPECT_TRUE(log.Contains("mesh 'broken'"));
}

// An animation's weights by name, as the animation module provides them.
class FixedWeights : public engine::ComponentT<FixedWeights>, public engine::BlendShapeSource {
 public:
  float open = 0;
  // For a name it does not know it returns false and leaves w as it was, so callers must look at
  // the result before using w.
  bool TryGetBlendShapeWeight(std::string_view name, float& w) const override {
    if (name != "open") return false;
    w = open;
    return true;
  }
};

class MeshRendererTest : public testing_support::RuntimeTest {};

TEST_F(MeshRendererTest, DrawsTheDeformedCopyWhileWeighted) {
  Mesh m = engine::Primitives::BuildGrid(1, 1);
  // The shape is added before the mesh is copied into a shared const pointer, after which it can
  // no longer be changed through that pointer.
  m.AddBlendShape({"open", std::vector<Vec3>(m.Vertices().size(), Vec3(1, 0, 0)), {}});
  auto shared = std::make_shared<const Mesh>(m);
  auto* go = engine::GameObject::Create("Curtain");
  auto* r = go->AddComponent<engine::MeshRenderer>(shared, engine::Material::Create("Cloth"));
  EXPECT_EQ(r->DrawMesh(), shared.get()) << "no weight: the mesh itself";
  r->SetBlendShapeWeight("open", 100);
  const Mesh* drawn = r->DrawMesh();
  ASSERT_NE(drawn, shared.get());
  // The full offset of 1 along x moves the centre from 0 to 1, so the bounds must be worked out
  // again for the deformed copy.
  EXPECT_NEAR(drawn->GetBounds().center.x, 1.0f, 1e-5f);
  EXPECT_NEAR(shared->GetBounds().center.x, 0.0f, 1e-5f) << "the shared mesh is untouched";
  // An animation source on the object wins, by name.
  auto* src = go->AddComponent<FixedWeights>();
  src->open = 50;
  // The renderer's own weight is still 100, which would give 1.0; the centre at 0.5 shows that the
  // source's 50 is used instead.
  EXPECT_NEAR(r->DrawMesh()->GetBounds().center.x, 0.5f, 1e-5f);
  src->open = 0;
  // A weight of 0 from the source also overrides the renderer's 100, and with nothing left to
  // deform the shared mesh is drawn again.
  EXPECT_EQ(r->DrawMesh(), shared.get());
}

TEST_F(MeshRendererTest, OwnMaterialsAreCopiedOnceAndCopiesShare) {
  auto shared = engine::Material::Create("Shirt", {1, 0, 0, 1});
  auto* a = engine::GameObject::Create("A")->AddComponent<engine::MeshRenderer>(
      engine::Primitives::Get(PrimitiveType::Box), shared);
  auto* b = engine::GameObject::Create("B")->AddComponent<engine::MeshRenderer>(
      engine::Primitives::Get(PrimitiveType::Box), shared);
  // GetMaterial() gives the renderer a private copy on first use, while SharedMaterial() only
  // reports the current one. Changing alpha through the copy therefore leaves b and the original
  // as they were.
  auto own = a->GetMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->GetMaterial(), own) << "copied once";
  own->SetAlpha(0.5f);
  EXPECT_EQ(shared->Alpha(), 1.0f);
  EXPECT_EQ(b->SharedMaterial(), shared);
  auto* copy = engine::GameObject::Instantiate(a->gameObject())->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(copy, nullptr);
  // Has to be checked before the GetMaterial() call below, which gives the new renderer a material
  // of its own.
  EXPECT_EQ(copy->SharedMaterial(), own) << "a copy starts from the original's material";
  EXPECT_NE(copy->GetMaterial(), own) << "and makes its own when asked";
}

}  // namespace
