// DrivingThr: who serves the window, the car's order box by box, the
// payment into the window's money pile, the order bubble and the barrier.
#include "game/stations/drive_thr.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/data/sound.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/staff_desk.h"
#include "game/signs/unlock_object.h"
#include "game/stations/counter.h"
#include "game/stations/enum_field.h"
#include "game/stations/register_stations.h"
#include "game/stations/stack.h"
#include "game/stations/stack_links.h"
#include "game/stations/stack_money.h"
#include "game/stations/station_worker.h"
#include "game/stations/store_directory.h"
#include "game/world/store_contents.h"

namespace game {

namespace {
constexpr char kDriveThrLog[] = "DrivingThr";
constexpr char kCarHorn[] = "car_horn";
}  // namespace

// Covers myWorker as well, although it is no scene field. A Ref added to the class needs its line
// here.
void DrivingThr::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(myStack);
  map.Apply(myMoneyStack);
  map.Apply(myBuildSign);
  map.Apply(pos_employee);
  map.Apply(myWorker);
  map.Apply(workPlaceObj);
  map.Apply(orderObj);
  map.Apply(orderTxt);
  map.Apply(boomGate);
}

int32_t DrivingThr::Capacity() const { return GameProperty::I()->tableMaxStack; }

void DrivingThr::OnEnable() {
  // The enclosing UnlockObject decides the type, unless it says None. This has to come first,
  // because the money pile and the sign below are both given GetMyType().
  if (const auto* group = gameObject().GetComponentInParent<UnlockObject>(); group && group->Type != ObjectType::None)
    myType = ToInt(group->Type);
  if (StackMoney* pile = myMoneyStack.Get()) pile->SetParentType(GetMyType());
  // Forgetting the worker here is what lets the next Init hire again, since Init skips a window
  // that already has one.
  myWorker.Reset();
  isWorkerHere = false;
  isCanBuy = false;
  isOrder = false;
  isOrderDone_ = false;
  // Cleared so that OrderStep and OpenBoomGate do not try to stop a routine from before the window
  // was switched off.
  waitId_ = {};
  gateId_ = {};
  SetWorkPlace(false);
  SetOrderUI(0);
  // Closed at once, whether or not a store is around.
  if (engine::Transform* gate = boomGate.Get())
    gate->SetLocalRotation(engine::EulerToQuat(engine::Vec3(kBarrierClosedX, 0, 0)));
  StoreDirectory* stage = StoreDirectory::Current();
  if (!stage) return;
  // The sign is offered later, once the tutorial lets the window hire.
  if (BuildSign_upgrade* sign = myBuildSign.Get()) {
    sign->Init(GetMyType());
    sign->gameObject().SetActive(false);
  }
  if (StoreContents* root = stage->Store()) root->OpenDriveThr();
}

void DrivingThr::Init() {
  if (!gameObject().ActiveInHierarchy()) return;
  const GameInfo* gi = GameInfo::Instance();
  if (!gi) {
    engine::log::Error(kDriveThrLog, "DrivingThr ] GameInfo ERROR");
    return;
  }
  // The second condition makes repeated calls harmless: once a worker is stationed, another Init
  // does not ask the desk for a second one.
  if (gi->GetGimmickLevel(ObjectType::DrivingThr) > 0 && !HasStationedWorker()) {
    Port<StaffDesk>::Get().EmployStationed(ObjectType::DrivingThr);
  }
  if (Stack* pile = myStack.Get()) pile->SetMaxStack(Capacity());
  // Restored only while empty: the store re-initialises its stations after
  // every build, and a second restore would count the money twice.
  if (StackMoney* pile = myMoneyStack.Get(); pile && pile->TotalMoney() == 0) pile->Init(1);
}

// ------------------------------------------------------------------- serving

void DrivingThr::TakeOrder(Stack* targetStack, std::function<void()> onCoroutineFinished) {
  // The count is taken before the hand-over, so it includes the box about to be given: a capacity
  // of 4 with 1 box received shows 3.
  if (targetStack) SetOrderUI(targetStack->stackMax - targetStack->Count());
  float delay = kPlayerServeTime;
  if (HasStationedWorker()) {
    delay = GameProperty::I()->paySpeed;
    if (StationWorker* c = StationedCharacter(myWorker)) c->SellingAnimation(delay);
  }
  // The raw pointer becomes a Ref in the routine's parameter, so a car that disappears during the
  // delay is noticed instead of being followed.
  StartCoroutine(TakeOrderIE(delay, targetStack, std::move(onCoroutineFinished)));
}

