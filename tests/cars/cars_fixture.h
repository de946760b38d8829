// The customers' small store with a drive-through beside it: the road
// along z = -13 (start at x = -20, P0 at -18, the window at 3, the end at
// 20; store 1 turns its cars to +x at P0), the window with
// its pile, money pile, bubble and barrier, a box template, and the three
// car templates. A car has one male and one female seat (the bus two of
// each), a pile for its boxes, an effect object, its body volume on the car
// layer and a queue sensor in front of it.
#pragma once

#include <string>
#include <vector>

#include "customers/customers_fixture.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "game/characters/car.h"
#include "game/characters/customer_spawner.h"
#include "game/characters/employee.h"
#include "game/characters/line_collider.h"
#include "game/stations/drive_thr.h"

namespace cars_testing {

using customers_testing::kFrame;
using engine::Vec3;
using game::Car;
using game::CarType;
using game::Trans;

class CarsTest : public customers_testing::CustomersTest {
 protected:
  void SetUp() override {
    CustomersTest::SetUp();
    MakeBoxTemplate();
    opBlue = MakeCarTemplate("OP_CarBlue", 1);
    opYellow = MakeCarTemplate("OP_CarYellow", 1);
    opBus = MakeCarTemplate("OP_CarBus", 2);
    stage->OP_CarBlue = opBlue;
    stage->OP_CarYellow = opYellow;
    stage->OP_CarBus = opBus;
    MakeRoad({Vec3(-18, 0, -13)}, {});
    MakeWindow();
    // The spawner's tables come from the test, not from the files.
    spawner->DataSetting();
  }

  void MakeBoxTemplate() {
    engine::GameObject* t = Template("OP_Pack");
    t->AddComponent<game::Pack>();
    engine::GameObject::Create("Model", &t->transform())->AddComponent<engine::MeshRenderer>();
    pools().WarmPool(*t, 30);
    links().OP_Pack = t;
  }

  // A seat: the bare passenger (with its state machine, showing hair style 2)
  // and the outfit holder.
  static engine::GameObject* MakeSeat(const std::string& name, engine::Transform& car) {
    engine::GameObject* seat = engine::GameObject::Create(name, &car);
    engine::GameObject* passenger = engine::GameObject::Create("Passenger", &seat->transform());
    passenger->AddComponent<engine::Animator>();
    MakeFigureParts(*passenger);
    game::Customer::ShowHair(passenger, 2);
    engine::GameObject::Create("Outfit", &seat->transform());
    return seat;
  }

  engine::GameObject* MakeCarTemplate(const std::string& name, int seatsEach) {
    engine::GameObject* t = Template(name);
    t->SetLayer(game::ToInt(game::Layers::Car));
    auto* body = t->AddComponent<engine::BoxCollider>();
    body->isTrigger = true;
    body->size = Vec3(2, 1.5f, 4);
    auto* car = t->AddComponent<Car>();
    car->myStack = engine::GameObject::Create("Boxes", &t->transform())->AddComponent<game::Stack>();
    engine::GameObject* fx = engine::GameObject::Create("Fx", &t->transform());
    fx->SetActive(false);
    car->fxPos = fx;
    for (int i = 0; i < seatsEach; ++i) {
      car->maleObjList.emplace_back(MakeSeat("SeatM" + std::to_string(i), t->transform()));
      car->femaleObjList.emplace_back(MakeSeat("SeatF" + std::to_string(i), t->transform()));
    }
    // The sensor: a box just past the car's nose (it drives along its +z).
    engine::GameObject* sensorObj = engine::GameObject::Create("Sensor", &t->transform());
    sensorObj->SetLayer(game::ToInt(game::Layers::Car));
    auto* sensor = sensorObj->AddComponent<engine::BoxCollider>();
    sensor->isTrigger = true;
    sensor->includeLayers = 1u << game::ToInt(game::Layers::Car);
    sensor->center = Vec3(0, 0, 3);
    sensor->size = Vec3(1, 1, 1);
    sensorObj->AddComponent<game::CarLineCollider>();
    return t;
  }

