// Scroll view motion.
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"

namespace engine {

// Moves a scroll view's content under the pointer and lets it come to rest afterwards. OnBeginDrag
// records the start, OnDrag positions the content from it and measures a velocity, and once
// OnEndDrag clears the drag flag LateUpdate glides, springs back or snaps. Moves go through
// SetContentPosition, which updates the rectangle at once, because Offset measures the overshoot
// from current canvas rectangles.
float ScrollRect::RubberDelta(float over, float view) {
  if (view <= 0) return 0;
  // The stretch grows ever more slowly and stays below the view's size: in a view of 1000, 100
  // past the end shows as about 52, and 1000 as about 355.
  return (1.0f - 1.0f / (std::abs(over) * 0.55f / view + 1.0f)) * view * (over < 0 ? -1.0f : 1.0f);
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

Vec2 ScrollRect::Offset() const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return Vec2(0);
  UiRect cr = c->CanvasRect(), vr = v->CanvasRect();
  Vec2 off(0);
  // Along each axis: a content smaller than the view sits at its top / left.
  if (horizontal) {
    if (cr.width <= vr.width)
      off.x = vr.x - cr.x;
    else if (cr.x > vr.x)
      off.x = vr.x - cr.x;
    else if (cr.x + cr.width < vr.x + vr.width)
      off.x = (vr.x + vr.width) - (cr.x + cr.width);
  }
  if (vertical) {
    float ct = cr.y + cr.height, vt = vr.y + vr.height;
    // The result is the correction to add: with the view's top at 600 and a taller content's top
    // at 550, it is +50.
    if (cr.height <= vr.height)
      off.y = vt - ct;
    else if (ct < vt)
      off.y = vt - ct;
    else if (cr.y > vr.y)
      off.y = vr.y - cr.y;
  }
  return off;
}

void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  if (p == c->anchoredPosition) return;
  Vec2 d = p - c->anchoredPosition;
  c->anchoredPosition = p;
  // Keep the computed rect in step so bounds are right before the next layout.
  c->Replace();
  onValueChanged.Raise(d);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!c) return;
  dragging_ = true;
  velocity_ = Vec2(0);
  dragStartContent_ = c->anchoredPosition;
  dragStartPointer_ = e.position;
  lastPointer_ = e.position;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!dragging_ || !c || !v) return;
  // Measured from the start of the drag, so the resistance applied below doesn't build up from one
  // event to the next.
  Vec2 target = dragStartContent_ + (e.position - dragStartPointer_);
  Vec2 before = c->anchoredPosition;
  SetContentPosition(target);
  if (elastic) {
    // Past an end the content lags the finger more the farther it goes.
    Vec2 off = Offset();
    Vec2 view = v->CanvasRect().Size();
    Vec2 p = c->anchoredPosition;
    // Removes the whole overshoot, then puts the damped part back: off −100 in a view of 1000
    // moves the content by −100 + 52.
    if (off.x != 0) p.x = p.x + off.x - RubberDelta(off.x, view.x);
    if (off.y != 0) p.y = p.y + off.y - RubberDelta(off.y, view.y);
    SetContentPosition(p);
  } else {
    SetContentPosition(c->anchoredPosition + Offset());
  }
  // The floor avoids a division by zero when no time has passed.
  float dt = std::max(1e-4f, Time::UnscaledDeltaTime());
  Vec2 step = (c->anchoredPosition - before) / dt;
  // Smooths out jitter: at 60 frames a second each event moves the velocity a sixth of the way to
  // the latest measurement.
  velocity_ = velocity_ + (step - velocity_) * std::min(1.0f, dt * 10.0f);
  lastPointer_ = e.position;
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

float ScrollRect::VerticalNormalizedPosition() const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return 1;
  UiRect cr = c->CanvasRect(), vr = v->CanvasRect();
  float range = cr.height - vr.height;
  if (range <= 0) return 1;
  return std::clamp((vr.y - cr.y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return;
  UiRect cr = c->CanvasRect(), vr = v->CanvasRect();
  float range = std::max(0.0f, cr.height - vr.height);
  // With content 1000 and view 600 the range is 400; n = 1 puts the content's bottom 400 below the
  // view's, which aligns the tops.
  float wantBottom = vr.y - std::clamp(n, 0.0f, 1.0f) * range;
  SetContentPosition(c->anchoredPosition + Vec2(0, wantBottom - cr.y));
  velocity_ = Vec2(0);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c || dragging_) return;
  float dt = Time::UnscaledDeltaTime();
  if (dt <= 0) return;
  Vec2 off = Offset();
  Vec2 p = c->anchoredPosition;
  for (int axis = 0; axis < 2; ++axis) {
    if (off[axis] != 0) {
      if (elastic) {
        // A critically damped spring back inside.
        float omega = 2.0f / std::max(1e-3f, elasticity);
        float x = -off[axis];
        // The spring starts with the glide's speed, so crossing an end causes no jolt, then
        // carries on with its own.
        float vel = springVelocity_[axis] != 0 ? springVelocity_[axis] : velocity_[axis];
        // e approximates exp(−k) and stays between 0 and 1, so a long frame can't make the spring
        // blow up.
        float k = omega * dt, e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
        float temp = (vel + omega * x) * dt;
        springVelocity_[axis] = (vel - omega * temp) * e;
        float nx = (x + temp) * e;
        if (std::abs(nx) < 0.01f) nx = 0, springVelocity_[axis] = 0;
        p[axis] = c->anchoredPosition[axis] + off[axis] + nx;
        velocity_[axis] = 0;
      } else {
        p[axis] += off[axis];
        velocity_[axis] = 0;
      }
    } else {
      springVelocity_[axis] = 0;
      if (inertia && velocity_[axis] != 0) {
        // The power makes the decay independent of frame rate: two half-second steps slow the
        // glide as much as one full second.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0;
        p[axis] += velocity_[axis] * dt;
      } else if (!inertia) {
        velocity_[axis] = 0;
      }
      // Snapping: once slow, settle on the nearest step.
      if (snapStep[axis] > 0 && std::abs(velocity_[axis]) < 200.0f) {
        velocity_[axis] = 0;
        // With a step of 300, position 430 settles at 300 and 460 at 600.
        float target = std::round(p[axis] / snapStep[axis]) * snapStep[axis];
        float move = (target - p[axis]) * std::min(1.0f, dt * 12.0f);
        p[axis] = std::abs(target - p[axis]) < 0.5f ? target : p[axis] + move;
      }
    }
  }
  SetContentPosition(p);
}

}  // namespace engine
