// Hex colour parsing.
#include "engine/render/color.h"

namespace engine {

// Turns hex colour text into RGBA floats, two digits per channel; a wrong length or digit gives
// nullopt, which Hex replaces with magenta.
std::optional<Vec4> ParseHexColor(std::string_view hex) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Alpha starts at 1, so six digits give an opaque colour.
  Vec4 out(1.0f);
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "80" gives 8 * 16 + 0 = 128, about 0.502.
    out[static_cast<int>(i)] = float(hi * 16 + lo) / 255.0f;
  }
  return out;
}

Vec4 Hex(std::string_view hex) { return ParseHexColor(hex).value_or(Vec4(1, 0, 1, 1)); }

}  // namespace engine
