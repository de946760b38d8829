// Shared wait objects for routines: one end-of-frame wait, one fixed-step
// wait and one timed wait per distinct number of seconds, so that the many
// routines that pause for the same time share one object.
//
//   co_await YieldInstructionCache::WaitForSeconds(stackMoveTime);
#pragma once

#include "engine/core/routine.h"

namespace game {

class YieldInstructionCache {
 public:
  static const engine::WaitForEndOfFrame& WaitForEndOfFrame();
  static const engine::WaitForFixedUpdate& WaitForFixedUpdate();
  // The shared wait for exactly `seconds` (made on first use). A negative or
  // not-a-number duration is the zero wait.
  static const engine::WaitForSeconds& WaitForSeconds(float seconds);
  // Distinct timed waits made so far.
  static size_t TimedWaitCount();
};

}  // namespace game
