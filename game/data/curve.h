// A curve of keyed values (earnings per minute and the earnings cap by
// earnings level): linear between keys, held flat beyond the first and last.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

struct CurveKey {
  float time = 0;
  float value = 0;
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);

  // 0 for a curve without keys.
  float Evaluate(float time) const;
  float FirstTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float LastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
  const std::vector<CurveKey>& Keys() const { return keys_; }

  // Reads [[time, value], …]; keys are sorted by time. False with `error`
  // (the curve unchanged) for any other shape.
  bool Read(const nlohmann::json& data, std::string& error);

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace game
