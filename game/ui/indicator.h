// The off-screen direction indicator of the first store: while the thing the
// tutorial points at is off screen, an arrow sits at the edge of a small
// band above the player and turns towards it. UIManager decides when it
// shows; Draw places and turns it.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {
class Camera;
}

namespace game {

class Indicator : public engine::ComponentT<Indicator> {
 public:
  engine::Ref<engine::GameObject> myArrow;
  engine::Ref<engine::GameObject> img_pink, img_red;
  engine::Vec3 playerVec{0}, playerScreenVec{0};
  float angleRU = 0;
  float screenHalfHeight = 0.6f;
  float screenHalfWidth = 0.5f;
  engine::Ref<engine::Transform> transform_pink;
  engine::Ref<engine::Transform> transform_my;
  bool isFirst = true;
  int arrowType = 0;  // 0 pink, 1 red
  float leftX = 0.39f;
  float rightX = 0.62f;
  float speed = 500;  // degrees per second
  float axis = 0;     // degrees

  // The band the arrow's anchor stays in (viewport units).
  static constexpr float kTopY = 0.65f;
  static constexpr float kBottomY = 0.5f;

  struct Figures {
    float angleRU;  // degrees between up and the player's line to the upper-right corner
    float f;        // signed degrees between up and the line to the target (negative: left)
    float g, h;     // the target's viewport offset from the player's
  };
  // Where the arrow's anchor goes for these figures; nothing when the angle
  // falls in no side (an undefined direction).
  std::optional<engine::Vec2> Anchor(const Figures& fig) const;

  // Shows the colour of arrowType.
  void SetArrowType(int p0r1);
  // Hides the arrow; the next draw turns it at once.
  void Hide();
  // One frame of the arrow between the player and the target.
  void Draw(const engine::Camera& camera, const engine::Vec3& player, const engine::Vec3& target, float dt);
  // The arrow's current turn about the screen normal, degrees.
  float Turn() const;

 protected:
  void OnEnable() override { isFirst = true; }
};

}  // namespace game
