// Employee: a member of staff. A stationed one (Stop) stands at the counter,
// the packing table or the drive-through window and never walks: its station
// drives its selling and packing animations through its figure. A roaming
// one (Move) starts at the staff desk, dozes while it has nothing to do and
// carries out the chores the director hands it: clothes from a machine to
// the clothes stand or the packing table, or a dirty fitting room's litter
// to the trash can.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/core/enums.h"
#include "game/core/pool_behaviour.h"

namespace game {

class AIManager;
class ClothesStand;
class Counter;
class DrivingThr;
class FittingRoom;
class Machine;
class MovingCharacter;
class PackTable;
class Stack;

class Employee : public engine::ComponentT<Employee> {
 public:
  // The state machines play a little slower than the customers'.
  static constexpr float kAnimationSpeed = 0.9f;
  // A carrying employee waits this long after its load before it walks on.
  static constexpr float kMoveOnDelay = 0.5f;
  // A colleague dozing on the spot keeps the agent a body's width away: this
  // close and standing still this long counts as arrived.
  static constexpr float kBlockedReach = 1.0f;
  static constexpr float kBlockedTime = 0.5f;
  static constexpr float kStillSpeed = 0.2f;

  engine::Ref<MovingCharacter> myChar;
  engine::Ref<engine::NavMeshAgent> nav;
  // What it carries; capacity GetEmployStack().
  engine::Ref<Stack> myStack;
  engine::Ref<engine::GameObject> fx;
  // Shown while a roaming employee dozes.
  engine::Ref<engine::GameObject> fx_sleep;
  EmployeeType type = EmployeeType::Move;
  WorkKind workType = WorkKind::NoWork;
  bool isWork = false;
  engine::Ref<engine::Collider> onColliderObj;
  engine::Ref<engine::Transform> moveToTrans;
  engine::Ref<Machine> targetMachine;
  engine::Ref<FittingRoom> targetRoom;
  engine::Ref<engine::Transform> firstTrans;
  engine::Ref<engine::Transform> nextTrans;
  float arrivalDistance = 0.2f;
  bool navIsMoving = false;
  bool isCleaning = false;
  engine::Ref<ClothesStand> myClothesStand;
  engine::Ref<Counter> myCounter;
  engine::Ref<DrivingThr> myDriveThr;
  engine::Ref<PackTable> myPackTable;
  bool isCoroutineIng = false;
  // The pending delayed move.
  engine::Sequence mySequence;
  engine::Ref<AIManager> AI;
  engine::Ref<PoolBehaviour> myPool;

  // Set-up by the spawner: its kind, idle, carrying capacity.
  void FirstSet(EmployeeType myType);
  // Takes chore `w` (roaming staff).
  void Work(WorkKind w);
  // Walks to goTrans (nothing for null), facing nextTrans first.
  void Move(engine::Transform* goTrans);
  void StopMove();
  // Idle: stops, dozes (roaming), no chore, no give run.
  void ReadyWork();
  // A cashier replaced at its post goes back to carrying.
  void MoveEmploy_StopCelling();
  float GetSpeed() const;
  // Back to the pool and off the director's lists.
  void ReleaseMe();
  MovingCharacter* GetMyChar() const;
  // Transfer callbacks: a take run ended / a give run or dump ended.
  void IsGetDone();
  void isGiveDone();

  // A stationed employee stands at the counter, the packing table or the
  // window and never walks.
  bool IsStationed() const { return type == EmployeeType::Stop; }
  // Waiting with its load at a station that is not built yet; it hands the
  // load over as soon as the station opens.
  bool IsWaitingAtStation() const { return waitingToGive_; }

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  // The agent has come to moveToTrans.
  void OnArrive(engine::Transform* reached);
  // Starts handing the load to the stand or the packing table of the
  // current chore; false while that station is not built.
  bool TryGiveToStation();
  // The stations, looked up again when they were not there at enable.
  void FindStations();
  // A station that had this employee as its worker forgets it.
  void LeaveStations();
  void ShowSleep(bool b);

  bool waitingToGive_ = false;
  // How long the agent has stood still short of its spot.
  float blockedTime_ = 0;
};

}  // namespace game
