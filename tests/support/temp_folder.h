// A folder of the test's own under the system's temporary folder: a unique
// name ("coastique-<tag>-XXXXXX"), removed with all it holds when the
// object goes, so that a failed assertion leaves nothing behind.
#pragma once

#include <filesystem>
#include <string_view>

namespace testing_support {

class TempFolder {
 public:
  explicit TempFolder(std::string_view tag = "test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Empty when the folder could not be made (the failure is reported).
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }
  explicit operator bool() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
