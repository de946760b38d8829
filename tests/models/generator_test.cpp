// tools/make_models.py writes exactly the committed model and controller
// files: nobody edits a generated file by hand, and nobody forgets to commit
// what the generator makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the model generator into a temporary folder and compares what it wrote with the committed
// assets. Both sides are read into maps from relative path to raw bytes, so a missing, extra or
// changed model file is reported by name. Controllers are looked up from the generated side only.
// Files are read in binary mode, so a difference in line endings counts too.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Relative path → contents of every file under `dir`.
std::map<std::string, std::string> Tree(const fs::path& dir) {
  std::map<std::string, std::string> files;
  // A folder that does not exist gives an empty map instead of an exception from the iterator,
  // which leaves the caller's checks to report it.
  if (!fs::exists(dir)) return files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).generic_string()] = Slurp(e.path());
  return files;
}

TEST(ModelGenerator, WritesTheCommittedFilesByteForByte) {
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const fs::path src = COASTIQUE_SOURCE_DIR;
  const testing_support::TempFolder folder("models");
  ASSERT_TRUE(folder);
  const fs::path& out = folder.path();
  // The quotes keep a path with spaces together as one shell argument.
  const std::string cmd = "python3 \"" + (src / "tools/make_models.py").string() + "\" --out \"" + out.string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  auto made = Tree(out / "prefabs/models");
  auto committed = Tree(src / "assets/prefabs/models");
  ASSERT_FALSE(made.empty());
  for (const auto& [name, text] : made) {
    auto it = committed.find(name);
    if (it == committed.end())
      ADD_FAILURE() << "assets/prefabs/models/" << name << " is made but not committed";
    else
      EXPECT_TRUE(it->second == text) << "assets/prefabs/models/" << name << " differs from what the tool writes";
  }
  for (const auto& [name, text] : committed)
    EXPECT_TRUE(made.count(name)) << "assets/prefabs/models/" << name << " is not made by the tool";
  auto controllers = Tree(out / "anim");
  // Without this check the loop below would pass with nothing to compare.
  ASSERT_FALSE(controllers.empty());
  // An uncommitted controller reads as empty text through Slurp, so it fails here as a difference.
  for (const auto& [name, text] : controllers)
    EXPECT_TRUE(Slurp(src / "assets/anim" / name) == text)
        << "assets/anim/" << name << " differs from what the tool writes";
}

}  // namespace
