// Where the player is and whether it walks, as the HUD's speech bubble and
// idle zoom read them. Nothing implements it yet; without it the HUD finds
// the object tagged "Player" and counts it walking when it moved since the
// last frame, so the HUD asks `Port<PlayerWhereabouts>::Find()`.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace game {

class PlayerWhereabouts {
 public:
  static constexpr const char* kPortName = "player whereabouts";
  virtual ~PlayerWhereabouts() = default;

  virtual std::optional<engine::Vec3> PlayerPosition() const { return std::nullopt; }
  virtual bool IsPlayerMoving() const { return false; }
};

}  // namespace game
