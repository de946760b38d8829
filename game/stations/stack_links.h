// What goods piles and money piles find outside themselves: the store's
// pool templates, the trash can, the fitting room a pile takes litter from,
// the player's money anchor. These are objects, not calls: the parts of the
// store that own them set them when they start and clear them when they go;
// a pile without one skips the step (or logs where it cannot do its job
// without it). Sounds go through the Sound port, the HUD's multiplier
// markers through HudWidgets.
#pragma once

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

  // The banknote template: the store's, else the office's.
  const engine::GameObject* MoneyTemplate() const {
    if (const engine::GameObject* g = OP_Money.Get()) return g;
    return officeMoney.Get();
  }

  static StackLinks& Get() { return engine::Runtime::Current().Get<StackLinks>(); }
};

}  // namespace game
