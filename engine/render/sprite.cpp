// Sprite facing.
#include "engine/render/sprite.h"

#include <cmath>

namespace engine {

// Picks two unit axes for the alignment, spins them in their own plane, then scales them to half
// the sprite's size.
void SpriteAxes(SpriteAlignment alignment, const Vec2& size, float rotation, const Vec3& camRight, const Vec3& camUp,
                const Vec3& camForward, Vec3& right, Vec3& up) {
  Vec3 r = camRight, u = camUp;
  if (alignment == SpriteAlignment::Upright) {
    Vec3 f(camForward.x, 0, camForward.z);
    float len = glm::length(f);
    // Looking straight up or down leaves no level direction to normalise, so +Z stands in.
    f = len > 1e-5f ? f / len : Vec3(0, 0, 1);
    u = Vec3(0, 1, 0);
    r = glm::cross(u, f);
  } else if (alignment == SpriteAlignment::Flat) {
    r = Vec3(1, 0, 0);
    u = Vec3(0, 0, 1);
  }
  if (rotation != 0.0f) {
    float a = glm::radians(rotation), c = std::cos(a), s = std::sin(a);
    Vec3 r2 = r * c + u * s;
    // Needs the unturned r, hence r2.
    u = u * c - r * s;
    r = r2;
  }
  right = r * (size.x * 0.5f);
  up = u * (size.y * 0.5f);
}

}  // namespace engine
