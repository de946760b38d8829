// The parts store 1 goes without today. The list shrinks as the missing
// parts arrive (sound, languages, missions, the door scene, the services…):
// a part that arrives is taken off here; a part that goes missing that was
// there fails this test.
#include "game/dev/parts_census.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/boot/game_startup.h"
#include "game/audio/sound_manager.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/hub/localizer.h"
#include "game/online/online_services.h"
#include "game/ui/global_ui.h"
#include "game/ui/ui_manager.h"
#include "game/world/hud.h"
#include "store_scene_fixture.h"

namespace store_scene_testing {
namespace {

const std::vector<std::string> kMissingToday = {
    // The world map: the records of the store being played (GameInfo and
    // the hub fall back to the saved data).
    "port store records",
    // The developer tools (console, mediation debugger).
    "port developer tools",
    // The door's opening scene (skipped: the door's event is raised at once).
    "port door scene",
    // The store's effects at a figure.
    "port fx",
    // Where the player is, for the HUD (it finds the object tagged Player).
    "port player whereabouts",
    // The platform's store for buying with real money.
    "port store purchases",
    // The analytics back-ends: they are set once the game has signed in,
    // which an offline store never does.
    "GlobalEvent.analytics",
    "GlobalEvent.attribution",
};

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(StoreWorldTest, AStartedStoreMissesOnlyThePartsStillToCome) {
  // As the game's start does.
  game::GameStartup::InstallParts();
  game::GlobalUi::Spawn();
  game::Localizer::I();
  game::OnlineServices::Spawn();
  game::SoundManager::Spawn();
  for (int i = 0; i < 60 * 5 && !(game::GameInfo::Instance() && game::GameInfo::Instance()->IsPlaying()); ++i)
    RunFrames(1);
  ASSERT_TRUE(game::GameInfo::Instance() && game::GameInfo::Instance()->IsPlaying()) << "store 1 did not start";
  EXPECT_EQ(game::MissingParts(), kMissingToday);

  // Every name of the census is distinct, and the HUD and the data hub are
  // among the parts that are there.
  std::vector<std::string> all;
  for (const game::PartStatus& p : game::CensusOfParts()) all.push_back(p.name);
  std::vector<std::string> sorted = all;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a part is counted twice";
  EXPECT_TRUE(Listed(all, "port hud"));
  EXPECT_FALSE(Listed(game::MissingParts(), "port hud"));
  EXPECT_FALSE(Listed(game::MissingParts(), "port data events"));
  game::GameStartup::UninstallParts();
  EXPECT_FALSE(Listed(game::MissingParts(), "port sound"));
}

TEST_F(StoreWorldTest, TheHudLeavingIsCountedAndItsPortFallsBackToDoingNothing) {
  RunFrames(2);
  game::UIManager* ui = game::UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(game::Port<game::Hud>::Find(), static_cast<game::Hud*>(ui));
  engine::GameObject::DestroyImmediate(&ui->gameObject());
  EXPECT_EQ(game::Port<game::Hud>::Find(), nullptr) << "the HUD's registration goes with it";
  EXPECT_TRUE(Listed(game::MissingParts(), "port hud"));
  EXPECT_TRUE(Listed(game::MissingParts(), "port hud widgets")) << "and its enabled-only ports";
  EXPECT_TRUE(Listed(game::MissingParts(), "port progress hud"));
  // Calls still land somewhere: the do-nothing HUD.
  game::Port<game::Hud>::Get().OffArrowUI(1);
  EXPECT_EQ(game::Port<game::Hud>::Get().GetDestination(), nullptr);
}

}  // namespace
}  // namespace store_scene_testing
