// The customer's shopping: the stand (taking the clothes it came for), the
// counter (a place in its queue, the payment, the checkout bubble), the
// search for a free fitting room, the try-on with its tips and litter, and
// the new outfit put on.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/summary.h"
#include "engine/physics/collider.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer.h"
#include "game/characters/customer_internal.h"
#include "game/core/pool_manager.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/fitting_room.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"
#include "game/stations/store_directory.h"
#include "game/world/hud.h"
#include "game/world/store_contents.h"

namespace game {

using customer_detail::Point;
using customer_detail::Stage;

namespace {

// Carries a customer from the stand to the exit as a chain of coroutines and callbacks. Clothes
// taken at the stand lead to a place in the counter queue, payment leads to the search for a room,
// and the try-on empties the room's pile before the new outfit goes on. Each step starts the next
// one and hands over through flags such as isStandOrder, isOrder and isMoveFittingRoom, which
// Phase() also reads. Delayed callbacks hold a Ref to the customer and test it, since the customer
// may be gone by then.
const GameProperty& Props() {
  if (GameInfo* info = GameInfo::Instance()) return info->Property();
  return *GameProperty::I();
}

// An animator on the object itself wins over one on a child.
engine::Animator* AnimatorIn(engine::GameObject* obj) {
  if (!obj) return nullptr;
  if (auto* a = obj->GetComponent<engine::Animator>()) return a;
  return obj->GetComponentInChildren<engine::Animator>(true);
}

}  // namespace

// ------------------------------------------------------------ stand and counter

Counter* Customer::TheCounter() {
  // The counter may be built after the customer came in.
  if (!myCounter)
    if (StoreDirectory* stage = StoreDirectory::Current()) myCounter = stage->GetCounter();
  // This is still null while the stage has no counter, and the next call looks again.
  return myCounter.Get();
}

engine::Routine Customer::StandOrderIE() {
  isStandOrder = true;
  co_await engine::WaitForSeconds(Props().readyClothesStand);
  ClothesStand* stand = myStand.Get();
  Stack* stack = myStack.Get();
  if (!stand || !stack || !stand->myStack) co_return;
  engine::Ref<Customer> self(this);
  // The customer's stack draws from the stand's stack, and the chain goes on only when the
  // callback runs.
  stack->GetObject(
      stand->myStack.Get(), StackObjectType::Clothes,
      [self] {
        if (Customer* c = self.Get()) c->End_GetClothesFromStand();
      },
      true);
}

void Customer::End_GetClothesFromStand() {
  isStandOrder = false;
  if (ClothesStand* stand = myStand.Get()) stand->SetOrderUI(0);
  StartCoroutine(FindCounterLineIE());
}

engine::Routine Customer::FindCounterLineIE() {
  // Asking takes a place in the queue, so the loop asks only while the customer holds none.
  while (!counterLineTrans) {
    StoreDirectory* stage = StoreDirectory::Current();
    engine::GameObject* counter = stage ? stage->counter.Get() : nullptr;
    // Asking hands out a queue point (none while the queue is full).
    if (counter && counter->ActiveInHierarchy()) counterLineTrans = Point(Trans::Customer_NewCounterLine);
    if (!counterLineTrans) co_await engine::WaitForSeconds(kCounterLineRecheck);
  }
  // Phase() recognises the walk to the counter by nextTrans and counterLineTrans being the same
  // point.
  nextTrans = counterLineTrans;
  engine::Ref<Customer> self(this);
  Delay(kWalkToCounterDelay, [self] {
    if (Customer* c = self.Get()) c->Move(c->nextTrans.Get(), false);
  });
  // The customer gives up the stand's line at once, before the delayed walk starts. With isLine
  // off, a phone call no longer angers it.
  if (engine::Collider* sensor = lineCollider.Get()) sensor->SetEnabled(false);
  isLine = false;
}

void Customer::Order() {
  OnOrderUI(OrderUI_Type::CheckOut);
  isOrder = true;
  StartCoroutine(OrderIE());
}

engine::Routine Customer::OrderIE() {
  while (true) {
    Counter* counter = TheCounter();
    if (counter && counter->isWorkerHere) break;
    co_await engine::NextFrame();
  }
  Counter* counter = TheCounter();
  // The counter needs no null test: the loop above has just seen it, and nothing was awaited in
  // between.
  if (counter->HasStationedWorker()) {
    engine::Ref<Customer> self(this);
    counter->TakeOrder([self] {
      // The counter calls back later, so isOrder is tested again; an order that is already done is
      // not charged twice.
      if (Customer* c = self.Get(); c && c->isOrder) c->OrderDone();
    });
  } else {
    OrderDone();
  }
}

void Customer::OrderDone() {
  isOrder = false;
  Counter* counter = TheCounter();
  if (counter) counter->SetCanBuy(false);
  OffOrderUI(OrderUI_Type::CheckOut);
  Stack* stack = myStack.Get();
  GameInfo* info = GameInfo::Instance();
  if (stack && info) {
    int price = type == CustomerType::Vip ? info->GetClothesVipPrice() : info->GetClothesPrice();
    // The bill uses the stack's capacity, not its current count: a stackMax of 3 at a price of 20
    // makes 60.
    int amount = stack->stackMax * price;
    if (StackMoney* pile = counter ? counter->myMoneyStack.Get() : nullptr) {
      pile->Pay(amount, 1);
      engine::Summary::Add("sales", amount);
    }
  }
  // The search for a room starts even when no money pile took the payment.
  FindEmptyFittingRoom();
}

// ------------------------------------------------------------ fitting room

void Customer::FindEmptyFittingRoom() {
  // An earlier search is stopped first, since two running searches could each take a room for the
  // same customer.
  StopCoroutine(findRoomId_);
  findRoomId_ = StartCoroutine(FindRoomIE());
}

engine::Routine Customer::FindRoomIE() {
  while (true) {
    AIManager* ai = AI.Get();
    FittingRoom* room = ai ? ai->GetFittingRoomEmpty() : nullptr;
    if (room) {
      OnRoomFound(*room);
      co_return;
    }
    // This runs every frame while no room is free; OnOrderUI reuses the bubble it has already
    // spawned.
    OnOrderUI(OrderUI_Type::NoRoom);
    co_await engine::NextFrame();
  }
}

void Customer::LeaveCounterLine() {
  if (Counter* counter = TheCounter()) counter->SetLineOff();
  if (engine::Collider* sensor = lineCollider.Get()) sensor->SetEnabled(false);
  isCounterLine = false;
}

void Customer::OnRoomFound(FittingRoom& room) {
  OffOrderUI(OrderUI_Type::NoRoom);
  // The customer gives up its queue place before it walks off, so the line is not held up by
  // someone who has left it.
  LeaveCounterLine();
  isMoveFittingRoom = true;
  targetRoom = &room;
  nextTrans = room.roomGoPos;
  Move(nextTrans.Get(), false);
  OnOrderUI(OrderUI_Type::Good);
  engine::Ref<Customer> self(this);
  // The bubble goes back to the pool after this delay, whether or not the customer has reached the
  // room.
  Delay(kGoodBubbleTime, [self] {
    Customer* c = self.Get();
    if (!c) return;
    c->ReleaseOrderUI();
    c->isMoveFittingRoom = false;
  });
}

FX Customer::TryOnFx() const { return engine::Random::Game().Chance(0.5f) ? FX::Fx_kiss : FX::Fx_thumbs; }

const engine::GameObject* Customer::OutfitTemplate(int32_t kind) const {
  StoreContents* stage = Stage();
  if (!stage) return nullptr;
  const auto& list = type == CustomerType::Vip
                         ? (myGender == 0 ? stage->Prefab_VIP_PutOnMale : stage->Prefab_VIP_PutOnFemale)
                         : (myGender == 0 ? stage->PrefabList_PutOnMale : stage->PrefabList_PutOnFemale);
  // A kind outside the list gives null. Fitting then logs a warning and the try-on goes on without
  // a new outfit.
  if (kind < 0 || kind >= static_cast<int>(list.size())) return nullptr;
  return list[kind].Get();
}

engine::GameObject* Customer::MakeModel(const engine::GameObject* prefab) {
  engine::GameObject* holder = putOnTrans.Get();
  if (!prefab || !holder) return nullptr;
  engine::GameObject* made = engine::GameObject::Instantiate(*prefab, &holder->transform());
  made->transform().SetLocalPosition({0, 0, 0});
  made->transform().SetLocalRotation(engine::QuatIdentity());
  made->transform().SetLocalScale(engine::Vec3(kModelScale));
  // Only these three types get the customer's own hair shown on the new model; on the others it is
  // left as the template has it.
  if (type == CustomerType::Normal || type == CustomerType::Call || type == CustomerType::Doze) ShowHair(made, myHair);
  return made;
}

void Customer::Fitting() {
  isFitting = false;
  PutOnAni(true);
  FittingRoom* room = targetRoom.Get();
  if (!room) return;
  const engine::GameObject* prefab = OutfitTemplate(clothesKind);
  if (!prefab) engine::log::Warn("Customer", "no outfit for clothes kind {} ({})", clothesKind, gameObject().Name());
  if (engine::GameObject* made = MakeModel(prefab)) {
    // The outfit is made now but stays hidden until PutOn swaps it with the body.
    made->SetActive(false);
    modelPutOn = made;
    myAnimatorPutOn = AnimatorIn(made);
  }
  if (type == CustomerType::Vip) SetVipBag(false);
  StartCoroutine(FittingIE());
}

engine::Routine Customer::FittingIE() {
  engine::Ref<FittingRoom> roomRef = targetRoom;
  FittingRoom* room = roomRef.Get();
  Stack* pile = room ? room->myStack.Get() : nullptr;
  if (!pile) co_return;
  // The litter is worked out from the full pile, because the loop below empties it.
  const int32_t litter = TrashCount(pile->Count());
  while (true) {
    room = roomRef.Get();
    pile = room ? room->myStack.Get() : nullptr;
    if (!pile || pile->IsEmpty()) break;
    if (AIManager* ai = AI.Get()) ai->Play_Fx(TryOnFx(), fxPos ? &fxPos->transform() : &transform(), true);
    co_await engine::WaitForSeconds(Props().fitingTime);
    // The room and its pile are fetched again after every wait, as either may have gone in the
    // meantime.
    room = roomRef.Get();
    pile = room ? room->myStack.Get() : nullptr;
    if (!pile || pile->IsEmpty()) break;
    engine::Ref<MyObject> top = pile->stackList.back();
    pile->stackList.pop_back();
    if (MyObject* item = top.Get()) item->Release();
    // Each garment earns one tip: a pile of 3 takes three waits of fitingTime and pays three tips.
    if (GameInfo* info = GameInfo::Instance()) engine::Summary::Add("tips", room->PayTip(info->GetTip()));
  }
  if (!roomRef) co_return;
  roomRef->LeaveLitter(litter);
  PutOn();
}

void Customer::PutOn() {
  if (engine::GameObject* body = Body()) body->SetActive(false);
  if (engine::GameObject* outfit = modelPutOn.Get()) {
    outfit->SetActive(true);
    DriveModel(outfit);
  }
  SetIsPutOn(true);
  FittingRoom* room = targetRoom.Get();
  if (room) room->LeaveRoom();
  if (type == CustomerType::Doze) {
    // A dozer keeps targetRoom and stays; EndEvent later makes the room dirty and sends the
    // customer out.
    Event_Play();
  } else {
    if (room) room->SetDirty();
    targetRoom.Reset();
    nextTrans = Point(Trans::Customer_InsideOut);
    Move(nextTrans.Get(), false);
    engine::Ref<Customer> self(this);
    Delay(kCoolFxDelay, [self] {
      Customer* c = self.Get();
      if (!c) return;
      if (AIManager* ai = c->AI.Get()) ai->Play_Fx(FX::Fx_cool, c->FxTrans(), true);
    });
  }
  if (type == CustomerType::Vip) SetVipBag(true);
}

// ------------------------------------------------------------ bubbles

void Customer::OnOrderUI(OrderUI_Type orderType) {
  // The bubble is spawned on first use and kept for later states until ReleaseOrderUI returns it.
  if (!orderUIObj_) {
    Hud& ui = Port<Hud>::Get();
    const engine::GameObject* prefab = ui.CounterOrderTemplate();
    if (!prefab) return;
    engine::Quat tilt = engine::EulerToQuat({45, 0, 0});
    engine::GameObject* g = PoolManager::I()->Spawn(prefab, transform().Position() + engine::Vec3(0, kOrderUIHeight, 0),
                                                    tilt, &transform());
    if (!g) return;
    orderUIObj_ = g;
    orderUI = g->GetComponent<OrderBubble>();
  }
  if (OrderBubble* bubble = orderUI.Get()) {
    switch (orderType) {
      case OrderUI_Type::CheckOut:
        bubble->ShowCheckOut(true);
        break;
      case OrderUI_Type::NoRoom:
        bubble->ShowNoRoom(true);
        break;
      case OrderUI_Type::Good:
        bubble->ShowGood(true);
        break;
    }
  }
}

void Customer::OffOrderUI(OrderUI_Type orderType) {
  OrderBubble* bubble = orderUI.Get();
  // Good has no case here, because that bubble disappears through ReleaseOrderUI.
  if (!bubble) return;
  if (orderType == OrderUI_Type::NoRoom) bubble->ShowNoRoom(false);
  if (orderType == OrderUI_Type::CheckOut) bubble->ShowCheckOut(false);
}

void Customer::ReleaseOrderUI() {
  if (engine::GameObject* g = orderUIObj_.Get()) PoolManager::I()->Despawn(g);
  // Both references are cleared so that the next OnOrderUI spawns a new bubble instead of using a
  // pooled one.
  orderUIObj_.Reset();
  orderUI.Reset();
}

}  // namespace game
