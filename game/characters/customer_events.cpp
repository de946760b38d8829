// The customer's events: the caller who blocks the stand on the phone and
// angers the queue, the dozer asleep in the room, the cheering and shopping
// of the flash-sale and fan-sign customers at their event stand, and the end
// of an order customer's (Utuber's, Delivery's) order.
#include "engine/core/random.h"
#include "engine/core/summary.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer.h"
#include "game/characters/customer_internal.h"
#include "game/core/pool_manager.h"
#include "game/data/game_info.h"
#include "game/hub/global_event.h"
#include "game/stations/fitting_room.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"
#include "game/stations/store_directory.h"
#include "game/world/hud.h"
#include "game/world/store_contents.h"

namespace game {

using customer_detail::Focus;
using customer_detail::InTutorial;
using customer_detail::Point;
using customer_detail::Stage;

namespace {

// Runs the interruptions a customer can go through and the steps that lead back out of them.
// Event_Play puts the customer in its phoning or dozing pose, starts the timer and sets isEvent;
// EndEvent undoes that pose and sends a caller back to the stand or a dozer to the exit. A call
// reaches the queue through the AI manager's isAngryTime flag, which every angry customer's loop
// tests. Customers at an event stand run their own loop, which collects clothes until the stack is
// full, then pays and leaves.
void Mission(MissionType type) { GlobalEvent::I()->MissionSetProgress(type); }

// A whole number of seconds in [lo, hi].
float WholeSeconds(int lo, int hi) { return static_cast<float>(engine::Random::Game().Range(lo, hi + 1)); }

}  // namespace

// ------------------------------------------------------------ events

void Customer::StartTimer() {
  GameInfo* info = GameInfo::Instance();
  // A reward time of 2 gives a remainTime of 120. Without GameInfo it is 0.
  remainTime = info ? info->GetRewardTime(type) * 60 : 0;
  myTimer = 0;
}

// PutOn calls this for a dozer once it has changed clothes. A type that is neither Call nor Doze
// only gets the timer and isEvent, which Phase() reports as a special order.
void Customer::Event_Play() {
  AIManager* ai = AI.Get();
  if (type == CustomerType::Call) {
    Port<Hud>::Get().OnArrowUI(&transform(), engine::Vec3(-0.2f, 4, 0), 2);
    if (InTutorial()) {
      Focus(transform(), 1);
      Delay(1, [] { Port<Hud>::Get().OnSpeech(13, Hud::kDefaultSpeechSpaceY); });
    }
    // AngryIE tests this flag before each round, so the queue stays angry until EndCall clears it.
    if (ai) ai->isAngryTime = true;
    // The body is hidden because the phoning model stands in its place; EndCall shows the body
    // again and hides that model.
    if (engine::GameObject* body = Body()) body->SetActive(false);
    StoreContents* stage = Stage();
    const engine::GameObject* prefab =
        stage ? (myGender == 0 ? stage->Prefab_EventMale.Get() : stage->Prefab_EventFemale.Get()) : nullptr;
    if (engine::GameObject* made = MakeModel(prefab)) {
      modelEvent = made;
      DriveModel(made);
    }
    CallAni(true);
    if (ai)
      for (auto& ref : ai->customerList)
        if (Customer* other = ref.Get(); other && other != this && other->isLine) other->Angry();
  } else if (type == CustomerType::Doze) {
    TurnTo(-200, kFaceRoomTime);
    // The effect is kept so that EndEvent can release it when the dozer wakes.
    if (ai) sleepFx_ = ai->Play_Fx(FX::Fx_sleep, FxTrans(), false);
    DozeAni(true);
  }
  StartTimer();
  isEvent = true;
}

void Customer::EndEvent(bool /*succesB*/) {
  // Only a running phoning or dozing event ends; the player and the timer
  // can both try, and the second must not walk the customer on twice.
  if (!isEvent || (type != CustomerType::Call && type != CustomerType::Doze)) return;
  isEvent = false;
  Port<Hud>::Get().OffArrowUI(2);
  if (type == CustomerType::Doze) {
    DozeAni(false);
    // PutOn leaves a dozer's room alone, so the room becomes dirty here. This has to come before
    // targetRoom is reset below.
    if (FittingRoom* room = targetRoom.Get()) room->SetDirty();
    nextTrans = Point(Trans::Customer_InsideOut);
    Move(nextTrans.Get(), false);
    targetRoom.Reset();
    if (AIManager* ai = AI.Get(); ai && sleepFx_) ai->ReleaseFX(sleepFx_.Get(), 0);
    sleepFx_.Reset();
    Mission(MissionType::CustomerSleeping);
  } else {
    EndCall();
  }
}

void Customer::EndCall() {
  if (AIManager* ai = AI.Get()) {
    // Clearing the flag ends the loops at their next test, but a customer may be in the middle of
    // a wait, so each coroutine is also stopped below.
    ai->isAngryTime = false;
    for (auto& ref : ai->customerList)
      if (Customer* other = ref.Get(); other && other != this) {
        other->StopCoroutine(other->angryId_);
        // A loop stopped while the pose is on never reaches its own AngryAni(false), so the pose
        // is cleared by hand.
        other->AngryAni(false);
      }
  }
  if (engine::GameObject* body = Body()) body->SetActive(true);
  if (engine::GameObject* phone = modelEvent.Get()) phone->SetActive(false);
  // The model must be the body again before TakeHair, which looks for the hair under model.
  model = Body();
  animator = defaultAnimator;
  TakeHair();
  CallAni(false);
  // The caller has not taken its clothes yet, so its shopping resumes at the stand.
  StartCoroutine(StandOrderIE());
  Port<Hud>::Get().OffArrowDirect();
  Mission(MissionType::CustomerAngry);
}

void Customer::TakeHair() {
  engine::GameObject* body = model.Get();
  femaleData = body ? body->GetComponentInChildren<HairAnimation>(true) : nullptr;
}

void Customer::Angry() {
  if (isSaleCustomer || isFanCustomer) return;
  // The earlier loop is stopped first, so a customer has at most one anger loop however often it
  // is called.
  StopCoroutine(angryId_);
  angryId_ = StartCoroutine(AngryIE());
}

engine::Routine Customer::AngryIE() {
  // The wait is 2, 3, 4, 5 or 6 seconds, drawn for each customer, so the queue does not have to
  // react all at once.
  co_await engine::WaitForSeconds(WholeSeconds(2, 6));
  while (AI && AI->isAngryTime && !isSaleCustomer && !isFanCustomer) {
    if (AIManager* ai = AI.Get()) ai->Play_Fx(FX::Fx_angry, FxTrans(), true);
    AngryAni(true);
    engine::Animator* a = animator.Get();
    float clip = a ? a->CurrentClipLength() : 0;
    // A missing animator or an empty clip counts as one second; with no wait the pose would go off
    // as soon as it came on.
    co_await engine::WaitForSeconds(clip > 0 ? clip : 1.0f);
    AngryAni(false);
    co_await engine::WaitForSeconds(3);
  }
}

void Customer::Cheer() {
  isCheerIng = true;
  StopCoroutine(cheerId_);
  cheerId_ = StartCoroutine(CheerIE());
}

engine::Routine Customer::CheerIE() {
  co_await engine::WaitForSeconds(WholeSeconds(2, 7));
  // Cheering lasts only while the customer stands still with an empty stack, so the first garment
  // or a step ends it. One round takes 2.5 + 5 = 7.5 seconds.
  while (isCheerIng && myStack && myStack->IsEmpty() && !IsMove) {
    CheerAni(true);
    co_await engine::WaitForSeconds(2.5f);
    CheerAni(false);
    co_await engine::WaitForSeconds(5);
  }
}

void Customer::StopCheer() {
  // The coroutine is not stopped here; it sees the flag after its current wait and ends.
  isCheerIng = false;
  CheerAni(false);
}

// ------------------------------------------------------------ event stands

CustomerEventStand* Customer::EventStand(ObjectType objType) const {
  StoreDirectory* stage = StoreDirectory::Current();
  if (!stage) return nullptr;
  engine::GameObject* obj = objType == ObjectType::SaleEvent ? stage->flashSaleEvent.Get() : stage->fanSignEvent.Get();
  return obj ? obj->GetComponentInChildren<CustomerEventStand>(true) : nullptr;
}

engine::Routine Customer::SaleOrderIE(ObjectType objType) {
  const bool fan = objType == ObjectType::FanSignEvent;
  while (true) {
    co_await engine::WaitForSeconds(0.5f);
    CustomerEventStand* stand = EventStand(objType);
    if (fan) {
      if (stand) stand->SignAnimation();
      saleDelayTime = 2.5f;
    } else {
      PickAni(true);
    }
    Stack* stack = myStack.Get();
    // The stack is tested before each handover, so the customer leaves one round after the garment
    // that filled it. A fan's round takes 0.5 + 2.5 = 3 seconds.
    if (!stack || stack->Count() >= stack->stackMax) {
      SaleOrderDone(objType);
      co_return;
    }
    co_await engine::WaitForSeconds(saleDelayTime);
    // The stand is looked up again because it may have changed or gone during the wait.
    stand = EventStand(objType);
    if (stand && myStack) stand->GiveClothes(*myStack);
    if (!fan) {
      TakeSaleGift();
      PickAni(false);
    }
  }
}

void Customer::SaleOrderDone(ObjectType objType) {
  CustomerEventStand* stand = EventStand(objType);
  GameInfo* info = GameInfo::Instance();
  if (stand && info && myStack)
    if (StackMoney* pile = stand->MoneyStack()) {
      // The price counts the stack's capacity, three times over: a stackMax of 2 at a price of 10
      // pays 2 * 10 * 3 = 60.
      pile->Pay(myStack->stackMax * info->GetClothesPrice() * 3, 3);
      engine::Summary::Add("event_customers", 1);
    }
  if (AIManager* ai = AI.Get())
    ai->Play_Fx(objType == ObjectType::FanSignEvent ? FX::Fx_kiss : TryOnFx(), FxTrans(), true);
  isLine = false;
  nextTrans = Point(Trans::Customer_InsideOut);
  Move(nextTrans.Get(), false);
}

void Customer::TakeSaleGift() {
  CustomerEventStand* sale = EventStand(ObjectType::SaleEvent);
  const engine::GameObject* prefab = sale ? sale->GiftPrefab() : nullptr;
  engine::Transform* hat = eventHatTrans.Get();
  // SaleOrderIE calls this every round, and gift_ keeps it to one gift.
  if (!prefab || !hat || gift_) return;
  engine::GameObject* g = PoolManager::I()->Spawn(prefab, hat->Position(), hat->Rotation(), hat);
  if (!g) return;
  g->transform().SetLocalPosition({0, 0, 0});
  g->transform().SetLocalScale(engine::Vec3(kModelScale));
  gift_ = g;
  StoreContents* stage = Stage();
  if (stage && stage->StageNumber > 1 && idx == 0 && stage->isSaleEventFirst) Focus(transform(), 3.5f);
}

// ------------------------------------------------------------ order customers

void Customer::SpecialOrderDone(CustomerType custType) {
  isEvent = false;
  isOut = true;
  Hud& ui = Port<Hud>::Get();
  if (custType == CustomerType::Delivery) {
    ui.OffOrderUI(CustomerType::Delivery);
    Mission(MissionType::CustomerDelievery);
    engine::Summary::Add("deliveries_served", 1);
    SetIsPutOn(true);
    nextTrans = Point(Trans::Customer_InsideOut);
    engine::Ref<Customer> self(this);
    // The customer may be gone when the delay ends, so the callback holds a Ref and tests it.
    // Phase() reports Leaving already during the delay, because nextTrans is the exit.
    Delay(kOrderLeaveDelay, [self] {
      if (Customer* c = self.Get()) c->Move(c->nextTrans.Get(), false);
    });
    if (AIManager* ai = AI.Get())
      ai->Play_Fx(engine::Random::Game().Chance(0.5f) ? FX::Fx_kiss : FX::Fx_thumbs, FxTrans(), true);
  } else if (custType == CustomerType::Utuber) {
    ui.OffOrderUI(CustomerType::Utuber);
    Mission(MissionType::CustomerYoutube);
    engine::Summary::Add("utubers_served", 1);
    FittingRoom* room = targetRoom.Get();
    if (room && room->myStack) room->myStack->SetMaxStack(FittingRoom::kCapacity);
    // Unlike a delivery, this customer gets no exit target here. It stays in its room, and Phase()
    // reports Fitting through isFitting.
    TurnTo(-40, kFaceRoomTime);
    if (room) room->CustomerIn();
    isFitting = true;
  }
}

}  // namespace game
