// The office's daily money: when its piles are due a refill. The office
// writes the moment of its last check as "LastExecutionTime" (round-trip
// text in UTC); the world map's red dot reads the same rule.
#pragma once

#include <chrono>
#include <string>

#include "game/data/local_time.h"

namespace game {

struct OfficeClock {
  static constexpr const char* kLastExecutionTime = "LastExecutionTime";

  // A refill is due when the last check fell on another UTC day than `now`,
  // or on the same day before the refill time (midnight + `span`) that `now`
  // has passed. A last check later than `now` (the clock was set back) is
  // never due: the money of a day is handed out once. An unreadable `last`
  // counts as due (and is logged); an empty one as "a day ago".
  static bool RewardDue(LocalTime::TimePoint now, const std::string& last, std::chrono::minutes span);
  // The refill time after midnight: the game properties' office hour and
  // minutes in development builds, midnight in production.
  static std::chrono::minutes RewardSpan();
  // The saved last check ("" when none).
  static std::string LastCheck();
  // Stores `t` as the last check, unless a later one is kept (a clock set
  // back does not move the mark back).
  static void SetLastCheck(LocalTime::TimePoint t);
};

}  // namespace game
