// The run's timeline (--timeline FILE): one CSV line per simulated minute,
// in the window and headless, so that a run can be plotted and two runs
// compared: the money, jewels and points, how far the build script is, what
// is built, the takings, the staff and the six levels, the memory and the
// objects alive.
#pragma once

#include <string>

namespace game::Timeline {

// Starts writing to `file` (replaced); false with `error` when it cannot be
// written. The header line is written at once, then a line each minute of
// simulated time.
bool Open(const std::string& file, std::string& error);

}  // namespace game::Timeline
