// Camera-facing quads: what billboards and particles are drawn as. A sprite
// is a centre and two half-axes in world space, so facing, size and spin
// are worked out once on the CPU and one instanced draw takes them all.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

// How a sprite turns: to face the camera, standing upright (turning about
// the world up axis only), or lying flat on the ground.
enum class SpriteAlignment { View, Upright, Flat };

enum class SpriteBlend { Alpha, Additive };

struct SpriteInstance {
  Vec3 center{0.0f};
  Vec3 right{0.5f, 0, 0};  // half width
  Vec3 up{0, 0.5f, 0};     // half height
  Vec4 color{1.0f};
};

// The half-axes of a sprite of `size` (world units) turned by `rotation`
// degrees about its facing, for a camera with these right/up/forward axes.
void SpriteAxes(SpriteAlignment alignment, const Vec2& size, float rotation, const Vec3& camRight, const Vec3& camUp,
                const Vec3& camForward, Vec3& right, Vec3& up);

}  // namespace engine
