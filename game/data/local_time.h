// The wall clock of saves and advertisement pacing, as local time in the
// text form "yyyy-MM-dd HH:mm:ss". Tests replace the clock.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class LocalTime {
 public:
  using Clock = std::chrono::system_clock;
  using TimePoint = Clock::time_point;

  static TimePoint Now();
  // Replaces the clock; an empty function restores the system clock.
  static void SetClock(std::function<TimePoint()> clock);
  // Shifts Now() by `seconds` (the development clock, --clock-offset), on
  // top of whichever clock is in use.
  static void SetOffset(double seconds);

  // "2024-07-01 09:05:03"; the fraction of the second is dropped.
  static std::string Format(TimePoint t);
  static std::string NowText() { return Format(Now()); }
  // Reads the form Format writes; false for any other text.
  static bool Parse(std::string_view text, TimePoint& out);
  // Seconds from the time written in `text` to now; nothing when the text is
  // no time.
  static std::optional<double> SecondsSince(std::string_view text);

  // The round-trip text of `t` in UTC, "2024-07-01T09:05:03.0000000Z": the
  // form the office's "LastExecutionTime" is kept in.
  static std::string FormatUtcRoundTrip(TimePoint t);
  // Reads a round-trip text: "yyyy-MM-ddTHH:mm:ss", an optional fraction of
  // the second, then "Z", an offset such as "+09:00", or nothing (read as
  // UTC). False for any other text.
  static bool ParseRoundTrip(std::string_view text, TimePoint& out);
};

}  // namespace game
