// Counter: queue points, who serves, the sale with a stationed cashier, and
// the counter's money pile.
#include "game/stations/counter.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/staff_desk.h"
#include "game/signs/unlock_object.h"
#include "game/stations/enum_field.h"
#include "game/stations/register_stations.h"
#include "game/stations/stack_money.h"
#include "game/stations/station_worker.h"
#include "game/stations/store_directory.h"

namespace game {

namespace {
constexpr char kCounterLog[] = "Counter";
}  // namespace

// Child 0 is the unserved look and child 1 the served one. A missing marker or child is skipped.
void ShowServed(const engine::GameObject* marker, bool b) {
  if (!marker) return;
  const engine::Transform& t = marker->transform();
  if (t.ChildCount() > 0) t.GetChild(0)->gameObject().SetActive(!b);
  if (t.ChildCount() > 1) t.GetChild(1)->gameObject().SetActive(b);
}

// Looks the worker up by id, so one that no longer exists gives null. A component that is itself a
// StationWorker is returned as it is; otherwise the one on the same object is used.
StationWorker* StationedCharacter(const engine::Ref<Employee>& worker) {
  // The worker's class is not needed: its figure is the character on its object.
  auto* c = dynamic_cast<engine::Component*>(engine::Object::Find(worker.Id()));
  if (!c) return nullptr;
  if (auto* ch = dynamic_cast<StationWorker*>(c)) return ch;
  return c->gameObject().GetComponent<StationWorker>();
}

void Counter::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(myMoneyStack);
  map.Apply(myBuildSign);
  map.Apply(pos_employee);
  map.Apply(Pos_customerLine);
  map.Apply(linePosObj);
  map.Apply(myWorker);
  map.Apply(workPlaceObj);
  for (auto& r : linePosTransList) map.Apply(r);
}

// Starts the counter afresh at each enable: no worker, nobody queued, and queue points taken again
// from the children of linePosObj. The type is settled first because the money pile and the
// upgrade sign both receive it; a group of type None leaves myType as it was.
void Counter::OnEnable() {
  if (const auto* group = gameObject().GetComponentInParent<UnlockObject>(); group && group->Type != ObjectType::None)
    myType = ToInt(group->Type);
  if (StackMoney* pile = myMoneyStack.Get()) pile->SetParentType(GetMyType());
  myWorker.Reset();
  isWorkerHere = false;
  SetWorkPlace(false);
  // Customers who held points were sent back with the store's reset.
  lineCount = 0;
  linePosTransList.clear();
  if (const engine::GameObject* line = linePosObj.Get())
    for (engine::Transform* p : line->transform().Children()) linePosTransList.emplace_back(p);
  lineMax = static_cast<int32_t>(linePosTransList.size());
  if (StoreDirectory::Current())
    if (BuildSign_upgrade* sign = myBuildSign.Get()) sign->Init(GetMyType());
}

void Counter::Init() {
  if (!gameObject().ActiveInHierarchy()) return;
  const GameInfo* gi = GameInfo::Instance();
  if (!gi) {
    engine::log::Error(kCounterLog, "Counter ] GameInfo ERROR");
    return;
  }
  // Init can run many times, so a cashier is asked for only if the level is above 0 and none
  // stands here yet. OnEnable forgets the worker, which makes the next Init ask again.
  if (gi->GetGimmickLevel(ObjectType::Counter) > 0 && !HasStationedWorker()) {
    Port<StaffDesk>::Get().EmployStationed(ObjectType::Counter);
  }
  // The store re-initialises its stations after every build: the pile is
  // restored only while it holds nothing, or its money would count twice.
  if (StackMoney* pile = myMoneyStack.Get(); pile && pile->TotalMoney() == 0) pile->Init(1);
}

float Counter::GetSpeed() const {
  const GameInfo* gi = GameInfo::Instance();
  return gi ? gi->GetGimmickSpeed(ObjectType::Counter) : 0.0f;
}

