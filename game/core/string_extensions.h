// Text helpers of the Plinth library: trimming, quote unwrapping, a strict
// integer reader and delimiter-aware appending to a text being built.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace Plinth {

// The whitespace that the helpers trim.
inline constexpr std::string_view kWhitespace = " \t\r\n";

std::string_view Trim(std::string_view text);
bool IsNullOrWhiteSpace(std::string_view text);

// The trimmed text without one pair of matching quotes around it (single,
// double or back quotes); the trimmed text itself when it has none.
std::string_view UnwrapQuotes(std::string_view text);

// Reads a decimal int32 (an optional leading '-', then digits only). On
// anything else — another character, no digits, a value out of range — it
// returns false, leaves `out` alone and, when asked, gives the error
// "'<text>' is not convert int32".
bool ParseInt32(std::string_view text, int32_t& out, std::string* error = nullptr);
// The same on text[start, end).
bool ParseInt32(std::string_view text, size_t start, size_t end, int32_t& out, std::string* error = nullptr);

// Appends `value`, writing `delimiter` first unless the text is still empty.
template <class T>
std::string& Append(std::string& sb, const T& value, std::string_view delimiter) {
  if (!sb.empty()) sb.append(delimiter);
  fmt::format_to(std::back_inserter(sb), "{}", value);
  return sb;
}
template <class T>
std::string& AppendTab(std::string& sb, const T& value) {
  return Append(sb, value, "\t");
}
// Vector components separated by commas.
std::string& AppendV(std::string& sb, const engine::Vec2& v);
std::string& AppendV(std::string& sb, const engine::Vec3& v);
std::string& AppendV(std::string& sb, const engine::Vec4& v);
// The text built so far; the builder is empty afterwards.
std::string ToStringAndClear(std::string& sb);

}  // namespace Plinth
