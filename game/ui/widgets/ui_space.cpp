// UI point conversions.
#include "game/ui/widgets/ui_space.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game::ui_space {

using engine::Vec2;

Vec2 PivotOnCanvas(const engine::RectTransform& rt) { return rt.LocalToCanvas(Vec2(0.0f)); }

Vec2 AnchoredFor(const engine::RectTransform& rt, Vec2 canvasPoint) {
  const engine::RectTransform* parent = rt.ParentRect();
  // With no parent rect to measure from, the present position is shifted by the gap: a pivot at x
  // 10 wanted at x 30 adds 20.
  if (!parent) return rt.anchoredPosition + (canvasPoint - PivotOnCanvas(rt));
  const engine::UiRect& r = parent->Rect();
  // Anchors are fractions of the parent's rect: with a left edge of -100 and a width of 200, an
  // anchor of 0.25 lies at -50.
  const Vec2 aMin = r.Min() + rt.anchorMin * r.Size();
  const Vec2 aMax = r.Min() + rt.anchorMax * r.Size();
  // The anchored position is the pivot's offset from a point between the two anchors, chosen by
  // the pivot's own fraction. When the anchors coincide, that point is the anchor itself.
  return parent->CanvasToLocal(canvasPoint) - (aMin + (aMax - aMin) * rt.pivot);
}

float CanvasHeight(const engine::RectTransform& rt) {
  for (const engine::Transform* t = &rt.transform(); t; t = t->Parent())
    if (const auto* c = t->gameObject().GetComponent<engine::Canvas>()) return c->Size().y;
  return static_cast<float>(engine::Screen::Height());
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt) {
  // Also keeps the division by dt below from meeting zero; the velocity is left as it was.
  if (dt <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) without calling it: for x = 1 it gives 1 / 2.715, about 0.368.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec2 change = current - target;
  const Vec2 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  Vec2 out = target + (change + temp) * e;
  // Never past the target.
  for (int i = 0; i < 2; ++i) {
    // Each axis is tested alone: on the way from 0 to 10, a result of 10.2 is set to 10 and that
    // axis loses its velocity.
    if ((target[i] - current[i] > 0.0f) == (out[i] > target[i])) {
      out[i] = target[i];
      velocity[i] = (out[i] - target[i]) / dt;
    }
  }
  return out;
}

}  // namespace game::ui_space
