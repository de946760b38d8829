// The store as a whole, as the floor signs and unlock groups see it: it
// builds a paid group, raises a machine's clothes level, starts a station
// once its group stands, knows the upgrade sign of each station, whether a
// worker is stationed and whether an event runs for the first time. The
// stage manager (game/stage) implements it while its store runs; without a
// store every call does nothing and every question answers "nothing there".
#pragma once

#include "game/core/enums.h"

namespace game {

class BuildSign_upgrade;

class SignHost {
 public:
  static constexpr const char* kPortName = "sign host";
  virtual ~SignHost() = default;

  // Builds a paid group (its build animation, then the group's
  // AfterUnlockObject or AfterCreateDoor).
  virtual void CreateBuild(ObjectType /*type*/) {}
  // Raises machine `machine`'s clothes level (1 or 2).
  virtual void MachineClothesLevelUp(int /*machine*/) {}
  // A station's own start-up once its group is built (clothes stand,
  // counter, drive-through, packing table, machines).
  virtual void InitStation(ObjectType /*station*/) {}
  // True while a worker is stationed at the counter or the drive-through.
  virtual bool IsWorkerStationed(ObjectType /*station*/) const { return false; }
  // The upgrade sign standing on a station; null when it has none.
  virtual BuildSign_upgrade* UpgradeSign(ObjectType /*station*/) const { return nullptr; }
  // The store's first-time mark of the sale and fan-sign events.
  virtual bool IsEventFirst(ObjectType /*event*/) const { return false; }
};

}  // namespace game
