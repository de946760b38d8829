// Local time as text, with a replaceable clock.
#include "game/data/local_time.h"

#include <cstdio>
#include <ctime>

namespace game {

namespace {
std::function<LocalTime::TimePoint()>& ClockSlot() {
  static std::function<LocalTime::TimePoint()> clock;
  return clock;
}
double& OffsetSlot() {
  static double offset = 0;
  return offset;
}
}  // namespace

LocalTime::TimePoint LocalTime::Now() {
  auto& c = ClockSlot();
  const TimePoint t = c ? c() : Clock::now();
  const double offset = OffsetSlot();
  if (offset == 0) return t;
  return t + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(offset));
}

void LocalTime::SetOffset(double seconds) { OffsetSlot() = seconds; }
double LocalTime::Offset() { return OffsetSlot(); }

void LocalTime::SetClock(std::function<TimePoint()> clock) { ClockSlot() = std::move(clock); }

std::string LocalTime::Format(TimePoint t) {
  std::time_t secs = Clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
  std::tm tm{};
  localtime_r(&secs, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

bool LocalTime::Parse(std::string_view text, TimePoint& out) {
  // Exactly "dddd-dd-dd dd:dd:dd".
  if (text.size() != 19) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    char want = (i == 4 || i == 7) ? '-' : i == 10 ? ' ' : (i == 13 || i == 16) ? ':' : '0';
    if (want == '0' ? (c < '0' || c > '9') : c != want) return false;
  }
  auto num = [&](size_t at, size_t len) {
    int v = 0;
    for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  std::tm tm{};
  tm.tm_year = num(0, 4) - 1900;
  tm.tm_mon = num(5, 2) - 1;
  tm.tm_mday = num(8, 2);
  tm.tm_hour = num(11, 2);
  tm.tm_min = num(14, 2);
  tm.tm_sec = num(17, 2);
  tm.tm_isdst = -1;
  if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
      tm.tm_sec > 60)
    return false;
  std::time_t secs = std::mktime(&tm);
  if (secs == static_cast<std::time_t>(-1)) return false;
  out = Clock::from_time_t(secs);
  return true;
}

std::optional<double> LocalTime::SecondsSince(std::string_view text) {
  TimePoint then;
  if (!Parse(text, then)) return std::nullopt;
  return std::chrono::duration<double>(Now() - then).count();
}

}  // namespace game