engine::Routine DrivingThr::TakeOrderIE(float delay, engine::Ref<Stack> target,
                                        std::function<void()> onCoroutineFinished) {
  co_await engine::WaitForSeconds(delay);
  // The worker is looked up again after the wait, as it may have changed meanwhile. Its animation
  // speed goes back to 1 now that the timed selling is over.
  if (StationWorker* c = StationedCharacter(myWorker)) c->SetAnimationSpeed(1);
  // The box lands on the car's own point, unstacked.
  if (Stack* pile = myStack.Get(); pile && target) pile->GiveObjectTo(target.Get(), false);
  // Runs even when no box could be handed over. For a car's order that is what keeps the loop
  // alive, because OrderStep then counts the car's pile afresh and waits again if boxes are still
  // missing.
  if (onCoroutineFinished) onCoroutineFinished();
}

void DrivingThr::Order(DriveThrCar& car) {
  isOrderDone_ = false;
  isOrder = true;
  OrderStep(engine::Ref<DriveThrCar>(car));
}

// One turn of the order loop: OrderStep starts WaitServeIE, which calls TakeOrder, whose callback
// comes back here. Progress is not stored but read from the car's pile each time. With a capacity
// of 3, counts of 0, 1 and 2 show 3, 2 and 1 in the bubble and sound the horn, and a count of 3
// finishes the order.
void DrivingThr::OrderStep(engine::Ref<DriveThrCar> car) {
  DriveThrCar* c = car.Get();
  Stack* carStack = c ? c->GetCarStack() : nullptr;
  if (!carStack) {
    // The car left the window (it was released): nobody waits any more.
    isOrder = false;
    SetOrderUI(0);
    return;
  }
  if (carStack->Count() >= carStack->stackMax) {
    FinishOrder(*c);
    return;
  }
  SetOrderUI(carStack->stackMax - carStack->Count());
  Port<Sound>::Get().PlaySound(kCarHorn);
  // Only one wait may run at a time; two of them would both hand over boxes for the same turn.
  if (waitId_) StopCoroutine(waitId_);
  waitId_ = StartCoroutine(WaitServeIE(car));
}

engine::Routine DrivingThr::WaitServeIE(engine::Ref<DriveThrCar> car) {
  engine::Ref<DrivingThr> self(this);
  co_await engine::WaitUntil([self, car] {
    const DrivingThr* w = self.Get();
    // A car that has gone also ends the wait; otherwise the routine would go on waiting for a sale
    // nobody wants.
    if (!w || !car) return true;
    const Stack* pile = w->myStack.Get();
    // Both are needed at the same moment: somebody serving and a box in the pile. If either is
    // missing the car simply keeps waiting, with no time limit.
    return w->isWorkerHere && pile && !pile->IsEmpty();
  });
  // The wait is over, so its id is dropped before OrderStep can run again and try to stop it.
  waitId_ = {};
  DriveThrCar* c = car.Get();
  Stack* carStack = c ? c->GetCarStack() : nullptr;
  if (!carStack) {
    OrderStep(car);  // ends the order
    co_return;
  }
  TakeOrder(carStack, [self, car] {
    if (DrivingThr* w = self.Get()) w->OrderStep(car);
  });
}

// The car is told last, once flags, pile and bubble are settled, because it pays through PayOrder
// from its OrderDone and may drive on at once.
void DrivingThr::FinishOrder(DriveThrCar& car) {
  isOrder = false;
  isOrderDone_ = true;
  if (Stack* pile = myStack.Get()) pile->StopGiveObject();
  SetCell_Init();
  car.OrderDone();
}

int32_t DrivingThr::PayOrder(int32_t boxes) {
  const GameInfo* gi = GameInfo::Instance();
  if (!gi) {
    engine::log::Error(kDriveThrLog, "DrivingThr ] GameInfo ERROR: {} boxes go unpaid", boxes);
    return 0;
  }
  // The bonus is added once per car, not per box: 3 boxes at a price of 10 with a bonus of 5 make
  // 35.
  const int32_t amount = boxes * gi->GetBoxPrice() + gi->GetDriveThrBonus();
  StackMoney* pile = myMoneyStack.Get();
  if (!pile) {
    engine::log::Error(kDriveThrLog, "{}: no money pile for a payment of {}", gameObject().Name(), amount);
    return 0;
  }
  pile->Pay(amount, 1);
  // Counted only after the payment, so the two error exits above leave the figure unchanged.
  engine::Summary::Add("cars_served", 1);
  return amount;
}

