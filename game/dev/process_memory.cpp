// Reading the kernel's memory figures of this process.
#include "game/dev/process_memory.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace game {

namespace {

// Reads the kernel's status text for this process afresh on each request and picks one named
// figure out of it, turned from kB into megabytes. The parser works on plain text apart from the
// file, so it can be given any status text.
double ReadStatusMb(std::string_view name) {
  std::ifstream in("/proc/self/status");
  if (!in) return 0;
  std::stringstream text;
  text << in.rdbuf();
  return ProcessMemory::ParseStatusMb(text.str(), name);
}

}  // namespace

double ProcessMemory::ParseStatusMb(std::string_view status, std::string_view name) {
  size_t at = 0;
  while (at < status.size()) {
    size_t end = status.find('\n', at);
    if (end == std::string_view::npos) end = status.size();
    std::string_view line = status.substr(at, end - at);
    at = end + 1;
    // The colon must follow the name directly, so a longer name that merely begins with this one
    // does not match.
    if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':') continue;
    std::string_view rest = line.substr(name.size() + 1);
    size_t digits = rest.find_first_not_of(" \t");
    if (digits == std::string_view::npos) return 0;
    rest = rest.substr(digits);
    long long kb = 0;
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), kb);
    if (ec != std::errc() || kb < 0) return 0;
    std::string_view unit = std::string_view(p, rest.data() + rest.size() - p);
    if (unit.find("kB") == std::string_view::npos) return 0;
    // For example, "VmRSS:   2048 kB" gives 2048 / 1024 = 2.0.
    return static_cast<double>(kb) / 1024.0;
  }
  return 0;
}

double ProcessMemory::ResidentMb() { return ReadStatusMb("VmRSS"); }
double ProcessMemory::PeakMb() { return ReadStatusMb("VmHWM"); }
double ProcessMemory::AnonymousMb() { return ReadStatusMb("RssAnon"); }

}  // namespace game