// Without a cashier, or with a speed of 0 or less, the callback runs before TakeOrder returns.
// With a cashier and a speed of 1.5 it runs 1.5 seconds later, so callers must be ready for both.
void Counter::TakeOrder(std::function<void()> onCoroutineFinished) {
  const float delay = HasStationedWorker() ? GetSpeed() : 0.0f;
  if (delay <= 0) {
    if (onCoroutineFinished) onCoroutineFinished();
    return;
  }
  if (StationWorker* c = StationedCharacter(myWorker)) c->SellingAnimation(delay);
  StartCoroutine(TakeOrderIE(delay, std::move(onCoroutineFinished)));
}

// The callback is taken by value so that the coroutine keeps its own copy through the wait. The
// worker is looked up again afterwards because it may be gone by then.
engine::Routine Counter::TakeOrderIE(float delay, std::function<void()> onCoroutineFinished) {
  co_await engine::WaitForSeconds(delay);
  if (StationWorker* c = StationedCharacter(myWorker)) c->SetAnimationSpeed(1);
  if (onCoroutineFinished) onCoroutineFinished();
}

// Hands out points in child order, with lineCount as the next index. Of five points, indexes 0 to
// 3 are given and a fifth customer in line gets null. The count rises only when a point is
// returned, so each one needs a matching SetLineOff.
engine::Transform* Counter::GetCounterLinePos() {
  // One point is always kept back.
  if (lineCount >= lineMax - 1) return nullptr;
  engine::Transform* p = linePosTransList[static_cast<size_t>(lineCount)].Get();
  if (!p) {
    engine::log::Warn(kCounterLog, "{}: queue point {} is gone", gameObject().Name(), lineCount);
    return nullptr;
  }
  ++lineCount;
  return p;
}

// Stops at 0: a count of -1 could pass the test in GetCounterLinePos and index far outside the
// list.
void Counter::SetLineOff() { lineCount = std::max(0, lineCount - 1); }

void Counter::SetWorkPlace(bool b) {
  ShowServed(workPlaceObj.Get(), b);
  isWorkerHere = b;
}

// isCanBuy follows b in either case. The marker follows b only without a cashier, so b = false
// does not show a staffed counter as unserved.
void Counter::employDoWork(bool b) {
  isCanBuy = b;
  if (!HasStationedWorker()) {
    SetWorkPlace(b);
    return;
  }
  if (b) {
    if (StationWorker* c = StationedCharacter(myWorker)) c->SellingAnimation(1);
  }
}

bool Counter::HasStationedWorker() const { return engine::Object::Find(myWorker.Id()) != nullptr; }

// A reference that finds no live object counts as no worker and turns the marker to unserved.
void Counter::SetStationedWorker(engine::Ref<Employee> worker) {
  myWorker = worker;
  isWorkerHere = HasStationedWorker();
  SetWorkPlace(isWorkerHere);
}

BuildSign_upgrade* Counter::GetMyUpgradeSign() const { return myBuildSign.Get(); }

}  // namespace game

// ---- scene file binding

namespace game {

// lineMax, lineCount, linePosTransList and isWorkerHere are bound, but OnEnable overwrites
// whatever the scene gave them.
void BindCounter() {
  using engine::Registry;
  // The stationed worker (myWorker) is no scene field: the staff spawner sets it at run time.
  auto [typeGet, typeSet] = AsEnum<ObjectType>(&Counter::myType);
  Registry::Component<Counter>("Counter")
      .Field("myMoneyStack", &Counter::myMoneyStack)
      .Field("myBuildSign", &Counter::myBuildSign)
      .Field("pos_employee", &Counter::pos_employee)
      .Field("Pos_customerLine", &Counter::Pos_customerLine)
      .Field("linePosObj", &Counter::linePosObj)
      .Field("workPlaceObj", &Counter::workPlaceObj)
      .Property<ObjectType>("myType", typeGet, typeSet)
      .Field("lineMax", &Counter::lineMax)
      .Field("lineCount", &Counter::lineCount)
      .Field("linePosTransList", &Counter::linePosTransList)
      .Field("isWorkerHere", &Counter::isWorkerHere)
      .Field("isCanBuy", &Counter::isCanBuy);
}

}  // namespace game
