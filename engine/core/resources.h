// Text assets by name from the assets folder ("tables/upTable",
// "settings/GlobalData"). The extension may be left off.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  static void SetRoot(const std::filesystem::path& assets);
  static const std::filesystem::path& Root();
  // The file for a resource name: the name as it stands, or with .json,
  // .csv or .txt appended. Empty when there is none.
  static std::filesystem::path Resolve(std::string_view name);
  static bool Exists(std::string_view name) { return !Resolve(name).empty(); }
  static std::optional<std::string> LoadText(std::string_view name);
  // The assets folder to use when none is given: $COASTIQUE_ASSETS, else
  // "assets" beside the executable or in the working folder or above it.
  static std::filesystem::path FindDefaultRoot(const std::filesystem::path& exeDir);
};

}  // namespace engine
