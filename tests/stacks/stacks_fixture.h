// A small store for the pile tests: goods and banknote templates in the
// Templates scene, warmed pools, a trash can and fitting rooms that record
// what the piles ask of them, a recorded sound player and vibration, and the
// run-long records loaded anew for every test in their own data folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "engine/platform/vibration.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/pool_manager.h"
#include "game/data/game_property.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/hub/global_event.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/stack_links.h"
#include "support/game_state_fixture.h"
#include "support/sound_recorder.h"

namespace stacks_testing {

// The trash can: counts its lid moves; thrown items land on its dump point.
class TestTrashCan : public engine::ComponentT<TestTrashCan, game::TrashCanLink> {
 public:
  int opened = 0, closed = 0;
  engine::Ref<engine::Transform> dump;
  void Ani_Open() override { ++opened; }
  void Ani_Close() override { ++closed; }
  engine::Transform* DumpTrans() override { return dump.Get(); }
};

// A fitting room with litter on its pile.
class TestRoom : public engine::ComponentT<TestRoom, game::TrashRoom> {
 public:
  game::FittingRoomState state = game::FittingRoomState::Dirty;
  engine::Ref<game::Stack> pile;
  int emptied = 0;
  game::FittingRoomState GetRoomState() const override { return state; }
  game::Stack* GetRoomStack() override { return pile.Get(); }
  void SetEmpty(bool) override {
    ++emptied;
    state = game::FittingRoomState::Empty;
  }
};

class StacksTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override {
    SetUpGameState({.tag = "stacks", .assets = COASTIQUE_SOURCE_ASSETS});
    if (HasFatalFailure()) return;
    auto rec = std::make_unique<engine::platform::RecordingVibration>();
    vibration = rec.get();
    engine::platform::Vibration::Install(std::move(rec));

    links().OP_Clothes = MakeTemplate<game::Clothes>("Clothes_0");
    links().OP_Clothes_1 = MakeTemplate<game::Clothes>("Clothes_1");
    links().OP_Clothes_2 = MakeTemplate<game::Clothes>("Clothes_2");
    links().OP_Pack = MakeTemplate<game::Pack>("Pack");
    links().OP_Trash = MakeTemplate<game::Trash>("Trash");
    links().OP_Money = MakeTemplate<game::Money>("Money");
    UsePort<game::Sound>(sound);

    engine::GameObject* can = engine::GameObject::Create("TrashCan");
    trashCan = can->AddComponent<TestTrashCan>();
    trashCan->dump = &engine::GameObject::Create("DumpPoint", &can->transform())->transform();
    can->transform().SetPosition(engine::Vec3(4, 0, 0));
    links().trashCan = trashCan;
  }

  static game::StackLinks& links() { return game::StackLinks::Get(); }
  static game::GameProperty& property() { return *game::GameProperty::I(); }
  static game::PoolManager& pools() { return *game::PoolManager::I(); }

  // An item template with its model (a renderer on a child), pooled deep
  // enough that nothing in a test is destroyed on return.
  template <class Item>
  engine::GameObject* MakeTemplate(const std::string& name) {
    engine::GameObject* t = engine::GameObject::Create(name, rt().Scenes().Templates());
    t->AddComponent<Item>();
    engine::GameObject::Create("Model", &t->transform())->AddComponent<engine::MeshRenderer>();
    pools().WarmPool(*t, 300);
    return t;
  }

  game::Stack* MakePile(const std::string& name, int max, engine::Transform* parent = nullptr) {
    engine::GameObject* go = parent ? engine::GameObject::Create(name, parent) : engine::GameObject::Create(name);
    game::Stack* s = go->AddComponent<game::Stack>();
    s->SetMaxStack(max);
    return s;
  }
  // A pile on the player's object.
  game::Stack* MakePlayerPile(int max) {
    engine::GameObject* player = engine::GameObject::Create("Player");
    return MakePile("myStack", max, &player->transform());
  }

  static void Fill(game::Stack& s, game::StackObjectType type, int n) {
    for (int i = 0; i < n; ++i) {
      if (type == game::StackObjectType::Clothes) s.StackClothes(0);
      if (type == game::StackObjectType::Pack) s.StackPacks();
      if (type == game::StackObjectType::Trash) s.StackTrash(false, true);
    }
  }

  // Items of a template out of its pool right now.
  int Live(const engine::Ref<engine::GameObject>& tmpl) { return pools().CountActive(*tmpl.Get()); }

  TestTrashCan* trashCan = nullptr;
  engine::platform::RecordingVibration* vibration = nullptr;
  testing_support::SoundRecorder sound;
  std::vector<std::string>& sounds = sound.sounds;
};

}  // namespace stacks_testing
