// A small store for the selling-station tests: the goods templates and
// pools of the pile tests, a game state with the station values an upgrade
// sets, money piles as the store scene has them, and builders of the
// counter, the packing table and the drive-through window.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/blend_shapes.h"
#include "engine/core/gameobject.h"
#include "engine/ui/text.h"
#include "game/characters/moving_character.h"
#include "game/data/game_info.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/money_bundle.h"
#include "game/stations/pack_table.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"
#include "stacks/stacks_fixture.h"

namespace selling_testing {

// A car at the window, as the window sees one: its pile (the order) and
// what it hears back.
class TestCar : public engine::ComponentT<TestCar, game::DriveThrCar> {
 public:
  engine::Ref<game::Stack> pile;
  int orderDone = 0;
  bool isMove = true;
  game::Stack* GetCarStack() override { return pile.Get(); }
  void OrderDone() override { ++orderDone; }
  void SetMove(bool b) override { isMove = b; }
};

class SellingTest : public stacks_testing::StacksTest {
 protected:
  void SetUp() override {
    StacksTest::SetUp();
    info = engine::GameObject::Create("GameInfo")->AddComponent<game::GameInfo>();
    info->counterSpeed = 1.5f;
    info->packingTableSpeed = 1.0f;
    info->packPrice = 40;
    info->driveThrBonus = 15;
    property().paySpeed = 1.0f;
  }

  // A money pile with a two-model bundle, set up inactive as a scene does.
  game::StackMoney* MakeMoneyPile(engine::Transform& parent) {
    engine::GameObject* go = engine::GameObject::Create("MoneyStack", &parent);
    go->SetActive(false);
    engine::GameObject* bundleGo = engine::GameObject::Create("Bundle", &go->transform());
    auto* bundle = bundleGo->AddComponent<game::MoneyBundle>();
    for (int m = 0; m < 2; ++m) {
      engine::GameObject* model = engine::GameObject::Create("Model", &bundleGo->transform());
      for (int i = 0; i < 30; ++i) engine::GameObject::Create("Bill", &model->transform());
      bundle->moneys.emplace_back(model);
    }
    game::StackMoney* pile = go->AddComponent<game::StackMoney>();
    pile->moneyObject = bundle;
    go->SetActive(true);
    return pile;
  }

  // A floor marker with its "nobody" (0) and "served" (1) children.
  static engine::GameObject* MakeMarker(engine::Transform& parent) {
    engine::GameObject* m = engine::GameObject::Create("WorkPlace", &parent);
    engine::GameObject::Create("Nobody", &m->transform());
    engine::GameObject::Create("Served", &m->transform());
    return m;
  }
  static bool Served(const engine::GameObject& marker) {
    const engine::Transform& t = marker.transform();
    EXPECT_NE(t.GetChild(0)->gameObject().ActiveSelf(), t.GetChild(1)->gameObject().ActiveSelf())
        << "exactly one of the marker's children shows";
    return t.GetChild(1)->gameObject().ActiveSelf();
  }

  // A counter with `points` queue points, built inactive and then enabled.
  game::Counter* MakeCounter(int points) {
    engine::GameObject* go = engine::GameObject::Create("Counter");
    go->SetActive(false);
    auto* c = go->AddComponent<game::Counter>();
    c->myMoneyStack = MakeMoneyPile(go->transform());
    c->Pos_customerLine = &engine::GameObject::Create("Pay", &go->transform())->transform();
    engine::GameObject* line = engine::GameObject::Create("Line", &go->transform());
    for (int i = 0; i < points; ++i) engine::GameObject::Create("P" + std::to_string(i), &line->transform());
    c->linePosObj = line;
    c->workPlaceObj = MakeMarker(go->transform());
    go->SetActive(true);
    return c;
  }

  // A packing table with its conveyor points and two belts.
  game::PackTable* MakeTable() {
    engine::GameObject* go = engine::GameObject::Create("PackingTable");
    go->SetActive(false);
    auto* t = go->AddComponent<game::PackTable>();
    t->myStack = MakePile("Stack", 0, &go->transform());
    t->createPackPos = &engine::GameObject::Create("Create", &go->transform())->transform();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* p = engine::GameObject::Create("Move" + std::to_string(i), &go->transform());
      p->transform().SetLocalPosition(engine::Vec3(static_cast<float>(i), 1, 0));
      t->movePoints.emplace_back(&p->transform());
    }
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* belt = engine::GameObject::Create("Belt", &go->transform());
      belt->AddComponent<engine::BlendShapes>()->names = {"Move"};
      t->beltList.emplace_back(belt);
    }
    t->signObj = engine::GameObject::Create("Empty", &go->transform());
    t->signObj->SetActive(false);
    t->workPlaceObj = MakeMarker(go->transform());
    go->SetActive(true);
    t->Init();
    return t;
  }

  // A drive-through window with its pile, money pile, bubble and barrier.
  game::DrivingThr* MakeWindow() {
    engine::GameObject* go = engine::GameObject::Create("DrivingThr");
    go->transform().SetPosition(engine::Vec3(6, 0, 0));
    go->SetActive(false);
    auto* w = go->AddComponent<game::DrivingThr>();
    w->myStack = MakePile("Stack", 0, &go->transform());
    w->myMoneyStack = MakeMoneyPile(go->transform());
    w->orderObj = engine::GameObject::Create("Order", &go->transform());
    w->orderTxt = w->orderObj->AddComponent<engine::Text>();
    w->boomGate = &engine::GameObject::Create("BoomGate", &go->transform())->transform();
    w->workPlaceObj = MakeMarker(go->transform());
    go->SetActive(true);
    w->Init();
    return w;
  }

  TestCar* MakeCar(int order, int holding = 0) {
    engine::GameObject* go = engine::GameObject::Create("Car");
    go->transform().SetPosition(engine::Vec3(8, 0, 0));
    auto* car = go->AddComponent<TestCar>();
    car->pile = MakePile("Stack", order, &go->transform());
    Fill(*car->pile, game::StackObjectType::Pack, holding);
    return car;
  }

  // The figure of a stationed worker: stations reach their worker only
  // through the character on its object.
  game::MovingCharacter* MakeWorkerFigure() {
    return engine::GameObject::Create("Employee")->AddComponent<game::MovingCharacter>();
  }
  static engine::Ref<game::Employee> AsWorker(const game::MovingCharacter& figure) {
    return engine::Ref<game::Employee>::FromId(figure.Id());
  }

  // Runs until `done` holds (checked every frame) or `limit` seconds have
  // passed; returns the seconds it took, or a negative number on timeout.
  template <class F>
  double TimeUntil(F done, double limit) {
    const double frame = 1.0 / 60.0;
    for (double t = 0; t <= limit; t += frame) {
      if (done()) return t;
      RunFrames(1);
    }
    return -1;
  }

  game::GameInfo* info = nullptr;
};

}  // namespace selling_testing
