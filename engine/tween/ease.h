// Named easing curves for tweens: the classic Penner set plus the flash
// curves, which swing between the start and the end value a number of times.
#pragma once

#include <limits>

namespace engine {

enum class Ease {
  Unset,  // the tween engine's default ease (OutQuad)
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

// "Use the curve's own default" for the two shape parameters.
inline constexpr float kEaseDefault = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kBackOvershoot = 1.70158f;

// The eased fraction for a time fraction t in 0 … 1. Back eases read
// `overshootOrAmplitude` as the overshoot (default 1.70158), elastic eases as
// the amplitude (default 1) with `period` (default 0.3, 0.45 for InOut).
// Flash eases read it as the number of swings (default 1; an odd number ends
// on the end value, an even one back on the start) and `period` as the decay
// of the swings, −1 … 1 (default 0: every swing is full; above 0 they shrink
// towards the end, below 0 they grow).
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kEaseDefault, float period = kEaseDefault);

}  // namespace engine
