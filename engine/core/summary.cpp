// The summary's figures, kept in insertion order.
#include "engine/core/summary.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Keeps one process-wide table of named figures and the callbacks that complete it. Both are
// function statics built on first use, so a figure can be set even during static initialisation.
// Setters write straight into the table, while callbacks wait until ToJson runs them just before
// printing.
nlohmann::ordered_json& Data() {
  static nlohmann::ordered_json d = nlohmann::ordered_json::object();
  return d;
}
std::vector<std::function<void()>>& Providers() {
  static std::vector<std::function<void()>> p;
  return p;
}
}  // namespace

void Summary::Set(const std::string& k, int64_t v) { Data()[k] = v; }
void Summary::Set(const std::string& k, double v) { Data()[k] = v; }
void Summary::Set(const std::string& k, bool v) { Data()[k] = v; }
void Summary::Set(const std::string& k, const std::string& v) { Data()[k] = v; }
void Summary::Set(const std::string& k, const std::vector<std::string>& v) { Data()[k] = v; }
// A missing or non-integer figure counts as 0: adding 3 to "abc" or to 2.5 leaves 3.
void Summary::Add(const std::string& k, int64_t d) {
  auto& j = Data()[k];
  j = (j.is_number_integer() ? j.get<int64_t>() : 0) + d;
}
void Summary::AddProvider(std::function<void()> p) { Providers().push_back(std::move(p)); }
bool Summary::Has(const std::string& k) { return Data().contains(k); }
int64_t Summary::GetInt(const std::string& k) {
  auto it = Data().find(k);
  return it != Data().end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}
void Summary::Clear() {
  Data() = nlohmann::ordered_json::object();
  Providers().clear();
}
// Providers run on each call, so one that uses Add adds its amount again each time.
std::string Summary::ToJson() {
  for (auto& p : Providers()) p();
  return Data().dump(2);
}

}  // namespace engine
