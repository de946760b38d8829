// What UI components implement to take the pointer. The canvas sends down,
// up and click to the nearest handler above the top-most graphic under the
// pointer, and drags to the nearest one that handles drags, so a button in
// a scroll view clicks when tapped and lets the list scroll when dragged.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct PointerEventData {
  Vec2 position{0};       // canvas units
  Vec2 pressPosition{0};  // where the press began
  Vec2 delta{0};          // since the last event
  bool dragging = false;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool HandlesPress() const { return true; }
  virtual bool HandlesDrag() const { return false; }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

// Components that place their children (layout groups, lists) before the
// children are laid out.
class LayoutArranger {
 public:
  virtual ~LayoutArranger() = default;
  virtual void Arrange(class RectTransform& self) = 0;
};

}  // namespace engine
