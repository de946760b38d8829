// Counter: the till. Customers holding their clothes queue on its queue
// points, step up to the paying spot and wait until somebody serves: the
// player standing on the work spot (they pay at once) or a stationed
// cashier (the sale takes the counter's speed). The payment lands on the
// counter's money pile. The counter only knows whether somebody is "here".
//
// Queue points are handed out in order, and one is always kept back: with
// N points at most N - 1 customers hold one. A customer gives its point back
// when it leaves the queue for a fitting room.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/core/enums.h"

namespace game {

class BuildSign_upgrade;
class Employee;
class StationWorker;
class StackMoney;

class Counter : public engine::ComponentT<Counter> {
 public:
  engine::Ref<StackMoney> myMoneyStack;
  engine::Ref<BuildSign_upgrade> myBuildSign;
  // Where the stationed cashier stands.
  engine::Ref<engine::Transform> pos_employee;
  // The paying spot in front of the till.
  engine::Ref<engine::Transform> Pos_customerLine;
  // Its children are the queue points, front first.
  engine::Ref<engine::GameObject> linePosObj;
  // The stationed cashier; empty while nobody is stationed.
  engine::Ref<Employee> myWorker;
  // Floor marker: child 0 shows while nobody serves, child 1 while somebody does.
  engine::Ref<engine::GameObject> workPlaceObj;
  int32_t myType = ToInt(ObjectType::Counter);
  int32_t lineMax = 0;
  int32_t lineCount = 0;
  std::vector<engine::Ref<engine::Transform>> linePosTransList;
  // Somebody serves (the player on the work spot or the stationed cashier).
  bool isWorkerHere = false;
  bool isCanBuy = false;

  bool isOrderDone() const { return isOrderDone_; }
  void SetOrderDone(bool b) { isOrderDone_ = b; }

  // Stage start (only while the counter stands): hires the cashier a level
  // above 0 has paid for, and restores the money pile.
  void Init();
  // A sale with the stationed cashier: it sells for GetSpeed() seconds,
  // then `onCoroutineFinished` (the customer's payment) runs. Without a
  // cashier it runs at once.
  void TakeOrder(std::function<void()> onCoroutineFinished);
  // Seconds one sale takes the stationed cashier.
  float GetSpeed() const;
  // The next free queue point, or null while all but one are handed out.
  engine::Transform* GetCounterLinePos();
  // A customer left the queue: its point is free again.
  void SetLineOff();

  // Somebody starts (b) or stops serving: the marker and isWorkerHere.
  void SetWorkPlace(bool b);
  // The server is ready to sell (b) or walked off.
  void employDoWork(bool b);
  // A cashier is stationed here (whatever it is doing).
  bool HasStationedWorker() const;
  // Stations a cashier: what the staff spawner does once it placed one.
  void SetStationedWorker(engine::Ref<Employee> worker);

  engine::Ref<Employee> GetWorkerHere() const { return myWorker; }
  void SetWorkHere(bool b) { isWorkerHere = b; }
  bool GetWorkHere() const { return isWorkerHere; }
  void SetCanBuy(bool b) { isCanBuy = b; }
  bool GetCanBuy() const { return isCanBuy; }
  BuildSign_upgrade* GetMyUpgradeSign() const;
  ObjectType GetMyType() const { return static_cast<ObjectType>(myType); }

  // The queue points handed out right now.
  int32_t LineCount() const { return lineCount; }

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;

 private:
  engine::Routine TakeOrderIE(float delay, std::function<void()> onCoroutineFinished);

  bool isOrderDone_ = false;
};

// The walking figure of a stationed worker (an employee's own character),
// or null while nobody is stationed.
StationWorker* StationedCharacter(const engine::Ref<Employee>& worker);

// A work spot's floor marker: child 1 while somebody serves, child 0 while
// nobody does.
void ShowServed(const engine::GameObject* marker, bool b);

}  // namespace game
