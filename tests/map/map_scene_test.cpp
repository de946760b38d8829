// The shipped map file: its generator writes exactly the committed scene,
// every store of the list has its cell and every button its stable name;
// and loaded on top of a running store, as the map button does, it covers
// the store's HUD, knows the store as the one being played and, when a new
// store is entered, clears the HUD's map alarm.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_world.h"
#include "game/map/ui_popup_collection.h"
#include "game/ui/ui_manager.h"
#include "map/map_fixture.h"

namespace {

namespace fs = std::filesystem;
using map_testing::kStores;
using map_testing::MapTest;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(MapTest, GeneratorWritesTheCommittedScene) {
  const fs::path out = state().root() / "generated";
  fs::create_directories(out);
  for (const char* dir : {"strings", "textures", "settings"})
    fs::copy(fs::path(COASTIQUE_SOURCE_ASSETS) / dir, out / dir, fs::copy_options::recursive);
  const std::string cmd = std::string("'") + COASTIQUE_MAKE_WORLD_MAP + "' '" + out.string() + "' > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string made = ReadAll(out / "scenes/1.WorldMap.json");
  ASSERT_FALSE(made.empty());
  EXPECT_TRUE(made == ReadAll(fs::path(COASTIQUE_SOURCE_ASSETS) / "scenes/1.WorldMap.json"))
      << "regenerate it: cmake --build build --target make_world_map && build/tools/make_world_map assets";
}

TEST_F(MapTest, EveryStoreHasItsCellAndEveryButtonItsName) {
  Progress({"Stage1"}, "Stage1", {"Stage1"});
  Store("Stage1").equipmentsPoint = 90;  // the buttons out, the new store not free
  data->jewel = 10;
  LoadMap();
  ASSERT_EQ(map->cells.size(), data->stageProfiles.size());
  for (size_t i = 0; i < map->cells.size(); ++i) {
    EXPECT_EQ(map->cells[i]->stageCurrent, kStores[i]) << "cells are kept in name order";
    EXPECT_TRUE(engine::SpriteAtlas::Get().Find(data->stageProfiles[i]->stageicon))
        << data->stageProfiles[i]->stageicon << " is drawn in the atlas";
  }
  ASSERT_EQ(map->balloonPrefabs.size(), 4u);
  ASSERT_EQ(map->popups.size(), 4u);
  auto* earning = map->FindPopup<game::UiPopup_YouareHere>();
  auto* open = map->FindPopup<game::UiPopup_OpenNewStore>();
  auto* next = map->FindPopup<game::UiPopup_Next>();
  ASSERT_TRUE(earning && open && next && map->FindPopup<game::UiPopup_Collection>());
  // The buttons by the names the autoplay looks for, once their popup shows.
  EXPECT_EQ(ButtonNamed("BtnBack"), map->backBtn.Get());
  EXPECT_NE(ButtonNamed("BtnOffice"), nullptr);
  EXPECT_NE(ButtonNamed("BtnCollection"), nullptr);
  EXPECT_EQ(ButtonNamed("BtnEarningsAds"), nullptr) << "a closed popup's buttons are not found";
  earning->Open({&Store("Stage1")});
  open->Open({&Store("Stage2.Cat")});
  next->Open({&Store("Stage3.CanadaDucks")});
  RunFrames(1);
  EXPECT_EQ(ButtonNamed("BtnEarningsAds"), earning->EarningsBtnAds.Get());
  EXPECT_EQ(ButtonNamed("BtnEarningsJewel"), earning->EarningsBtnJewel.Get());
  EXPECT_EQ(ButtonNamed("BtnLevelupJewel"), earning->LevelupBtnJewel.Get());
  EXPECT_EQ(ButtonNamed("BtnVisit"), earning->btnConfirm.Get());
  EXPECT_EQ(ButtonNamed("BtnEarningClose"), earning->btnClose.at(0).Get());
  EXPECT_EQ(ButtonNamed("BtnAdsFree"), open->btnAdsFree.Get());
  EXPECT_EQ(ButtonNamed("BtnUseJewel"), open->btnUseJewel.Get());
  EXPECT_EQ(ButtonNamed("BtnOpenClose"), open->btnClose.at(0).Get());
  EXPECT_EQ(ButtonNamed("BtnNextOk"), next->btnConfirm.Get());
  EXPECT_EQ(ButtonNamed("BtnNextClose"), next->btnClose.at(0).Get());
  EXPECT_NE(open->btnEnter.Get(), nullptr);
  EXPECT_NE(earning->LevelupBtnAds.Get(), nullptr);
}

TEST_F(MapTest, OnTopOfARunningStoreItCoversTheHudAndEnteringANewStoreClearsItsAlarm) {
  ASSERT_NE(rt().Scenes().LoadScene("Stage1"), nullptr);
  RunFor(2.5);  // the store has started
  game::UIManager* hud = game::UIManager::Instance();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(data->StagePrev(), "Stage1") << "the store makes itself the one being played";
  data->stageProfilesCleared = {"Stage1"};
  Store("Stage1").equipmentsPoint = 120;
  hud->SetMapAlarmOnOff(true, false);
  ASSERT_TRUE(hud->mapBtn_reddot->ActiveSelf());

  engine::Scene* mapScene =
      rt().Scenes().LoadScene(game::WorldMapBehaviour::kSceneName, engine::LoadSceneMode::Additive);
  ASSERT_NE(mapScene, nullptr);
  RunFrames(2);
  EXPECT_EQ(rt().Scenes().ActiveScene()->Name(), "Stage1") << "the store stays the active scene underneath";
  for (engine::GameObject* r : mapScene->RootObjects())
    if (auto* m = r->GetComponent<game::WorldMapBehaviour>()) map = m;
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(Store("Stage1").isState, game::StageState::YouAreHere);
  EXPECT_EQ(Store("Stage2.Cat").isState, game::StageState::OpenANewStore);

  // Touches where the HUD's joystick and buttons are land on the map.
  const engine::Vec2 screen(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
  for (engine::Vec2 at : {screen * 0.5f, engine::Vec2(screen.x * 0.08f, screen.y * 0.35f), screen * 0.8f}) {
    engine::Graphic* hit = engine::UiWorld::Get().Raycast(at);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().GetScene(), mapScene);
  }

  Tap(Tappable(Balloon("Stage2.Cat")));
  RunFrames(1);
  auto* open = map->FindPopup<game::UiPopup_OpenNewStore>();
  ASSERT_TRUE(open && Shown(open->btnEnter));
  Tap(open->btnEnter.Get());
  EXPECT_FALSE(hud->mapBtn_reddot->ActiveSelf());
  EXPECT_EQ(game::GameInfo::isNewStageOpen(), 0);
  EXPECT_EQ(loads, std::vector<std::string>{"Stage2.Cat"});

  // Closed again, the store runs on.
  rt().Scenes().UnloadScene(*mapScene);
  RunFrames(2);
  EXPECT_EQ(game::UIManager::Instance(), hud);
}

}  // namespace
