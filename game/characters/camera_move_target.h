// The camera's focus move: look at an object for a while, come back to the
// player, then let the store play again. Callers that freeze the player set
// the state to Pause first; the move hands Playing back whatever happens to
// it (it completes, it is killed, or the rig goes away halfway).
#pragma once

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace Plinth {
class FollowCamera;
}

namespace game {

// Starts the focus move on `cam` and returns its sequence:
//   delayTime s wait, 1 s move onto targetObj, rest there until focusTime s
//   after the move began, 1 s move back to the player, 2 s later Playing.
engine::Sequence CameraMoveTarget(Plinth::FollowCamera& cam, engine::Transform* targetObj, float focusTime,
                                  float delayTime);

}  // namespace game
