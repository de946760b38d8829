// The easing curves, written for a normalised time 0 … 1.
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Multiplies k times, so k of 0 gives 1 and a t of exactly 1 stays exactly 1.
float Pow(float t, int k) {
  float r = 1;
  for (int i = 0; i < k; ++i) r *= t;
  return r;
}
float InPow(float t, int k) { return Pow(t, k); }
float OutPow(float t, int k) { return 1 - Pow(1 - t, k); }
float InOutPow(float t, int k) { return t < 0.5f ? Pow(2.0f, k - 1) * Pow(t, k) : 1 - Pow(-2 * t + 2, k) / 2; }

// Four parabolas of equal curvature. n is d squared, so the first one reaches exactly 1 at t =
// 1/d; changing one constant without the other opens a gap there.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    // Time is measured from the middle of the arc, whose ends lie 0.5/d away: 0.25 + 0.75 = 1, so
    // it joins its neighbours at 1.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Amplitude below 1 cannot reach the end value, so it is raised to 1 and the
// phase shift follows the period alone.
void ElasticShape(float amplitudeIn, float period, float& a, float& s) {
  a = std::isnan(amplitudeIn) ? 1.0f : amplitudeIn;
  if (a < 1) {
    a = 1;
    s = period / 4;
  } else {
    // Picks s so that a × sin(2π × s / period) is 1, which puts the undamped end of the curve on
    // its exact value. asin needs 1/a no greater than 1, hence the branch above; a = 1 gives
    // period / 4 here too.
    s = period / (2 * kPi) * std::asin(1 / a);
  }
}

float Elastic(Ease e, float t, float amplitude, float period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  bool inOut = e == Ease::InOutElastic;
  // The period is a divisor below, so zero, negative and NaN all take the default.
  float p = (std::isnan(period) || period <= 0) ? (inOut ? 0.45f : 0.3f) : period;
  float a, s;
  ElasticShape(amplitude, p, a, s);
  constexpr float w = 2 * kPi;
  if (e == Ease::InElastic) {
    t -= 1;
    return -(a * std::exp2(10 * t) * std::sin((t - s) * w / p));
  }
  if (e == Ease::OutElastic) return a * std::exp2(-10 * t) * std::sin((t - s) * w / p) + 1;
  // Time becomes −1 … 1: the negative half is a half-size In curve, the rest a half-size Out
  // curve. They meet at 0, where both give 0.5.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * (a * std::exp2(10 * t) * std::sin((t - s) * w / p));
  return a * std::exp2(-10 * t) * std::sin((t - s) * w / p) * 0.5f + 1;
}

float Back(Ease e, float t, float overshoot) {
  float s = std::isnan(overshoot) ? kBackOvershoot : overshoot;
  // Negative while t < s / (s + 1), about 0.63 for the default; that is the pull back below the
  // start.
  if (e == Ease::InBack) return t * t * ((s + 1) * t - s);
  if (e == Ease::OutBack) {
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
  }
  // Each half is drawn at half size, so s has to grow to keep the same depth: the default becomes
  // about 2.595 and still dips by about 0.1, as InBack does.
  s *= 1.525f;
  if (t < 0.5f) {
    float u = 2 * t;
    return u * u * ((s + 1) * u - s) / 2;
  }
  float u = 2 * t - 2;
  return (u * u * ((s + 1) * u + s) + 2) / 2;
}

// n half-swings of a cosine between 0 and 1 over a warped time; the swings'
// distance from the final value is scaled by 1 − decay × time, so that the
// curve still starts at 0 and ends on its final value.
float Flash(Ease e, float t, float count, float decay) {
  // The count is rounded to a whole number and is at least 1, so 2.4 makes two swings and 0 makes
  // one.
  int n = std::isnan(count) ? 1 : static_cast<int>(std::lround(count));
  if (n < 1) n = 1;
  // The clamp keeps the factor 1 − p × u within 0 … 2. A negative decay can therefore carry the
  // result outside 0 … 1.
  float p = std::isnan(decay) ? 0.0f : (decay < -1 ? -1.0f : (decay > 1 ? 1.0f : decay));
  float u = t;
  if (e == Ease::InFlash) u = InPow(t, 2);
  if (e == Ease::OutFlash) u = OutPow(t, 2);
  if (e == Ease::InOutFlash) u = InOutPow(t, 2);
  // Returns the exact end instead of a cosine with rounding error.
  if (u >= 1) return n % 2 == 1 ? 1.0f : 0.0f;
  // With n = 3 this peaks at 1 for u = 1/3, is back at 0 for u = 2/3 and ends at 1.
  float raw = (1 - std::cos(kPi * static_cast<float>(n) * u)) / 2;
  float end = n % 2 == 1 ? 1.0f : 0.0f;
  return end + (raw - end) * (1 - p * u);
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
  bool flash = ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash || ease == Ease::InOutFlash;
  // Exact ends, so that a finished tween sits exactly on its end value.
  if (!(t > 0)) return 0;  // also NaN
  // Flash eases are left out because an even number of swings ends on 0, not 1.
  if (t >= 1 && !flash) return 1;
  if (t > 1) t = 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::Unset:
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return t <= 0 ? 0 : std::exp2(10 * (t - 1));
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc:
      // The early returns leave t strictly between 0 and 1 here, so the square root never gets a
      // negative argument.
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return Elastic(ease, t, overshootOrAmplitude, period);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      return Back(ease, t, overshootOrAmplitude);
    case Ease::InBounce:
      // OutBounce played backwards and upside down, so the small bounces come first.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed: t = 0.25 gives (1 − OutBounce(0.5)) / 2 =
      // (1 − 0.765625) / 2, about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
      return Flash(ease, t, overshootOrAmplitude, period);
  }
  // Reached only by a value outside the enumerators, which then plays as linear.
  return t;
}

}  // namespace engine
