// A store for the sign tests: the game state over small tables (prices that
// show each chunking rule), signs on their own objects, and every port a
// sign reaches answered by a recorder.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/data/game_info.h"
#include "game/signs/build_sign.h"
#include "game/signs/build_sign_build.h"
#include "game/signs/build_sign_clothes.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/player_payment.h"
#include "game/signs/sign_host.h"
#include "game/signs/sign_pay_run.h"
#include "game/signs/staff_desk.h"
#include "game/signs/unlock_object.h"
#include "game/world/hud_widgets.h"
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

    store.test = this;
    UsePort<game::HudWidgets>(store);
    UsePort<game::SignHost>(store);
    UsePort<game::StaffDesk>(store);
    UsePort<game::PlayerPayment>(store);
  }

  // Stands in for the store, the director, the player and the HUD's
  // widgets: records what the signs ask of them and answers as set.
  struct FakeStore : game::HudWidgets, game::SignHost, game::StaffDesk, game::PlayerPayment {
    SignsTest* test = nullptr;
    bool stationed = false;                                       // IsWorkerStationed
    std::map<ObjectType, game::BuildSign_upgrade*> upgradeSigns;  // UpgradeSign
    engine::GameObject* compass = nullptr;                        // CompassTarget
    int compassCleared = 0;
    int paymentsEnded = 0;
    std::vector<ObjectType> inits;

    bool DecreaseMoney(int n) override {
      test->chunks.push_back(n);
      if (game::GameInfo::Money() < n) return false;
      game::GameInfo::SetMoney(game::GameInfo::Money() - n);
      return true;
    }
    void OnSpeechFor(int bubble, float seconds) override { test->speech.emplace_back(bubble, seconds); }
    engine::GameObject* CompassTarget() const override { return compass; }
    void ClearCompassTarget() override { ++compassCleared; }
    void CreateBuild(ObjectType t) override { test->built.push_back(t); }
    void MachineClothesLevelUp(int m) override {
      test->clothesUps.push_back(m);
      test->info->SetClothesLv_Machine(m, test->info->GetClothesLv_Machine(m) + 1);
    }
    void InitStation(ObjectType t) override { inits.push_back(t); }
    bool IsWorkerStationed(ObjectType) const override { return stationed; }
    game::BuildSign_upgrade* UpgradeSign(ObjectType t) const override {
      auto it = upgradeSigns.find(t);
      return it == upgradeSigns.end() ? nullptr : it->second;
    }
    void EmployStationed(ObjectType t) override { test->hired.push_back(t); }
    void EndPlayerPayment() override { ++paymentsEnded; }
  };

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
  FakeStore store;
  std::vector<int> chunks;
  std::vector<ObjectType> built, hired;
  std::vector<std::pair<int, float>> speech;
  std::vector<int> clothesUps;
  Holder* player_ = nullptr;
};

}  // namespace signs_testing
