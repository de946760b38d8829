// Button press feedback and clicks.
#include "engine/ui/button.h"

#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

// One event shared by every button, built on the first call. A click raises it before the button's
// own onClick.
Event<>& Button::AnyClick() {
  static Event<> e;
  return e;
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!interactable) return;
  held_ = true;
  punchT_ = -1;
  ApplyScale();  // the finger sees it sink this very frame
}

void Button::OnPointerUp(const PointerEventData&) {
  // Only a press that was taken punches; a release after an ignored press changes nothing.
  if (held_) punchT_ = 0;
  held_ = false;
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!interactable) return;
  AnyClick().Raise();
  onClick.Raise();
}

float Button::FeedbackScale() const {
  if (held_) return pressedScale;
  if (punchT_ < 0 || punchT_ >= punchSeconds) return 1.0f;
  // From the pressed size up past 1 and settling back.
  float t = punchT_ / punchSeconds;
  float settle = 1.0f + punch * std::sin(t * 3.14159265f) * (1.0f - t);
  // The first fifth blends up from the pressed size, so the release doesn't jump. With the
  // defaults, t = 0 gives 0.92, t = 0.1 about 0.98 and t = 0.5 gives 1.06.
  return t < 0.2f ? pressedScale + (settle - pressedScale) * (t / 0.2f) : settle;
}

void Button::Update() {
  if (punchT_ >= 0) {
    punchT_ += Time::UnscaledDeltaTime();
    if (punchT_ >= punchSeconds) punchT_ = -1;
  }
  ApplyScale();
}

void Button::ApplyScale() {
  float s = FeedbackScale();
  // Writes the transform only when the scale changes.
  if (s != current_) {
    current_ = s;
    transform().SetLocalScale(Vec3(s, s, 1.0f));
  }
}

void Button::OnDisable() {
  held_ = false;
  punchT_ = -1;
  if (current_ != 1.0f) transform().SetLocalScale(Vec3(1.0f));
  current_ = 1.0f;
}

}  // namespace engine
