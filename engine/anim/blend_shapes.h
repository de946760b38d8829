// Blend-shape weights of a mesh (0 … 100 by shape), set by animation clips
// and game code and read by the renderer: belts, curtains, doors.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class BlendShapes : public ComponentT<BlendShapes> {
 public:
  // Shape names; a shape's index is its place here.
  std::vector<std::string> names;
  // Weights by index, 0 … 100. May be shorter than `names` (missing = 0).
  std::vector<float> weights;

  int Count() const { return static_cast<int>(names.size() > weights.size() ? names.size() : weights.size()); }
  int IndexOf(std::string_view name) const;

  float GetBlendShapeWeight(int index) const;
  // Clamped to 0 … 100; an index past the end adds unnamed shapes.
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(std::string_view name) const;
  // False (and nothing changes) when there is no shape of that name.
  bool SetBlendShapeWeight(std::string_view name, float weight);

  // Raised by every change, so a renderer uploads weights only when needed.
  uint32_t Version() const { return version_; }

 private:
  uint32_t version_ = 0;
};

}  // namespace engine
