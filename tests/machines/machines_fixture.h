// A small store for the machine and stand tests: the goods templates and
// pools of the pile tests, a game state with machine values set as an
// upgrade sets them, and a HUD double that hands out MAX markers and records
// the change-clothes icon.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/gameobject.h"
#include "game/data/game_info.h"
#include "game/stations/machine.h"
#include "game/world/hud_widgets.h"
#include "stacks/stacks_fixture.h"

namespace machines_testing {

struct IconCall {
  int machine;
  engine::Vec3 pos;
};

class MachinesTest : public stacks_testing::StacksTest {
 protected:
  void SetUp() override {
    StacksTest::SetUp();
    info = engine::GameObject::Create("GameInfo")->AddComponent<game::GameInfo>();
    SetMachine(game::ObjectType::Machine1, 2.0f, 3);
    SetMachine(game::ObjectType::Machine2, 2.0f, 3);
    hud.test = this;
    UsePort<game::HudWidgets>(hud);
  }

  // What a level sign or a table load leaves in the game state.
  void SetMachine(game::ObjectType type, float speed, int max) {
    if (type == game::ObjectType::Machine1) {
      info->machine1_Speed = speed;
      info->machine1_Max = max;
    } else {
      info->machine2_Speed = speed;
      info->machine2_Max = max;
    }
  }

  // A production animation object; with a clip of `length` seconds when
  // `clipLength` > 0, whose "ProductionsAni" state ends in an "End" event
  // when `withEndEvent`.
  engine::GameObject* MakeAni(engine::Transform& parent, int kind, float clipLength, bool withEndEvent) {
    engine::GameObject* go = engine::GameObject::Create("Ani" + std::to_string(kind), &parent);
    if (clipLength > 0) {
      std::string events = withEndEvent ? R"(, "events": [{"time": 1, "name": "End"}])" : "";
      std::string json = R"({"clips": {"Make": {"length": )" + std::to_string(clipLength) + events +
                         R"(}}, "states": [{"name": "Idle"}, {"name": "ProductionsAni", "clip": "Make"}]})";
      engine::ReadContext ctx;
      engine::Animator* a = go->AddComponent<engine::Animator>();
      a->controller = engine::AnimatorController::Parse(engine::Json::parse(json), "", ctx);
      EXPECT_TRUE(a->controller) << ctx.Error();
    }
    go->AddComponent<game::MachineAnimation>();
    return go;
  }

  // A machine with three kinds' animations and three level models, set up
  // inactive and then enabled, as the build of its group does.
  game::Machine* MakeMachine(game::ObjectType type = game::ObjectType::Machine1, float clipLength = 0,
                             bool withEndEvent = false, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create("Machine", parent);
    go->SetActive(false);
    game::Machine* m = go->AddComponent<game::Machine>();
    m->myType = game::ToInt(type);
    m->myStack = MakePile("myStack", 0, &go->transform());
    for (int k = 1; k <= 3; ++k) m->aniList.emplace_back(MakeAni(go->transform(), k, clipLength, withEndEvent));
    for (int lv = 1; lv <= 3; ++lv)
      m->machineObjList.emplace_back(engine::GameObject::Create("Model" + std::to_string(lv), &go->transform()));
    go->SetActive(true);
    return m;
  }

  static std::vector<int> Kinds(const game::Stack& s) {
    std::vector<int> out;
    for (const auto& r : s.stackList) out.push_back(dynamic_cast<game::Clothes&>(*r.Get()).GetKind());
    return out;
  }
  static int ActiveIndex(const std::vector<engine::Ref<engine::GameObject>>& list) {
    int found = -1;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->ActiveSelf()) {
        if (found >= 0) return -2;  // more than one shown
        found = static_cast<int>(i);
      }
    return found;
  }

  game::GameInfo* info = nullptr;
  // The HUD double: MAX markers made on request, the icon's calls recorded.
  struct HudDouble : game::HudWidgets {
    MachinesTest* test = nullptr;
    engine::GameObject* GetMaxUI() override {
      engine::GameObject* m = engine::GameObject::Create("MaxUI");
      test->markers.push_back(m);
      return m;
    }
    void OnChagneClothesIcon(int n, engine::Vec3 p) override { test->icon.push_back({n, p}); }
    void OffChangeClothesIcon() override { ++test->iconOff; }
  } hud;
  std::vector<engine::GameObject*> markers;
  std::vector<IconCall> icon;
  int iconOff = 0;
};

}  // namespace machines_testing
