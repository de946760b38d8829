// The crash tests' view of the money. A trace starts with the line
// "start <store> <money>", the money the save holds as the run begins, and
// every save appends "save <store> <money>" before it writes; the money is
// the purse plus what the store's record holds on its piles and paid into
// signs. A run stopped at any instant must restart with the money of one of
// its last two lines: the save it finished, or the one before.
#pragma once

#include <optional>
#include <string>

namespace game::MoneyTrace {

// Starts tracing to `file` (appended to); false with `error` when it cannot
// be opened.
bool Open(const std::string& file, std::string& error);

// The money the save in the data folder holds: the purse plus the current
// store's record. Reads GlobalData (already loaded) and the record from the
// preferences; nothing when the record cannot be read.
std::optional<int> Saved();

}  // namespace game::MoneyTrace
