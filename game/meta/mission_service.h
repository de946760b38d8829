// The missions as the hub, the stage and the HUD reach them: a thin face of
// MissionData, registered for the whole run by the game's start.
#pragma once

#include "game/core/port.h"
#include "game/hub/missions.h"

namespace game {

class MissionService : public Missions {
 public:
  void Load() override;
  void SetProgress(MissionType type) override;
  bool TableHasType(MissionType type) const override;
  void GetReward(MissionType type) override;
  void SetCheckAble() override;
  bool CanCheck() const override;
  bool RewardAble() const override;

  // Registers the one service of the run (again after Uninstall); Load
  // reads the counters.
  static void Install();
  static void Uninstall();
};

}  // namespace game