  // The road: start, the pause points before and after the window, the
  // window's stop and the end.
  void MakeRoad(const std::vector<Vec3>& pauses, const std::vector<Vec3>& afterOrder) {
    game::StageTransforms& p = *stage->StageTrans;
    p.CarStartPos = Point("CarStart", Vec3(-20, 0, -13), &p.transform());
    p.Car_PausePosList.clear();
    for (size_t i = 0; i < pauses.size(); ++i)
      p.Car_PausePosList.emplace_back(Point("CarPause" + std::to_string(i), pauses[i], &p.transform()));
    p.Car_AfterOrderPausePosList.clear();
    for (size_t i = 0; i < afterOrder.size(); ++i)
      p.Car_AfterOrderPausePosList.emplace_back(Point("CarAfter" + std::to_string(i), afterOrder[i], &p.transform()));
    p.CarOrderPos = Point("CarOrder", Vec3(3, 0, -13), &p.transform());
    p.CarEndPos = Point("CarEnd", Vec3(20, 0, -13), &p.transform());
  }

  void MakeWindow() {
    engine::GameObject* piece = MakeSection(game::ObjectType::DrivingThr, "DrivingThr");
    window = piece->AddComponent<game::DrivingThr>();
    window->myStack = engine::GameObject::Create("Boxes", &piece->transform())->AddComponent<game::Stack>();
    window->myMoneyStack = MakeMoneyPile(piece->transform());
    engine::GameObject* marker = engine::GameObject::Create("WorkPlace", &piece->transform());
    engine::GameObject::Create("Nobody", &marker->transform());
    engine::GameObject::Create("Served", &marker->transform());
    window->workPlaceObj = marker;
    window->orderObj = engine::GameObject::Create("Order", &piece->transform());
    window->orderTxt = window->orderObj->AddComponent<engine::Text>();
    window->boomGate = &engine::GameObject::Create("BoomGate", &piece->transform())->transform();
    window->pos_employee = Point("Worker", Vec3(4, 0, -11), &piece->transform());
    piece->SetActive(true);
    manager->driveThr = piece;
  }

  // Boxes of `kind` on the window's pile.
  void StockBoxes(int n, int kind = 2) {
    for (int i = 0; i < n; ++i)
      if (auto* box = dynamic_cast<game::Pack*>(window->myStack->StackPacks())) box->SetKind(kind);
  }

  // The player steps onto (or off) the window's work spot.
  void ServeWindow(bool b) {
    window->SetWorkPlace(b);
    window->SetCanBuy(b);
  }

  // A worker stationed at the window (or none).
  void StationWorker(bool b) {
    if (!b) {
      window->SetStationedWorker(engine::Ref<game::Employee>());
      return;
    }
    if (!worker) worker = engine::GameObject::Create("Worker")->AddComponent<game::Employee>();
    worker->type = game::EmployeeType::Stop;
    window->SetStationedWorker(engine::Ref<game::Employee>(worker));
  }

  Car* MakeCar(CarType type, int order, int index = 0) {
    game::CarData row;
    row.index = index;
    row.type = type;
    row.num = order;
    return spawner->_CreateCar(row);
  }

  bool CarListed(const Car* c) const {
    for (const auto& r : ai->carList)
      if (r.Get() == c) return true;
    return false;
  }

  static float Yaw(const Car& c) {
    float y = engine::QuatToEuler(c.transform().LocalRotation()).y;
    return y > 180 ? y - 360 : y;
  }

  int WindowMoney() const { return window->myMoneyStack->TotalMoney(); }
  int PersistedWindowMoney() const { return info->GetTip_fromObjectType(game::ObjectType::DrivingThr); }

  game::DrivingThr* window = nullptr;
  game::Employee* worker = nullptr;
  engine::GameObject* opBlue = nullptr;
  engine::GameObject* opYellow = nullptr;
  engine::GameObject* opBus = nullptr;
};

}  // namespace cars_testing
