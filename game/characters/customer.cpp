// The shopper's road through the store, its variants and its release.
#include "game/characters/customer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/summary.h"
#include "engine/core/time.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/characters/ai_manager.h"
#include "game/characters/follow_camera.h"
#include "game/core/pool_manager.h"
#include "game/core/tags.h"
#include "game/core/zr_util.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/hub/global_event.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/door.h"
#include "game/stations/fitting_room.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"
#include "game/stations/store_directory.h"
#include "game/world/hud.h"
#include "game/world/store_contents.h"

namespace game {

namespace {

engine::Transform* Point(Trans kind) {
  StoreDirectory* stage = StoreDirectory::Current();
  return stage ? stage->GetTransform(kind) : nullptr;
}

bool IsPoint(const engine::Transform* t, Trans kind) { return t && t == Point(kind); }

const GameProperty& Props() {
  if (GameInfo* info = GameInfo::Instance()) return info->Property();
  return *GameProperty::I();
}

StoreContents* Stage() {
  StoreDirectory* stage = StoreDirectory::Current();
  return stage ? stage->Store() : nullptr;
}

bool InTutorial() {
  StoreDirectory* stage = StoreDirectory::Current();
  return stage && stage->isTutorial();
}

// A camera focus move on `target` for `seconds`.
void Focus(engine::Transform& target, float seconds) {
  if (Plinth::FollowCamera* cam = Plinth::FollowCamera::Instance()) cam->CameraMoveTarget(&target, seconds, 0);
}

void Mission(MissionType type) { GlobalEvent::I()->MissionSetProgress(type); }

engine::Animator* AnimatorIn(engine::GameObject* obj) {
  if (!obj) return nullptr;
  if (auto* a = obj->GetComponent<engine::Animator>()) return a;
  return obj->GetComponentInChildren<engine::Animator>(true);
}

// A whole number of seconds in [lo, hi].
float WholeSeconds(int lo, int hi) { return static_cast<float>(engine::Random::Game().Range(lo, hi + 1)); }

}  // namespace

// ------------------------------------------------------------ lifecycle

void Customer::OnEnable() {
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

void Customer::OnDisable() {
  // A customer taken off the floor any other way than ReleaseMe still lets go
  // of what it scheduled.
  for (engine::Sequence& s : mySeqList) s.Kill();
  mySeqList.clear();
}

void Customer::SetFirst(bool b) {
  isFirst = b;
  SetMoveNoAgent(!b);
}

void Customer::SetMoveNoAgent(bool b) {
  isMoveNoAgent = b;
  if (engine::NavMeshAgent* agent = nav.Get()) agent->SetEnabled(!b);
}

engine::GameObject* Customer::Body() const {
  int variant = (type == CustomerType::Utuber || type == CustomerType::Delivery) ? 0 : myGender;
  if (variant < 0 || variant >= static_cast<int>(customerObjList.size())) return nullptr;
  return customerObjList[variant].Get();
}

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

void Customer::FirstSet(int32_t index, CustomerType myType, int32_t orderNum, int32_t genderNum, int32_t hair) {
  type = myType;
  idx = index;
  if (Stack* s = myStack.Get()) s->SetMaxStack(orderNum);
  myHair = hair;

  for (auto& v : customerObjList)
    if (engine::GameObject* g = v.Get()) g->SetActive(false);
  const bool orderCustomer = type == CustomerType::Utuber || type == CustomerType::Delivery;
  myGender = orderCustomer ? 0 : std::clamp(genderNum - 1, 0, 1);
  engine::GameObject* variant = Body();
  if (variant) variant->SetActive(true);
  if (type == CustomerType::Normal || type == CustomerType::Call || type == CustomerType::Doze) ShowHair(variant, hair);
  if (type != CustomerType::Delivery && variant) {
    DriveModel(variant);
    defaultAnimator = animator;
  }

  InitInfo();

  if (isFirst) {
    Move(Point(Trans::Customer_ClothesLine), false);
  } else {
    moveTarget = Point(Trans::Customer_Door);
  }
}

void Customer::InitInfo() {
  MovingCharacter::InitInfo();
  navIsMoving = false;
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
  remainTime = -1;
  saleDelayTime = 5.0f;
  SetVipBag(type == CustomerType::Vip);
}

// ------------------------------------------------------------ the step

void Customer::FixedUpdate() { CustomerStep(); }

void Customer::CustomerStep() {
  if (CountDown() && (type == CustomerType::Call || type == CustomerType::Doze)) EndEvent(false);

  Stack* stack = myStack.Get();
  const bool carrying = stack && stack->Count() > 0;
  PickUp(carrying);
  if (type == CustomerType::Vip && carrying) SetVipBag(false);

  if (isMoveNoAgent) {
    MoveNoAgent();
    return;
  }

  if (isStandOrder && stack)
    if (ClothesStand* stand = myStand.Get()) stand->SetOrderUI(stack->stackMax - stack->Count());
  if (isMoveFittingRoom)
    if (OrderBubble* bubble = orderUI.Get())
      bubble->transform().SetPosition(transform().Position() + engine::Vec3(0, kOrderUIFollowHeight, 0));
  if (isFitting) Fitting();
  AgentArrivalStep();
}

void Customer::AgentArrivalStep() {
  engine::NavMeshAgent* agent = nav.Get();
  if (!agent || !agent->IsActiveAndEnabled()) return;
  if (agent->RemainingDistance() > arrivalDistance || agent->PathPending()) {
    navIsMoving = true;
  } else if (navIsMoving) {
    OnArrive(moveTarget.Get());
    navIsMoving = false;
  }
}

bool Customer::CountDown() {
  if (!isEvent) return false;
  // Whole seconds of fixed steps; the rest carries over so that a minute of
  // steps is a minute on the clock.
  myTimer += engine::Time::FixedDeltaTime();
  if (myTimer >= 1.0f - 1e-4f && remainTime > 0) {
    --remainTime;
    myTimer = std::max(0.0f, myTimer - 1.0f);
  }
  return remainTime == 0;
}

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
    engine::Vec3 flat(to.x, 0, to.z);
    if (glm::length(flat) > 1e-6f) transform().SetRotation(engine::LookRotation(flat));
    transform().SetPosition(dist <= step ? goal : pos + to * (step / dist));
  }
  if (glm::length(goal - transform().Position()) <= kArriveNoAgent) OnArriveNoAgent(target);
}

