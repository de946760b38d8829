// Floating joystick: touch, keys and pad.
#include "engine/ui/joystick.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_world.h"

namespace engine {

// Pointer events, or keys and pad when no press is steering, become one direction vector. A press
// that is accepted fixes origin_, and Deflection measures later positions against it until the
// release. Touch positions are converted to canvas units first, the same units as the radius, and
// Show switches the base between its steering and resting looks.
Vec2 FloatingJoystick::Deflection(Vec2 origin, Vec2 point, float radius, float deadZone) {
  if (radius <= 0) return Vec2(0);
  Vec2 d = (point - origin) / radius;
  float len = glm::length(d);
  if (len < deadZone) return Vec2(0);
  if (len > 1) d /= len;
  return d;
}

void FloatingJoystick::Show(bool on) {
  RectTransform* b = base.Get();
  if (!b) return;
  bool rest = !on && showAtRest;
  b->gameObject().SetActive(on || rest);
  if (rest) {
    b->anchorMin = b->anchorMax = Vec2(0);
    b->anchoredPosition = restPosition;
    if (RectTransform* k = knob.Get()) k->anchoredPosition = Vec2(0);
  }
  auto* group = b->gameObject().GetComponent<CanvasGroup>();
  // A group is added just for the faint resting look; once there, it is set back to full opacity
  // while steering.
  if (!group && rest) group = b->gameObject().AddComponent<CanvasGroup>();
  if (group) group->alpha = rest ? restAlpha : 1.0f;
}

void FloatingJoystick::Update() {
  Input& in = Input::Get();
  const Canvas* canvas = nullptr;
  for (Transform* t = &transform(); t && !canvas; t = t->Parent()) canvas = t->gameObject().GetComponent<Canvas>();
  if (!canvas) return;
  for (const PointerEvent& e : in.PointerEvents()) {
    Vec2 p = canvas->WindowToCanvas(e.position);
    if (e.phase == PointerPhase::Down) {
      // A press on a button belongs to the button, not to the joystick.
      touching_ = !UiWorld::Get().PointerBlocked() && p.y <= canvas->Size().y * activeHeight;
      origin_ = p;
      if (touching_) {
        Show(true);
        if (RectTransform* b = base.Get()) {
          // With both anchors at the bottom left, anchoredPosition counts from the same corner as
          // p.
          b->anchorMin = b->anchorMax = Vec2(0);
          b->anchoredPosition = p;
        }
      }
    } else if (e.phase == PointerPhase::Up) {
      touching_ = false;
      Show(false);
    }
    if (touching_) {
      value_ = Deflection(origin_, p, radius, deadZone);
      if (RectTransform* k = knob.Get()) {
        Vec2 d = p - origin_;
        float len = glm::length(d);
        // The knob stops at the radius but ignores the dead zone, so it follows even a tiny
        // movement that reads as zero.
        k->anchoredPosition = len > radius ? d / len * radius : d;
      }
    }
  }
  if (!touching_) {
    Vec2 keys = in.KeyboardStick();
    Vec2 pad = in.GamepadStick();
    Vec2 v = glm::length(keys) > 0 ? keys : pad;
    float len = glm::length(v);
    // Keys win over the pad. A diagonal of (1, 1) is scaled to about (0.71, 0.71), so it is no
    // faster than a straight push.
    value_ = len < deadZone ? Vec2(0) : (len > 1 ? v / len : v);
  }
}

// Update may miss the release while disabled, so the press and its value are dropped here.
void FloatingJoystick::OnDisable() {
  touching_ = false;
  value_ = Vec2(0);
  Show(false);
}

}  // namespace engine
