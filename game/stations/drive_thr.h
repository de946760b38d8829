// DrivingThr: the drive-through window. Cars queue on the road outside;
// the car at the window orders a number of boxes, the bubble over the window
// shows how many are still wanted, and whoever serves the window (the player
// on its work spot, or a stationed worker) hands the boxes over one at a
// time from the window's pile. A car whose order is complete pays its boxes
// and the window's bonus into the window's money pile and the barrier lifts
// to let it out.
//
// A car is reached through DriveThrCar: the window needs its pile (the
// capacity is the order), to tell it the order is complete, and to stop and
// start it in the queue.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/core/enums.h"

namespace game {

class BuildSign_upgrade;
class Employee;
class Stack;
class StackMoney;

// What the window and the car queue sensor need of a car.
class DriveThrCar : public engine::Component {
 public:
  // The boxes the car has received; its capacity is the order.
  virtual Stack* GetCarStack() = 0;
  // The order is complete: the car dresses its passengers, pays
  // (DrivingThr::PayOrder) and drives on.
  virtual void OrderDone() = 0;
  // Stops (false) or restarts (true) the car on its route.
  virtual void SetMove(bool b) = 0;
};

class DrivingThr : public engine::ComponentT<DrivingThr> {
 public:
  // A hand-over when the player serves.
  static constexpr float kPlayerServeTime = 0.2f;
  // The barrier: closed and open local rotations, the turn and the hold.
  static constexpr float kBarrierClosedX = -90;
  static constexpr float kBarrierTurn = 0.3f;
  static constexpr float kBarrierHold = 1;

  // Boxes waiting to be handed over.
  engine::Ref<Stack> myStack;
  engine::Ref<StackMoney> myMoneyStack;
  engine::Ref<BuildSign_upgrade> myBuildSign;
  // Where the stationed worker stands.
  engine::Ref<engine::Transform> pos_employee;
  // The stationed worker; empty while nobody is stationed.
  engine::Ref<Employee> myWorker;
  engine::Ref<engine::GameObject> workPlaceObj;
  // The bubble over the window with the count of boxes still wanted.
  engine::Ref<engine::GameObject> orderObj;
  engine::Ref<engine::Text> orderTxt;
  engine::Ref<engine::Transform> boomGate;
  int32_t myType = ToInt(ObjectType::DrivingThr);
  bool isWorkerHere = false;
  bool isCanBuy = false;
  // A car is ordering at the window.
  bool isOrder = false;

  // The last car's order was met.
  bool isOrderDone() const { return isOrderDone_; }
  void SetOrderDone(bool b) { isOrderDone_ = b; }

  // Stage start (only while the window stands): hires the worker a level
  // above 0 has paid for, the pile's capacity, the money pile restored.
  void Init();
  // One box to targetStack after 0.2 s (the player) or paySpeed (a
  // stationed worker, selling meanwhile), then `onCoroutineFinished`.
  void TakeOrder(Stack* targetStack, std::function<void()> onCoroutineFinished);
  // The boxes still wanted; 0 or less hides the bubble.
  void SetOrderUI(int32_t orderNum);
  // Hides the bubble and ends the sale.
  void SetCell_Init();
  // Lifts the barrier, holds it and lowers it again.
  void OpenBoomGate();

  // The car at the window orders: served box by box while somebody serves
  // and the pile holds boxes; a car whose pile is already full finishes at
  // once. Ends with the car's OrderDone.
  void Order(DriveThrCar& car);
  // A car pays its boxes and the window's bonus into the money pile (the
  // amount persisted first). Returns the amount paid.
  int32_t PayOrder(int32_t boxes);

  void SetWorkPlace(bool b);
  void employDoWork(bool b);
  bool HasStationedWorker() const;
  void SetStationedWorker(engine::Ref<Employee> worker);

  engine::Ref<Employee> GetWorkerHere() const { return myWorker; }
  void SetWorkHere(bool b) { isWorkerHere = b; }
  bool GetWorkHere() const { return isWorkerHere; }
  void SetCanBuy(bool b) { isCanBuy = b; }
  bool GetCanBuy() const { return isCanBuy; }
  BuildSign_upgrade* GetMyUpgradeSign() const;
  ObjectType GetMyType() const { return static_cast<ObjectType>(myType); }

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;

 private:
  int32_t Capacity() const;
  void OrderStep(engine::Ref<DriveThrCar> car);
  void FinishOrder(DriveThrCar& car);
  engine::Routine WaitServeIE(engine::Ref<DriveThrCar> car);
  engine::Routine TakeOrderIE(float delay, engine::Ref<Stack> target, std::function<void()> onCoroutineFinished);
  engine::Routine BoomGateIE();

  bool isOrderDone_ = false;
  engine::RoutineId waitId_;
  engine::RoutineId gateId_;
};

}  // namespace game
