// Shared helpers of the screens: the abbreviated number text of counters and
// prices ("1.23<size=85%>K</size>"), the owned-skin bit tests, and reading a
// date-time in a fixed format.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/enums.h"
#include "game/data/local_time.h"

namespace game::EnhancedExtensions {

// Plain below four characters of decimal text; otherwise truncated (towards
// minus infinity) to two decimals of the largest unit that leaves a digit
// in front, with the unit drawn at 85 %.
std::string ToStringKilo(int num);

// True when `skins` holds any of `compares`.
bool SkinHasAny(SkinFlags skins, const std::vector<SkinFlags>& compares);

// The names of the skins whose bits are set in `skins`, lowest bit first.
std::vector<std::string> SkinToKeys(SkinFlags skins);

// Reads `text` written exactly in `format`, where yyyy, MM, dd, HH, mm and ss
// stand for the year, month, day, hour, minute and second and every other
// character stands for itself. Local time; nothing when the text does not
// fit the format or names no real moment.
std::optional<LocalTime::TimePoint> ToDateTime(std::string_view text, std::string_view format);

}  // namespace game::EnhancedExtensions
