// A button: raises onClick when tapped, and answers the finger at once — it
// sinks while held and punches back up when released, so every press feels
// taken even before the game reacts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Button : public ComponentT<Button>, public PointerHandler {
 public:
  bool interactable = true;
  Event<> onClick;
  // Any button's click, for the click sound and haptic tick.
  static Event<>& AnyClick();

  float pressedScale = 0.92f;
  float punch = 0.12f;
  float punchSeconds = 0.25f;

  bool HandlesPress() const override { return true; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerClick(const PointerEventData&) override;
  // The scale the feedback asks for this long after the press or release.
  float FeedbackScale() const;
  bool Held() const { return held_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void ApplyScale();
  bool held_ = false;
  float punchT_ = -1;  // time into the punch, negative when none
  float current_ = 1;
};

}  // namespace engine
