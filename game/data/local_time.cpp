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

void LocalTime::SetClock(std::function<TimePoint()> clock) { ClockSlot() = std::move(clock); }

std::string LocalTime::Format(TimePoint t) {
  // floor rounds down before 1970 too: half a second before the epoch becomes -1, not 0.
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
    // '0' in the pattern stands for any digit. `num` below relies on this check, since it
    // subtracts '0' unchecked.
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
  // -1 lets mktime work out daylight saving for that date; 0 would shift summer times by the
  // saving.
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
  // Negative when the text lies ahead of the clock, for instance after the clock was set back.
  return std::chrono::duration<double>(Now() - then).count();
}

std::string LocalTime::FormatUtcRoundTrip(TimePoint t) {
  const auto secs = std::chrono::floor<std::chrono::seconds>(t);
  const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(t - secs).count() / 100;
  std::time_t tt = Clock::to_time_t(secs);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[24];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  char out[64];
  std::snprintf(out, sizeof out, "%s.%07lldZ", buf, static_cast<long long>(ticks));
  return out;
}

bool LocalTime::ParseRoundTrip(std::string_view text, TimePoint& out) {
  auto digits = [&](size_t at, size_t len, int& v) {
    if (at + len > text.size()) return false;
    v = 0;
    for (size_t i = at; i < at + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      v = v * 10 + (text[i] - '0');
    }
    return true;
  };
  std::tm tm{};
  int year = 0, mon = 0, day = 0, hour = 0, min = 0, sec = 0;
  if (!digits(0, 4, year) || text.size() < 19 || text[4] != '-' || !digits(5, 2, mon) || text[7] != '-' ||
      !digits(8, 2, day) || text[10] != 'T' || !digits(11, 2, hour) || text[13] != ':' || !digits(14, 2, min) ||
      text[16] != ':' || !digits(17, 2, sec))
    return false;
  if (mon < 1 || mon > 12 || day < 1 || day > 31 || hour > 23 || min > 59 || sec > 60) return false;
  size_t at = 19;
  std::chrono::nanoseconds fraction{0};
  if (at < text.size() && text[at] == '.') {
    ++at;
    int64_t scale = 100000000, ns = 0;
    const size_t first = at;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      ns += (text[at] - '0') * scale;
      scale /= 10;
    }
    if (at == first) return false;
    fraction = std::chrono::nanoseconds(ns);
  }
  int offsetMinutes = 0;
  if (at < text.size()) {
    if (text[at] == 'Z') {
      ++at;
    } else if (text[at] == '+' || text[at] == '-') {
      int oh = 0, om = 0;
      if (!digits(at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' || !digits(at + 4, 2, om) || oh > 14 ||
          om > 59)
        return false;
      offsetMinutes = (text[at] == '-' ? -1 : 1) * (oh * 60 + om);
      at += 6;
    }
  }
  if (at != text.size()) return false;
  tm.tm_year = year - 1900;
  tm.tm_mon = mon - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = min;
  tm.tm_sec = sec;
  const std::time_t utc = timegm(&tm);
  out = Clock::from_time_t(utc) - std::chrono::minutes(offsetMinutes) +
        std::chrono::duration_cast<Clock::duration>(fraction);
  return true;
}

}  // namespace game
