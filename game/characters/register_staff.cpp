// The registry entries of the staff and of their spawner.
#include "engine/scene/registry.h"
#include "game/characters/ai_manager.h"
#include "game/characters/employee.h"
#include "game/characters/employee_spawner.h"
#include "game/characters/moving_character.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/fitting_room.h"
#include "game/stations/machine.h"
#include "game/stations/pack_table.h"
#include "game/stations/stack.h"

namespace game {

// Registers two component types under string names: Employee with a chain of named fields, and
// EmployeeSpawner with none. Each Field call pairs a string with a pointer to member, so the
// compiler checks that the member exists but not that the string matches it. Run state such as
// isWork and navIsMoving is listed beside settings such as workType. A member added to Employee
// stays out of this entry until it gets a Field line of its own.
void RegisterStaffComponents() {
  using engine::Registry;

  // The pending delayed move (mySequence) is a running tween, not data.
  Registry::Component<Employee>("Employee")
      .Field("myChar", &Employee::myChar)
      .Field("nav", &Employee::nav)
      .Field("myStack", &Employee::myStack)
      .Field("fx", &Employee::fx)
      .Field("fx_sleep", &Employee::fx_sleep)
      .Field("type", &Employee::type)
      .Field("workType", &Employee::workType)
      .Field("isWork", &Employee::isWork)
      .Field("onColliderObj", &Employee::onColliderObj)
      .Field("moveToTrans", &Employee::moveToTrans)
      .Field("targetMachine", &Employee::targetMachine)
      .Field("targetRoom", &Employee::targetRoom)
      .Field("firstTrans", &Employee::firstTrans)
      .Field("nextTrans", &Employee::nextTrans)
      .Field("arrivalDistance", &Employee::arrivalDistance)
      .Field("navIsMoving", &Employee::navIsMoving)
      .Field("isCleaning", &Employee::isCleaning)
      .Field("myClothesStand", &Employee::myClothesStand)
      .Field("myCounter", &Employee::myCounter)
      .Field("myDriveThr", &Employee::myDriveThr)
      .Field("myPackTable", &Employee::myPackTable)
      .Field("isCoroutineIng", &Employee::isCoroutineIng)
      .Field("AI", &Employee::AI)
      .Field("myPool", &Employee::myPool);

  // No Field calls follow, so this entry gives the type and its name but describes none of its
  // members.
  Registry::Component<EmployeeSpawner>("EmployeeSpawner");
}

}  // namespace game
