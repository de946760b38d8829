// The car: its set-up, the drive along the store's route, the order at the
// window, the new clothes and the payment, and its way back to the pool.
#include "game/characters/car.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer.h"
#include "game/characters/follow_camera.h"
#include "game/characters/register_characters.h"
#include "game/core/pool_manager.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/store_directory.h"
#include "game/world/hud.h"
#include "game/world/store_contents.h"

namespace game {

namespace {

constexpr const char* kCarLog = "Car";
// Must match a bool parameter in the passengers' animator controllers. PlayAni skips animators
// without it, so a wrong name shows up as a missing pose and not as an error.
constexpr const char* kPutOn = "PutOn";

// The hair style (1 … 3) a bare passenger shows; its outfit keeps it.
int32_t ShownHairStyle(const engine::GameObject& passenger) {
  // Reads the style's own active flag, which does not depend on whether the passenger itself is
  // hidden. With no style switched on, the answer is 1.
  for (int32_t i = 1; i <= 3; ++i)
    if (const engine::Transform* style = passenger.transform().Find("Hair" + std::to_string(i)))
      if (style->gameObject().ActiveSelf()) return i;
  return 1;
}
// The HUD's normal arrow.
constexpr int kNormalArrow = 1;

StoreContents* CurrentStore() {
  StoreDirectory* m = StoreDirectory::Current();
  return m ? m->Store() : nullptr;
}

// Without a current store the car counts as being in store 1, so CarRoute still gets a usable
// number.
int StoreNumber() {
  StoreDirectory* m = StoreDirectory::Current();
  return m ? m->StageNumber() : 1;
}

// The object's own animator comes before one further down; null when there is neither.
engine::Animator* PassengerAnimator(engine::GameObject* obj) {
  if (!obj) return nullptr;
  if (auto* a = obj->GetComponent<engine::Animator>()) return a;
  return obj->GetComponentInChildren<engine::Animator>(true);
}

}  // namespace

void Car::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(targetTrans);
  map.Apply(myStack);
  map.Apply(fxPos);
  // The loops go over pointers so that the car's own lists are remapped and not copies of them.
  for (auto* list : {&maleObjList, &femaleObjList, &modelList, &modelPutOnList})
    for (auto& r : *list) map.Apply(r);
  for (auto* list : {&animators, &animatorNakeds, &animatorPutOns})
    for (auto& r : *list) map.Apply(r);
  map.Apply(myDriveThr);
  map.Apply(myPool);
}

// ---------------------------------------------------------------- set-up

void Car::OnEnable() {
  // The lists are rebuilt on each enable, so a car reused from the pool does not collect its
  // passengers twice. A seat's child 0 is the bare passenger; a seat without children stays out.
  modelList.clear();
  animatorNakeds.clear();
  for (const auto* seats : {&maleObjList, &femaleObjList}) {
    for (const auto& seat : *seats) {
      engine::GameObject* s = seat.Get();
      if (!s || s->transform().ChildCount() == 0) continue;
      engine::GameObject* passenger = &s->transform().GetChild(0)->gameObject();
      modelList.emplace_back(passenger);
      if (engine::Animator* a = PassengerAnimator(passenger)) animatorNakeds.emplace_back(a);
    }
  }
  if (Stack* pile = myStack.Get()) pile->Release();
  driving_ = false;
  blocked_ = false;
  isMove = false;
}

void Car::Start() {
  // A window already set on the field is kept; Order looks once more in case the store was not
  // ready here.
  if (!myDriveThr)
    if (StoreDirectory* m = StoreDirectory::Current()) myDriveThr = m->GetDriveThr();
}

