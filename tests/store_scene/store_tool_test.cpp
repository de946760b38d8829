// tools/make_store.py: every store's committed scene is exactly what its
// committed description gives, and a broken description is refused with its
// fault named and the scene left as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "store_scene_fixture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Root of the source tree, set by the build. Committed files are read from here, while everything
// the tests write goes to a temporary folder.
const fs::path kSource = COASTIQUE_SOURCE_DIR;

bool HavePython() { return std::system("python3 --version > /dev/null 2>&1") == 0; }

// Exit code of the tool, its error output in `err`.
int RunTool(const std::string& args, std::string& err, const fs::path& errFile) {
  // Only the script and the error file are quoted here. The arguments go to the shell as given, so
  // callers wrap their paths in Quote to keep spaces intact.
  const std::string cmd =
      "python3 '" + (kSource / "tools" / "make_store.py").string() + "' " + args + " 2> '" + errFile.string() + "'";
  // Waits for the tool to end, so its error output is complete when read below.
  const int status = std::system(cmd.c_str());
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  err = ss.str();
  // The raw value is a wait status, not an exit code: on Linux, exit code 2 arrives as 512. A tool
  // ended by a signal gives -1, which no exit code can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Gives each test a folder of its own for the tool's output and error text.
class StoreToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also skips the test body, so no test runs without its folder.
    if (!HavePython()) GTEST_SKIP() << "python3 is not installed; the layout tool cannot run";
    folder_.emplace("make-store");
    ASSERT_TRUE(*folder_);
    dir_ = folder_->path();
  }
  // Optional, so the folder is made in SetUp after the Python check rather than when the fixture
  // is constructed.
  std::optional<testing_support::TempFolder> folder_;
  fs::path dir_;
};

TEST_F(StoreToolTest, RegeneratesEveryCommittedStoreSceneExactly) {
  for (const std::string& store : store_scene_testing::StoreNames()) {
    SCOPED_TRACE(store);
    const std::string desc = "tools/stores/" + store + ".json", scene = "assets/scenes/" + store + ".json";
    std::string err;
    const int code = RunTool("--check " + Quote(kSource / desc) + " " + Quote(kSource / scene), err, dir_ / "err.txt");
    // Not fatal, so one stale scene does not hide others; the message carries the tool's own words
    // and the command to run.
    EXPECT_EQ(code, 0) << err << "regenerate it: python3 tools/make_store.py " << desc << " " << scene;
  }
}

// For a game built without them, the stations, doors, customers and the
// director can be left out: none of their components is written, and the rest
// of the store is the same.
TEST_F(StoreToolTest, WithoutStationsLeavesOutTheirComponentsOnly) {
  const fs::path out = dir_ / "Stage.json";
  std::string err;
  // Fatal, because the parsing below needs the file this run writes.
  ASSERT_EQ(RunTool("--without-stations " + Quote(kSource / "tools/stores/Stage1.json") + " " + Quote(out), err,
                    dir_ / "err.txt"),
            0)
      << err;
  std::ifstream in(out), full(kSource / "assets/scenes/Stage1.json");
  const nlohmann::json lean = nlohmann::json::parse(in), committed = nlohmann::json::parse(full);
  const std::set<std::string> stations = {
      "Counter",      "PackTable",     "PackingAnimation", "DrivingThr",      "FittingRoom",     "TrashCan",
      "Door",         "AIManager",     "Customer",         "Delivery",        "Utuber",          "LineCollider",
      "Employee",     "Car",           "CarLineCollider",  "CustomerSpawner", "EmployeeSpawner", "SaleEvent",
      "FanSignEvent", "RotationEvent", "RotationItem"};
  // Every component type a tree holds, and its object count.
  std::function<void(const nlohmann::json&, std::map<std::string, int>&, int&)> walk =
      [&](const nlohmann::json& o, std::map<std::string, int>& types, int& objects) {
        // Counts the object itself and then its children through the recursive call, so a parent
        // with two childless children adds 3. Missing "components" or "children" keys read as
        // empty arrays.
        ++objects;
        for (const auto& c : o.value("components", nlohmann::json::array()))
          for (const auto& [type, fields] : c.items()) ++types[type];
        for (const auto& c : o.value("children", nlohmann::json::array())) walk(c, types, objects);
      };
  std::map<std::string, int> leanTypes, fullTypes;
  int leanObjects = 0, fullObjects = 0;
  for (const auto& o : lean["objects"]) walk(o, leanTypes, leanObjects);
  for (const auto& o : committed["objects"]) walk(o, fullTypes, fullObjects);
  // Equal counts mean that leaving the stations out strips components but keeps the objects that
  // held them.
  EXPECT_EQ(leanObjects, fullObjects);
  for (const auto& [type, count] : fullTypes) {
    // Looking up a type the lean scene lacks yields 0, so a component lost by mistake shows up as
    // a count mismatch.
    if (stations.count(type))
      EXPECT_EQ(leanTypes.count(type), 0u) << type;
    else
      EXPECT_EQ(leanTypes[type], count) << type;
  }
  // Guards the list itself: a misspelt name in it would match nothing in the loop above and go
  // unnoticed.
  for (const std::string& type : stations) EXPECT_GT(fullTypes[type], 0) << "the store has no " << type;
}

