// The idle zoom-out timer.
#include "game/characters/idle_zoom_out.h"

#include "game/characters/follow_camera.h"

namespace game {

bool IdleZoomOut::Tick(float dt, bool pending, bool playerMoving, bool allowed, Plinth::FollowCamera* cam) {
  // The timer pauses here and keeps its count; Reset clears it early.
  if (!pending || playerMoving || !allowed) return false;
  zoomOutTimer += dt;
  if (zoomOutTimer <= zoomOutTime) return false;
  // Without a camera the wait still ends and returns true.
  if (cam) cam->StartZoom(kZoomSize, kZoomSpeed, kZoomTime);
  zoomOutTimer = 0;
  return true;
}

}  // namespace game
