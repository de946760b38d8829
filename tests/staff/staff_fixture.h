// The small customer store with what the staff need on top: two machines
// on the left wall, the staff drop-off spot at the stand, a packing table
// and a drive-through window on the right behind their unlock groups, the
// trash can at the back, the staff desk's hiring point, and a staff template
// made in code (figure, agent, carried pile, sleep effect, body model).
// Machines never finish a garment on their own here: the tests stock them.
#pragma once

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "customers/customers_fixture.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "game/characters/employee.h"
#include "game/characters/employee_spawner.h"
#include "game/characters/moving_character.h"
#include "game/data/game_property.h"
#include "game/stations/drive_thr.h"
#include "game/stations/machine.h"
#include "game/stations/pack_table.h"
#include "game/stations/trash_can.h"

namespace staff_testing {

using engine::Vec3;
using game::Employee;
using game::EmployeeSpawn;
using game::EmployeeType;
using game::WorkKind;

// Piles count as full for top-up chores at 4 items (capacity 14 less 10).
constexpr int kPileCapacity = 14;

class StaffTest : public customers_testing::CustomersTest {
 protected:
  void SetUp() override {
    CustomersTest::SetUp();
    game::GameProperty::I()->tableMaxStack = kPileCapacity;
    stand->myStack->SetMaxStack(kPileCapacity);
    info->employMaxStack = 3;
    info->employSpeed = 8;
    engine::Random::Game().Seed(7);

    MakeStaffTemplate();
    MakeStations();
    staffSpawner = game_->AddComponent<game::EmployeeSpawner>();
    ai->employeeSpawner = staffSpawner;
    // Chores only when a test asks for the pass.
    ai->intervalWork = 1e9f;
    // No shoppers or cars coming in to take from the piles.
    stage->isCounterOpen = false;
    stage->isDriveThrOpen = false;
    // The director's Start hooks it to the store.
    RunFrames(1, customers_testing::kFrame);
  }

  void MakeStaffTemplate() {
    opEmployee = Template("OP_Employee");
    opEmployee->SetLayer(game::ToInt(game::Layers::Employee));
    auto* c = opEmployee->AddComponent<game::MovingCharacter>();
    c->model = engine::GameObject::Create("Body", &opEmployee->transform());
    auto* agent = opEmployee->AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.3f;
    auto* e = opEmployee->AddComponent<Employee>();
    e->myChar = c;
    e->nav = agent;
    e->myStack = engine::GameObject::Create("Stack", &opEmployee->transform())->AddComponent<game::Stack>();
    e->fx_sleep = engine::GameObject::Create("Sleep", &opEmployee->transform());
    e->fx_sleep->SetActive(false);
    stage->OP_Employee = opEmployee;
  }

  // A section whose piece carries the check volume the staff look at; the
  // group starts locked.
  engine::GameObject* MakeLockedSection(game::ObjectType type, const std::string& name) {
    engine::GameObject* section = engine::GameObject::Create(name, &store_->transform());
    section->SetActive(false);
    engine::GameObject* piece = engine::GameObject::Create("Object", &section->transform());
    piece->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* group = section->AddComponent<game::UnlockObject>();
    group->Type = type;
    group->MyObject = piece;
    manager->unlockObjectList.emplace_back(group);
    section->SetActive(true);
    return piece;
  }

  // The group is built: its piece stands and its check volume is on.
  void Unlock(game::ObjectType type) {
    game::UnlockObject* group = manager->GetUnlockObject(type);
    ASSERT_NE(group, nullptr);
    group->MyObject->SetActive(true);
    ASSERT_NE(group->checkCollider(), nullptr);
    group->checkCollider()->SetEnabled(true);
  }

  game::Machine* MakeMachine(game::ObjectType type, const std::string& name, Vec3 spot) {
    engine::GameObject* piece = MakeSection(type, name);
    auto* m = piece->AddComponent<game::Machine>();
    m->productionLength = 1e6f;
    m->myStack = engine::GameObject::Create("Pile", &piece->transform())->AddComponent<game::Stack>();
    m->goPosTrans = Point("StaffSpot", spot, &piece->transform());
    piece->SetActive(true);
    return m;
  }

