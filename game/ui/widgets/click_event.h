// Click feedback for elements that are not buttons: a tap squashes the
// target, lets it spring back, and only then raises Clicked, so the player
// sees the tap taken before anything changes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_handler.h"

namespace game {

class ClickEvent : public engine::ComponentT<ClickEvent>, public engine::PointerHandler {
 public:
  static constexpr float kSquashSeconds = 0.1f;
  static constexpr float kSettleSeconds = 0.025f;

  engine::Ref<engine::Transform> target;  // the element itself when empty
  engine::Event<> Clicked;
  engine::Vec3 origin{1.0f};  // the target's scale at creation

  void OnPointerClick(const engine::PointerEventData&) override { Click(); }
  void Click();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Sequence _seq;
};

}  // namespace game
