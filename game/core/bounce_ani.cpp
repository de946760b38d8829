// The endless bounce of Plinth::BounceAni.
#include "game/core/bounce_ani.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace Plinth {

void BounceAni::Start() {
  started_ = true;
  Play();
}

void BounceAni::OnEnable() {
  if (started_) Play();
}

void BounceAni::OnDisable() {
  if (!bounce_.IsActive()) return;
  // Killed mid-bounce, the object would come back stuck at a larger size.
  bounce_.Kill();
  transform().SetLocalScale(restScale_);
}

void BounceAni::Play() {
  bounce_.Kill();
  restScale_ = transform().LocalScale();
  engine::Vec3 amount(bUseAxisX ? bounceAmount : 0.0f, bUseAxisY ? bounceAmount : 0.0f,
                      bUseAxisZ ? bounceAmount : 0.0f);
  bounce_ = engine::tween::NewSequence();
  bounce_.Append(engine::tween::Scale(transform(), amount, duration / 2).SetRelative());
  bounce_.Append(engine::tween::Scale(transform(), -amount, duration / 2).SetRelative());
  if (bLoop) bounce_.SetLoops(-1);
}

}  // namespace Plinth
