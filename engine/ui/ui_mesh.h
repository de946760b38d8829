// The triangles a canvas draws this frame, in screen pixels (origin at the
// lower left), batched by texture and clip rectangle in drawing order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct UiVertex {
  Vec2 position;
  Vec2 uv;
  Vec4 color;
};

struct UiBatch {
  const Texture* texture = nullptr;  // null draws plain colour
  UiRect clip;                       // screen pixels
  bool clipped = false;
  uint32_t firstIndex = 0, indexCount = 0;
};

class UiMesh {
 public:
  void Clear();
  // Starts (or continues) a batch for this texture and clip.
  void Use(const Texture* texture, bool clipped, const UiRect& clip);
  uint32_t AddVertex(Vec2 p, Vec2 uv, Vec4 c);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  void AddQuad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Vec2 uv0, Vec2 uv1, Vec2 uv2, Vec2 uv3, Vec4 c);

  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiBatch> batches;
};

}  // namespace engine
