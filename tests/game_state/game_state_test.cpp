// The tests' shared game state: what one test writes (a preference, a save,
// a record in memory, a registered port) never reaches the next, while a
// restart within one test keeps the files.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/resources.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "game/core/port.h"
#include "game/data/global_data.h"
#include "game/hub/global_event.h"
#include "support/game_state_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::platform::Preferences;
using testing_support::GameState;

struct ProbePort {
  static constexpr const char* kPortName = "probe";
  virtual ~ProbePort() = default;
};

TEST(GameState, NothingOneTestWritesReachesTheNext) {
  const fs::path before = fs::temp_directory_path();
  engine::Resources::SetRoot(before);
  fs::path firstRoot;
  {
    GameState first({.tag = "first", .assets = COASTIQUE_SOURCE_ASSETS});
    ASSERT_TRUE(first.ok());
    first.MakeWorld();
    firstRoot = first.root();
    EXPECT_EQ(engine::platform::DataFolder::Get(), first.data());
    EXPECT_EQ(engine::Resources::Root(), fs::path(COASTIQUE_SOURCE_ASSETS));
    Preferences::Get().SetInt("GameStateProbe", 7);
    game::GlobalData::I()->Load();
    game::GlobalData::I()->SetMoney(1234);
    game::GlobalData::I()->FlushPendingSave();
    ASSERT_TRUE(fs::exists(first.File("GlobalData.json")));
    std::ofstream(first.File("left.txt")) << "left";
    // A restart keeps the files and the preferences.
    GameState::ResetRecords();
    game::GlobalData::I()->Load();
    EXPECT_EQ(game::GlobalData::I()->Money(), 1234);
    EXPECT_EQ(Preferences::Get().GetInt("GameStateProbe"), 7);

    // The hub registers its port; the end of the state takes it down.
    ASSERT_NE(game::GlobalEvent::I(), nullptr);
    EXPECT_FALSE(game::StandingPorts().empty());
  }
  EXPECT_FALSE(fs::exists(firstRoot));
  EXPECT_EQ(engine::Resources::Root(), before);
  EXPECT_TRUE(game::StandingPorts().empty());

  GameState second({.tag = "second", .assets = COASTIQUE_SOURCE_ASSETS});
  ASSERT_TRUE(second.ok());
  second.MakeWorld();
  EXPECT_NE(second.root(), firstRoot);
  EXPECT_TRUE(fs::is_empty(second.data()));
  EXPECT_FALSE(Preferences::Get().HasKey("GameStateProbe"));
  EXPECT_EQ(game::GlobalData::I()->Money(), 0) << "the record in memory";
  game::GlobalData::I()->Load();
  EXPECT_EQ(game::GlobalData::I()->Money(), 0) << "the saved record";
}

TEST(GameState, APortRegistrationLeftStandingFailsTheTestThatLeftItAndTheNext) {
  ProbePort probe;
  std::optional<GameState> state(std::in_place);
  auto registration = game::Port<ProbePort>::Register(probe);
  EXPECT_NONFATAL_FAILURE(state.reset(), "outlive the test: probe");
  EXPECT_NONFATAL_FAILURE(state.emplace(), "left standing before this test began: probe");
  registration.Reset();
  state.reset();
  EXPECT_TRUE(game::StandingPorts().empty());
}

}  // namespace
