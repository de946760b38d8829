// BillboardRenderer.
#include "engine/render/billboard_renderer.h"

#include "engine/core/gameobject.h"

namespace engine {

// Builds a camera-facing sprite from the object's position, world scale, size and pivot, and keeps
// the component in the render world's list only while it is enabled.
SpriteInstance BillboardRenderer::MakeSprite(const Vec3& camRight, const Vec3& camUp, const Vec3& camForward) const {
  Vec3 scale = transform().LossyScale();
  SpriteInstance s;
  // SpriteAxes must fill s.right and s.up first, since the pivot shift uses them: pivot (0.5, 0)
  // puts the centre at position + s.up.
  SpriteAxes(alignment, size * Vec2(scale.x, scale.y), 0.0f, camRight, camUp, camForward, s.right, s.up);
  // Move the centre so that the pivot lands on the object's position.
  s.center = transform().Position() - s.right * (pivot.x * 2.0f - 1.0f) - s.up * (pivot.y * 2.0f - 1.0f);
  s.color = color;
  return s;
}

void BillboardRenderer::OnEnable() { RenderWorld::Get().billboards.Add(this, registrySlot); }
void BillboardRenderer::OnDisable() {
  RenderWorld::Get().billboards.Remove(registrySlot,
                                       [](BillboardRenderer* b) -> RegistrySlot& { return b->registrySlot; });
}

}  // namespace engine
