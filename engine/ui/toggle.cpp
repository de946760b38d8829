// Toggle state.
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
  bool changed = on != isOn_;
  isOn_ = on;
  Show();
  // Listeners run once the new value is stored and shown, so IsOn() already agrees with the
  // argument.
  if (changed && notify) onValueChanged.Raise(on);
}

void Toggle::Show() {
  if (GameObject* c = checkmark.Get()) c->SetActive(isOn_);
}

}  // namespace engine
