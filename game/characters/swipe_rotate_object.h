// Drag to spin a preview model (the skin screen's character): every drag
// event turns the model a fixed step about the world up axis, against the
// drag's horizontal direction, however far the pointer moved.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"

namespace game {

class SwipeRotateObject : public engine::ComponentT<SwipeRotateObject>, public engine::PointerHandler {
 public:
  engine::Ref<engine::Transform> targetObject;
  engine::Quat firstAngle = engine::QuatIdentity();
  float rotationSpeed = 4;  // degrees per drag event
  engine::Vec2 lastTouchPosition{0};

  // Back to the rotation the model had when this was enabled (another model
  // was chosen).
  void SetRotateInit();

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;

 protected:
  void OnEnable() override;
};

}  // namespace game
