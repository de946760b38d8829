// The player's side of paying into a money sign, for the player to run as
// its own routine when it steps on a sign: wait until the player stands
// still, then start the flying bills and the sign's payment run. A player
// without money is told so by speech bubble 14; a free build sign completes
// on entry. The first entry onto a locked sign (isBuild) only unlocks it.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

namespace game {

class BuildSign;

struct SignPayer {
  // The speech bubble shown to a player without money, and for how long.
  static constexpr int kNoMoneyBubble = 14;
  static constexpr float kNoMoneySeconds = 2.5f;
  // How often the player is checked for standing still.
  static constexpr float kStillCheck = 0.1f;

  // True while the player walks.
  std::function<bool()> isMoving;
  // True while the player still stands on the sign (its payment flag).
  std::function<bool()> keepPaying;
  // Starts the flying bills towards the sign's landing point.
  std::function<void(engine::Transform* target)> startFlyingMoney;
};

engine::Routine PayIntoSignIE(engine::Ref<BuildSign> sign, SignPayer payer);

}  // namespace game
