// Mesh geometry, bounds and blend-shape deformation.
#include "engine/render/mesh.h"

#include <atomic>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
// Holds the CPU side of a mesh: vertices, indices, sub-meshes, colours, blend shapes and the box
// around them. The setters check their input against the current vertex or index count and log
// what they refuse, so stored indices and deltas stay in range. Changes to the drawn data raise
// version_, by which a GPU copy can tell that it is out of date, while the uid tells meshes apart.
// Geometry goes in first, because SetGeometry resets the sub-meshes, colours and drawn-as link.
uint64_t NextUid() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}
}  // namespace

// Gives the axis-aligned box around the transformed box, for matrices without perspective.
// Absolute columns add up the furthest reach on each axis: a quarter turn about Z takes extents
// (1, 2, 3) to (2, 1, 3).
Bounds Bounds::Transformed(const Mat4& m) const {
  Vec3 c = Vec3(m * Vec4(center, 1.0f));
  Vec3 e(0.0f);
  for (int col = 0; col < 3; ++col) e += glm::abs(Vec3(m[col])) * extents[col];
  return {c, e};
}

Mesh::Mesh() : uid_(NextUid()) {}
Mesh::Mesh(std::string name) : name_(std::move(name)), uid_(NextUid()) {}
// A copy takes a new uid, so that it never shares a GPU copy with its source; version_ is not
// carried over.
Mesh::Mesh(const Mesh& o)
    : name_(o.name_),
      uid_(NextUid()),
      vertices_(o.vertices_),
      indices_(o.indices_),
      subMeshes_(o.subMeshes_),
      blendShapes_(o.blendShapes_),
      colors_(o.colors_),
      drawnAs_(o.drawnAs_),
      drawnScale_(o.drawnScale_),
      drawnRounding_(o.drawnRounding_),
      bounds_(o.bounds_) {}

// Replaces everything at once. A single bad index, or a count such as 5 that leaves a partial
// triangle, empties the mesh rather than keeping part of it.
void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
  size_t bad = 0;
  for (uint32_t i : indices) bad += i >= vertices.size();
  if (bad || indices.size() % 3 != 0) {
    log::Error("Render", "mesh '{}': {} indices outside {} vertices or a partial triangle; geometry dropped", name_,
               bad, vertices.size());
    vertices.clear();
    indices.clear();
  }
  // Compared before vertices_ is replaced. Blend shapes hold one delta per vertex, so they survive
  // only an equal count.
  if (!blendShapes_.empty() && vertices.size() != vertices_.size()) blendShapes_.clear();
  colors_.clear();
  drawnAs_.reset();
  drawnScale_ = Vec3(1.0f);
  drawnRounding_ = kNotRounded;
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  subMeshes_ = {SubMesh{0, static_cast<uint32_t>(indices_.size())}};
  RecalculateBounds();
  ++version_;
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
  std::erase_if(subMeshes, [&](const SubMesh& s) {
    // Added in 64 bits: 4294967290 + 12 would wrap to 6 in 32 bits and pass the check.
    bool bad = uint64_t(s.indexStart) + s.indexCount > indices_.size() || s.indexCount % 3 != 0;
    if (bad)
      log::Error("Render", "mesh '{}': sub-mesh {}+{} outside its {} indices", name_, s.indexStart, s.indexCount,
                 indices_.size());
    return bad;
  });
  // If nothing valid is left, one sub-mesh covers all the indices.
  if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices_.size())});
  subMeshes_ = std::move(subMeshes);
  ++version_;
}

void Mesh::SetVertices(std::span<const Vertex> vertices) {
  if (vertices.size() != vertices_.size()) {
    log::Error("Render", "mesh '{}': {} vertices given for {}", name_, vertices.size(), vertices_.size());
    return;
  }
  vertices_.assign(vertices.begin(), vertices.end());
  // Vertices of its own (a deformation) are no longer the unit mesh's.
  SetDrawnAs(nullptr, Vec3(1.0f));
  RecalculateBounds();
  ++version_;
}

// An empty list removes the colours; otherwise there must be one per vertex.
void Mesh::SetColors(std::vector<Vec4> colors) {
  if (!colors.empty() && colors.size() != vertices_.size()) {
    log::Error("Render", "mesh '{}': {} colours given for {} vertices; colours left as they were", name_, colors.size(),
               vertices_.size());
    return;
  }
  colors_ = std::move(colors);
  ++version_;
}

// Null clears the link and resets scale and rounding. A refused unit leaves the earlier link as it
// was.
void Mesh::SetDrawnAs(std::shared_ptr<const Mesh> unit, const Vec3& scale, const Vec4& rounding) {
  // A unit mesh that is itself drawn as another would need a chain; keep one step.
  if (unit && (unit.get() == this || unit->DrawnAs())) return;
  drawnAs_ = std::move(unit);
  drawnScale_ = drawnAs_ ? scale : Vec3(1.0f);
  drawnRounding_ = drawnAs_ ? rounding : kNotRounded;
}

// Normal deltas are optional, but position deltas must match the vertex count, since Deform
// indexes them without a check.
bool Mesh::AddBlendShape(BlendShape shape) {
  bool normalsOk = shape.deltaNormals.empty() || shape.deltaNormals.size() == vertices_.size();
  if (shape.deltaPositions.size() != vertices_.size() || !normalsOk) {
    log::Error("Render", "mesh '{}': blend shape '{}' has {} deltas for {} vertices; not added", name_, shape.name,
               shape.deltaPositions.size(), vertices_.size());
    return false;
  }
  blendShapes_.push_back(std::move(shape));
  SetDrawnAs(nullptr, Vec3(1.0f));  // deformed copies draw their own vertices
  ++version_;
  return true;
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < blendShapes_.size(); ++i)
    if (blendShapes_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Weights are percentages and are not clamped: 50 adds half of each delta, 150 one and a half.
// Surplus weights are ignored, and shapes without a weight stay at rest.
void Mesh::Deform(std::span<const float> weights, std::vector<Vertex>& out) const {
  out = vertices_;
  size_t n = std::min(weights.size(), blendShapes_.size());
  bool normalsMoved = false;
  for (size_t s = 0; s < n; ++s) {
    float w = weights[s] / 100.0f;
    if (w == 0.0f) continue;
    const BlendShape& b = blendShapes_[s];
    for (size_t i = 0; i < out.size(); ++i) out[i].position += b.deltaPositions[i] * w;
    if (!b.deltaNormals.empty()) {
      normalsMoved = true;
      for (size_t i = 0; i < out.size(); ++i) out[i].normal += b.deltaNormals[i] * w;
    }
  }
  if (normalsMoved)
    for (Vertex& v : out) {
      float len = glm::length(v.normal);
      // Deltas can cancel a normal out; it then points up instead of being divided by zero.
      v.normal = len > 1e-6f ? v.normal / len : Vec3(0, 1, 0);
    }
}

// Counts every vertex, including those no index uses.
void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  Vec3 lo = vertices_[0].position, hi = lo;
  for (const Vertex& v : vertices_) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
