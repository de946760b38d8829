// A toggle: flips when tapped, shows its check graphic while on, and says
// so through onValueChanged.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Toggle : public ComponentT<Toggle>, public PointerHandler {
 public:
  bool interactable = true;
  Ref<GameObject> checkmark;  // shown while on
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Sets the value; tells the listeners only when it changed and `notify`.
  void SetIsOn(bool on, bool notify = true);
  void Flip() { SetIsOn(!isOn_); }

  void OnPointerClick(const PointerEventData&) override {
    if (interactable) Flip();
  }

 protected:
  void OnEnable() override { Show(); }

 private:
  void Show();
  bool isOn_ = false;
};

}  // namespace engine
