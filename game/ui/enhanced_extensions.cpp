// Number abbreviation and skin bit tests.
#include "game/ui/enhanced_extensions.h"

#include <array>
#include <cstdint>
#include <utility>

#include "engine/ui/text.h"

namespace game::EnhancedExtensions {

namespace {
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
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
}  // namespace

std::string ToStringKilo(int num) {
  const std::string plain = std::to_string(num);
  const int n = static_cast<int>(plain.size());
  for (const auto& [power, suffix] : kUnits) {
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

}  // namespace game::EnhancedExtensions
