// Keyframed float curves: earnings and sway curves set in scenes, and the
// channels of animation clips.
//
// In files a curve is a list of [time, value] keys joined by straight lines,
// or {"mode": "smooth" | "step" | "linear", "keys": [...]}; smooth keys may
// carry their tangents as [time, value, inTangent, outTangent].
#pragma once

#include <vector>

#include "engine/scene/codec.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  // Slopes (value per second) on each side, used by smooth curves.
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  enum class Mode { Linear, Smooth, Step };

  AnimationCurve() = default;
  // Keys in time order. Smooth curves get automatic tangents unless
  // `keepTangents` says the keys carry their own.
  explicit AnimationCurve(std::vector<Keyframe> keys, Mode mode = Mode::Linear, bool keepTangents = false);
  static AnimationCurve Constant(float value);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  // The value at `t`; before the first key the first value, after the last
  // key the last value; 0 for a curve without keys.
  float Evaluate(float t) const;

  const std::vector<Keyframe>& Keys() const { return keys_; }
  Mode GetMode() const { return mode_; }
  bool CustomTangents() const { return customTangents_; }
  bool Empty() const { return keys_.empty(); }
  float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  // Adds a key in time order (replacing one at the same time).
  void AddKey(float time, float value);

 private:
  void AutoTangents();

  std::vector<Keyframe> keys_;
  Mode mode_ = Mode::Linear;
  bool customTangents_ = false;
};

template <>
struct Codec<AnimationCurve> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, AnimationCurve& out, ReadContext& ctx);
  static Json Write(const AnimationCurve& v, WriteContext& ctx);
  static void Remap(AnimationCurve&, const RefRemap&) {}
};

}  // namespace engine
