// What goods piles and money piles reach outside themselves: the store's
// pool templates, the trash can, the fitting room a pile takes litter from,
// the player's money anchor, the sound player and the HUD's multiplier
// markers. The parts of the store that own these fill the slots when they
// start and clear them when they go; an empty slot is skipped (or logged
// where a pile cannot do its job without it).
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/core/enums.h"

namespace game {

class Stack;

// The trash can as a dump run sees it: a lid and a landing point.
class TrashCanLink : public engine::Component {
 public:
  virtual void Ani_Open() = 0;
  virtual void Ani_Close() = 0;
  // Where thrown items land (and vanish); null when the can has none.
  virtual engine::Transform* DumpTrans() = 0;
};

// A fitting room as the player's trash pickup sees it.
class TrashRoom : public engine::Component {
 public:
  virtual FittingRoomState GetRoomState() const = 0;
  // The room's pile: the litter to take.
  virtual Stack* GetRoomStack() = 0;
  // Empties the room; isFirstInit skips persisting the litter count.
  virtual void SetEmpty(bool isFirstInit) = 0;
};

struct StackLinks : engine::Service {
  // The store's goods templates (the stage root's pool templates).
  engine::Ref<engine::GameObject> OP_Clothes;
  engine::Ref<engine::GameObject> OP_Clothes_1;
  engine::Ref<engine::GameObject> OP_Clothes_2;
  engine::Ref<engine::GameObject> OP_Pack;
  engine::Ref<engine::GameObject> OP_Trash;
  engine::Ref<engine::GameObject> OP_Money;
  // The office's banknote template, used when no store is loaded.
  engine::Ref<engine::GameObject> officeMoney;

  engine::Ref<TrashCanLink> trashCan;
  // The player's anchor for collected banknotes (its money pile).
  engine::Ref<Stack> playerMoneyStack;

  // Plays a sound effect by name ("acquire_3", "trash", "cash").
  std::function<void(std::string_view name)> playSound;
  // Takes a 2X (multiple 2) or 3X (any other multiple) marker from the HUD;
  // the caller places it and keeps it.
  std::function<engine::GameObject*(int multiple)> takeMultiplierMarker;

  // The banknote template: the store's, else the office's.
  const engine::GameObject* MoneyTemplate() const {
    if (const engine::GameObject* g = OP_Money.Get()) return g;
    return officeMoney.Get();
  }
  void PlaySound(std::string_view name) const {
    if (playSound) playSound(name);
  }

  static StackLinks& Get() { return engine::Runtime::Current().Get<StackLinks>(); }
};

}  // namespace game