  void MakeStations() {
    game::StageTransforms& points = *stage->StageTrans;
    points.EmployPos_HR = Point("HR", Vec3(0, 0, 3), &points.transform());
    stand->employ_goPos = Point("StaffDrop", Vec3(-3, 0, 6), &stand->transform());

    machine1 = MakeMachine(game::ObjectType::Machine1, "Machine1", Vec3(-5, 0, 2));
    machine2 = MakeMachine(game::ObjectType::Machine2, "Machine2", Vec3(-5, 0, 4));
    manager->machine1 = machine1;
    manager->machine2 = machine2;

    engine::GameObject* tablePiece = MakeLockedSection(game::ObjectType::PackingTable, "PackingTable");
    packTable = tablePiece->AddComponent<game::PackTable>();
    packTable->myStack = engine::GameObject::Create("Pile", &tablePiece->transform())->AddComponent<game::Stack>();
    packTable->employeePos = Point("Packer", Vec3(5.5f, 0, 1), &tablePiece->transform());
    packTable->employ_goPosStack = Point("StaffDrop", Vec3(5, 0, 2.5f), &tablePiece->transform());
    packTable->myStack->SetMaxStack(kPileCapacity);
    manager->packTable = tablePiece;

    engine::GameObject* windowPiece = MakeSection(game::ObjectType::DrivingThr, "DrivingThr");
    window = windowPiece->AddComponent<game::DrivingThr>();
    window->myStack = engine::GameObject::Create("Pile", &windowPiece->transform())->AddComponent<game::Stack>();
    window->myMoneyStack = MakeMoneyPile(windowPiece->transform());
    window->pos_employee = Point("Cashier", Vec3(5.5f, 0, 11), &windowPiece->transform());
    engine::GameObject* marker = engine::GameObject::Create("WorkPlace", &windowPiece->transform());
    engine::GameObject::Create("Nobody", &marker->transform());
    engine::GameObject::Create("Served", &marker->transform());
    window->workPlaceObj = marker;
    windowPiece->SetActive(true);
    manager->driveThr = windowPiece;

    counter->pos_employee = Point("Cashier", Vec3(4.5f, 0, 3), &counter->transform());

    engine::GameObject* can = engine::GameObject::Create("TrashCan", &store_->transform());
    trashCan = can->AddComponent<game::TrashCan>();
    trashCan->myStack = engine::GameObject::Create("Pile", &can->transform())->AddComponent<game::Stack>();
    trashCan->dumpTrans = Point("Dump", Vec3(0, 1, 11.5f), &can->transform());
    trashCan->employ_goPos = Point("StaffSpot", Vec3(0, 0, 11), &can->transform());
    stage->TrashCan = can;
    manager->trashCan = trashCan;
  }

  Employee* Hire(EmployeeType type = EmployeeType::Move, EmployeeSpawn at = EmployeeSpawn::HR) {
    return ai->Employ(type, at);
  }

  static void StockClothes(game::Stack& pile, int n, int kind = 1) {
    for (int i = 0; i < n; ++i) pile.StackClothes(kind);
  }

  static float Distance(const engine::Transform& a, const engine::Transform& b) {
    Vec3 d = a.Position() - b.Position();
    d.y = 0;
    return glm::length(d);
  }

  bool Lists(const std::vector<engine::Ref<Employee>>& list, const Employee* e) const {
    for (const auto& r : list)
      if (r.Get() == e) return true;
    return false;
  }

  // Runs until `e` has no chore, with a time limit; true when it came to rest.
  bool RunUntilIdle(const Employee& e, double limit = 30) {
    return RunUntil([&] { return !e.isWork; }, limit) >= 0;
  }

  static bool Dozing(const Employee& e) { return e.GetMyChar()->IsDozing && e.fx_sleep && e.fx_sleep->ActiveSelf(); }

  game::EmployeeSpawner* staffSpawner = nullptr;
  engine::GameObject* opEmployee = nullptr;
  game::Machine* machine1 = nullptr;
  game::Machine* machine2 = nullptr;
  game::PackTable* packTable = nullptr;
  game::DrivingThr* window = nullptr;
  game::TrashCan* trashCan = nullptr;
};

}  // namespace staff_testing
