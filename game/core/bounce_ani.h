// Plinth::BounceAni: an object that keeps bouncing — its scale grows by the
// bounce amount on the chosen axes over half the duration and shrinks back
// over the other half, forever when looping.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Plinth {

class BounceAni : public engine::ComponentT<BounceAni> {
 public:
  float bounceAmount = 1.0f;
  bool bUseAxisX = true;
  bool bUseAxisY = true;
  bool bUseAxisZ = true;
  float duration = 1.0f;  // seconds of one bounce
  bool bLoop = true;

  BounceAni() = default;
  // A copy starts its own bounce.
  BounceAni(const BounceAni& o)
      : ComponentT(o),
        bounceAmount(o.bounceAmount),
        bUseAxisX(o.bUseAxisX),
        bUseAxisY(o.bUseAxisY),
        bUseAxisZ(o.bUseAxisZ),
        duration(o.duration),
        bLoop(o.bLoop) {}

  bool IsBouncing() const { return bounce_.IsActive(); }

 protected:
  void Start() override;
  // A pooled effect that comes back bounces again from its rest scale.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Play();

  engine::Sequence bounce_;
  engine::Vec3 restScale_{1.0f};
  bool started_ = false;
};

}  // namespace Plinth
