// Small numeric helpers of the Plinth library.
#pragma once

namespace Plinth {

// Maps `value` linearly from minA … maxA onto minB … maxB. With an empty
// first range the result is the middle of the second, or the value shifted
// by minB − minA when the second range is empty too.
constexpr float FromRangeToRange(float value, float minA, float maxA, float minB, float maxB) {
  if (minA == maxA) return minB == maxB ? minB - minA + value : (minB + maxB) * 0.5f;
  return minB + (value - minA) * (maxB - minB) / (maxA - minA);
}

}  // namespace Plinth
