// The sliding on/off switch of the settings: the knob slides to the other
// end of its track while the track takes the "on" or "off" colour, and the
// new state is announced once the slide has settled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_handler.h"

namespace engine {
class RectTransform;
}

namespace game {

class ToggleEvent : public engine::ComponentT<ToggleEvent>, public engine::PointerHandler {
 public:
  engine::Ref<engine::RectTransform> rectBg;      // the track; its Image takes the colours
  engine::Ref<engine::RectTransform> rectHandle;  // the knob
  float duration = 0.2f;
  engine::Ease ease = engine::Ease::Unset;
  engine::Vec4 on{0.49f, 0.84f, 0.71f, 1.0f};
  engine::Vec4 off{0.75f, 0.72f, 0.68f, 1.0f};
  engine::Event<bool> ontogglechanged;
  engine::Vec2 minmax0{0.0f, 0.5f};  // the knob's anchors when off
  engine::Vec2 minmax1{1.0f, 0.5f};  // and when on
  bool ison = false;
  float originX = 0.0f;  // the knob's inset from its end; read from the knob on first use

  bool IsOn() const { return ison; }
  // Stores the value and slides, also when it did not change.
  void SetIsOn(bool value);
  void Toggle();
  void OnPointerClick(const engine::PointerEventData&) override { Toggle(); }

 protected:
  void OnDisable() override { _seq.Kill(); }
  void OnDestroy() override { _seq.Kill(); }

 private:
  void Changed();
  // One change's slide and its announcement; a newer change replaces it.
  engine::Sequence _seq;
};

}  // namespace game
