// The missions: the mission data and the mission table. The hub reports
// progress and rewards to it, the stage asks whether the mission button
// shows, the HUD whether a reward waits. Nothing implements it yet; without
// it nothing is recorded and every question answers no.
#pragma once

#include "game/core/enums.h"

namespace game {

class Missions {
 public:
  static constexpr const char* kPortName = "missions";
  virtual ~Missions() = default;

  // Reads the saved mission counters (the loading scene does, at start).
  virtual void Load() {}

  virtual void SetProgress(MissionType /*type*/) {}
  // Whether the mission table has a mission of `type`.
  virtual bool TableHasType(MissionType /*type*/) const { return false; }
  virtual void GetReward(MissionType /*type*/) {}
  virtual void SetCheckAble() {}
  // True when the mission data lets the mission button show.
  virtual bool CanCheck() const { return false; }
  // True when a mission reward can be collected.
  virtual bool RewardAble() const { return false; }
};

}  // namespace game
