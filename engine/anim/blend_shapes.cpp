// Blend-shape weights by index and by name.
#include "engine/anim/blend_shapes.h"

#include <algorithm>

namespace engine {

// Stores weights by index; the name overloads search with IndexOf and hand over to the index
// versions.
int BlendShapes::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

float BlendShapes::GetBlendShapeWeight(int index) const {
  // IndexOf's -1 also ends up here, so an unknown name reads as 0.
  if (index < 0 || static_cast<size_t>(index) >= weights.size()) return 0.0f;
  return weights[static_cast<size_t>(index)];
}

void BlendShapes::SetBlendShapeWeight(int index, float weight) {
  if (index < 0) return;
  auto i = static_cast<size_t>(index);
  if (i >= weights.size()) weights.resize(i + 1, 0.0f);
  float w = std::clamp(weight, 0.0f, 100.0f);
  // Compared after clamping: setting 150 on a shape already at 100 does not raise the version.
  if (weights[i] != w) {
    weights[i] = w;
    ++version_;
  }
}

float BlendShapes::GetBlendShapeWeight(std::string_view name) const { return GetBlendShapeWeight(IndexOf(name)); }

bool BlendShapes::SetBlendShapeWeight(std::string_view name, float weight) {
  int i = IndexOf(name);
  if (i < 0) return false;
  SetBlendShapeWeight(i, weight);
  return true;
}

}  // namespace engine
