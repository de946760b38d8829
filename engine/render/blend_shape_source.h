// Where a renderer reads blend-shape weights from when an animation drives
// them: a component on the same object that implements this (the
// animation's blend-shape weights by name, 0 … 100). Without one, the
// renderer uses the weights set on it directly.
#pragma once

#include <string_view>

namespace engine {

class BlendShapeSource {
 public:
  virtual ~BlendShapeSource() = default;
  // False when this source has no weight of that name.
  virtual bool TryGetBlendShapeWeight(std::string_view name, float& weight) const = 0;
};

}  // namespace engine
