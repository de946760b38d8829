// A small store for the room tests: the store's game state loaded from its
// save record (so that a restart can be played), litter and clothes
// templates with their pools, a "Game" object with the stage manager and
// the director, and builders for fitting rooms, doors and the trash can.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/render/mesh_renderer.h"
#include "game/boot/register_game.h"
#include "game/characters/ai_manager.h"
#include "game/core/pool_manager.h"
#include "game/data/game_info.h"
#include "game/data/save_load_data.h"
#include "game/signs/unlock_object.h"
#include "game/stage/stage_manager.h"
#include "game/stations/door.h"
#include "game/stations/fitting_room.h"
#include "game/stations/money_bundle.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/stack_links.h"
#include "game/stations/stack_money.h"
#include "game/stations/trash_can.h"
#include "game/world/hud_widgets.h"
#include "gameinfo/gameinfo_fixture.h"
#include "support/sound_recorder.h"

namespace rooms_testing {

using game::FittingRoom;
using game::FittingRoomState;
using game::ObjectType;

class RoomsTest : public gameinfo_testing::GameInfoTest {
 protected:
  void SetUp() override {
    GameInfoTest::SetUp();
    engine::Bootstrap();
    game::RegisterGameComponents();
    info = &Start();
    MakeTemplates();
    game_ = engine::GameObject::Create("Game");
    manager = game_->AddComponent<game::StageManager>();
    ai = game_->AddComponent<game::AIManager>();
    hud.test = this;
    UsePort<game::Sound>(sound);
    UsePort<game::HudWidgets>(hud);
  }

  static game::StackLinks& links() { return game::StackLinks::Get(); }
  static game::PoolManager& pools() { return *game::PoolManager::I(); }

  // Goods templates (a model on a child shows whether the item is seen).
  void MakeTemplates() {
    auto item = [&]<class Item>(const char* name) {
      engine::GameObject* t = engine::GameObject::Create(name, rt().Scenes().Templates());
      t->AddComponent<Item>();
      engine::GameObject::Create("Model", &t->transform())->AddComponent<engine::MeshRenderer>();
      pools().WarmPool(*t, 100);
      return t;
    };
    links().OP_Trash = item.template operator()<game::Trash>("OP_Trash");
    links().OP_Clothes = item.template operator()<game::Clothes>("OP_Clothes");
  }

  // A money pile with its bundle of bills.
  static game::StackMoney* MakeMoneyPile(engine::Transform& parent) {
    engine::GameObject* money = engine::GameObject::Create("Money", &parent);
    engine::GameObject* bundleObj = engine::GameObject::Create("Bundle", &money->transform());
    auto* bundle = bundleObj->AddComponent<game::MoneyBundle>();
    for (const char* model : {"M0", "M1"}) {
      engine::GameObject* m = engine::GameObject::Create(model, &bundleObj->transform());
      for (int i = 0; i < game::MoneyBundle::BundleMoneyTotal; ++i)
        engine::GameObject::Create("B" + std::to_string(i), &m->transform());
      bundle->moneys.emplace_back(m);
    }
    auto* pile = money->AddComponent<game::StackMoney>();
    pile->moneyObject = bundle;
    return pile;
  }

  // A fitting room section of `type`, built (shown) as a store start shows
  // it, unless `built` is false. The room is listed with the stage manager.
  FittingRoom* MakeRoom(ObjectType type, bool isVIP = false, bool built = true) {
    engine::GameObject* section =
        engine::GameObject::Create("FittingRoom" + std::to_string(game::FittingRoomIndex(type) + 1));
    auto* group = section->AddComponent<game::UnlockObject>();
    group->Type = type;
    engine::GameObject* piece = engine::GameObject::Create("Object", &section->transform());
    piece->SetActive(false);
    group->MyObject = piece;
    auto* room = piece->AddComponent<FittingRoom>();
    engine::Transform& p = piece->transform();
    room->isVIP = isVIP;
    room->myStack = engine::GameObject::Create("Pile", &p)->AddComponent<game::Stack>();
    room->myMoneyStack = MakeMoneyPile(p);
    room->cleaningSign = engine::GameObject::Create("Dirty", &p);
    room->trashObj = engine::GameObject::Create("Litter", &p);
    room->roomGoPos = &engine::GameObject::Create("Spot", &p)->transform();
    room->goPos = &engine::GameObject::Create("StaffSpot", &p)->transform();
    auto* curtain = engine::GameObject::Create("Curtain", &p)->AddComponent<engine::BlendShapes>();
    curtain->names = {"Open"};
    room->skinnedRenderer = curtain;
    if (isVIP) {
      room->vip_ui = engine::GameObject::Create("VIP", &p);
      room->vip_ui->SetActive(false);
    }
    piece->SetActive(built);
    const int slot = game::FittingRoomIndex(type);
    if (static_cast<int>(manager->FittingRoomList.size()) <= slot) manager->FittingRoomList.resize(slot + 1);
    manager->FittingRoomList[slot] = room;
    return room;
  }

  // The room's section goes (the room's pile and money with it).
  static void DropRoom(FittingRoom* room) {
    engine::GameObject::DestroyImmediate(&room->transform().Parent()->gameObject());
  }

  // A pile on an object named "Player", as the player carries goods.
  static game::Stack* MakePlayerPile(int max) {
    engine::GameObject* player = engine::GameObject::Create("Player");
    auto* s = engine::GameObject::Create("Stack", &player->transform())->AddComponent<game::Stack>();
    s->SetMaxStack(max);
    return s;
  }

  // The store goes and comes back: the record is saved, the scene's game
  // state dropped and loaded anew.
  void Restart() {
    game::SaveLoadData::Save(1, info->MyData);
    DropScene();
    info = &Start();
  }

  static int Visible(const game::Stack& s) {
    int n = 0;
    for (const auto& r : s.stackList)
      if (r && r->meshRenderer && r->meshRenderer->Enabled()) ++n;
    return n;
  }

  game::GameInfo* info = nullptr;
  engine::GameObject* game_ = nullptr;
  game::StageManager* manager = nullptr;
  game::AIManager* ai = nullptr;
  testing_support::SoundRecorder sound;
  std::vector<std::string>& sounds = sound.sounds;
  // The HUD's multiplier markers, made on request.
  struct Markers : game::HudWidgets {
    RoomsTest* test = nullptr;
    engine::GameObject* TakeMultiplierMarker(int multiple) override {
      test->markers.push_back(multiple);
      return engine::GameObject::Create("Marker" + std::to_string(multiple));
    }
  } hud;
  std::vector<int> markers;
};

}  // namespace rooms_testing
