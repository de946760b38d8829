// The game's process-wide state, made fresh for one test and taken down
// after it: a temporary folder of its own (the data folder is its "data"
// subfolder; a test may lay out assets of its own beside it), an in-memory
// preference store, a device that names no language (so English), the
// run-long records (GlobalData, GlobalSetting,
// GlobalEvent, GameProperty) dropped so that they load anew, and the
// process-wide services back to their defaults. The assets root in place
// before is restored at the end. No port registration may be standing when
// the state is made or when it ends: one that is fails the test, by name.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "game/core/port.h"
#include "support/runtime_fixture.h"
#include "support/temp_folder.h"

namespace testing_support {

struct GameStateOptions {
  // Part of the temporary folder's name, to tell the tests' folders apart.
  std::string tag = "game";
  // The assets root for the test; empty keeps the current one.
  std::filesystem::path assets;
};

class GameState {
 public:
  explicit GameState(GameStateOptions options = {});
  // The world (records first, while it still lives), then services,
  // preference store, assets root and the folder.
  ~GameState();
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  // False when the folder could not be made or used (already reported).
  bool ok() const { return ok_; }
  const std::filesystem::path& root() const { return folder_.path(); }
  const std::filesystem::path& data() const { return data_; }
  std::filesystem::path File(const std::string& name) const { return data_ / name; }

  // A world of the state's own, for fixtures without a RuntimeTest: made
  // after the state, ended before it.
  engine::Runtime& MakeWorld();

  // Drops the run-long records; the next use loads them again from the data
  // folder and the preference store, which stay: the game restarting on
  // the same phone. Call it while the world whose tweens they hold lives.
  static void ResetRecords();
  // No installed vibration, the device's own languages, no start language,
  // the system clock and an empty run summary.
  static void ResetServices();
  // The port of every registration still standing.
  static std::vector<std::string> StandingPorts();

 private:
  TempFolder folder_;
  std::filesystem::path data_;
  std::filesystem::path assetsBefore_;
  bool ok_ = false;
  std::unique_ptr<engine::Runtime> world_;
};

// A fresh Runtime and a fresh game state for each test. The records go
// while the world still lives, then the world, then the rest of the state.
class GameStateTest : public RuntimeTest {
 protected:
  void SetUp() override { SetUpGameState({}); }
  void TearDown() override;
  // SetUp with options of the fixture's own.
  void SetUpGameState(GameStateOptions options);

  GameState& state() { return *state_; }

  // Registers `fake` (a test's stand-in for the part that implements port
  // I) until the end of the test, before the state checks that no
  // registration outlives it. `fake` must outlive the test.
  template <class I>
  void UsePort(I& fake) {
    fakePorts_.push_back(std::make_shared<typename game::Port<I>::Registration>(game::Port<I>::Register(fake)));
  }

  std::optional<GameState> state_;

 private:
  std::vector<std::shared_ptr<void>> fakePorts_;
};

}  // namespace testing_support
