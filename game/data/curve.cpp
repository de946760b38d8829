// Curve evaluation and reading.
#include "game/data/curve.h"

#include <algorithm>

namespace game {

// Holds a piecewise linear curve whose keys the constructor sorts by time, the order Evaluate's
// search depends on. The sort is stable, so keys with equal times keep their given order. Read
// checks the JSON and builds its result through this constructor, so loaded curves are sorted too.
Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The early returns above leave a time strictly between the first and last key, so both
  // neighbours exist. With keys (0, 10) and (10, 30), time 5 gives 10 + 20 * 0.5 = 20.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
  auto lo = hi - 1;
  float span = hi->time - lo->time;
  if (span <= 0) return hi->value;
  return lo->value + (hi->value - lo->value) * ((time - lo->time) / span);
}

bool Curve::Read(const nlohmann::json& data, std::string& error) {
  if (!data.is_array()) {
    error = "a curve is a list of [time, value] keys";
    return false;
  }
  // Keys gather in a local list, so a bad key halfway leaves the curve as it was.
  std::vector<CurveKey> keys;
  for (const auto& k : data) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
      error = "a curve key is [time, value], not " + k.dump();
      return false;
    }
    keys.push_back({k[0].get<float>(), k[1].get<float>()});
  }
  *this = Curve(std::move(keys));
  return true;
}

}  // namespace game
