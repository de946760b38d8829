// Batching of UI triangles.
#include "engine/ui/ui_mesh.h"

namespace engine {

void UiMesh::Clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
}

void UiMesh::Use(const Texture* texture, bool clipped, const UiRect& clip) {
  if (!batches.empty()) {
    UiBatch& b = batches.back();
    // The rectangles matter only when clipping is on; two unclipped batches match whatever their
    // clip holds.
    bool sameClip = b.clipped == clipped && (!clipped || (b.clip.x == clip.x && b.clip.y == clip.y &&
                                                          b.clip.width == clip.width && b.clip.height == clip.height));
    // A batch that has no triangles yet can take another texture, which avoids leaving an empty
    // batch behind.
    if (sameClip && (b.texture == texture || b.indexCount == 0)) {
      b.texture = texture;
      return;
    }
  }
  UiBatch b;
  b.texture = texture;
  b.clipped = clipped;
  b.clip = clip;
  // The batch covers indices appended from here on, so Use has to come before the triangles it is
  // meant for.
  b.firstIndex = static_cast<uint32_t>(indices.size());
  batches.push_back(b);
}

uint32_t UiMesh::AddVertex(Vec2 p, Vec2 uv, Vec4 c) {
  vertices.push_back({p, uv, c});
  return static_cast<uint32_t>(vertices.size() - 1);
}

void UiMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  if (batches.empty()) Use(nullptr, false, {});
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
  batches.back().indexCount += 3;
}

// Corners go round the outline. Four vertices are shared by two triangles that meet along the p0
// to p2 diagonal.
void UiMesh::AddQuad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Vec2 uv0, Vec2 uv1, Vec2 uv2, Vec2 uv3, Vec4 c) {
  uint32_t a = AddVertex(p0, uv0, c), b = AddVertex(p1, uv1, c), d = AddVertex(p2, uv2, c), e = AddVertex(p3, uv3, c);
  AddTriangle(a, b, d);
  AddTriangle(a, d, e);
}

}  // namespace engine
