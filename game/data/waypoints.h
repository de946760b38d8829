// The store's waypoints as the saved data sees them: a new store record
// puts the player at Trans::Player_Start. The stage manager implements it
// while its store runs; without it (or without that waypoint) a new record
// keeps its default position.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "game/core/enums.h"

namespace game {

class Waypoints {
 public:
  static constexpr const char* kPortName = "waypoints";
  virtual ~Waypoints() = default;

  // Where waypoint `kind` stands; nothing when the store has none.
  virtual std::optional<engine::Vec3> Waypoint(Trans /*kind*/) const { return std::nullopt; }
};

}  // namespace game
