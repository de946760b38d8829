// Reading text assets from disk.
#include "engine/core/resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// Maps resource names to files under one shared root folder and reads them whole. The root is the
// relative path "assets" until SetRoot replaces it; FindDefaultRoot only returns a candidate,
// which the caller has to pass on.
std::filesystem::path& RootPath() {
  static std::filesystem::path root = "assets";
  return root;
}
}  // namespace

void Resources::SetRoot(const std::filesystem::path& assets) { RootPath() = assets; }
const std::filesystem::path& Resources::Root() { return RootPath(); }

std::filesystem::path Resources::Resolve(std::string_view name) {
  std::error_code ec;
  std::filesystem::path base = RootPath() / std::filesystem::path(name);
  if (std::filesystem::is_regular_file(base, ec)) return base;
  for (const char* ext : {".json", ".csv", ".txt"}) {
    std::filesystem::path p = base;
    // Appends to the name and replaces nothing, so "a.b" becomes "a.b.json". With several matches,
    // .json wins over .csv, and .csv over .txt.
    p += ext;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  std::filesystem::path p = Resolve(name);
  if (p.empty()) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::filesystem::path Resources::FindDefaultRoot(const std::filesystem::path& exeDir) {
  std::error_code ec;
  // An empty variable counts as unset; any other value is returned without checking that the
  // folder exists.
  if (const char* env = std::getenv("COASTIQUE_ASSETS"); env && *env) return env;
  for (std::filesystem::path d = exeDir; !d.empty(); d = d.parent_path()) {
    if (std::filesystem::is_directory(d / "assets", ec)) return d / "assets";
    // A filesystem root is its own parent, so the climb would never end without this.
    if (d == d.parent_path()) break;
  }
  for (std::filesystem::path d = std::filesystem::current_path(ec); !d.empty(); d = d.parent_path()) {
    if (std::filesystem::is_directory(d / "assets", ec)) return d / "assets";
    if (d == d.parent_path()) break;
  }
  return "assets";
}

}  // namespace engine
