// Looping wiggles.
#include "game/ui/widgets/ui_wiggle.h"

#include "engine/core/gameobject.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/register_hud.h"

namespace game {

namespace {

// UI elements stand where their anchored position puts them; anything else
// at its local position.
engine::Tween MoveAxis(engine::Component& self, int axis, float to, float duration) {
  // Axis 0 is x and 1 is y. Only that coordinate is written, so another script or tween can drive
  // the other one at the same time.
  if (engine::RectTransform* rt = self.GetComponent<engine::RectTransform>()) {
    engine::Ref<engine::RectTransform> r = rt;
    // The tween outlives this call, so the lambdas hold a Ref, not the raw pointer, and check it
    // on each use; a destroyed element reads as 0 and is not written.
    return engine::tween::To(
        *rt, [r, axis] { return r ? r->anchoredPosition[axis] : 0.0f; },
        [r, axis](float v) {
          if (engine::RectTransform* x = r.Get()) x->anchoredPosition[axis] = v;
        },
        to, duration);
  }
  return axis == 0 ? engine::tween::LocalMoveX(self.transform(), to, duration)
                   : engine::tween::LocalMoveY(self.transform(), to, duration);
}

}  // namespace

void UiWiggle::OnEnable() {
  // Ends a tween left from an earlier enable, so that two do not write the same coordinate.
  _tween.Kill();
  // Yoyo plays every second pass backwards: from y 0 with `movY` 10 and a duration of 1, the
  // element takes a second up and a second down.
  _tween = MoveAxis(*this, 1, movY, duration).SetLoops(-1, engine::LoopType::Yoyo);
}

void UiWiggleX::OnEnable() {
  _tween.Kill();
  _tween = MoveAxis(*this, 0, movX, duration).SetLoops(-1, engine::LoopType::Yoyo);
}

void UiWiggleScale::OnEnable() {
  _tween.Kill();
  // Acts on the transform's scale, so it can run beside the two position wiggles without touching
  // their values.
  _tween = engine::tween::ShakeScale(transform(), duration, scale, vibrato, randomness, true)
               .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindUiWiggle() {
  using engine::Registry;
  Registry::Component<UiWiggle>("UiWiggle").Field("movY", &UiWiggle::movY).Field("duration", &UiWiggle::duration);
}

void BindUiWiggleX() {
  using engine::Registry;
  Registry::Component<UiWiggleX>("UiWiggleX").Field("movX", &UiWiggleX::movX).Field("duration", &UiWiggleX::duration);
}

void BindUiWiggleScale() {
  using engine::Registry;
  Registry::Component<UiWiggleScale>("UiWiggleScale")
      .Field("scale", &UiWiggleScale::scale)
      .Field("duration", &UiWiggleScale::duration)
      .Field("vibrato", &UiWiggleScale::vibrato)
      .Field("randomness", &UiWiggleScale::randomness);
}

}  // namespace game
