// Shared helpers of the screens: the abbreviated number text of counters and
// prices ("1.23<size=85%>K</size>") and the test of owned skin bits.
#pragma once

#include <string>
#include <vector>

#include "game/core/enums.h"

namespace game::EnhancedExtensions {

// Plain below four characters of decimal text; otherwise truncated (towards
// minus infinity) to two decimals of the largest unit that leaves a digit
// in front, with the unit drawn at 85 %.
std::string ToStringKilo(int num);

// True when `skins` holds any of `compares`.
bool SkinHasAny(SkinFlags skins, const std::vector<SkinFlags>& compares);

}  // namespace game::EnhancedExtensions
