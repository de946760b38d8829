// BillboardRenderer: a picture that always faces the camera (speech and
// emoji icons over heads, price tags). Drawn without light, after the solid
// world, sized in world units times the object's scale.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite.h"

namespace engine {

class BillboardRenderer : public ComponentT<BillboardRenderer> {
 public:
  std::shared_ptr<const Texture> texture;  // null draws the colour alone
  Vec4 color{1.0f};
  Vec2 size{1.0f, 1.0f};
  // Where the object's position sits on the picture: (0.5, 0.5) the centre,
  // (0.5, 0) the middle of the bottom edge.
  Vec2 pivot{0.5f, 0.5f};
  SpriteAlignment alignment = SpriteAlignment::View;
  SpriteBlend blend = SpriteBlend::Alpha;

  SpriteInstance MakeSprite(const Vec3& camRight, const Vec3& camUp, const Vec3& camForward) const;

  RegistrySlot registrySlot;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
