// Physics layers: 32 of them, a bit each in a mask, and the matrix of which
// layers meet which. Every pair meets until the game says otherwise.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

// The mask bit of a layer; 0 for a number outside 0 … 31.
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(kAllLayers); }

  // Symmetric: a meets b exactly when b meets a. False for a bad layer
  // number (which SetCollision reports and ignores).
  bool Collides(int a, int b) const { return (Row(a) & LayerBit(b)) != 0; }
  bool SetCollision(int a, int b, bool collide);
  // The layers that `layer` meets, as a mask.
  uint32_t Row(int layer) const { return LayerBit(layer) ? rows_[static_cast<size_t>(layer)] : 0u; }
  // Bumped by every change.
  uint32_t Revision() const { return revision_; }

 private:
  std::array<uint32_t, kLayerCount> rows_;
  uint32_t revision_ = 0;
};

}  // namespace engine
