// The customer's life on the floor: set-up by the spawner, the step, the
// walks (straight outside, on the agent inside) and the arrivals that choose
// the next leg of the road, the doors, and the release back to the pool.
// The shopping itself is in customer_shopping.cpp, the events and the order
// customers' finished orders in customer_events.cpp, the phase in
// customer_phase.cpp.
#include "game/characters/customer.h"

#include <algorithm>
#include <string>

#include "engine/core/summary.h"
#include "engine/core/time.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer_fields.h"
#include "game/characters/customer_internal.h"
#include "game/characters/register_characters.h"
#include "game/core/pool_manager.h"
#include "game/core/tags.h"
#include "game/core/zr_util.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/door.h"
#include "game/stations/fitting_room.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/store_directory.h"
#include "game/world/hud.h"
#include "game/world/store_contents.h"

namespace game {

using customer_detail::Focus;
using customer_detail::InTutorial;
using customer_detail::IsPoint;
using customer_detail::Point;
using customer_detail::Stage;

// ------------------------------------------------------------ lifecycle

void Customer::OnEnable() {
  // Starts with the agent off, since the way in from the street is walked by MoveNoAgent. The
  // agent's speed is copied so that both kinds of walking share one pace.
  Init();
  myChar = GetComponent<MovingCharacter>();
  nav = GetComponent<engine::NavMeshAgent>();
  if (engine::NavMeshAgent* agent = nav.Get()) {
    agent->SetEnabled(false);
    speedNoAgent = agent->speed;
  }
  AI = AIManager::Instance();
  if (StoreDirectory* stage = StoreDirectory::Current()) {
    myStand = stage->clothesStand;
    myCounter = stage->GetCounter();
  }
  if (engine::Collider* sensor = lineCollider.Get()) sensor->SetEnabled(true);
}

// Also runs after ReleaseMe, which has already emptied the list, so killing the sequences twice
// cannot happen.
void Customer::OnDisable() {
  // A customer taken off the floor any other way than ReleaseMe still lets go
  // of what it scheduled.
  for (engine::Sequence& s : mySeqList) s.Kill();
  mySeqList.clear();
}

// A first customer starts inside, on the agent. Call this before FirstSet, which reads isFirst to
// choose the opening leg and needs the agent on for its Move.
void Customer::SetFirst(bool b) {
  isFirst = b;
  SetMoveNoAgent(!b);
}

// Keeps the flag and the agent opposite to each other. With both active, the agent and MoveNoAgent
// would each write the position.
void Customer::SetMoveNoAgent(bool b) {
  isMoveNoAgent = b;
  if (engine::NavMeshAgent* agent = nav.Get()) agent->SetEnabled(!b);
}

// Utuber and Delivery have a single body, variant 0, whatever the gender. Null when the list has
// no such variant.
engine::GameObject* Customer::Body() const {
  int variant = (type == CustomerType::Utuber || type == CustomerType::Delivery) ? 0 : myGender;
  if (variant < 0 || variant >= static_cast<int>(customerObjList.size())) return nullptr;
  return customerObjList[variant].Get();
}

// Shows one of the styles 1 to 3 and hides the others; any other number, such as 0, hides all
// three.
void Customer::ShowHair(engine::GameObject* model, int32_t hair) {
  if (!model) return;
  // The styles are children of a body or outfit model; a body variant holds
  // its model as its first child.
  engine::Transform* holder = &model->transform();
  if (!holder->Find("Hair1") && holder->ChildCount() > 0) holder = holder->GetChild(0);
  for (int i = 1; i <= 3; ++i)
    if (engine::Transform* style = holder->Find("Hair" + std::to_string(i))) style->gameObject().SetActive(i == hair);
}

void Customer::DriveModel(engine::GameObject* body) {
  model = body;
  TakeAnimator();
}

// Dresses up a customer fresh from the pool. The type and gender are stored first because Body and
// InitInfo read them.
void Customer::FirstSet(int32_t index, CustomerType myType, int32_t orderNum, int32_t genderNum, int32_t hair) {
  type = myType;
  idx = index;
  if (Stack* s = myStack.Get()) s->SetMaxStack(orderNum);
  myHair = hair;

  // The last user of this pooled object may have shown another variant, so all are hidden before
  // one is shown.
  for (auto& v : customerObjList)
    if (engine::GameObject* g = v.Get()) g->SetActive(false);
  const bool orderCustomer = type == CustomerType::Utuber || type == CustomerType::Delivery;
  // genderNum counts from 1: 1 gives variant 0 and 2 gives variant 1. The clamp brings stray
  // values to the nearer end, so 0 gives 0 and 5 gives 1.
  myGender = orderCustomer ? 0 : std::clamp(genderNum - 1, 0, 1);
  engine::GameObject* variant = Body();
  if (variant) variant->SetActive(true);
  if (type == CustomerType::Normal || type == CustomerType::Call || type == CustomerType::Doze) ShowHair(variant, hair);
  if (type != CustomerType::Delivery && variant) {
    DriveModel(variant);
    defaultAnimator = animator;
  }

  // Has to come before the first leg is chosen: InitInfo clears arrivalDue_, which Move sets.
  InitInfo();

  if (isFirst) {
    Move(Point(Trans::Customer_ClothesLine), false);
  } else {
    // No Move is needed here, as MoveNoAgent walks toward moveTarget on each step.
    moveTarget = Point(Trans::Customer_Door);
  }
}

// Clears what the last customer left in this object. isSaleCustomer and isFanCustomer are not
// touched here; ReleaseMe clears them.
void Customer::InitInfo() {
  MovingCharacter::InitInfo();
  navIsMoving = false;
  arrivalDue_ = false;
  isFitting = false;
  isLine = false;
  isCounterLine = false;
  targetRoom.Reset();
  counterLineTrans.Reset();
  nextTrans.Reset();
  isEvent = false;
  isOrder = false;
  isOut = false;
  isStandOrder = false;
  isMoveFittingRoom = false;
  isCheerIng = false;
  myTimer = 0;
  // -1 means no deadline: CountDown lowers only values above 0 and reports only 0.
  remainTime = -1;
  saleDelayTime = 5.0f;
  SetVipBag(type == CustomerType::Vip);
}

// ------------------------------------------------------------ the step

void Customer::FixedUpdate() { CustomerStep(); }

// One fixed step: the event clock, the pick-up, then either the straight walk or the work done on
// the agent. The straight walk returns early, so order signs, fitting and agent arrivals wait
// until the customer is inside.
void Customer::CustomerStep() {
  // CountDown stands first so that the clock also runs for other types with an event; only Call
  // and Doze end theirs when it runs out.
  if (CountDown() && (type == CustomerType::Call || type == CustomerType::Doze)) EndEvent(false);

  Stack* stack = myStack.Get();
  const bool carrying = stack && stack->Count() > 0;
  PickUp(carrying);
  if (type == CustomerType::Vip && carrying) SetVipBag(false);

  if (isMoveNoAgent) {
    MoveNoAgent();
    return;
  }

  // The sign shows what is still missing: an order of 3 with 1 piece in the pile shows 2.
  if (isStandOrder && stack)
    if (ClothesStand* stand = myStand.Get()) stand->SetOrderUI(stack->stackMax - stack->Count());
  if (isMoveFittingRoom)
    if (OrderBubble* bubble = orderUI.Get())
      bubble->transform().SetPosition(transform().Position() + engine::Vec3(0, kOrderUIFollowHeight, 0));
  if (isFitting) Fitting();
  AgentArrivalStep();
}

// Turns the agent's distance into a single arrival. navIsMoving is set while there is way left or
// the path is still being worked out, and the first step after that reports the arrival.
void Customer::AgentArrivalStep() {
  engine::NavMeshAgent* agent = nav.Get();
  if (!agent || !agent->IsActiveAndEnabled()) return;
  if (agent->RemainingDistance() > arrivalDistance || agent->PathPending()) {
    navIsMoving = true;
  } else if (navIsMoving || (arrivalDue_ && AtMoveTarget())) {
    // Sent where it already stands, the agent never sets off: that move
    // arrives all the same (a customer given again the room it stood in
    // never went in).
    arrivalDue_ = false;
    navIsMoving = false;
    OnArrive(moveTarget.Get());
  }
}

// True on every step once remainTime is 0, for as long as isEvent stays set.
bool Customer::CountDown() {
  if (!isEvent) return false;
  // Whole seconds of fixed steps; the rest carries over so that a minute of
  // steps is a minute on the clock.
  myTimer += engine::Time::FixedDeltaTime();
  // The small tolerance catches float rounding: a sum of 0.99995 still counts as a second, and the
  // max keeps the rest from going below 0. A sum of 1.01 carries 0.01 into the next second.
  if (myTimer >= 1.0f - 1e-4f && remainTime > 0) {
    --remainTime;
    myTimer = std::max(0.0f, myTimer - 1.0f);
  }
  return remainTime == 0;
}

// Height is left out, so a target marker above or below the floor still counts as reached. False
// after StopMove, which clears moveTarget.
bool Customer::AtMoveTarget() const {
  const engine::Transform* target = moveTarget.Get();
  if (!target) return false;
  engine::Vec3 left = target->Position() - transform().Position();
  left.y = 0;
  return glm::length(left) <= arrivalDistance;
}

// Walks in a straight line with no path finding. At a speed of 5 and a step of 0.02 s it covers
// 0.1 a step: from 0.25 away it goes to 0.15, then 0.05, then lands exactly on the goal.
void Customer::MoveNoAgent() {
  engine::Transform* target = moveTarget.Get();
  if (!target) return;
  MovingCharacter::Move(true);
  engine::Vec3 pos = transform().Position();
  engine::Vec3 goal = target->Position();
  engine::Vec3 to = goal - pos;
  float dist = glm::length(to);
  float step = speedNoAgent * engine::Time::FixedDeltaTime();
  if (dist > 0) {
    // Only the heading ignores height, so the body stays upright while the position still follows
    // slopes. A goal straight above or below gives no direction and keeps the old heading.
    engine::Vec3 flat(to.x, 0, to.z);
    if (glm::length(flat) > 1e-6f) transform().SetRotation(engine::LookRotation(flat));
    transform().SetPosition(dist <= step ? goal : pos + to * (step / dist));
  }
  if (glm::length(goal - transform().Position()) <= kArriveNoAgent) OnArriveNoAgent(target);
}

// The legs outside the agent's reach: door, then inside on the way in; door out, then the end on
// the way out. Setting moveTarget is enough to start the next straight leg.
void Customer::OnArriveNoAgent(engine::Transform* reached) {
  if (IsPoint(reached, Trans::Customer_Door)) {
    moveTarget = Point(Trans::Customer_Inside);
  } else if (IsPoint(reached, Trans::Customer_Inside)) {
    // The agent must be on before the Move calls below, because Move gives a destination only to
    // an active agent.
    SetMoveNoAgent(false);
    if (type == CustomerType::Delivery) {
      Move(Point(Trans::Delivery), false);
    } else if (isSaleCustomer) {
      CustomerEventStand* sale = EventStand(ObjectType::SaleEvent);
      if (engine::NavMeshAgent* agent = nav.Get()) agent->speed = kSaleAgentSpeed;
      // Kept in a field because OnArrive recognises the sale place by comparing with it.
      saleEventTrans = sale ? sale->GetPosTrans() : nullptr;
      Move(saleEventTrans.Get(), true);
    } else if (isFanCustomer) {
      CustomerEventStand* fan = EventStand(ObjectType::FanSignEvent);
      Move(fan ? fan->CustomerLinePos() : nullptr, true);
      // Comes after Move, which stops any cheering.
      Cheer();
    } else {
      Move(Point(Trans::Customer_ClothesLine), false);
    }
  } else if (IsPoint(reached, Trans::Customer_DoorOut)) {
    moveTarget = Point(Trans::Customer_End);
  } else if (IsPoint(reached, Trans::Customer_End)) {
    // Only customers who walk the whole way out are counted. ReleaseMe gives the object back, so
    // nothing may follow it.
    engine::Summary::Add("customers_left", 1);
    ReleaseMe();
  }
}

// Chooses what happens at the end of an agent leg by comparing the point reached with the known
// ones. `reached` is used throughout because StopMove empties moveTarget.
void Customer::OnArrive(engine::Transform* reached) {
  if (!reached) return;
  FittingRoom* room = targetRoom.Get();
  if (IsPoint(reached, Trans::Customer_ClothesLine)) {
    StopMove(false);
    LineUp();
    if (type == CustomerType::Call) {
      Event_Play();
      if (InTutorial()) Port<Hud>::Get().OnArrowDirect(&gameObject());
    } else {
      StartCoroutine(StandOrderIE());
    }
  } else if (reached == counterLineTrans.Get()) {
    // The counter line is a stop on the way: its sensor goes on, and the customer sets off at once
    // for Customer_NewCounter, where Order is called.
    StopMove(false);
    if (engine::Collider* sensor = lineCollider.Get()) sensor->SetEnabled(true);
    isCounterLine = true;
    nextTrans = Point(Trans::Customer_NewCounter);
    Move(nextTrans.Get(), false);
  } else if (IsPoint(reached, Trans::Customer_NewCounter)) {
    StopMove(false);
    Order();
  } else if (IsPoint(reached, Trans::Customer_InsideOut)) {
    // The reverse of coming in: the agent goes off and the straight walk takes over toward the
    // door.
    SetMoveNoAgent(true);
    moveTarget = Point(Trans::Customer_DoorOut);
  } else if (room && reached == room->roomGoPos.Get() && !isFitting) {
    // The room must still be reserved on arrival. If not, it is let go before another is looked
    // for.
    if (room->state != FittingRoomState::Reservation) {
      targetRoom.Reset();
      FindEmptyFittingRoom();
    } else if (Stack* stack = myStack.Get(); stack && stack->Count() > 0) {
      StopMove(false);
      TurnTo(-40, kFaceRoomTime);
      room->Using();
      room->CustomerIn();
      // The kind is read now, while the top piece is still in the pile; the hand-over below moves
      // the clothes to the room.
      if (auto* top = dynamic_cast<Clothes*>(stack->Top())) clothesKind = top->GetKind();
      // The callback runs later, when the customer may be gone, so it holds a Ref and checks it
      // instead of keeping a bare pointer.
      engine::Ref<Customer> self(this);
      stack->GiveObject(room->myStack.Get(), StackObjectType::Clothes, [self] {
        Customer* c = self.Get();
        if (!c) return;
        if (Stack* s = c->myStack.Get()) s->StopGiveObject();
        // From the next step on, CustomerStep calls Fitting.
        c->isFitting = true;
      });
    }
  } else if (!room && isSaleCustomer && reached == saleEventTrans.Get()) {
    // Undoes the fast walk to the sale: standing speed, normal animation speed, and the marker's
    // own rotation in place of the walking direction.
    if (engine::NavMeshAgent* agent = nav.Get()) agent->speed = kSaleStandSpeed;
    SetAnimationSpeed(1);
    transform().SetRotation(reached->Rotation());
    StopMove(true);
    StartCoroutine(SaleOrderIE(ObjectType::SaleEvent));
    StoreContents* stage = Stage();
    // The camera call is for the first customer alone, at the first sale of store 1.
    if (idx == 0 && stage && stage->isSaleEventFirst && stage->StageNumber == 1) Focus(transform(), 4);
    if (idx == 0) {
      engine::Ref<Customer> self(this);
      Delay(0.5f, [self] {
        if (Customer* c = self.Get())
          if (CustomerEventStand* sale = c->EventStand(ObjectType::SaleEvent)) sale->Start_FxMoney();
      });
    }
  } else if (!room && isFanCustomer) {
    // Fans stop twice: first at the line position, then, after 0.3 seconds, they walk on to the
    // customer position, where the order starts.
    CustomerEventStand* fan = EventStand(ObjectType::FanSignEvent);
    if (fan && reached == fan->CustomerPos()) {
      StopMove(true);
      isCheerIng = false;
      StartCoroutine(SaleOrderIE(ObjectType::FanSignEvent));
      StoreContents* stage = Stage();
      if (idx == 0 && stage && stage->isFanSignEventFirst) Focus(transform(), 4);
    } else if (fan && reached == fan->CustomerLinePos()) {
      StopMove(true);
      isLine = true;
      engine::Ref<Customer> self(this);
      Delay(0.3f, [self] {
        Customer* c = self.Get();
        if (!c) return;
        if (CustomerEventStand* f = c->EventStand(ObjectType::FanSignEvent)) c->Move(f->CustomerPos(), false);
      });
    }
  }
  // Safe to clear after a new Move as well: the next step sets it again if there is way left, and
  // arrivalDue_ covers a target already reached.
  navIsMoving = false;
}

// ------------------------------------------------------------ walking

void Customer::TurnTo(float yDegrees, float duration) {
  engine::tween::Kill(transform());
  if (duration <= 0) {
    transform().SetLocalEulerAngles({0, yDegrees, 0});
    return;
  }
  engine::tween::LocalRotate(transform(), {0, yDegrees, 0}, duration);
}

// Starts a leg; a null target is ignored and the current one goes on. Outside, with the agent off,
// it still sets the target, the heading and the animation.
void Customer::Move(engine::Transform* goTrans, bool isFast) {
  if (!goTrans) return;
  engine::NavMeshAgent* agent = nav.Get();
  // Face the target at once; the agent lets go of the transform meanwhile.
  const bool wasOn = agent && agent->Enabled();
  if (wasOn) agent->SetEnabled(false);
  engine::Vec3 to = goTrans->Position() - transform().Position();
  to.y = 0;
  if (glm::length(to) > 1e-6f) transform().SetRotation(engine::LookRotation(to));
  if (wasOn) agent->SetEnabled(true);

  moveTarget = goTrans;
  // Lets AgentArrivalStep report an arrival even if the customer already stands at the target.
  arrivalDue_ = true;
  StopCheer();
  if (isFast)
    FastMove(true);
  else
    MovingCharacter::Move(true);
  if (agent && agent->IsActiveAndEnabled()) {
    agent->SetDestination(goTrans->Position());
    agent->SetIsStopped(false);
  }
}

// Ends the leg for good by clearing moveTarget. A caller that wants to go on has to call Move,
// which also lifts the agent's stop.
void Customer::StopMove(bool isFastMove) {
  moveTarget.Reset();
  if (isFastMove) FastMove(false);
  MovingCharacter::Move(false);
  if (engine::NavMeshAgent* agent = nav.Get(); agent && agent->IsActiveAndEnabled()) agent->SetIsStopped(true);
}

// A pause rather than an end: moveTarget and the destination stay, so calling it with true goes on
// along the same path.
void Customer::MoveAni(bool b) {
  if (b) StopCheer();
  MovingCharacter::Move(b);
  if (!b) FastMove(false);
  if (engine::NavMeshAgent* agent = nav.Get(); agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh())
    agent->SetIsStopped(!b);
}

// Someone joining during angry time becomes angry at once, except Call customers.
void Customer::LineUp() {
  isLine = true;
  AIManager* ai = AI.Get();
  if (ai && ai->isAngryTime && type != CustomerType::Call) Angry();
}

void Customer::LineUpCounter() { isCounterLine = true; }

// ------------------------------------------------------------ release

void Customer::Delay(float delay, std::function<void()> callback) {
  // Finished calls are dropped now and then so the list stays short.
  std::erase_if(mySeqList, [](const engine::Sequence& s) { return !s.IsActive(); });
  // Kept in the list so that OnDisable and ReleaseMe can cancel a call that is still pending.
  mySeqList.push_back(zrUtil::DelayCallback(delay, std::move(callback)));
}

// Everything that could act later, the tween, the delayed calls and the coroutines, is stopped
// first, so none of it reaches the next customer that uses this object.
void Customer::ReleaseMe() {
  engine::tween::Kill(transform());
  for (engine::Sequence& s : mySeqList) s.Kill();
  mySeqList.clear();
  StopAllCoroutines();
  if (Stack* s = myStack.Get()) s->Release();
  ReleaseOrderUI();
  if (engine::GameObject* holder = putOnTrans.Get()) {
    engine::Transform& t = holder->transform();
    // Goes from the last child to the first, so the indices still to come stay valid even if a
    // child leaves the list.
    for (int i = t.ChildCount() - 1; i >= 0; --i) engine::GameObject::Destroy(&t.GetChild(i)->gameObject());
  }
  modelPutOn.Reset();
  modelEvent.Reset();
  myAnimatorPutOn.Reset();
  if (engine::GameObject* g = gift_.Get()) PoolManager::I()->Despawn(g);
  gift_.Reset();
  if (AIManager* ai = AI.Get(); ai && sleepFx_) ai->ReleaseFX(sleepFx_.Get(), 0);
  sleepFx_.Reset();
  OnRelease();
  // InitInfo does not reset these two, so left set they could send the next user of this object to
  // an event stand.
  isSaleCustomer = false;
  isFanCustomer = false;
  if (AIManager* ai = AI.Get()) ai->RemoveCustomer(this);
  // Last, because the object may be handed out again from here on.
  ReleasePool();
}

// ------------------------------------------------------------ doors

void Customer::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& volume = other.gameObject();
  const bool goingIn = volume.CompareTag(tags::kDoor_out) && IsPoint(moveTarget.Get(), Trans::Customer_Inside);
  const bool goingOut = volume.CompareTag(tags::kDoor_in) && IsPoint(moveTarget.Get(), Trans::Customer_DoorOut);
  if (goingIn || goingOut)
    if (Door* door = Door::OfOpeningVolume(volume)) door->OpenDoor(volume.Tag());
}