// Readies a car for one trip. It relies on OnEnable having filled modelList and animatorNakeds.
// orderNum becomes the pile's limit and later the number of boxes paid for: an order of 4 sets
// stackMax to 4, and OrderDone reads 4 back.
void Car::FirstSet(int32_t index, CarType type, int32_t orderNum) {
  myIdx = index;
  myType = type;
  if (Stack* pile = myStack.Get()) pile->SetMaxStack(orderNum);
  // A wait left from an earlier trip would otherwise set the car moving before its own start delay
  // is over.
  StopAllCoroutines();
  driving_ = false;
  isMove = false;
  isTurn = false;
  isOrder = false;
  moneyTempNumber = 0;
  SetTarget(CarPausePoint(0));
  // PutOn switched to the outfits' animators and hid the bare passengers it dressed; both are
  // turned back here for the new trip.
  animators = animatorNakeds;
  PutOnAni(false);
  for (auto& m : modelList)
    if (engine::GameObject* g = m.Get()) g->SetActive(true);
  SetFx(true);

  float delay = kStartDelay;
  AIManager* ai = AIManager::Instance();
  if (type == CarType::bus && ai && ai->GetBusCome()) {
    // The bus is shown off on its way in.
    if (Plinth::FollowCamera* cam = Plinth::FollowCamera::Instance())
      cam->CameraMoveTarget(&transform(), kBusStartDelay, 0);
    // Clearing the request lets one request show off one bus; later buses start after the normal
    // delay.
    ai->SetBusCome(false);
    delay = kBusStartDelay;
  }
  StartCoroutine(StartMoveIE(delay, false));
}

// --------------------------------------------------------------- driving

bool Car::SetTarget(Trans point) {
  // target_ is set even when the store lacks the point, so later messages can name it. The result
  // tells LeaveWindow whether to choose another point.
  target_ = point;
  StoreDirectory* m = StoreDirectory::Current();
  targetTrans = m ? m->GetTransform(point) : nullptr;
  if (!targetTrans)
    engine::log::Error(kCarLog, "{}: the store has no route point {}", gameObject().Name(), ToInt(point));
  return static_cast<bool>(targetTrans);
}

// Two things decide whether the car rolls: driving_, its own wish to drive, and blocked_, a hold
// set through SetMove. If SetMove(false) comes during a turn pause, StartMove sets driving_ but
// isMove stays false; SetMove(true) then lets the car go.
void Car::StartMove() {
  driving_ = true;
  isMove = !blocked_;
}

// Lifting the hold does not start a car that has stopped by itself, for example at the window,
// because driving_ is still false there.
void Car::SetMove(bool b) {
  blocked_ = !b;
  isMove = driving_ && !blocked_;
}

// Leaves blocked_ alone, so a hold from outside outlasts the car's own stops.
void Car::Stop() {
  driving_ = false;
  isMove = false;
}

engine::Routine Car::StartMoveIE(float delay, bool endTurn) {
  co_await engine::WaitForSeconds(delay);
  // Until this is cleared, Arrive ignores further route points; it has to happen before the car
  // rolls again.
  if (endTurn) isTurn = false;
  StartMove();
}

void Car::FixedUpdate() {
  if (!isMove) return;
  const engine::Transform* target = targetTrans.Get();
  if (!target) {
    // Nowhere to go: standing on the road would hold up every car behind.
    engine::log::Error(kCarLog, "{}: lost its way to point {}; it leaves the road", gameObject().Name(),
                       ToInt(target_));
    Release();
    return;
  }
  const engine::Vec3 goal = target->Position();
  engine::Vec3 pos = transform().Position();
  const engine::Vec3 d = goal - pos;
  const float dist = glm::length(d);
  const float step = static_cast<float>(speed) * engine::Time::FixedDeltaTime();
  // Moves at most one step and never past the goal: with 1.0 to go and a step of 0.25, it covers a
  // quarter of d. When the rest is no longer than a step, the car lands exactly on the goal, which
  // also avoids dividing by a zero distance.
  pos = dist > step ? pos + d * (step / dist) : goal;
  transform().SetPosition(pos);
  // Measured after the move, so arrival is handled in the same physics step that reaches the
  // point.
  if (glm::length(goal - pos) <= kArrive) Arrive();
}

