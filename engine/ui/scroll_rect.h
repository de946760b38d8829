// A scroll view: the content moves under a finger drag inside a masked
// viewport, keeps gliding after release (inertia), stretches with
// resistance past its ends and springs back (elastic ends), and may come
// to rest on whole steps (snapping, for pages or rows).
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect : public ComponentT<ScrollRect>, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's rect when empty
  bool horizontal = false, vertical = true;
  bool elastic = true;
  float elasticity = 0.1f;  // seconds the spring takes back, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  Vec2 snapStep{0};                 // rest on multiples of this (0: anywhere)
  Event<Vec2> onValueChanged;

  bool HandlesPress() const override { return false; }
  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

  // How far the content would have to move to be back inside its bounds.
  Vec2 Offset() const;
  Vec2 Velocity() const { return velocity_; }
  bool Dragging() const { return dragging_; }
  // 0 … 1 from the bottom (1 shows the top) and from the left.
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  void StopMovement() { velocity_ = Vec2(0); }

  // The stretch a drag `overStretch` past the end shows in a view of `viewSize`.
  static float RubberDelta(float overStretch, float viewSize);

 protected:
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  void SetContentPosition(Vec2 p);
  bool dragging_ = false;
  Vec2 velocity_{0}, springVelocity_{0};
  Vec2 dragStartContent_{0}, dragStartPointer_{0};
  Vec2 lastPointer_{0};
  float lastDragTime_ = 0;
};

}  // namespace engine
