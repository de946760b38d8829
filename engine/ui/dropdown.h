// A drop-down list: shows the chosen option; a tap opens the options in a
// panel below it (above the rest of the canvas), a tap on one chooses it
// and closes the panel, a tap anywhere else just closes it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Text;

class Dropdown : public ComponentT<Dropdown>, public PointerHandler {
 public:
  std::vector<std::string> options;
  Ref<Text> caption;
  float itemHeight = 80;
  float fontSize = 32;
  bool interactable = true;
  Event<int> onValueChanged;

  int Value() const { return value_; }
  // Clamped to the options; tells the listeners only on a change.
  void SetValue(int v, bool notify = true);
  void RefreshShownValue();

  bool IsOpen() const { return list_.Get() != nullptr; }
  void Show();
  void Hide();
  // The option rows of the open list (for taps in tests and tools).
  std::vector<GameObject*> Items() const;

  void OnPointerClick(const PointerEventData&) override;

 protected:
  void OnDisable() override { Hide(); }
  void OnDestroy() override { Hide(); }

 private:
  int value_ = 0;
  Ref<GameObject> list_, blocker_;
};

}  // namespace engine
