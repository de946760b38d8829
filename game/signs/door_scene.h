// The door's opening scene, played when a door group is built. Nothing
// implements it yet; without it the scene is skipped: the default calls
// `done` at once, so the group raises its event straight away.
#pragma once

#include <functional>

namespace game {

class UnlockObject;

class DoorScene {
 public:
  static constexpr const char* kPortName = "door scene";
  virtual ~DoorScene() = default;

  // Plays the scene of `door`; calls `done` at its end.
  virtual void PlayDoorScene(UnlockObject& /*door*/, std::function<void()> done) {
    if (done) done();
  }
};

}  // namespace game
