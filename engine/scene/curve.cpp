// Evaluating keyframed curves and reading them from files.
#include "engine/scene/curve.h"

#include <algorithm>

namespace engine {

// `keepTangents` counts only for smooth curves; in the other modes it is ignored. The sort puts
// keys given in any order into the time order Evaluate relies on, and being stable it leaves keys
// of equal time in the order given.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Mode mode, bool keepTangents)
    : keys_(std::move(keys)), mode_(mode), customTangents_(keepTangents && mode == Mode::Smooth) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  if (mode_ == Mode::Smooth && !customTangents_) AutoTangents();
}

// A single key is enough, since Evaluate holds the first and last values beyond the ends.
AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0.0f, value}}); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}});
}

// The search finds the first key not earlier than `time`, which is either the key to replace or
// the place to insert. On a curve with its own tangents, a new key gets flat ones and a replaced
// key keeps those it had.
void AnimationCurve::AddKey(float time, float value) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), time, [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == time) {
    it->value = value;
  } else {
    keys_.insert(it, Keyframe{time, value});
  }
  // A new key changes the slopes of its neighbours too, so automatic tangents are worked out again
  // for the whole curve.
  if (mode_ == Mode::Smooth && !customTangents_) AutoTangents();
}

void AnimationCurve::AutoTangents() {
  // Catmull-Rom slopes inside, flat at both ends: eases in and out.
  size_t n = keys_.size();
  for (size_t i = 0; i < n; ++i) {
    float slope = 0;
    // An inner key takes the slope of the line between its two neighbours: with keys (0, 0), (1,
    // 5) and (2, 4) the middle slope is 4 / 2 = 2. Neighbours at the same time would divide by
    // zero, so they give 0.
    if (i > 0 && i + 1 < n) {
      float dt = keys_[i + 1].time - keys_[i - 1].time;
      slope = dt > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0.0f;
    }
    keys_[i].inTangent = keys_[i].outTangent = slope;
  }
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The two returns above leave t strictly between the first and last key, so the first key later
  // than t exists and has one before it. At the exact time of an inner key, that key becomes k0
  // and u is 0.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& k1 = *hi;
  const Keyframe& k0 = *(hi - 1);
  float h = k1.time - k0.time;
  if (h <= 0) return k1.value;
  float u = (t - k0.time) / h;
  switch (mode_) {
    case Mode::Step:
      return k0.value;
    case Mode::Linear:
      return k0.value + (k1.value - k0.value) * u;
    case Mode::Smooth: {
      // Cubic Hermite with the tangents scaled to the segment.
      float u2 = u * u, u3 = u2 * u;
      float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
      // Tangents are per second while u runs from 0 to 1, hence the factor h. With flat keys (0,
      // 0) and (2, 10), t = 0.5 gives u = 0.25, h01 = 0.15625 and a value of 1.5625, where a
      // straight line would give 2.5.
      return h00 * k0.value + h10 * h * k0.outTangent + h01 * k1.value + h11 * h * k1.inTangent;
    }
  }
  return k0.value;
}

// A bare list is a linear curve; an object can choose the mode. `out` is assigned only at the end,
// so a failed read leaves the old curve in place.
bool Codec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, ReadContext& ctx) {
  const Json* keys = &j;
  AnimationCurve::Mode mode = AnimationCurve::Mode::Linear;
  if (j.is_object()) {
    // Unknown keys are refused so that a misspelt "mode" is reported instead of quietly giving a
    // linear curve.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "mode" && it.key() != "keys") return ctx.Fail("unknown curve key '" + it.key() + "'");
    if (auto m = j.find("mode"); m != j.end()) {
      // A mode that is not text becomes an empty name and ends in the error branch below.
      std::string name = m->is_string() ? m->get<std::string>() : "";
      if (name == "linear") {
        mode = AnimationCurve::Mode::Linear;
      } else if (name == "smooth") {
        mode = AnimationCurve::Mode::Smooth;
      } else if (name == "step") {
        mode = AnimationCurve::Mode::Step;
      } else {
        return ctx.Fail("curve mode must be \"linear\", \"smooth\" or \"step\", not " + Describe(*m));
      }
    }
    auto k = j.find("keys");
    if (k == j.end()) return ctx.Fail("a curve needs \"keys\"");
    keys = &*k;
  }
  if (!keys->is_array()) return ctx.Fail("expected a curve (a list of [time, value] keys), got " + Describe(*keys));
  std::vector<Keyframe> list;
  int withTangents = 0;
  for (size_t i = 0; i < keys->size(); ++i) {
    const Json& k = (*keys)[i];
    PartScope part(ctx, IndexPart(i));
    float v[4] = {0, 0, 0, 0};
    int n = k.is_array() ? static_cast<int>(k.size()) : 0;
    if (n != 2 && n != 4)
      return ctx.Fail("a key is [time, value] or [time, value, inTangent, outTangent], not " + Describe(k));
    if (!codec_detail::ReadFloats(k, v, n, ctx)) return false;
    // Stricter than the constructor, which would sort the keys: in a file, a time that repeats or
    // goes back is an error. The part scope is still open, so the message names the key's index.
    if (!list.empty() && v[0] <= list.back().time) return ctx.Fail("key times must increase");
    withTangents += n == 4;
    list.push_back({v[0], v[1], v[2], v[3]});
  }
  if (withTangents != 0 && mode != AnimationCurve::Mode::Smooth) return ctx.Fail("tangents belong to smooth curves");
  // One flag covers the whole curve, so keys without tangents would otherwise be taken as having
  // flat ones.
  if (withTangents != 0 && withTangents != static_cast<int>(list.size()))
    return ctx.Fail("give tangents for every key of the curve or for none");
  out = AnimationCurve(std::move(list), mode, withTangents != 0);
  return true;
}

Json Codec<AnimationCurve>::Write(const AnimationCurve& v, WriteContext&) {
  Json keys = Json::array();
  for (const Keyframe& k : v.Keys()) {
    Json key = Json::array({FloatToJson(k.time), FloatToJson(k.value)});
    // Automatic tangents are left out, as the constructor computes them again on reading.
    if (v.CustomTangents()) {
      key.push_back(FloatToJson(k.inTangent));
      key.push_back(FloatToJson(k.outTangent));
    }
    keys.push_back(std::move(key));
  }
  if (v.GetMode() == AnimationCurve::Mode::Linear) return keys;
  Json out = Json::object();
  out["mode"] = v.GetMode() == AnimationCurve::Mode::Smooth ? "smooth" : "step";
  out["keys"] = std::move(keys);
  return out;
}

}  // namespace engine
