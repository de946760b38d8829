// --unlock-all: a play-testing start with the store fully built. It rewrites
// the store's save record before the store starts, so the store's own
// restore does the building: the tutorial number stands at the end of the
// store's build order (every section, the machines' clothes levels and the
// staff posts count as built), five roaming workers are hired, and the
// counter and the drive-through have their cashier level, so their start-up
// hires the cashiers; the packing table's unlock hires the packer. The
// record is saved, so a later normal start opens the same store.
//
// Nothing in the record is lowered: a store further along keeps its levels,
// its money on the piles and its pay-ins.
#pragma once

#include "game/data/game_property.h"
#include "game/data/user_data.h"

namespace game {

struct UnlockAll {
  // The top clothes level of a machine.
  static constexpr int kTopClothesLevel = 3;

  // Raises `record` to a fully built store number `stageNumber`. True when
  // anything changed.
  static bool Raise(UserData& record, int stageNumber, const GameProperty& property);
  // The tutorial number of a fully built store: the last opening step of
  // its build order.
  static int BuiltTutorialNumber(int stageNumber);
  // Raises and saves the record of the store in the scene just loaded (its
  // store root gives the number), before the store starts. False, with a
  // log line, when the loaded scene has no store root or the store has
  // started already.
  static bool ApplyToLoadedStore();
};

}  // namespace game
