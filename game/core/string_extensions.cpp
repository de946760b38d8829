// Text helpers of the Plinth library.
#include "game/core/string_extensions.h"

#include <limits>

namespace Plinth {

// Text is trimmed, unquoted, read as integers and appended to a caller's string. Trimming and
// unquoting return views into the caller's characters, so that text must outlive the result. The
// integer reader does not trim, so a caller with padded input has to trim first.
std::string_view Trim(std::string_view text) {
  size_t b = text.find_first_not_of(kWhitespace);
  if (b == std::string_view::npos) return {};
  size_t e = text.find_last_not_of(kWhitespace);
  return text.substr(b, e - b + 1);
}

bool IsNullOrWhiteSpace(std::string_view text) { return Trim(text).empty(); }

std::string_view UnwrapQuotes(std::string_view text) {
  std::string_view t = Trim(text);
  // A lone quote is both front and back, so without this check it would match itself and size() −
  // 2 would wrap around.
  if (t.size() < 2) return t;
  char q = t.front();
  if ((q == '\'' || q == '"' || q == '`') && t.back() == q) return t.substr(1, t.size() - 2);
  return t;
}

bool ParseInt32(std::string_view text, int32_t& out, std::string* error) {
  auto fail = [&] {
    if (error) *error = fmt::format("'{}' is not convert int32", text);
    return false;
  };
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  // Catches an empty text and a bare "-", which the digit loop would otherwise accept as 0.
  if (i == text.size()) return fail();
  // Accumulated as a negative number, which has room for int32's minimum.
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return fail();
    v = v * 10 - (c - '0');
    // Checking after each digit stops a long text before the int64 can overflow.
    if (v < std::numeric_limits<int32_t>::min()) return fail();
  }
  if (!negative) {
    v = -v;
    // 2147483648 without a sign passes the minimum check as a negative and is refused only here.
    if (v > std::numeric_limits<int32_t>::max()) return fail();
  }
  out = static_cast<int32_t>(v);
  return true;
}

bool ParseInt32(std::string_view text, size_t start, size_t end, int32_t& out, std::string* error) {
  // Bounds past the text are clamped and a reversed range becomes empty, which then fails as
  // having no digits. The error quotes just the slice.
  if (start > text.size()) start = text.size();
  if (end > text.size()) end = text.size();
  if (end < start) end = start;
  return ParseInt32(text.substr(start, end - start), out, error);
}

std::string& AppendV(std::string& sb, const engine::Vec2& v) {
  fmt::format_to(std::back_inserter(sb), "{},{}", v.x, v.y);
  return sb;
}
std::string& AppendV(std::string& sb, const engine::Vec3& v) {
  fmt::format_to(std::back_inserter(sb), "{},{},{}", v.x, v.y, v.z);
  return sb;
}
std::string& AppendV(std::string& sb, const engine::Vec4& v) {
  fmt::format_to(std::back_inserter(sb), "{},{},{},{}", v.x, v.y, v.z, v.w);
  return sb;
}

std::string ToStringAndClear(std::string& sb) {
  std::string out = std::move(sb);
  // A moved-from string has unspecified contents, so the clear is what guarantees an empty
  // builder.
  sb.clear();
  return out;
}

}  // namespace Plinth
