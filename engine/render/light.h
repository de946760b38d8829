// Light: the sun. A directional light shines along its transform's +Z; the
// first enabled one lights the world and casts the shadows.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_world.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

class Light : public ComponentT<Light> {
 public:
  Vec3 color{1.0f, 0.95f, 0.85f};
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Soft;
  // How dark a shadow is: 0 none, 1 only the ambient light is left.
  float shadowStrength = 0.6f;
  float shadowBias = 0.04f;

  Vec3 Direction() const;
  // The light of the world: the first enabled directional light, or null.
  static Light* Sun();

  RegistrySlot registrySlot;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
