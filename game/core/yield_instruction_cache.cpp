// The cache of shared waits. Waits are immutable, so one cache serves every
// Runtime of the process.
#include "game/core/yield_instruction_cache.h"

#include <unordered_map>

namespace game {

namespace {
std::unordered_map<float, engine::WaitForSeconds>& Timed() {
  static std::unordered_map<float, engine::WaitForSeconds> waits;
  return waits;
}
}  // namespace

const engine::WaitForEndOfFrame& YieldInstructionCache::WaitForEndOfFrame() {
  static const engine::WaitForEndOfFrame wait;
  return wait;
}

const engine::WaitForFixedUpdate& YieldInstructionCache::WaitForFixedUpdate() {
  static const engine::WaitForFixedUpdate wait;
  return wait;
}

const engine::WaitForSeconds& YieldInstructionCache::WaitForSeconds(float seconds) {
  // NaN never equals itself and would add a new entry on every call.
  if (!(seconds > 0.0f)) seconds = 0.0f;
  auto& waits = Timed();
  auto it = waits.find(seconds);
  if (it == waits.end()) it = waits.try_emplace(seconds, seconds).first;
  return it->second;
}

size_t YieldInstructionCache::TimedWaitCount() { return Timed().size(); }

}  // namespace game
