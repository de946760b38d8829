// Where the data folder is.
#include "engine/platform/data_folder.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace engine::platform {

namespace {
// Keeps the one data folder path of the process in a function-level static, which starts as
// Default() on first use; Set replaces it, and Get and File read it.
std::filesystem::path& Current() {
  static std::filesystem::path dir = DataFolder::Default();
  return dir;
}
}  // namespace

std::filesystem::path DataFolder::Default() {
  // A variable that is set but empty counts as unset.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "coastique";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/coastique";
  return std::filesystem::current_path() / "coastique-data";
}

bool DataFolder::Set(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // This test decides, not the result of the creation, so a folder that already exists passes. On
  // failure the current folder stays as it was.
  if (!std::filesystem::is_directory(dir, ec)) {
    log::Error("DataFolder", "cannot use '{}' as the data folder: {}", dir.string(),
               ec ? ec.message() : std::string("not a folder"));
    return false;
  }
  Current() = dir;
  return true;
}

const std::filesystem::path& DataFolder::Get() { return Current(); }

std::filesystem::path DataFolder::File(const std::string& name) { return Current() / name; }

}  // namespace engine::platform
