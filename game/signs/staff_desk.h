// The director's staff desk: it hires the worker stationed at the counter,
// the drive-through or the packing table once a sign or the station asks.
// The director (AIManager, game/characters) implements it while it runs;
// without it nobody is hired.
#pragma once

#include "game/core/enums.h"

namespace game {

class StaffDesk {
 public:
  static constexpr const char* kPortName = "staff desk";
  virtual ~StaffDesk() = default;

  virtual void EmployStationed(ObjectType /*station*/) {}
};

}  // namespace game
