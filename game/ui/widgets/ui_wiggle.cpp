// Looping wiggles.
#include "game/ui/widgets/ui_wiggle.h"

#include "engine/core/gameobject.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

// UI elements stand where their anchored position puts them; anything else
// at its local position.
engine::Tween MoveAxis(engine::Component& self, int axis, float to, float duration) {
  // The presence of a RectTransform decides which position is driven, so the same wiggle also
  // works on plain world objects.
  if (engine::RectTransform* rt = self.GetComponent<engine::RectTransform>()) {
    // Held as a Ref because the endless loop may still run when the element is destroyed.
    engine::Ref<engine::RectTransform> r = rt;
    return engine::tween::To(
        *rt, [r, axis] { return r ? r->anchoredPosition[axis] : 0.0f; },
        [r, axis](float v) {
          if (engine::RectTransform* x = r.Get()) x->anchoredPosition[axis] = v;
        },
        to, duration);
  }
  // Any axis other than 0 is treated as y here.
  return axis == 0 ? engine::tween::LocalMoveX(self.transform(), to, duration)
                   : engine::tween::LocalMoveY(self.transform(), to, duration);
}

}  // namespace

void UiWiggle::OnEnable() {
  // Enabling starts a fresh loop, so an earlier one must not go on driving the same coordinate.
  _tween.Kill();
  _tween = MoveAxis(*this, 1, movY, duration).SetLoops(-1, engine::LoopType::Yoyo);
}

void UiWiggleX::OnEnable() {
  _tween.Kill();
  // The target is a coordinate here too: an element at x 4 with movX 10 sways between 4 and 10,
  // not 4 and 14.
  _tween = MoveAxis(*this, 0, movX, duration).SetLoops(-1, engine::LoopType::Yoyo);
}

void UiWiggleScale::OnEnable() {
  _tween.Kill();
  _tween = engine::tween::ShakeScale(transform(), duration, scale, vibrato, randomness, true)
               .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
