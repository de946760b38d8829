// The store's effects at a figure (the puff when a boost kit goes on or
// off). Nothing implements it yet; without it no effect shows.
#pragma once

#include "game/core/enums.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class Fx {
 public:
  static constexpr const char* kPortName = "fx";
  virtual ~Fx() = default;

  virtual void PlayFx(FX /*fx*/, engine::Transform& /*at*/, float /*scale*/) {}
};

}  // namespace game
