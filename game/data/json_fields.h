// Typed reading of a saved record's fields. A field that is absent keeps
// its value (so records from older versions take defaults); a field of the
// wrong type makes the whole read fail with a message naming it, so that a
// damaged record is noticed instead of half taken.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

// A float as the double with the float's shortest decimal form, so that
// 0.1f is written "0.1" rather than "0.10000000149011612" and reads back as
// the same float.
double FloatForJson(float f);

class FieldReader {
 public:
  // `data` must outlive the reader. A non-object fails at once.
  explicit FieldReader(const nlohmann::json& data);

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  // Records the first failure only.
  void Fail(std::string message);

  // The field, or null when absent (or after a failure).
  const nlohmann::json* Find(const char* name);

  void Int(const char* name, int& out);
  void Float(const char* name, float& out);
  void Bool(const char* name, bool& out);
  void Text(const char* name, std::string& out);
  void IntList(const char* name, std::vector<int>& out);
  void TextList(const char* name, std::vector<std::string>& out);
  template <class E>
  void Enum(const char* name, E& out) {
    int v = static_cast<int>(out);
    Int(name, v);
    if (Ok()) out = static_cast<E>(v);
  }

  // For nested records: reads `value` as an int, true when it is one.
  static bool AsInt(const nlohmann::json& value, int& out);

 private:
  void WrongType(const char* name, const char* want, const nlohmann::json& got);

  const nlohmann::json& data_;
  std::string error_;
};

// Brings `v` into lo … hi after a record was read; notes "name v (was w)"
// in `changed` when it had to. A float that is no number becomes lo.
void ClampField(std::string_view name, int& v, int lo, int hi, std::string& changed);
void ClampField(std::string_view name, float& v, float lo, float hi, std::string& changed);

}  // namespace game
