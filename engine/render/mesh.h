// Triangle meshes: positions, normals and texture coordinates, index ranges
// (sub-meshes, one per material slot) and blend shapes. Meshes are shared
// (std::shared_ptr) between every renderer that draws them; a mesh's uid
// never repeats, so the GPU copy can be found and refreshed by it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
};

struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};  // half size
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  // The axis-aligned box around this one after `m`.
  Bounds Transformed(const Mat4& m) const;
};

// A named offset of every vertex; weight 100 applies it fully.
struct BlendShape {
  std::string name;
  std::vector<Vec3> deltaPositions;
  std::vector<Vec3> deltaNormals;  // empty: normals stay
};

struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string name);
  // A copy is a new mesh (its own uid).
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  uint64_t Uid() const { return uid_; }
  // Bumped by every change; the GPU copy is refreshed when it differs.
  uint32_t Version() const { return version_; }

  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
  // Replaces the geometry with one sub-mesh of all indices.
  void SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
  // Index ranges must lie inside the index list; a bad one is dropped with
  // a log line.
  void SetSubMeshes(std::vector<SubMesh> subMeshes);
  // Positions only (the blend-shape deformation); the count must match.
  void SetVertices(std::span<const Vertex> vertices);
  // A colour per vertex, multiplied with the material's (a merged batch
  // keeps each part's colour here). Empty: white. A list whose length is
  // not the vertex count is refused with a log line; new geometry drops it.
  void SetColors(std::vector<Vec4> colors);
  const std::vector<Vec4>& Colors() const { return colors_; }
  // A stretched primitive is drawn as its unit mesh under `scale`, so that
  // every size of it shares one instanced batch. Its own vertices stay for
  // bounds and for whoever reads them; new geometry drops the link.
  // A rounded box is drawn as the rounded-box shape of its segments with
  // `rounding` (inner half size, radius): see Primitives::RoundedBoxShape.
  void SetDrawnAs(std::shared_ptr<const Mesh> unit, const Vec3& scale, const Vec4& rounding = kNotRounded);
  const Mesh* DrawnAs() const { return drawnAs_.get(); }
  const Vec3& DrawnScale() const { return drawnScale_; }
  const Vec4& DrawnRounding() const { return drawnRounding_; }
  inline static const Vec4 kNotRounded{0.0f, 0.0f, 0.0f, -1.0f};
  const Bounds& GetBounds() const { return bounds_; }
  size_t TriangleCount() const { return indices_.size() / 3; }

  // Blend shapes. A shape whose delta count does not match the vertices is
  // refused with a log line.
  bool AddBlendShape(BlendShape shape);
  int BlendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  // -1 when there is none of that name.
  int GetBlendShapeIndex(std::string_view name) const;
  const BlendShape& GetBlendShape(int index) const { return blendShapes_.at(static_cast<size_t>(index)); }
  // The vertices with the shapes applied at `weights` (0 … 100, one per
  // shape; missing weights count as 0).
  void Deform(std::span<const float> weights, std::vector<Vertex>& out) const;

 private:
  void RecalculateBounds();

  std::string name_;
  uint64_t uid_;
  uint32_t version_ = 1;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  std::vector<BlendShape> blendShapes_;
  std::vector<Vec4> colors_;
  std::shared_ptr<const Mesh> drawnAs_;
  Vec3 drawnScale_{1.0f};
  Vec4 drawnRounding_{kNotRounded};
  Bounds bounds_;
};

}  // namespace engine