void Car::Arrive() {
  // The window ends the approach. The car stands until OrderDone, or until Order finds no window,
  // and LeaveWindow sends it on.
  if (target_ == Trans::Car_Order) {
    Stop();
    isTurn = false;
    Order();
    return;
  }
  if (target_ == Trans::Car_End) {
    Stop();
    if (Stack* pile = myStack.Get()) pile->DeleteAll();
    // After Release the car may be back in its pool or destroyed, so nothing below may touch its
    // members; the arrow call goes through the port only.
    Release();
    Port<Hud>::Get().OffArrowUI(kNormalArrow);
    return;
  }
  if (isTurn) return;
  CarRouteStep step{};
  // In store 2, reaching P0 turns the car to -90 and sends it to P1. A point without a rule leaves
  // the car standing there, with only the warning to show for it.
  if (!CarRoute(StoreNumber(), target_, step)) {
    Stop();
    engine::log::Warn(kCarLog, "{}: store {} has no road on from point {}", gameObject().Name(), StoreNumber(),
                      ToInt(target_));
    return;
  }
  isTurn = true;
  // The route's angles are headings on the map: the car is parented to its
  // start point, whose own turn must not add to them.
  if (step.turn) transform().SetRotation(engine::EulerToQuat(engine::Vec3(0, step.angle, 0)));
  // Stops before the new target is set, so the car does not roll towards it during the pause.
  // StartMoveIE ends the turn and drives on after kTurnPause.
  Stop();
  SetTarget(step.next);
  StartCoroutine(StartMoveIE(kTurnPause, true));
}

// ------------------------------------------------------------- the order

void Car::Order() {
  if (!myDriveThr)
    if (StoreDirectory* m = StoreDirectory::Current()) myDriveThr = m->GetDriveThr();
  DrivingThr* window = myDriveThr.Get();
  if (!window) {
    engine::log::Error(kCarLog, "{}: no drive-through window to order at; it drives on unserved", gameObject().Name());
    LeaveWindow();
    return;
  }
  // Set before the window is called, because GetCarStack gives out the pile only while this is
  // true.
  isOrder = true;
  window->Order(*this);
}

// Null outside an order, so goods can reach the pile through here only while the car is being
// served.
Stack* Car::GetCarStack() { return isOrder ? myStack.Get() : nullptr; }

void Car::OrderDone() {
  // The window has already stopped serving and put its bubble away.
  isOrder = false;
  Stack* pile = myStack.Get();
  // The order's size is noted now but paid in PutOn, after the delay. It is the pile's limit that
  // counts, not the boxes lying on it.
  moneyTempNumber = pile ? pile->stackMax : 0;
  // The box on top decides the outfit for the whole car. If the top is not a Pack, or the pile is
  // empty, clothesKind keeps its earlier value.
  if (pile)
    if (const auto* box = dynamic_cast<const Pack*>(pile->Top())) clothesKind = box->clothesKind;
  StartCoroutine(PutOnIE());
}

engine::Routine Car::PutOnIE() {
  co_await engine::WaitForSeconds(kPutOnDelay);
  PutOn();
}

// Boxes are only hidden or shown and stay on the pile; Release deletes them.
void Car::ShowBoxes(bool b) {
  Stack* pile = myStack.Get();
  if (!pile) return;
  for (auto& r : pile->stackList)
    if (MyObject* box = r.Get()) box->SetActive(b);
}

