// Number abbreviation and skin bit tests.
#include "game/ui/enhanced_extensions.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <utility>

#include "engine/ui/text.h"

namespace game::EnhancedExtensions {

namespace {
// Turns integers into abbreviated rich text, tests skin bit masks, and parses date-times with a
// small pattern reader. The functions share no mutable state and can be called in any order.
// Number formatting walks this table from the largest power down and takes the first that fits, so
// the order of entries matters; parsing fills six integers and lets mktime judge the date.
constexpr std::array<std::pair<int, const char*>, 5> kUnits = {{{15, "Q"}, {12, "T"}, {9, "B"}, {6, "M"}, {3, "K"}}};

int64_t Pow10(int p) {
  int64_t v = 1;
  while (p-- > 0) v *= 10;
  return v;
}

// Floor division, so that negative amounts round away from zero as the
// positive ones round down.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  // C++ division truncates towards zero, so a negative inexact quotient is lowered by one: -1234
  // by 10 gives -123, then -124, which reads as -1.24K.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
}  // namespace

std::string ToStringKilo(int num) {
  const std::string plain = std::to_string(num);
  const int n = static_cast<int>(plain.size());
  for (const auto& [power, suffix] : kUnits) {
    // 1234567 has 7 characters, so the first power below that is 6; dividing by 10^4 gives 123
    // hundredths, shown as 1.23 with an M.
    if (power >= n) continue;
    // Hundredths of the unit, computed in integers so that 1.15K never reads
    // as 1.14K through a rounding error.
    const int64_t hundredths = FloorDiv(num, Pow10(power - 2));
    const std::string value = engine::FormatNumber(static_cast<double>(hundredths) / 100.0, "G");
    return value + "<size=85%>" + suffix + "</size>";
  }
  return plain;
}

bool SkinHasAny(SkinFlags skins, const std::vector<SkinFlags>& compares) {
  for (SkinFlags f : compares)
    if ((static_cast<int32_t>(skins) & static_cast<int32_t>(f)) != 0) return true;
  return false;
}

std::vector<std::string> SkinToKeys(SkinFlags skins) {
  std::vector<std::string> keys;
  // An entry whose value is 0 is never listed, since the test cannot pass for it.
  for (const EnumEntry& e : EnumEntries<SkinFlags>())
    if ((static_cast<int32_t>(skins) & e.value) != 0) keys.emplace_back(e.name);
  return keys;
}

std::optional<LocalTime::TimePoint> ToDateTime(std::string_view text, std::string_view format) {
  struct Field {
    std::string_view token;
    int* into;
  };
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  const std::array<Field, 6> fields = {
      {{"yyyy", &year}, {"MM", &month}, {"dd", &day}, {"HH", &hour}, {"mm", &minute}, {"ss", &second}}};
  size_t at = 0;
  for (size_t f = 0; f < format.size();) {
    const Field* field = nullptr;
    for (const Field& x : fields)
      if (format.substr(f, x.token.size()) == x.token) field = &x;
    if (!field) {
      if (at >= text.size() || text[at] != format[f]) return std::nullopt;
      ++at;
      ++f;
      continue;
    }
    int v = 0;
    for (size_t i = 0; i < field->token.size(); ++i, ++at) {
      // A field takes exactly as many digits as its token has letters, so a month written as 4
      // does not fit MM, but 04 does.
      if (at >= text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
      v = v * 10 + (text[at] - '0');
    }
    *field->into = v;
    f += field->token.size();
  }
  // Text left over after the format ends is refused.
  if (at != text.size()) return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  // mktime normalizes its argument in place, so the values as read are kept for the comparison.
  std::tm check = tm;
  const std::time_t t = std::mktime(&tm);
  // mktime rolls 31 April over into May; such a text names no real day.
  if (t == -1 || tm.tm_mday != check.tm_mday || tm.tm_mon != check.tm_mon || tm.tm_year != check.tm_year || hour > 23 ||
      minute > 59 || second > 59)
    return std::nullopt;
  return LocalTime::Clock::from_time_t(t);
}

}  // namespace game::EnhancedExtensions