// Unlike opening, closing does not look at where the customer is heading.
void Customer::OnTriggerExit(engine::Collider& other) {
  const engine::GameObject& volume = other.gameObject();
  if (volume.CompareTag(tags::kSingleDoor) || volume.CompareTag(tags::kDoor_close))
    if (Door* door = Door::OfClosingVolume(volume)) door->CloseDoor();
}

// ------------------------------------------------------------ accessors

Stack* Customer::GetStack() const { return myStack.Get(); }
MovingCharacter* Customer::GetMyChar() const { return myChar.Get(); }
bool Customer::GetIsCalling() const { return IsCalling; }
bool Customer::GetIsDozing() const { return IsDozing; }
bool Customer::GetIsPutOn() const { return IsPutOn; }
FittingRoom* Customer::GetMyFittingRoom() const { return targetRoom.Get(); }

// Not null: without an fxPos, effects sit on the customer itself.
engine::Transform* Customer::FxTrans() { return fxPos ? &fxPos->transform() : &transform(); }

// Called for every type from InitInfo, so bags left showing by a Vip are hidden when the object
// returns as someone else.
void Customer::SetVipBag(bool b) {
  for (auto& bag : vipBags)
    if (engine::GameObject* g = bag.Get()) g->SetActive(b);
}

void Customer::RemapRefs(const engine::RefRemap& map) {
  MovingCharacter::RemapRefs(map);
  map.Apply(orderUIObj_);
  map.Apply(sleepFx_);
  map.Apply(gift_);
}

}  // namespace game

// ---- scene file binding

namespace game {

// The field list lives in CustomerFields, which adds to the registration passed to it.
void BindCustomer() {
  using engine::Registry;
  auto customer = Registry::Component<Customer>("Customer");
  CustomerFields(customer);
}

}  // namespace game