void Car::PutOn() {
  ShowBoxes(false);

  StoreContents* store = CurrentStore();
  // Stays null without a store or a controller name; the outfits then keep the controller they
  // came with.
  engine::AnimatorControllerPtr seated;
  if (store && !store->aniController_CustomerSit.empty())
    seated = engine::AnimatorControllers::Load(store->aniController_CustomerSit);
  animatorPutOns.clear();
  // Dresses one row of seats. A seat needs two children: 0 is the bare passenger, 1 is where the
  // outfit is attached. Seats with fewer are left as they are.
  auto dress = [&](const std::vector<engine::Ref<engine::GameObject>>& seats,
                   const std::vector<engine::Ref<engine::GameObject>>* outfits) {
    for (const auto& seatRef : seats) {
      engine::GameObject* seat = seatRef.Get();
      if (!seat || seat->transform().ChildCount() < 2) continue;
      // With 3 outfits the valid kinds are 0 to 2; any other kind, or an empty entry, leaves the
      // template null. That passenger keeps its clothes while the others are still tried.
      const engine::GameObject* tmpl = nullptr;
      if (outfits && clothesKind >= 0 && clothesKind < static_cast<int>(outfits->size()))
        tmpl = (*outfits)[clothesKind].Get();
      if (!tmpl) {
        engine::log::Warn(kCarLog, "{}: no outfit of clothes kind {}; the passenger keeps its clothes",
                          gameObject().Name(), clothesKind);
        continue;
      }
      engine::GameObject* made = engine::GameObject::Instantiate(*tmpl, seat->transform().GetChild(1));
      Customer::ShowHair(made, ShownHairStyle(seat->transform().GetChild(0)->gameObject()));
      engine::Transform& t = made->transform();
      t.SetLocalPosition(engine::Vec3(0));
      t.SetLocalRotation(engine::QuatIdentity());
      t.SetLocalScale(engine::Vec3(kOutfitScale));
      engine::Animator* a = PassengerAnimator(made);
      if (!a) a = made->AddComponent<engine::Animator>();
      if (seated) a->controller = seated;
      // The car answers for what it made: Release destroys everything in this list.
      modelPutOnList.emplace_back(made);
      animatorPutOns.emplace_back(a);
      // Hidden only once the outfit is in place, so a skipped seat never loses its passenger from
      // view.
      seat->transform().GetChild(0)->gameObject().SetActive(false);
    }
  };
  dress(maleObjList, store ? &store->PrefabList_PutOnMale : nullptr);
  dress(femaleObjList, store ? &store->PrefabList_PutOnFemale : nullptr);
  // From here PlayAni drives the outfits; the bare passengers' animators return with the next
  // FirstSet.
  animators = animatorPutOns;
  PutOnAni(true);

  // The boxes are paid once, here; the amount is persisted before the bills
  // are laid out.
  DrivingThr* window = myDriveThr.Get();
  // An amount of 0 is not sent to the window, and clearing it afterwards keeps a second call from
  // paying again.
  if (window && moneyTempNumber > 0) window->PayOrder(moneyTempNumber);
  moneyTempNumber = 0;
  LeaveWindow();
  // LeaveWindow only starts the wait of kDriveOnDelay, so the gate is told to open while the car
  // still stands.
  if (window) window->OpenBoomGate();
}

void Car::LeaveWindow() {
  // Stores 3 to 8 have a road after the window: in store 5 the car goes to A0 and then to the end,
  // in store 2 straight to the end. If A0 is missing from the store, the end is used as well. This
  // range and the A0 rules in kRoutes have to change together.
  const int store = StoreNumber();
  const bool afterOrderRoad = store >= 3 && store <= 8;
  if (!afterOrderRoad || !SetTarget(CarAfterOrderPoint(0))) SetTarget(Trans::Car_End);
  StartCoroutine(StartMoveIE(kDriveOnDelay, false));
}

// --------------------------------------------------------------- looks

void Car::SetFx(bool b) {
  if (engine::GameObject* fx = fxPos.Get()) fx->SetActive(b);
}

// Speaks to whichever set `animators` holds at the moment, bare or dressed; animators without the
// parameter are skipped.
void Car::PlayAni(std::string_view name, bool b) {
  for (auto& r : animators)
    if (engine::Animator* a = r.Get(); a && a->HasParameter(name)) a->SetBool(name, b);
}

void Car::PutOnAni(bool b) {
  isPutOn = b;
  PlayAni(kPutOn, b);
}

// --------------------------------------------------------------- release

void Car::Release() {
  // Tweens and waits go first, so none of them moves the car or dresses its passengers after it
  // has left.
  engine::tween::Kill(transform());
  StopAllCoroutines();
  // A car that leaves during its order must free the window. isOrder is checked before it is
  // cleared, and a car that is not ordering does not disturb the one being served.
  if (isOrder)
    if (DrivingThr* window = myDriveThr.Get()) window->SetCell_Init();
  isOrder = false;
  isTurn = false;
  Stop();
  if (Stack* pile = myStack.Get()) pile->DeleteAll();
  // Outfits are made anew for each trip; without this a reused car would gather them on its seats.
  for (auto& r : modelPutOnList)
    if (engine::GameObject* outfit = r.Get()) engine::GameObject::Destroy(outfit);
  modelPutOnList.clear();
  animatorPutOns.clear();
  animators.clear();
  // Takes the car off the list that the arrivals count against the line's limit, making room for
  // the next one.
  if (AIManager* ai = AIManager::Instance()) ai->RemoveCar(this);

  PoolManager* pools = PoolManager::I();
  // Three ways home, tried in order: the pool manager if it spawned this car, else the pool noted
  // on the car itself, else the car is destroyed. This comes last because the car must not be used
  // afterwards.
  if (pools->IsSpawned(gameObject())) {
    pools->Despawn(&gameObject());
  } else if (PoolBehaviour* p = myPool.Get(); p && p->poolmgr) {
    p->Despawn();
  } else {
    engine::GameObject::Destroy(&gameObject());
  }
}

