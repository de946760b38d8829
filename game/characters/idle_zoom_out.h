// The idle zoom-out: once the player has stood still long enough while the
// store still waits for it, the camera pulls back to show more of the store.
// The HUD owns one and ticks it every frame.
#pragma once

namespace Plinth {
class FollowCamera;
}

namespace game {

class IdleZoomOut {
 public:
  float zoomOutTimer = 0;
  float zoomOutTime = 3;  // seconds of standing still
  static constexpr float kZoomSize = 10;
  static constexpr float kZoomSpeed = 3;
  static constexpr float kZoomTime = 3;

  // Adds `dt` while `pending` (the store's zoom is still due), the player
  // stands still and the zoom is allowed; past zoomOutTime it starts the
  // zoom on `cam`, resets the timer and returns true: the caller clears its
  // pending flag.
  bool Tick(float dt, bool pending, bool playerMoving, bool allowed, Plinth::FollowCamera* cam);
  void Reset() { zoomOutTimer = 0; }
};

}  // namespace game
