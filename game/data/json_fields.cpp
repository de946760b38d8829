// Field reading rules: integers must be whole numbers within 32 bits,
// booleans must be true or false, texts may be null (read as empty).
#include "game/data/json_fields.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace game {

// Supplies the helpers that records use to move values in and out of JSON. A FieldReader looks
// fields up by name and keeps the first error it meets; after that Find returns null, so later
// reads do nothing and the caller needs to test Ok only once, at the end. Absent fields leave
// their target unchanged. FloatForJson prepares floats for writing, and the ClampField overloads
// pull values into range and note what they changed.
double FloatForJson(float f) {
  if (!std::isfinite(f)) return f;
  char buf[32];
  // to_chars gives the shortest text that reads back as the same float. Widening 0.1f directly
  // would give about 0.10000000149, while going through "0.1" gives the double that prints as 0.1.
  // One byte is held back for the terminator strtod needs.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
  if (ec != std::errc()) return f;
  *end = '\0';
  return std::strtod(buf, nullptr);
}

FieldReader::FieldReader(const nlohmann::json& data) : data_(data) {
  // With the error set here, Find never searches a value that isn't an object.
  if (!data.is_object()) error_ = std::string("the record is not an object but ") + data.type_name();
}

void FieldReader::Fail(std::string message) {
  // Later failures are dropped, so the message names the first problem.
  if (error_.empty()) error_ = std::move(message);
}

const nlohmann::json* FieldReader::Find(const char* name) {
  // Null means either that the field is absent or that an earlier one failed; readers treat both
  // alike and leave `out` alone.
  if (!Ok()) return nullptr;
  auto it = data_.find(name);
  return it == data_.end() ? nullptr : &*it;
}

void FieldReader::WrongType(const char* name, const char* want, const nlohmann::json& got) {
  Fail(std::string("field '") + name + "' should be " + want + " but is " + got.dump());
}

bool FieldReader::AsInt(const nlohmann::json& v, int& out) {
  constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  if (v.is_number_integer()) {
    // Unsigned values are compared as unsigned, because 18446744073709551615 read as int64_t would
    // turn into -1 and pass the range test.
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(kMax)) return false;
      out = static_cast<int>(u);
      return true;
    }
    auto i = v.get<int64_t>();
    if (i < kMin || i > kMax) return false;
    out = static_cast<int>(i);
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // A float with no fraction counts as whole: 3.0 gives 3, while 3.5 fails the floor test and
    // 3e9 the range test. The range is checked before the cast because converting an out-of-range
    // double to int is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < kMin || d > kMax) return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

void FieldReader::Int(const char* name, int& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  int i = 0;
  if (!AsInt(*v, i)) return WrongType(name, "a whole number", *v);
  out = i;
}

void FieldReader::Float(const char* name, float& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  if (!v->is_number()) return WrongType(name, "a number", *v);
  out = v->get<float>();
}

void FieldReader::Bool(const char* name, bool& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  if (!v->is_boolean()) return WrongType(name, "true or false", *v);
  out = v->get<bool>();
}

void FieldReader::Text(const char* name, std::string& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  if (v->is_null()) {
    out.clear();
    return;
  }
  if (!v->is_string()) return WrongType(name, "a text", *v);
  out = v->get<std::string>();
}

void FieldReader::IntList(const char* name, std::vector<int>& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  if (!v->is_array()) return WrongType(name, "a list of whole numbers", *v);
  // Built aside and moved in only when complete, so [1, 2, "x"] reports an error and leaves `out`
  // with its old contents.
  std::vector<int> list;
  for (const auto& e : *v) {
    int i = 0;
    if (!AsInt(e, i)) return WrongType(name, "a list of whole numbers", *v);
    list.push_back(i);
  }
  out = std::move(list);
}

void FieldReader::TextList(const char* name, std::vector<std::string>& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  if (!v->is_array()) return WrongType(name, "a list of texts", *v);
  std::vector<std::string> list;
  for (const auto& e : *v) {
    // A null element is refused, although Text accepts null for a single field.
    if (!e.is_string()) return WrongType(name, "a list of texts", *v);
    list.push_back(e.get<std::string>());
  }
  out = std::move(list);
}

void ClampField(std::string_view name, int& v, int lo, int hi, std::string& changed) {
  if (v >= lo && v <= hi) return;
  const int was = v;
  v = std::clamp(v, lo, hi);
  // Entries build up across calls: money -20 and then jewel -3, both with a low bound of 0, give
  // "money 0 (was -20), jewel 0 (was -3)". An empty string means nothing was changed.
  changed += fmt::format("{}{} {} (was {})", changed.empty() ? "" : ", ", name, v, was);
}

void ClampField(std::string_view name, float& v, float lo, float hi, std::string& changed) {
  if (std::isfinite(v) && v >= lo && v <= hi) return;
  const float was = v;
  // NaN and both infinities go to `lo`, so positive infinity doesn't end up at `hi`. NaN needs
  // this separate case because std::clamp can't order it.
  v = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
  changed += fmt::format("{}{} {} (was {})", changed.empty() ? "" : ", ", name, v, was);
}

}  // namespace game
