// A save that waits until its owner stops changing: every request restarts a
// wait of real (unscaled) time, and only the last one writes. Without a game
// world (tools, tests) a request writes at once.
#pragma once

#include <functional>

#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"

namespace game {

class DebouncedSave {
 public:
  explicit DebouncedSave(float delay) : delay_(delay) {}
  ~DebouncedSave() { Cancel(); }
  DebouncedSave(const DebouncedSave&) = delete;
  DebouncedSave& operator=(const DebouncedSave&) = delete;

  void Request(std::function<void()> write) {
    if (!engine::Runtime::HasCurrent()) {
      write();
      return;
    }
    pending_.Kill();
    pending_ = engine::tween::DelayedCall(delay_, std::move(write), true);
  }
  bool Pending() const { return engine::Runtime::HasCurrent() && pending_.IsActive(); }
  // Drops a waiting save; true when there was one.
  bool Cancel() {
    if (!Pending()) return false;
    pending_.Kill();
    return true;
  }
  // The waiting write has run (or is running): forget it.
  void Done() { pending_ = {}; }

 private:
  float delay_;
  engine::Tween pending_;
};

}  // namespace game
