// A store for the sign tests: the game state over small tables (prices that
// show each chunking rule), signs on their own objects, and every slot a
// sign reaches filled with a recorder.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/data/game_info.h"
#include "game/signs/build_sign.h"
#include "game/signs/build_sign_build.h"
#include "game/signs/build_sign_clothes.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/sign_links.h"
#include "game/signs/sign_pay_run.h"
#include "game/signs/unlock_object.h"
#include "gameinfo/gameinfo_fixture.h"

namespace signs_testing {

using game::ObjectType;
using game::SignType;

class SignsTest : public gameinfo_testing::GameInfoTest {
 protected:
  void SetUp() override {
    GameInfoTest::SetUp();
    // Store 1 prices: fitting rooms 1 … 4 at 1000, 1010, 20 and 100, the
    // machine's clothes levels at 300 and 600; the clothes stand is free.
    Table("unlockTable",
          "id,point,p1,p2,p3,p4,p5,p6,p7,p8\n"
          "101,5,1000,1,1,1,1,1,1,1\n102,6,1010,1,1,1,1,1,1,1\n103,2,20,1,1,1,1,1,1,1\n"
          "104,3,100,1,1,1,1,1,1,1\n301,2,300,1,1,1,1,1,1,1\n302,4,600,1,1,1,1,1,1,1");
    info = &Start();
    info->SetTutorialNumber(30);  // past every station sign threshold

    game::SignLinks& l = links();
    l.decreaseMoney = [this](int n) {
      chunks.push_back(n);
      if (game::GameInfo::Money() >= n) game::GameInfo::SetMoney(game::GameInfo::Money() - n);
    };
    l.createBuild = [this](ObjectType t) { built.push_back(t); };
    l.employStationed = [this](ObjectType t) { hired.push_back(t); };
    l.onSpeech = [this](int bubble, float seconds) { speech.emplace_back(bubble, seconds); };
    l.machineClothesLevelUp = [this](int m) {
      clothesUps.push_back(m);
      info->SetClothesLv_Machine(m, info->GetClothesLv_Machine(m) + 1);
    };
  }

  static game::SignLinks& links() { return game::SignLinks::Get(); }

  // A sign with a panel as its first child, set up for `objType`.
  template <class Sign>
  Sign* MakeSign(ObjectType objType, engine::Transform* parent = nullptr) {
    engine::GameObject* go = parent ? engine::GameObject::Create("Sign", parent) : engine::GameObject::Create("Sign");
    engine::GameObject::Create("Panel", &go->transform());
    Sign* s = go->AddComponent<Sign>();
    s->Init(objType);
    return s;
  }
  static engine::GameObject& Panel(game::BuildSign& s) { return s.transform().GetChild(0)->gameObject(); }

  // A player standing still on `sign`.
  void StepOn(game::BuildSign& sign, bool* walking = nullptr) {
    game::SignPayer payer;
    payer.isMoving = [walking] { return walking && *walking; };
    player()->StartCoroutine(game::PayIntoSignIE(&sign, payer));
  }
  engine::Component* player() {
    if (!player_) player_ = engine::GameObject::Create("Player")->AddComponent<Holder>();
    return player_;
  }

  // Owns the player's routine.
  class Holder : public engine::ComponentT<Holder> {};

  game::GameInfo* info = nullptr;
  std::vector<int> chunks;
  std::vector<ObjectType> built, hired;
  std::vector<std::pair<int, float>> speech;
  std::vector<int> clothesUps;
  Holder* player_ = nullptr;
};

}  // namespace signs_testing
