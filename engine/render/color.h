// Colours as RGBA in 0 … 1, written in the palette's hex notation.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// "#RRGGBB" or "#RRGGBBAA" (the "#" may be left off); nullopt when the text
// is not a colour.
std::optional<Vec4> ParseHexColor(std::string_view hex);
// The colour of a hex text known to be right (the palette); magenta when it
// is not, so that a typo shows.
Vec4 Hex(std::string_view hex);

}  // namespace engine