// ------------------------------------------------------------- bubble, gate

void DrivingThr::SetOrderUI(int32_t orderNum) {
  engine::GameObject* bubble = orderObj.Get();
  if (orderNum <= 0) {
    if (bubble) bubble->SetActive(false);
    return;
  }
  if (bubble) bubble->SetActive(true);
  if (engine::Text* t = orderTxt.Get()) t->SetText(std::to_string(orderNum));
}

void DrivingThr::SetCell_Init() {
  SetOrderUI(0);
  isCanBuy = false;
}

void DrivingThr::OpenBoomGate() {
  if (!boomGate) return;
  // A second call while the barrier is up drops the pending lowering, so the hold starts over and
  // the barrier does not come down on the later car.
  if (gateId_) StopCoroutine(gateId_);
  gateId_ = StartCoroutine(BoomGateIE());
}

engine::Routine DrivingThr::BoomGateIE() {
  if (engine::Transform* g = boomGate.Get()) {
    // The previous lowering may still be turning the barrier even though its routine has ended,
    // hence the kill before lifting.
    engine::tween::Kill(*g);
    engine::tween::LocalRotate(*g, engine::Vec3(0.0f), kBarrierTurn);
  }
  // The wait covers the lift too: 0.3 s of turning plus 1 s of hold. The lowering then starts at
  // 1.3 s and ends at 1.6 s.
  co_await engine::WaitForSeconds(kBarrierTurn + kBarrierHold);
  if (engine::Transform* g = boomGate.Get())
    engine::tween::LocalRotate(*g, engine::Vec3(kBarrierClosedX, 0, 0), kBarrierTurn);
  gateId_ = {};
}

// ------------------------------------------------------------- who serves

void DrivingThr::SetWorkPlace(bool b) {
  ShowServed(workPlaceObj.Get(), b);
  isWorkerHere = b;
}

void DrivingThr::employDoWork(bool b) {
  isCanBuy = b;
  // With nobody stationed, the marker and isWorkerHere follow whoever steps on or off. A stationed
  // worker keeps both as they are, and only its selling animation is started.
  if (!HasStationedWorker()) {
    SetWorkPlace(b);
    return;
  }
  if (b) {
    if (StationWorker* c = StationedCharacter(myWorker)) c->SellingAnimation(1);
  }
}

// Looks the id up among the existing objects, so a worker that has been destroyed counts as
// nobody.
bool DrivingThr::HasStationedWorker() const { return engine::Object::Find(myWorker.Id()) != nullptr; }

void DrivingThr::SetStationedWorker(engine::Ref<Employee> worker) {
  // Has to be stored first, since HasStationedWorker reads it. Passing an empty Ref therefore
  // clears the post and shows the marker as unserved.
  myWorker = worker;
  isWorkerHere = HasStationedWorker();
  SetWorkPlace(isWorkerHere);
}

BuildSign_upgrade* DrivingThr::GetMyUpgradeSign() const { return myBuildSign.Get(); }

}  // namespace game

// ---- scene file binding

namespace game {

void BindDrivingThr() {
  using engine::Registry;
  // The stationed worker (myWorker) is no scene field: the staff spawner sets it at run time.
  auto [typeGet, typeSet] = AsEnum<ObjectType>(&DrivingThr::myType);
  // The flags isWorkerHere, isCanBuy and isOrder can be read from a scene file, but OnEnable sets
  // all three to false.
  Registry::Component<DrivingThr>("DrivingThr")
      .Field("myStack", &DrivingThr::myStack)
      .Field("myMoneyStack", &DrivingThr::myMoneyStack)
      .Field("myBuildSign", &DrivingThr::myBuildSign)
      .Field("pos_employee", &DrivingThr::pos_employee)
      .Field("workPlaceObj", &DrivingThr::workPlaceObj)
      .Field("orderObj", &DrivingThr::orderObj)
      .Field("orderTxt", &DrivingThr::orderTxt)
      .Field("boomGate", &DrivingThr::boomGate)
      .Property<ObjectType>("myType", typeGet, typeSet)
      .Field("isWorkerHere", &DrivingThr::isWorkerHere)
      .Field("isCanBuy", &DrivingThr::isCanBuy)
      .Field("isOrder", &DrivingThr::isOrder);
}

}  // namespace game
