// The in-memory preference store, and the choice of the store in use.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <variant>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"

namespace engine::platform {

// An entry's typed text (Preferences::Entries); the SQLite store uses it too.
std::string TypedText(const std::variant<int, float, std::string>& v);

namespace {

// Holds preferences in an ordered map of typed values, and also has the parts shared by all
// stores: the typed text form, its parser and the slot for the store in use. TypedText and
// SetEntry are each other's inverse, so a format change must touch both. Get fills an empty slot
// with the SQLite store and falls back to this one if that cannot be opened.
class MemoryPreferences final : public Preferences {
 public:
  int GetInt(const std::string& k, int d) override { return Read<int>(k, d); }
  void SetInt(const std::string& k, int v) override { values_[k] = v; }
  float GetFloat(const std::string& k, float d) override { return Read<float>(k, d); }
  void SetFloat(const std::string& k, float v) override { values_[k] = v; }
  std::string GetString(const std::string& k, const std::string& d) override { return Read<std::string>(k, d); }
  bool SetString(const std::string& k, const std::string& v) override {
    values_[k] = v;
    return true;
  }
  bool HasKey(const std::string& k) override { return values_.count(k) > 0; }
  void DeleteKey(const std::string& k) override { values_.erase(k); }
  void DeleteAll() override { values_.clear(); }
  void Save() override {}
  std::vector<std::pair<std::string, std::string>> Entries() override {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [k, v] : values_) out.emplace_back(k, TypedText(v));
    return out;
  }

 private:
  // The requested type must match the stored one: after SetInt, GetFloat on the same key gives the
  // default, with no conversion.
  template <class T>
  T Read(const std::string& k, const T& d) {
    auto it = values_.find(k);
    if (it == values_.end()) return d;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return d;
  }
  // The map's key order is what gives Entries its order.
  std::map<std::string, std::variant<int, float, std::string>> values_;
};

std::unique_ptr<Preferences>& PreferencesSlot() {
  static std::unique_ptr<Preferences> store;
  return store;
}

}  // namespace

std::string TypedText(const std::variant<int, float, std::string>& v) {
  if (auto* i = std::get_if<int>(&v)) return "i " + std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) {
    char text[48];
    // %a writes the float in hexadecimal, so no bits are lost to decimal rounding: 3.0 gives "f
    // 0x1.8p+1".
    std::snprintf(text, sizeof text, "f %a", static_cast<double>(*f));
    return text;
  }
  return "s " + std::get<std::string>(v);
}

bool Preferences::SetEntry(const std::string& key, const std::string& typed) {
  // "s " is the shortest valid text and stands for an empty string.
  if (typed.size() < 2 || typed[1] != ' ') return false;
  const std::string value = typed.substr(2);
  char* end = nullptr;
  switch (typed[0]) {
    case 'i': {
      long n = std::strtol(value.c_str(), &end, 10);
      // The whole value must be a number, so "12x" fails. Empty needs its own test, because strtol
      // then leaves `end` on the terminator.
      if (value.empty() || *end != '\0') return false;
      SetInt(key, static_cast<int>(n));
      return true;
    }
    case 'f': {
      double d = std::strtod(value.c_str(), &end);
      if (value.empty() || *end != '\0') return false;
      SetFloat(key, static_cast<float>(d));
      return true;
    }
    case 's':
      SetString(key, value);
      return true;
    default:
      return false;
  }
}

std::unique_ptr<Preferences> Preferences::MakeInMemory() { return std::make_unique<MemoryPreferences>(); }

// Destroys the previous store, so references obtained from Get before this call are no longer
// valid.
void Preferences::Install(std::unique_ptr<Preferences> store) { PreferencesSlot() = std::move(store); }

Preferences& Preferences::Get() {
  auto& s = PreferencesSlot();
  if (!s) {
    // The folder is looked up only when the slot is empty; a DataFolder::Set after that does not
    // move the open store.
    s = OpenSqlite(DataFolder::File("prefs.sqlite").string());
    if (!s) {
      log::Error("Preferences", "the preference store could not be opened; changes will not be kept");
      s = MakeInMemory();
    }
  }
  return *s;
}

}  // namespace engine::platform
