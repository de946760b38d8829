// RawImage geometry: one quad over the rect.
#include "engine/ui/raw_image.h"

#include "engine/render/texture.h"

namespace engine {

void RawImage::SetTexture(const std::string& name) { texture = name.empty() ? nullptr : Texture::Load(name); }

void RawImage::Populate(UiDrawContext& ctx, const RectTransform& rt) {
  Vec4 c = color;
  c.w *= ctx.alpha;
  if (!texture || c.w <= 0.0f) return;
  ctx.mesh->Use(texture.get(), ctx.clipped, ctx.clip);
  UiRect r = rt.Rect();
  auto at = [&](Vec2 n) { return ctx.ToScreen(r.Min() + n * r.Size()); };
  // Texture rows run from the top: v is 1 − y.
  auto uv = [&](Vec2 n) { return Vec2(uvRect.x + n.x * uvRect.z, 1.0f - (uvRect.y + n.y * uvRect.w)); };
  ctx.mesh->AddQuad(at({0, 0}), at({1, 0}), at({1, 1}), at({0, 1}), uv({0, 0}), uv({1, 0}), uv({1, 1}), uv({0, 1}), c);
}

}  // namespace engine
