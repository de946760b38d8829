// The flying icon of rewards: an icon leaves `from` with a pop, arcs out to
// a random side and curves into `to`, spinning, then `to` shakes as it
// lands and the icon shrinks away. The Space key flies a test icon.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

enum class PathType : int32_t { Linear = 0, CatmullRom = 1 };

class RectTransformMove : public engine::ComponentT<RectTransformMove> {
 public:
  static constexpr float kFromPunch = 0.25f;
  static constexpr float kFromPunchSeconds = 0.5f;
  static constexpr float kLandShakeSeconds = 0.5f;
  static constexpr float kIconShakeSeconds = 0.2f;
  static constexpr float kShrinkSeconds = 0.25f;

  engine::Ref<engine::Transform> parent;
  engine::Ref<engine::GameObject> fromPrefab;
  engine::Ref<engine::RectTransform> from;
  engine::Ref<engine::RectTransform> to;
  engine::Vec2 durationfactor{1.0f, 1.5f};   // flight seconds, min … max
  engine::Vec2 startfactor{400.0f, 200.0f};  // how far sideways and up the arc swings out
  float rotationfactor = 360.0f;             // spin degrees per second of flight, at most
  PathType pathtype = PathType::CatmullRom;
  engine::Ease moveEase = engine::Ease::InFlash;

  // Flies `rtf` (an icon under the same canvas) and destroys it at the end.
  void MoveRectTransformWithParabola(engine::RectTransform* rtf);

  // The point at `t` (0 … 1) of a path through three points.
  static engine::Vec2 PathPoint(PathType type, const engine::Vec2 (&points)[3], float t);

 protected:
  void Update() override;
};

}  // namespace game
