// A store scene's game state over small hand-made tables: its own assets
// folder (the shipped settings plus the tables below), its own data folder,
// an in-memory preference store, and store 1's world-map record as the
// current store.
#pragma once

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "game/data/data_manager.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/data/stage_profile.h"
#include "game/hub/global_event.h"
#include "support/game_state_fixture.h"

namespace gameinfo_testing {

namespace fs = std::filesystem;

// Level lv of store s in the staff and player table: every value says its
// level, so a wrong row shows at once. Level 0's speed factor is written
// without a decimal point, as the table may.
inline std::string HrupRow(int s, int lv) {
  std::string speed = lv == 0 ? "1" : fmt::format("{:.1f}", 1 + 0.2 * lv);
  return fmt::format("{},{},{},{},{},{},{},{},{},{},{:.1f},{},{},{},{}\n", speed, 100 * lv + s - 1, 4 + lv, 110 * lv,
                     120 * lv, 10 + lv, 20 + lv, 30 + lv, 5 + lv, 5 + lv, 1 + 0.1 * lv, 200 * lv, 2 + lv, 210 * lv,
                     220 * lv);
}

// The first `levels` levels of the first `stores` stores.
inline std::string HrupTable(int levels = 6, int stores = 2) {
  std::string t =
      "PLAYER_SPEED,PLAYER_SPEED_COST,PLAYER_POWER,PLAYER_POWER_COST,PLAYER_PRICEUP_COST,CLOTHES_PRICE,"
      "CLOTHES_PRICE_VIP,BOX_PRICE,TIP_PRICE_MIN,TIP_PRICE_MAX,HR_SPEED,HR_SPEED_COST,HR_POWER,HR_POWER_COST,"
      "HR_HIRE_COST\n";
  for (int s = 1; s <= stores; ++s)
    for (int lv = 0; lv < levels; ++lv) t += HrupRow(s, lv);
  return t;
}

// Station level lv of store 1: costs 1000/2000/3000/4000/5000 + lv, speeds
// 1.lv/2.lv/3.lv, stacks 10/20 + lv, drive-through bonus 60 + lv. Store 2's
// lines sit between and must be skipped.
inline std::string UpTable() {
  std::string t = "STAGE,LEVEL,COUNTER_COST,COUNTER_SPEED,M1,M2,MS,MM,PC,PS,PM,DC,DB\n";
  for (int lv = 0; lv <= 4; ++lv) {
    t += fmt::format("1,{0},{1},1.{0},{2},{3},2.{0},{4},{5},3.{0},{6},{7},{8}\n", lv, 1000 + lv, 2000 + lv, 3000 + lv,
                     10 + lv, 4000 + lv, 20 + lv, 5000 + lv, 60 + lv);
    t += fmt::format("2,{0},9,9.0,9,9,9.0,9,9,9.0,9,9,9\n", lv);
  }
  t.pop_back();
  return t;
}

class GameInfoTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override {
    SetUpGameState({.tag = "gameinfo"});
    if (HasFatalFailure()) return;
    root_ = state().root();
    fs::create_directories(root_ / "assets" / "tables");
    fs::copy(fs::path(COASTIQUE_SOURCE_ASSETS) / "settings", root_ / "assets" / "settings",
             fs::copy_options::recursive);
    engine::Resources::SetRoot(root_ / "assets");

    // The record tables GameInfo does not read: present, so that only what
    // a test breaks is logged.
    Table("customer_st1", "idx,level,type,num,gender,hair");
    Table("CustomerTuto", "level,type,num,gender,hair");
    Table("customer_sale", "level,type,num,gender,hair");
    Table("car_st1", "index,type,num");
    Table("rotation", "idx,type,time,intervalTime");
    Table("mission", "index,type,lv,num,rewardType,rewardNum");
    Table("officePoint", "idx,space,point");
    Table("HRUPTable", HrupTable());
    Table("upTable", UpTable());
    Table("lvTable", "MIN,MAX\n0,19\n20,49\n50,79\n80,100");
    Table("unlockTable", "id,point,p1,p2,p3,p4,p5,p6,p7,p8\n0,0,160,480,1,1,1,1,1,1\n201,4,40,120,1,1,1,1,1,1");
    std::string rewards = "REWARD_1,REWARD_2,TIME_1,TIME_2\n";
    std::string rotation = "P_SPEED,SPEED_TIME,P_WEIGHT,WEIGHT_TIME,MONEY\n";
    for (int s = 1; s <= 2; ++s)
      for (int lv = 1; lv <= 4; ++lv) {
        rewards += fmt::format("{},{},{},{}\n", 100 * lv * s, 200 * lv * s, lv, 2 * lv);
        rotation += fmt::format("1.{},{},2.{},{},{}\n", lv, 10 + lv, lv, 20 + lv, 50 * lv * s);
      }
    Table("specialReward", rewards);
    Table("rotationReward", rotation);
    Table("officeMoney", "SPACE,REWARD_MONEY\n0,1000\n1,3000");

    // Store 1 is the store being played.
    game::GlobalData::I()->stagePrev = "Stage1";
    game::StageProfile* p = nullptr;
    ASSERT_TRUE(game::GlobalData::I()->TryGetStageCurrent(p));
    store_ = p;
  }

  void TearDown() override {
    DropScene();
    GameStateTest::TearDown();
  }

  void Table(const std::string& name, const std::string& text) {
    std::ofstream(root_ / "assets" / "tables" / (name + ".csv"), std::ios::binary) << text;
  }
  void RemoveTable(const std::string& name) { fs::remove(root_ / "assets" / "tables" / (name + ".csv")); }

  // A store scene's start: the tables for the current store, then a game
  // state on its own object.
  game::GameInfo& Start(bool init = true) {
    game::DataManager::Instance()->Init();
    engine::GameObject* go = engine::GameObject::Create("GameInfo");
    game::GameInfo* gi = go->AddComponent<game::GameInfo>();
    if (init) gi->Init();
    return *gi;
  }
  // The store scene goes: its game state and data manager with it.
  static void DropScene() {
    if (game::GameInfo* gi = game::GameInfo::Instance()) engine::GameObject::DestroyImmediate(&gi->gameObject());
    if (engine::GameObject* c = game::DataManager::Container()) engine::GameObject::DestroyImmediate(c);
  }

  static game::GameProperty& Property() { return *game::GameProperty::I(); }

  fs::path root_;
  game::StageProfile* store_ = nullptr;
};

}  // namespace gameinfo_testing
