// The stage's request for the idle zoom-out: pending while the camera may
// zoom out, cleared once the HUD's idle zoom has zoomed. The stage manager
// implements it from its store's start; without a store no zoom is
// pending. (The HUD sits above the stage and could ask it directly; the
// port lets the HUD's tests answer in its place.)
#pragma once

namespace game {

class ZoomRequest {
 public:
  static constexpr const char* kPortName = "zoom request";
  virtual ~ZoomRequest() = default;

  virtual bool IsZoomPending() const { return false; }
  virtual void ClearZoomPending() {}
};

}  // namespace game
