// The part of the HUD that shows the store's progress: the point bar and
// the map button's alarm. GameInfo and the hub call it when the points or
// the cleared stores change; the HUD (game/ui) implements it. Without a HUD
// the calls do nothing.
#pragma once

namespace game {

class ProgressHud {
 public:
  static constexpr const char* kPortName = "progress hud";
  virtual ~ProgressHud() = default;

  // The point bar, shown without animation (store start, a point total set
  // outright) and with its fly-in (points gained). The stage level is
  // already recomputed when these run.
  virtual void InitPointUI() {}
  virtual void SetPointText() {}
  // The map button's alarm: GameInfo lights it when the store's points are
  // full, the hub when a store is cleared.
  virtual void SetMapAlarm(bool /*on*/) {}
  virtual void SetMapButtonAlarm(bool /*on*/) {}
};

}  // namespace game
