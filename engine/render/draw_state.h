// The part of a material that decides how it is drawn: what a batch of
// the draw list shares.
#pragma once

#include "engine/render/material.h"

namespace engine {

// The part of a material that decides how it is drawn.
struct DrawState {
  int queue = render_queue::kGeometry;
  BlendFactor src = BlendFactor::One, dst = BlendFactor::Zero;
  bool blend = false;
  bool zWrite = true;
  bool alphaTest = false;
  float cutoff = 0.5f;
  bool premultiply = false;
  bool unlit = false;
  bool receiveShadows = true;
  const Texture* texture = nullptr;

  static DrawState Of(const Material& m, bool receiveShadows);
  bool operator==(const DrawState&) const = default;
};

}  // namespace engine
