// A small store for the player tests: the game state over small tables,
// goods and banknote templates with warmed pools, a player built as the
// store scene builds it (body, sensor, carried pile, money anchor, dust,
// skin), trigger volumes for the stations, and recorders in every slot the
// player reaches (speech bubble, MAX badge, sounds, sign chunks, effects).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/platform/vibration.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/character_skin.h"
#include "game/characters/moving_character.h"
#include "game/characters/player.h"
#include "game/core/pool_manager.h"
#include "game/data/game_info.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/stack_links.h"
#include "game/world/hud_widgets.h"
#include "gameinfo/gameinfo_fixture.h"
#include "support/sound_recorder.h"

namespace player_testing {

using game::StackObjectType;

inline std::vector<double>* g_billSpawns = nullptr;

// On the banknote template: notes the game time each copy is taken out.
class SpawnClock : public engine::ComponentT<SpawnClock> {
 protected:
  void OnEnable() override {
    if (g_billSpawns) g_billSpawns->push_back(engine::Time::GameTime());
  }
};

class PlayerTest : public gameinfo_testing::GameInfoTest {
 protected:
  void SetUp() override {
    GameInfoTest::SetUp();
    // Fitting room 1 costs 1000 in store 1.
    Table("unlockTable", "id,point,p1,p2,p3,p4,p5,p6,p7,p8\n101,5,1000,1,1,1,1,1,1,1");
    auto rec = std::make_unique<engine::platform::RecordingVibration>();
    vibration = rec.get();
    engine::platform::Vibration::Install(std::move(rec));
    g_billSpawns = &billSpawns;

    game::StackLinks& s = game::StackLinks::Get();
    s.OP_Clothes = MakeTemplate<game::Clothes>("Clothes_0");
    s.OP_Clothes_1 = MakeTemplate<game::Clothes>("Clothes_1");
    s.OP_Clothes_2 = MakeTemplate<game::Clothes>("Clothes_2");
    s.OP_Pack = MakeTemplate<game::Pack>("Pack");
    s.OP_Trash = MakeTemplate<game::Trash>("Trash");
    s.OP_Money = MakeTemplate<game::Money>("Money");
    s.OP_Money->AddComponent<SpawnClock>();
    UsePort<game::Sound>(sound);
    hud.test = this;
    UsePort<game::HudWidgets>(hud);

    info = &Start();
    info->state = game::GameState::Playing;
    info->playerSpeed = 5;
    info->playerMaxStack = 10;
  }

  void TearDown() override {
    g_billSpawns = nullptr;
    GameInfoTest::TearDown();
  }

  template <class Item>
  engine::GameObject* MakeTemplate(const std::string& name) {
    engine::GameObject* t = engine::GameObject::Create(name, rt().Scenes().Templates());
    t->AddComponent<Item>();
    engine::GameObject::Create("Model", &t->transform())->AddComponent<engine::MeshRenderer>();
    game::PoolManager::I()->WarmPool(*t, 100);
    return t;
  }

  // The store's player: a small solid body inside a larger sensor, the
  // carried pile above the hands, the money anchor, the dust and the skin
  // object; woken once every part is in place.
  game::Player* MakePlayer(engine::Vec3 at = engine::Vec3(0, 0, -20)) {
    engine::GameObject* go = engine::GameObject::Create("Player");
    go->SetActive(false);
    go->SetTag("Player");
    go->transform().SetPosition(at);
    auto* body = go->AddComponent<engine::CapsuleCollider>();
    body->radius = 0.3f;
    auto* sensor = go->AddComponent<engine::SphereCollider>();
    sensor->isTrigger = true;
    sensor->radius = 0.8f;
    auto* c = go->AddComponent<game::MovingCharacter>();
    c->stackGradientCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    game::Player* p = go->AddComponent<game::Player>();
    p->myChar = c;
    engine::GameObject* stack = engine::GameObject::Create("Stack", &go->transform());
    stack->transform().SetLocalPosition(engine::Vec3(0, 1, 0.4f));
    p->myStack = stack->AddComponent<game::Stack>();
    p->moneyStack = engine::GameObject::Create("MoneyStack", &go->transform())->AddComponent<game::Stack>();
    p->fx_move = engine::GameObject::Create("FxMove", &go->transform());
    engine::GameObject* skinObj = engine::GameObject::Create("Skin", &go->transform());
    p->skin = skinObj->AddComponent<game::CharacterSkin>();
    p->skin->myCharacter = c;
    go->SetActive(true);
    return p;
  }

  // A station's trigger volume (2 × 2 × 2) with `tag`.
  static engine::GameObject* Volume(const std::string& name, const std::string& tag, engine::Vec3 at,
                                    engine::Transform* parent = nullptr) {
    engine::GameObject* go = parent ? engine::GameObject::Create(name, parent) : engine::GameObject::Create(name);
    go->SetTag(tag);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = engine::Vec3(2);
    box->isTrigger = true;
    return go;
  }

  // Moves the player and lets a few physics steps see it there.
  void Walk(game::Player& p, engine::Vec3 to) {
    p.transform().SetPosition(to);
    RunFrames(3);
  }

  static void Fill(game::Stack& s, StackObjectType type, int n) {
    for (int i = 0; i < n; ++i) {
      if (type == StackObjectType::Clothes) s.StackClothes(0);
      if (type == StackObjectType::Pack) s.StackPacks();
      if (type == StackObjectType::Trash) s.StackTrash(true, true);
    }
  }

  game::GameInfo* info = nullptr;
  engine::platform::RecordingVibration* vibration = nullptr;
  testing_support::SoundRecorder sound;
  std::vector<std::string>& sounds = sound.sounds;
  // The HUD's widgets: the bubble and the sign chunks recorded, MAX badges
  // made on request.
  struct HudDouble : game::HudWidgets {
    PlayerTest* test = nullptr;
    void OnSpeechFor(int bubble, float seconds) override { test->speech.emplace_back(bubble, seconds); }
    bool DecreaseMoney(int n) override {
      test->chunks.push_back(n);
      if (game::GameInfo::Money() < n) return false;
      game::GameInfo::SetMoney(game::GameInfo::Money() - n);
      return true;
    }
    engine::GameObject* GetMaxUI() override {
      test->badges.push_back(engine::GameObject::Create("MaxUI"));
      return test->badges.back();
    }
  } hud;
  std::vector<std::pair<int, float>> speech;
  std::vector<int> chunks;
  std::vector<engine::GameObject*> badges;
  std::vector<double> billSpawns;
};

}  // namespace player_testing
