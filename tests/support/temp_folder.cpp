/*
 * Creates a uniquely named folder and deletes it on destruction; an empty path_ marks one that was
 * never made.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <system_error>

namespace testing_support {

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view tag) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / ("coastique-" + std::string(tag) + "-XXXXXX")).string();
  // mkdtemp writes the final name into pattern's own buffer.
  if (!ec && mkdtemp(pattern.data())) {
    path_ = pattern;
  } else {
    ADD_FAILURE() << "cannot make a temporary folder like " << pattern;
  }
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace testing_support