void Customer::OnArriveNoAgent(engine::Transform* reached) {
  if (IsPoint(reached, Trans::Customer_Door)) {
    moveTarget = Point(Trans::Customer_Inside);
  } else if (IsPoint(reached, Trans::Customer_Inside)) {
    SetMoveNoAgent(false);
    if (type == CustomerType::Delivery) {
      Move(Point(Trans::Delivery), false);
    } else if (isSaleCustomer) {
      CustomerEventStand* sale = EventStand(ObjectType::SaleEvent);
      if (engine::NavMeshAgent* agent = nav.Get()) agent->speed = kSaleAgentSpeed;
      saleEventTrans = sale ? sale->GetPosTrans() : nullptr;
      Move(saleEventTrans.Get(), true);
    } else if (isFanCustomer) {
      CustomerEventStand* fan = EventStand(ObjectType::FanSignEvent);
      Move(fan ? fan->CustomerLinePos() : nullptr, true);
      Cheer();
    } else {
      Move(Point(Trans::Customer_ClothesLine), false);
    }
  } else if (IsPoint(reached, Trans::Customer_DoorOut)) {
    moveTarget = Point(Trans::Customer_End);
  } else if (IsPoint(reached, Trans::Customer_End)) {
    engine::Summary::Add("customers_left", 1);
    ReleaseMe();
  }
}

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
    StopMove(false);
    if (engine::Collider* sensor = lineCollider.Get()) sensor->SetEnabled(true);
    isCounterLine = true;
    nextTrans = Point(Trans::Customer_NewCounter);
    Move(nextTrans.Get(), false);
  } else if (IsPoint(reached, Trans::Customer_NewCounter)) {
    StopMove(false);
    Order();
  } else if (IsPoint(reached, Trans::Customer_InsideOut)) {
    SetMoveNoAgent(true);
    moveTarget = Point(Trans::Customer_DoorOut);
  } else if (room && reached == room->roomGoPos.Get() && !isFitting) {
    if (room->state != FittingRoomState::Reservation) {
      targetRoom.Reset();
      FindEmptyFittingRoom();
    } else if (Stack* stack = myStack.Get(); stack && stack->Count() > 0) {
      StopMove(false);
      TurnTo(-40, kFaceRoomTime);
      room->Using();
      room->CustomerIn();
      if (auto* top = dynamic_cast<Clothes*>(stack->Top())) clothesKind = top->GetKind();
      engine::Ref<Customer> self(this);
      stack->GiveObject(room->myStack.Get(), StackObjectType::Clothes, [self] {
        Customer* c = self.Get();
        if (!c) return;
        if (Stack* s = c->myStack.Get()) s->StopGiveObject();
        c->isFitting = true;
      });
    }
  } else if (!room && isSaleCustomer && reached == saleEventTrans.Get()) {
    if (engine::NavMeshAgent* agent = nav.Get()) agent->speed = kSaleStandSpeed;
    SetAnimationSpeed(1);
    transform().SetRotation(reached->Rotation());
    StopMove(true);
    StartCoroutine(SaleOrderIE(ObjectType::SaleEvent));
    StoreContents* stage = Stage();
    if (idx == 0 && stage && stage->isSaleEventFirst && stage->StageNumber == 1) Focus(transform(), 4);
    if (idx == 0) {
      engine::Ref<Customer> self(this);
      Delay(0.5f, [self] {
        if (Customer* c = self.Get())
          if (CustomerEventStand* sale = c->EventStand(ObjectType::SaleEvent)) sale->Start_FxMoney();
      });
    }
  } else if (!room && isFanCustomer) {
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

void Customer::StopMove(bool isFastMove) {
  moveTarget.Reset();
  if (isFastMove) FastMove(false);
  MovingCharacter::Move(false);
  if (engine::NavMeshAgent* agent = nav.Get(); agent && agent->IsActiveAndEnabled()) agent->SetIsStopped(true);
}

void Customer::MoveAni(bool b) {
  if (b) StopCheer();
  MovingCharacter::Move(b);
  if (!b) FastMove(false);
  if (engine::NavMeshAgent* agent = nav.Get(); agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh())
    agent->SetIsStopped(!b);
}

void Customer::LineUp() {
  isLine = true;
  AIManager* ai = AI.Get();
  if (ai && ai->isAngryTime && type != CustomerType::Call) Angry();
}

void Customer::LineUpCounter() { isCounterLine = true; }

// ------------------------------------------------------------ stand and counter

Counter* Customer::TheCounter() {
  // The counter may be built after the customer came in.
  if (!myCounter)
    if (StoreDirectory* stage = StoreDirectory::Current()) myCounter = stage->GetCounter();
  return myCounter.Get();
}

engine::Routine Customer::StandOrderIE() {
  isStandOrder = true;
  co_await engine::WaitForSeconds(Props().readyClothesStand);
  ClothesStand* stand = myStand.Get();
  Stack* stack = myStack.Get();
  if (!stand || !stack || !stand->myStack) co_return;
  engine::Ref<Customer> self(this);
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
  while (!counterLineTrans) {
    StoreDirectory* stage = StoreDirectory::Current();
    engine::GameObject* counter = stage ? stage->counter.Get() : nullptr;
    // Asking hands out a queue point (none while the queue is full).
    if (counter && counter->ActiveInHierarchy()) counterLineTrans = Point(Trans::Customer_NewCounterLine);
    if (!counterLineTrans) co_await engine::WaitForSeconds(kCounterLineRecheck);
  }
  nextTrans = counterLineTrans;
  engine::Ref<Customer> self(this);
  Delay(kWalkToCounterDelay, [self] {
    if (Customer* c = self.Get()) c->Move(c->nextTrans.Get(), false);
  });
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
  if (counter->HasStationedWorker()) {
    engine::Ref<Customer> self(this);
    counter->TakeOrder([self] {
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
    int amount = stack->stackMax * price;
    if (StackMoney* pile = counter ? counter->myMoneyStack.Get() : nullptr) {
      pile->Pay(amount, 1);
      engine::Summary::Add("sales", amount);
    }
  }
  FindEmptyFittingRoom();
}

// ------------------------------------------------------------ fitting room

void Customer::FindEmptyFittingRoom() {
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
  LeaveCounterLine();
  isMoveFittingRoom = true;
  targetRoom = &room;
  nextTrans = room.roomGoPos;
  Move(nextTrans.Get(), false);
  OnOrderUI(OrderUI_Type::Good);
  engine::Ref<Customer> self(this);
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
  const int32_t litter = TrashCount(pile->Count());
  while (true) {
    room = roomRef.Get();
    pile = room ? room->myStack.Get() : nullptr;
    if (!pile || pile->IsEmpty()) break;
    if (AIManager* ai = AI.Get()) ai->Play_Fx(TryOnFx(), fxPos ? &fxPos->transform() : &transform(), true);
    co_await engine::WaitForSeconds(Props().fitingTime);
    room = roomRef.Get();
    pile = room ? room->myStack.Get() : nullptr;
    if (!pile || pile->IsEmpty()) break;
    engine::Ref<MyObject> top = pile->stackList.back();
    pile->stackList.pop_back();
    if (MyObject* item = top.Get()) item->Release();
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

// ------------------------------------------------------------ events

void Customer::StartTimer() {
  GameInfo* info = GameInfo::Instance();
  remainTime = info ? info->GetRewardTime(type) * 60 : 0;
  myTimer = 0;
}

void Customer::Event_Play() {
  AIManager* ai = AI.Get();
  if (type == CustomerType::Call) {
    Port<Hud>::Get().OnArrowUI(&transform(), engine::Vec3(-0.2f, 4, 0), 2);
    if (InTutorial()) {
      Focus(transform(), 1);
      Delay(1, [] { Port<Hud>::Get().OnSpeech(13, Hud::kDefaultSpeechSpaceY); });
    }
    if (ai) ai->isAngryTime = true;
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
    ai->isAngryTime = false;
    for (auto& ref : ai->customerList)
      if (Customer* other = ref.Get(); other && other != this) {
        other->StopCoroutine(other->angryId_);
        other->AngryAni(false);
      }
  }
  if (engine::GameObject* body = Body()) body->SetActive(true);
  if (engine::GameObject* phone = modelEvent.Get()) phone->SetActive(false);
  model = Body();
  animator = defaultAnimator;
  TakeHair();
  CallAni(false);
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
  StopCoroutine(angryId_);
  angryId_ = StartCoroutine(AngryIE());
}

engine::Routine Customer::AngryIE() {
  co_await engine::WaitForSeconds(WholeSeconds(2, 6));
  while (AI && AI->isAngryTime && !isSaleCustomer && !isFanCustomer) {
    if (AIManager* ai = AI.Get()) ai->Play_Fx(FX::Fx_angry, FxTrans(), true);
    AngryAni(true);
    engine::Animator* a = animator.Get();
    float clip = a ? a->CurrentClipLength() : 0;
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
  while (isCheerIng && myStack && myStack->IsEmpty() && !IsMove) {
    CheerAni(true);
    co_await engine::WaitForSeconds(2.5f);
    CheerAni(false);
    co_await engine::WaitForSeconds(5);
  }
}

void Customer::StopCheer() {
  isCheerIng = false;
  CheerAni(false);
}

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
    if (!stack || stack->Count() >= stack->stackMax) {
      SaleOrderDone(objType);
      co_return;
    }
    co_await engine::WaitForSeconds(saleDelayTime);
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
    if (StackMoney* pile = stand->MoneyStack()) pile->Pay(myStack->stackMax * info->GetClothesPrice() * 3, 3);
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
  if (!prefab || !hat || gift_) return;
  engine::GameObject* g = PoolManager::I()->Spawn(prefab, hat->Position(), hat->Rotation(), hat);
  if (!g) return;
  g->transform().SetLocalPosition({0, 0, 0});
  g->transform().SetLocalScale(engine::Vec3(kModelScale));
  gift_ = g;
  StoreContents* stage = Stage();
  if (stage && stage->StageNumber > 1 && idx == 0 && stage->isSaleEventFirst) Focus(transform(), 3.5f);
}

void Customer::SpecialOrderDone(CustomerType custType) {
  isEvent = false;
  isOut = true;
  Hud& ui = Port<Hud>::Get();
  if (custType == CustomerType::Delivery) {
    ui.OffOrderUI(CustomerType::Delivery);
    Mission(MissionType::CustomerDelievery);
    SetIsPutOn(true);
    nextTrans = Point(Trans::Customer_InsideOut);
    engine::Ref<Customer> self(this);
    Delay(kOrderLeaveDelay, [self] {
      if (Customer* c = self.Get()) c->Move(c->nextTrans.Get(), false);
    });
    if (AIManager* ai = AI.Get())
      ai->Play_Fx(engine::Random::Game().Chance(0.5f) ? FX::Fx_kiss : FX::Fx_thumbs, FxTrans(), true);
  } else if (custType == CustomerType::Utuber) {
    ui.OffOrderUI(CustomerType::Utuber);
    Mission(MissionType::CustomerYoutube);
    FittingRoom* room = targetRoom.Get();
    if (room && room->myStack) room->myStack->SetMaxStack(FittingRoom::kCapacity);
    TurnTo(-40, kFaceRoomTime);
    if (room) room->CustomerIn();
    isFitting = true;
  }
}

// ------------------------------------------------------------ bubbles

void Customer::OnOrderUI(OrderUI_Type orderType) {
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
  if (!bubble) return;
  if (orderType == OrderUI_Type::NoRoom) bubble->ShowNoRoom(false);
  if (orderType == OrderUI_Type::CheckOut) bubble->ShowCheckOut(false);
}

void Customer::ReleaseOrderUI() {
  if (engine::GameObject* g = orderUIObj_.Get()) PoolManager::I()->Despawn(g);
  orderUIObj_.Reset();
  orderUI.Reset();
}

// ------------------------------------------------------------ release

void Customer::Delay(float delay, std::function<void()> callback) {
  // Finished calls are dropped now and then so the list stays short.
  std::erase_if(mySeqList, [](const engine::Sequence& s) { return !s.IsActive(); });
  mySeqList.push_back(zrUtil::DelayCallback(delay, std::move(callback)));
}

void Customer::ReleaseMe() {
  engine::tween::Kill(transform());
  for (engine::Sequence& s : mySeqList) s.Kill();
  mySeqList.clear();
  StopAllCoroutines();
  if (Stack* s = myStack.Get()) s->Release();
  ReleaseOrderUI();
  if (engine::GameObject* holder = putOnTrans.Get()) {
    engine::Transform& t = holder->transform();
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
  isSaleCustomer = false;
  isFanCustomer = false;
  if (AIManager* ai = AI.Get()) ai->RemoveCustomer(this);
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

engine::Transform* Customer::FxTrans() { return fxPos ? &fxPos->transform() : &transform(); }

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