TEST_F(StoreToolTest, ABrokenDescriptionIsRefusedWithItsFaultAndWritesNothing) {
  std::ifstream in(kSource / "tools/stores/Stage1.json");
  // The ordered type keeps the keys in file order, so each broken copy differs from the original
  // only by its fault.
  const nlohmann::ordered_json good = nlohmann::ordered_json::parse(in);

  struct Case {
    const char* fault;
    std::function<void(nlohmann::ordered_json&)> breakIt;
    const char* named;  // what the error must mention
  };
  const Case cases[] = {
      {"a wall gap beyond its run",
       [](auto& d) {
         d["walls"]["runs"][0]["gaps"][0] = {-14, -9};
       },
       "gap"},
      {"a section of no known kind", [](auto& d) { d["sections"][0]["kind"] = "teleporter"; }, "teleporter"},
      {"a missing waypoint", [](auto& d) { d["waypoints"].erase("CarEndPos"); }, "CarEndPos"},
      {"a section without its position", [](auto& d) { d["sections"][1].erase("pos"); }, "pos"},
      {"a station of no known kind", [](auto& d) { d["sections"][4]["station"] = "Vending"; }, "Vending"},
      {"a misspelt key",
       [](auto& d) {
         // Indexing with an unknown key adds it, so the tool has to notice a key it does not know.
         d["sections"][3]["upgradeSing"] = {-5.2, 1.6};
       },
       "upgradeSing"},
      {"a misspelt key of the floor", [](auto& d) { d["floor"]["colors"] = d["floor"]["colours"]; }, "colors"},
      {"a wall part the wall model does not have", [](auto& d) { d["walls"]["paint"]["Roof"] = "#FFFFFF"; }, "Roof"},
      {"a car route of too few points",
       [](auto& d) {
         d["car"]["Car_PausePosList"] = {{"points", {{-26, -13}, {3, -13}}}};
       },
       "Car_PausePosList"},
  };
  const fs::path out = dir_ / "Stage.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // A fresh copy each time, so faults do not pile up from case to case.
    nlohmann::ordered_json bad = good;
    c.breakIt(bad);
    const fs::path desc = dir_ / "desc.json";
    // The unnamed stream closes at the end of the statement, so the description is fully written
    // before the tool reads it.
    std::ofstream(desc) << bad.dump(1);
    // Known text is put back for every case, so any write by the tool shows.
    std::ofstream(out) << "previous scene";

    std::string err;
    // Exactly 2, because an uncaught Python exception exits with 1 and must not pass as a refusal.
    EXPECT_EQ(RunTool(Quote(desc) + " " + Quote(out), err, dir_ / "err.txt"), 2);
    EXPECT_NE(err.find(c.named), std::string::npos) << err;
    std::ifstream kept(out);
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    // The whole text is compared, so a scene that was emptied or cut short fails too.
    EXPECT_EQ(text, "previous scene");
  }
}

}  // namespace
