// Where the data folder is.
#include "engine/platform/data_folder.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace engine::platform {

namespace {
// Keeps one process-wide folder path and makes sure it is usable before anything is stored there.
// Current holds it, starting from Default on first use. Set replaces it only once the new folder
// exists, then clears leftover temporaries from it.
std::filesystem::path& Current() {
  static std::filesystem::path dir = DataFolder::Default();
  return dir;
}
}  // namespace

std::filesystem::path DataFolder::Default() {
  // A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME the
  // result is /home/u/.local/share/coastique.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "coastique";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/coastique";
  return std::filesystem::current_path() / "coastique-data";
}

bool DataFolder::Set(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // This test decides, so a folder that already existed passes; on failure the previous folder
  // stays in use.
  if (!std::filesystem::is_directory(dir, ec)) {
    log::Error("DataFolder", "cannot use '{}' as the data folder: {}", dir.string(),
               ec ? ec.message() : std::string("not a folder"));
    return false;
  }
  Current() = dir;
  RemoveStaleTemporaries(dir);
  return true;
}

void DataFolder::RemoveStaleTemporaries(const std::filesystem::path& dir) {
  // A ".tmp" beside a save is what an atomic write leaves when the program
  // stopped before the rename: the save itself is the last whole state.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& p = it->path();
    if (p.extension() != ".tmp" || !it->is_regular_file(ec)) continue;
    // Has its own error code, because a failed removal stored in `ec` would end the loop.
    std::error_code rm;
    if (std::filesystem::remove(p, rm))
      log::Info("DataFolder", "removed '{}', left by a write that did not finish", p.filename().string());
    else
      log::Warn("DataFolder", "cannot remove the unfinished write '{}': {}", p.string(), rm.message());
  }
}

const std::filesystem::path& DataFolder::Get() { return Current(); }

// An absolute `name` replaces the folder instead of being joined to it, as path's operator/ does.
std::filesystem::path DataFolder::File(const std::string& name) { return Current() / name; }

}  // namespace engine::platform
