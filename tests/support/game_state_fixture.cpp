/*
 * Sets up the game's process-wide state for one test and takes it down again. The constructor
 * drops what earlier tests left, reports ports still registered, then puts a data folder, assets
 * root and in-memory preferences in place; the destructor undoes this in an order that lets
 * records go while their world lives. GameStateTest fits the same pair inside RuntimeTest's own
 * set-up and tear-down.
 */
#include "support/game_state_fixture.h"

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/summary.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/locales.h"
#include "engine/platform/preferences.h"
#include "engine/platform/open_url.h"
#include "engine/platform/vibration.h"
#include "game/core/port.h"
#include "game/data/game_property.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/data/local_time.h"
#include "game/data/mission_data.h"
#include "game/data/save_batch.h"
#include "game/hub/global_event.h"
#include "game/hub/localizer.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// The separator is added only once the result holds text, so "A" and "B" give "A, B".
std::string Join(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

}  // namespace

GameState::GameState(GameStateOptions options) : folder_(options.tag), assetsBefore_(engine::Resources::Root()) {
  // What an earlier test left: GlobalEvent's own registration goes with it.
  ResetRecords();
  if (std::vector<std::string> left = StandingPorts(); !left.empty())
    ADD_FAILURE() << "port registrations left standing before this test began: " << Join(left);
  ResetServices();
  // Without a folder ok_ stays false and nothing below is installed; TempFolder has already
  // reported the failure.
  if (!folder_) return;
  data_ = folder_ / "data";
  if (!engine::platform::DataFolder::Set(data_)) {
    ADD_FAILURE() << "cannot use " << data_ << " as the data folder";
    return;
  }
  if (!options.assets.empty()) engine::Resources::SetRoot(options.assets);
  engine::platform::Preferences::Install(engine::platform::Preferences::MakeInMemory());
  // A device that names no language: the game starts in English.
  engine::platform::Locales::Override(std::vector<engine::platform::Locale>{});
  ok_ = true;
}

GameState::~GameState() {
  if (world_) {
    ResetRecords();
    world_.reset();
  }
  // Also catches a record loaded anew while the world was being torn down; without a world from
  // MakeWorld() this is the destructor's only reset.
  ResetRecords();
  ResetServices();
  engine::platform::Preferences::Install(nullptr);
  engine::Resources::SetRoot(assetsBefore_);
  if (std::vector<std::string> left = StandingPorts(); !left.empty())
    ADD_FAILURE() << "port registrations outlive the test: " << Join(left);
}

engine::Runtime& GameState::MakeWorld() {
  world_ = std::make_unique<engine::Runtime>();
  return *world_;
}

void GameState::ResetRecords() {
  game::GlobalData::ResetInstance();
  game::GlobalSetting::ResetInstance();
  game::GlobalEvent::ResetInstance();
  game::GameProperty::ResetInstance();
  game::MissionData::ResetInstance();
  game::SaveBatch::ForgetUnsaved();
}

void GameState::ResetServices() {
  engine::platform::Vibration::Install(nullptr);
  engine::platform::Locales::Override(std::nullopt);
  game::Localizer::SetStartLanguage(-1);
  // No test opens a browser.
  engine::platform::UrlOpener::Install(std::make_unique<engine::platform::RecordingUrlOpener>());
  game::LocalTime::SetClock({});
  game::LocalTime::SetOffset(0);
  engine::Summary::Clear();
}

std::vector<std::string> GameState::StandingPorts() { return game::StandingPorts(); }

void GameStateTest::SetUpGameState(GameStateOptions options) {
  RuntimeTest::SetUp();
  state_.emplace(std::move(options));
  // A failed ASSERT returns from this function only, so code after the call in a fixture's own
  // SetUp still runs.
  ASSERT_TRUE(state_->ok());
}

void GameStateTest::TearDown() {
  // Newest first, as registrations stack.
  while (!fakePorts_.empty()) fakePorts_.pop_back();
  // The Runtime from RuntimeTest is unknown to state_, whose destructor runs after that Runtime
  // has been torn down, so the records must go here.
  if (state_) GameState::ResetRecords();
  RuntimeTest::TearDown();
  state_.reset();
}

}  // namespace testing_support
