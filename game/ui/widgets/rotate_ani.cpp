// Endless spinning.
#include "game/ui/widgets/rotate_ani.h"

#include "engine/core/gameobject.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "game/ui/register_hud.h"

namespace game {

// Starts an endless tween whenever the element is enabled, turning it 180 degrees per pass about
// each axis whose flag is set. The earlier tween is killed first so that two never turn the
// element together, and linear easing keeps the speed even within a pass.
void RotateAni::OnEnable() {
  _tween.Kill();
  const engine::Vec3 turn(rotateX ? 180.0f : 0.0f, rotateY ? 180.0f : 0.0f, rotateZ ? 180.0f : 0.0f);
  _tween = engine::tween::BlendableLocalRotateBy(transform(), turn, duration)
               .SetEase(engine::Ease::Linear)
               .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindRotateAni() {
  using engine::Registry;
  Registry::Component<RotateAni>("RotateAni")
      .Field("rotateX", &RotateAni::rotateX)
      .Field("rotateY", &RotateAni::rotateY)
      .Field("rotateZ", &RotateAni::rotateZ)
      .Field("duration", &RotateAni::duration);
}

}  // namespace game
