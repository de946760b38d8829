// The persistent data folder: saves, settings and the preference store.
#pragma once

#include <filesystem>
#include <string>

namespace engine::platform {

class DataFolder {
 public:
  // The per-user app-data folder: $XDG_DATA_HOME/coastique, else
  // ~/.local/share/coastique.
  static std::filesystem::path Default();
  // Sets the folder and creates it; false (with a log line) when it cannot
  // be created or is not a folder. Unfinished writes left in it (".tmp"
  // files) are removed.
  static bool Set(const std::filesystem::path& dir);
  static void RemoveStaleTemporaries(const std::filesystem::path& dir);
  static const std::filesystem::path& Get();
  // Get() / name.
  static std::filesystem::path File(const std::string& name);
};

}  // namespace engine::platform
