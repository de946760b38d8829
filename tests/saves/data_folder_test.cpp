// The data folder at start: what an interrupted atomic write left behind
// goes, the saves themselves stay.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& p, const char* text) { std::ofstream(p) << text; }

TEST(DataFolder, UnfinishedWritesAreRemovedAndTheSavesKept) {
  testing_support::TempFolder folder("datafolder");
  ASSERT_TRUE(folder);
  Write(folder / "GlobalData.json", "{}");
  Write(folder / "GlobalData.json.tmp", "{\"half");
  Write(folder / "Stage1.json.tmp", "");
  fs::create_directories(folder / "kept.tmp");  // a folder is not a write
  const fs::path before = engine::platform::DataFolder::Get();
  engine::log::Capture log;
  ASSERT_TRUE(engine::platform::DataFolder::Set(folder.path()));
  EXPECT_TRUE(fs::exists(folder / "GlobalData.json"));
  EXPECT_FALSE(fs::exists(folder / "GlobalData.json.tmp"));
  EXPECT_FALSE(fs::exists(folder / "Stage1.json.tmp"));
  EXPECT_TRUE(fs::is_directory(folder / "kept.tmp"));
  EXPECT_EQ(log.Count("did not finish"), 2);
  // Back to the folder before, when there was one (never made here).
  if (fs::is_directory(before)) engine::platform::DataFolder::Set(before);
}

}  // namespace
