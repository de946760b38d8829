// The floating joystick: its base appears where a finger goes down in the
// lower part of the screen, the knob follows the finger up to the base's
// radius, and it hides when the finger lifts. It reports the deflection,
// −1 … 1 on each axis (length at most 1). The arrow keys, WASD and a
// gamepad stick feed the same values when no finger steers.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class FloatingJoystick : public ComponentT<FloatingJoystick> {
 public:
  float radius = 110;          // canvas units
  float deadZone = 0.08f;      // deflections shorter than this read as zero
  float activeHeight = 0.75f;  // fraction of the canvas height, from the bottom, where a press starts it
  Ref<RectTransform> base, knob;
  // Shows the base, faintly, at restPosition (canvas units) while no finger
  // steers, so the player sees where to press.
  bool showAtRest = false;
  Vec2 restPosition{360, 220};
  float restAlpha = 0.6f;

  float Horizontal() const { return value_.x; }
  float Vertical() const { return value_.y; }
  Vec2 Direction() const { return value_; }
  bool Touching() const { return touching_; }

  // The deflection for a finger at `point` with the base at `origin`.
  static Vec2 Deflection(Vec2 origin, Vec2 point, float radius, float deadZone);

 protected:
  void Start() override { Show(false); }
  void Update() override;
  void OnDisable() override;

 private:
  void Show(bool on);
  bool touching_ = false;
  Vec2 origin_{0};
  Vec2 value_{0};
};

}  // namespace engine