// ------------------------------------------------------------ the route

namespace {

struct RouteRule {
  int stage;
  Trans at;
  float angle;
  Trans next;
};

// Short names that keep the route table readable.
constexpr Trans P0 = CarPausePoint(0), P1 = CarPausePoint(1), P2 = CarPausePoint(2);
constexpr Trans A0 = CarAfterOrderPoint(0), A1 = CarAfterOrderPoint(1);
constexpr Trans kOrder = Trans::Car_Order, kEnd = Trans::Car_End;

// On reaching `at`, turn to `angle` and head for `next`. The legs from the
// start to P0 and from the window to A0 (or the end) need no rule.
constexpr RouteRule kRoutes[] = {
    {1, P0, 90, kOrder},                                                                                //
    {2, P0, -90, P1},     {2, P1, 0, P2},   {2, P2, -90, kOrder},                                       //
    {3, P0, -90, P1},     {3, P1, 0, P2},   {3, P2, 90, kOrder},  {3, A0, 180, A1}, {3, A1, 90, kEnd},  //
    {4, P0, -90, kOrder}, {4, A0, 0, kEnd},                                                             //
    {5, P0, 90, kOrder},  {5, A0, 0, kEnd},                                                             //
    {6, P0, 90, P1},      {6, P1, 0, P2},   {6, P2, -90, kOrder}, {6, A0, 0, kEnd},                     //
    {7, P0, 90, kOrder},  {7, A0, 0, kEnd},                                                             //
    {8, P0, -90, kOrder}, {8, A0, 0, kEnd},
};

}  // namespace

// Finds the rule for a store and the point just reached; `out` is written only on success. Store 3
// at A0 gives angle 180 and next A1. The first match wins, so each pair of store and point should
// stand in the table once.
bool CarRoute(int stage, Trans reached, CarRouteStep& out) {
  for (const RouteRule& r : kRoutes) {
    if (r.stage != stage || r.at != reached) continue;
    out = CarRouteStep{r.at, true, r.angle, r.next};
    return true;
  }
  return false;
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindCar() {
  using engine::Registry;
  // Scene and prefab files find the fields by these strings. The driving state behind isMove
  // (driving_, blocked_, target_) is not bound; OnEnable and FirstSet put it in order at run time.
  Registry::Component<Car>("Car")
      .Field("myIdx", &Car::myIdx)
      .Field("myType", &Car::myType)
      .Field("targetTrans", &Car::targetTrans)
      .Field("myStack", &Car::myStack)
      .Field("fxPos", &Car::fxPos)
      .Field("speed", &Car::speed)
      .Field("maleObjList", &Car::maleObjList)
      .Field("femaleObjList", &Car::femaleObjList)
      .Field("modelList", &Car::modelList)
      .Field("modelPutOnList", &Car::modelPutOnList)
      .Field("animators", &Car::animators)
      .Field("animatorNakeds", &Car::animatorNakeds)
      .Field("animatorPutOns", &Car::animatorPutOns)
      .Field("isTurn", &Car::isTurn)
      .Field("isPutOn", &Car::isPutOn)
      .Field("isMove", &Car::isMove)
      .Field("myDriveThr", &Car::myDriveThr)
      .Field("isOrder", &Car::isOrder)
      .Field("moneyTempNumber", &Car::moneyTempNumber)
      .Field("clothesKind", &Car::clothesKind)
      .Field("myPool", &Car::myPool);
}

}  // namespace game
