// What floor signs and unlock groups reach outside themselves: the stage
// manager that builds a paid group and raises a machine's clothes level, the
// work dispatcher that hires stationed staff, the HUD (money counter, speech
// bubble, compass target, short price texts), the player's payment routine
// and the sound player. The parts of the store that own these fill the slots
// when they start and clear them when they go; an empty slot is skipped, or
// falls back as said.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/runtime.h"
#include "game/core/enums.h"

namespace game {

class BuildSign;
class BuildSign_upgrade;
class UnlockObject;

struct SignLinks : engine::Service {
  // The stage manager builds a paid group (its build animation, then the
  // group's AfterUnlockObject or AfterCreateDoor).
  std::function<void(ObjectType type)> createBuild;
  // The stage manager raises machine m's clothes level (m = 1 or 2).
  std::function<void(int machine)> machineClothesLevelUp;
  // The work dispatcher hires the worker stationed at the counter, the
  // drive-through or the packing table.
  std::function<void(ObjectType station)> employStationed;
  // True while a worker is stationed at the counter or the drive-through.
  // Empty: nobody is.
  std::function<bool(ObjectType station)> isWorkerStationed;
  // A station's own start-up once its group is built (clothes stand,
  // counter, drive-through, packing table, machines).
  std::function<void(ObjectType station)> initStation;
  // The upgrade sign standing on a station; null when it has none.
  std::function<BuildSign_upgrade*(ObjectType station)> upgradeSign;
  // The stage root's first-time mark of the sale and fan-sign events, and
  // the event's start of its sale.
  std::function<bool(ObjectType event)> isEventFirst;
  std::function<void(ObjectType event)> startEventSale;
  // The door's opening scene; it calls `done` at its end. Empty: the scene
  // is skipped and the group's event is raised at once.
  std::function<void(UnlockObject& door, std::function<void()> done)> playDoorScene;

  // The HUD's money counter: lowers the balance (only when it covers the
  // amount) and animates the counter. Empty: the balance is lowered directly.
  std::function<void(int amount)> decreaseMoney;
  // The HUD's speech bubble over the player: bubble number, seconds shown.
  std::function<void(int bubble, float seconds)> onSpeech;
  // The HUD's compass target; the sign clears it when it completes.
  std::function<BuildSign*()> compassTarget;
  std::function<void()> clearCompassTarget;
  // The short price text ("1.50K"). Empty: the plain number.
  std::function<std::string(int amount)> formatPrice;
  // Ends the player's payment routine on its sign.
  std::function<void()> endPlayerPayment;
  // Plays a sound effect by name ("unlock_gauge").
  std::function<void(std::string_view name)> playSound;

  void PlaySound(std::string_view name) const {
    if (playSound) playSound(name);
  }
  std::string FormatPrice(int amount) const { return formatPrice ? formatPrice(amount) : std::to_string(amount); }

  static SignLinks& Get() { return engine::Runtime::Current().Get<SignLinks>(); }
};

}  // namespace game
