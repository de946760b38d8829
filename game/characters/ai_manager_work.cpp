// The director's staff: hiring at the posts, planning the chores of the
// roaming staff on a short to-do list, and handing them out every 2 s.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/characters/ai_manager.h"
#include "game/characters/employee.h"
#include "game/characters/employee_spawner.h"
#include "game/signs/unlock_object.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/fitting_room.h"
#include "game/stations/pack_table.h"
#include "game/stations/stack.h"
#include "game/stations/store_directory.h"

namespace game {

namespace {

constexpr const char* kAIManagerWorkLog = "AIManager";

// Top-up chores go to a pile only while it has this much room left.
constexpr int kTopUpRoom = 10;

constexpr float kClockSlack = 1e-4f;

const Stack* StandPile(const StoreDirectory& stage) {
  const ClothesStand* stand = stage.clothesStand.Get();
  return stand ? stand->myStack.Get() : nullptr;
}

const Stack* PackPile(const StoreDirectory& stage) {
  const PackTable* table = stage.GetPackTable();
  return table ? table->myStack.Get() : nullptr;
}

// The packing table takes goods once its group is built (its check volume
// is switched on then).
bool PackTableUnlocked(const StoreDirectory& stage) {
  const UnlockObject* group = stage.GetUnlockObject(ObjectType::PackingTable);
  const engine::BoxCollider* check = group ? group->checkCollider() : nullptr;
  return check && check->Enabled();
}

bool Roams(const engine::Ref<Employee>& r) { return r && r->gameObject().ActiveInHierarchy(); }

}  // namespace

// ------------------------------------------------------------------ hiring

Employee* AIManager::Employ(EmployeeType type, EmployeeSpawn spawnType) {
  if (!employeeSpawner) employeeSpawner = gameObject().GetComponent<EmployeeSpawner>();
  EmployeeSpawner* spawner = employeeSpawner.Get();
  if (!spawner) {
    engine::log::Error(kAIManagerWorkLog, "AIManager ] employeeSpawner ERROR");
    return nullptr;
  }
  Employee* e = spawner->Employ(type, spawnType);
  if (e) AddEmployee(e, type == EmployeeType::Move);
  return e;
}

void AIManager::EmployCounter() {
  StoreDirectory* stage = StoreDirectory::Current();
  const Counter* counter = stage ? stage->GetCounter() : nullptr;
  if (counter && !counter->HasStationedWorker()) Employ(EmployeeType::Stop, EmployeeSpawn::Counter);
}

void AIManager::EmployDriveThr() {
  StoreDirectory* stage = StoreDirectory::Current();
  const DrivingThr* window = stage ? stage->GetDriveThr() : nullptr;
  if (window && !window->HasStationedWorker()) Employ(EmployeeType::Stop, EmployeeSpawn::DrivingThr);
}

// ------------------------------------------------------------------ chores

bool AIManager::AddWorkToToDoList(WorkKind work, bool isCheck) {
  if (static_cast<int>(toDoList.size()) > kToDoMax) return false;
  if (isCheck && std::find(toDoList.begin(), toDoList.end(), work) != toDoList.end()) return false;
  toDoList.push_back(work);
  return true;
}

void AIManager::MakeWork() {
  StoreDirectory* stage = StoreDirectory::Current();
  if (!stage) return;

  isFittingRoomDirty = false;
  const int rooms = static_cast<int>(stage->FittingRoomList.size());
  for (int n = 1; n <= rooms; ++n) {
    FittingRoom* room = stage->GetFittingRoom(n);
    if (room && room->state == FittingRoomState::Dirty) {
      isFittingRoomDirty = true;
      room->isToDo = true;
    }
  }

  std::erase_if(moveEmployeeList, [](const engine::Ref<Employee>& r) { return !r; });
  const auto staff = [this] { return static_cast<int>(moveEmployeeList.size()); };
  const auto listed = [this] { return static_cast<int>(toDoList.size()); };
  if (listed() >= staff()) return;

  const Stack* stand = StandPile(*stage);
  if (stand && stand->IsEmpty()) AddWorkToToDoList(WorkKind::MachineToCounter, true);

  if (isFittingRoomDirty) {
    for (int n = 1; n <= rooms; ++n) {
      FittingRoom* room = stage->GetFittingRoom(n);
      if (room && room->isToDo && AddWorkToToDoList(WorkKind::Cleaning, false)) room->isToDo = false;
    }
  }

  const Stack* pack = PackPile(*stage);
  if (pack && pack->IsEmpty() && PackTableUnlocked(*stage)) AddWorkToToDoList(WorkKind::MachineToPack, true);

  // Whoever is still without a chore carries to the stand or the table,
  // whichever the draw picks and still has room.
  const PackTable* table = stage->GetPackTable();
  const bool tableStands = table && table->gameObject().ActiveInHierarchy();
  for (int i = 0; i < staff() - listed(); ++i) {
    const int r = engine::Random::Game().Range(1, 3);
    if (r == 2) {
      if (tableStands && pack && pack->Count() < pack->stackMax - kTopUpRoom)
        AddWorkToToDoList(WorkKind::MachineToPack, false);
    } else {
      if (stand && stand->Count() < stand->stackMax - kTopUpRoom) AddWorkToToDoList(WorkKind::MachineToCounter, false);
    }
    if (listed() >= staff()) break;
  }
}

void AIManager::GiveWork(Employee& e) {
  if (toDoList.empty()) {
    e.Work(WorkKind::NoWork);
    return;
  }
  const int pick = engine::Random::Game().Range(0, static_cast<int>(toDoList.size()));
  const WorkKind work = toDoList[static_cast<size_t>(pick)];
  e.Work(work);
  if (auto it = std::find(toDoList.begin(), toDoList.end(), work); it != toDoList.end()) toDoList.erase(it);
}

void AIManager::WorkStep(float dt) {
  std::erase_if(moveEmployeeList, [](const engine::Ref<Employee>& r) { return !r; });
  if (moveEmployeeList.empty()) return;
  timer += dt;
  // Fixed steps add up to a hair under the period; it still counts as due.
  if (timer + kClockSlack < intervalWork) return;
  // A chore may hire, release or turn staff: walk a copy.
  const std::vector<engine::Ref<Employee>> staff = moveEmployeeList;
  for (const engine::Ref<Employee>& r : staff) {
    if (!Roams(r)) continue;
    Employee& e = *r.Get();
    if (e.isWork) continue;
    // The one who finds the list empty plans; it gets its own chore at the
    // next pass.
    if (toDoList.empty()) {
      MakeWork();
    } else {
      GiveWork(e);
    }
  }
  timer = 0;
}

}  // namespace game
