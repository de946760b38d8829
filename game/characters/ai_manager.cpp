// The director's registry: the figures in the store, the fitting-room
// choice, and the emoji effects.
#include "game/characters/ai_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "game/characters/car.h"
#include "game/characters/customer.h"
#include "game/characters/customer_spawner.h"
#include "game/characters/employee.h"
#include "game/characters/employee_spawner.h"
#include "game/characters/register_characters.h"
#include "game/core/pool_manager.h"
#include "game/core/transform_extensions.h"
#include "game/data/game_info.h"
#include "game/stations/fitting_room.h"
#include "game/stations/store_directory.h"
#include "game/world/store_contents.h"

namespace game {

namespace {

constexpr const char* kAIManagerLog = "AIManager";

// Drops the entries whose object is gone; the others keep their order of arrival.
template <class T>
void Prune(std::vector<engine::Ref<T>>& list) {
  std::erase_if(list, [](const engine::Ref<T>& r) { return !r; });
}

// Dead entries go first, so the list does not grow over a long game; a new figure joins at the
// end. A null item is ignored.
template <class T>
void AddOnce(std::vector<engine::Ref<T>>& list, T* item) {
  if (!item) return;
  Prune(list);
  if (std::find(list.begin(), list.end(), item) == list.end()) list.emplace_back(item);
}

// Dead entries leave together with `item`, so a null item amounts to a prune. An item that is not
// listed changes nothing else.
template <class T>
void Remove(std::vector<engine::Ref<T>>& list, T* item) {
  std::erase_if(list, [item](const engine::Ref<T>& r) { return !r || r.Get() == item; });
}

}  // namespace

// Every reference the director holds needs its line here, the run-time lists as well as the
// scene's fields. A new Ref member that is left out would not follow the remap.
void AIManager::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(customerSpawner);
  map.Apply(employeeSpawner);
  map.Apply(OP_fx_emoji_cool);
  map.Apply(OP_fx_emoji_thumbs);
  map.Apply(OP_fx_emoji_kiss);
  map.Apply(OP_fx_sleep);
  map.Apply(OP_fx_angry);
  map.Apply(OP_fx_utuberLike);
  map.Apply(OP_fx_appear);
  for (auto& r : employeeList) map.Apply(r);
  for (auto& r : moveEmployeeList) map.Apply(r);
  for (auto& r : customerList) map.Apply(r);
  for (auto& r : carList) map.Apply(r);
}

// ---------------------------------------------------------------- lifecycle

void AIManager::OnEnable() { HookStore(); }

void AIManager::Start() {
  // Scenes made by hand (and tests) may leave the spawners out of the
  // fields: the ones beside the director are used.
  if (!customerSpawner) customerSpawner = gameObject().GetComponent<CustomerSpawner>();
  if (!employeeSpawner) employeeSpawner = gameObject().GetComponent<EmployeeSpawner>();
  // Chores left from before must not be handed out; MakeWork plans afresh once a roaming worker
  // finds the list empty.
  toDoList.clear();
  // The guard leaves data alone that the spawner has already set up.
  if (CustomerSpawner* s = customerSpawner.Get(); s && !s->IsDataSet()) s->DataSetting();
}

// The chore and arrival timers advance only here, so outside play they stand still and go on from
// the same value afterwards. The upgrade offer is a coroutine and does not wait on this check once
// it runs.
void AIManager::FixedUpdate() {
  const GameInfo* info = GameInfo::Instance();
  if (!info || !info->IsPlaying()) return;
  const float dt = engine::Time::FixedDeltaTime();
  WorkStep(dt);
  ArrivalStep(dt);
}

// The registration lives in staffDesk_, and OnDisable resets it, so hiring through the port ends
// when the director is disabled.
void AIManager::HookStore() { staffDesk_ = Port<StaffDesk>::Register(*this); }

// The game:: prefix is needed: without it the name would find this member again and not the free
// function that does the hiring.
void AIManager::EmployStationed(ObjectType station) { game::EmployStationed(*this, station); }

void AIManager::OnDisable() { staffDesk_.Reset(); }

// Resets the shared flags and the customer spawner only. Timers, the to-do list and the registry
// stay as they are; emptying the registry is ReleaseAll's job.
void AIManager::Init() {
  isFirstMachineGo = true;
  isFittingRoomDirty = false;
  isAngryTime = false;
  if (CustomerSpawner* s = customerSpawner.Get()) s->Init();
}

// ------------------------------------------------------------ the registry

void AIManager::AddCustomer(Customer* c) { AddOnce(customerList, c); }
void AIManager::RemoveCustomer(Customer* c) { Remove(customerList, c); }

// A roaming worker stands in both lists, a stationed one only in employeeList. Adding a known
// worker again with isMove false does not take it off the roaming list.
void AIManager::AddEmployee(Employee* e, bool isMove) {
  AddOnce(employeeList, e);
  if (isMove) AddOnce(moveEmployeeList, e);
}

// Clears both lists without asking which kind of worker it was, so no caller has to know.
void AIManager::RemoveEmployee(Employee* e) {
  Remove(employeeList, e);
  Remove(moveEmployeeList, e);
}

void AIManager::AddCar(Car* car) { AddOnce(carList, car); }
void AIManager::RemoveCar(Car* car) { Remove(carList, car); }

// With A, B, C listed, C goes first and A last. The copies hold Refs rather than pointers, so a
// figure destroyed by an earlier release reads as null and is skipped. The roaming list is emptied
// outright, since its workers are also in employeeList.
void AIManager::ReleaseAll() {
  // Each figure takes itself off its list as it goes, so walk copies, last
  // first.
  const std::vector<engine::Ref<Employee>> staff = employeeList;
  for (auto it = staff.rbegin(); it != staff.rend(); ++it)
    if (Employee* e = it->Get()) e->ReleaseMe();
  Prune(employeeList);
  moveEmployeeList.clear();

  const std::vector<engine::Ref<Customer>> customers = customerList;
  for (auto it = customers.rbegin(); it != customers.rend(); ++it)
    if (Customer* c = it->Get()) c->ReleaseMe();
  Prune(customerList);

  const std::vector<engine::Ref<Car>> cars = carList;
  for (auto it = cars.rbegin(); it != cars.rend(); ++it)
    if (Car* c = it->Get()) c->Release();
  Prune(carList);
}

// ----------------------------------------------------------- fitting rooms

namespace {

// Rooms are numbered from 1, so the loop runs up to and including count. The lowest matching
// number wins; missing or inactive rooms are passed over, and without a current store the answer
// is null.
FittingRoom* FirstRoom(FittingRoomState wanted) {
  const StoreDirectory* stage = StoreDirectory::Current();
  if (!stage) return nullptr;
  const int count = static_cast<int>(stage->FittingRoomList.size());
  for (int n = 1; n <= count; ++n) {
    FittingRoom* room = stage->GetFittingRoom(n);
    if (room && room->gameObject().ActiveInHierarchy() && room->state == wanted) return room;
  }
  return nullptr;
}

}  // namespace

// Changing the state before returning is what makes the claim: with rooms 1 and 2 both Empty, the
// first call gets 1 and the next gets 2. Whoever receives the room has to move its state on from
// Reservation.
FittingRoom* AIManager::GetFittingRoomEmpty() {
  FittingRoom* room = FirstRoom(FittingRoomState::Empty);
  if (room) room->state = FittingRoomState::Reservation;
  return room;
}

// Claims in the same way as GetFittingRoomEmpty: once a room is Cleaning, a second cleaner is not
// sent to it.
FittingRoom* AIManager::GetFittingRoomTarget() {
  FittingRoom* room = FirstRoom(FittingRoomState::Dirty);
  if (room) room->state = FittingRoomState::Cleaning;
  return room;
}

// ----------------------------------------------------------------- effects

engine::GameObject* AIManager::FxTemplate(FX fxType) const {
  switch (fxType) {
    case FX::Fx_cool:
      return OP_fx_emoji_cool.Get();
    case FX::Fx_thumbs:
      return OP_fx_emoji_thumbs.Get();
    case FX::Fx_kiss:
      return OP_fx_emoji_kiss.Get();
    case FX::Fx_sleep:
      return OP_fx_sleep.Get();
    case FX::Fx_angry:
      return OP_fx_angry.Get();
    case FX::Fx_utuberLike:
      return OP_fx_utuberLike.Get();
    case FX::Fx_appear:
      return OP_fx_appear.Get();
  }
  return nullptr;
}

engine::GameObject* AIManager::Play_Fx(FX fxType, engine::Transform* parentTrans, bool autoRelease) {
  const engine::GameObject* tmpl = FxTemplate(fxType);
  if (!tmpl) return nullptr;
  if (!parentTrans) {
    engine::log::Warn(kAIManagerLog, "Play_Fx {}: nowhere to show it", ToInt(fxType));
    return nullptr;
  }
  engine::GameObject* fx = PoolManager::I()->Spawn(tmpl, parentTrans->Position(), parentTrans->Rotation(), parentTrans);
  if (!fx) return nullptr;
  engine::Transform& t = fx->transform();
  t.SetLocalPosition(engine::Vec3(0));
  t.SetLocalRotation(engine::Quat(1, 0, 0, 0));
  Plinth::Scale(t, 1.0f);
  // The count must rise before ReleaseFX, which notes the current value. A slot's first play is
  // number 1; if the object is played again before that release is due, the count is 2 and the
  // older release leaves it alone.
  ++fxPlays_[fx->Id().index];
  if (autoRelease) ReleaseFX(fx, kFxReleaseTime);
  return fx;
}

// An object that never went through Play_Fx gets play number 0. It is still returned, as the
// routine finds no count to compare, unless Play_Fx shows it in the meantime.
void AIManager::ReleaseFX(engine::GameObject* obj, float delayTime) {
  if (!obj) return;
  const auto it = fxPlays_.find(obj->Id().index);
  StartCoroutine(ReleaseFxIE(obj, it == fxPlays_.end() ? 0 : it->second, delayTime));
}

// Takes a Ref, not a pointer, because the object may be destroyed during the wait.
engine::Routine AIManager::ReleaseFxIE(engine::Ref<engine::GameObject> obj, uint32_t play, float delayTime) {
  co_await engine::WaitForSeconds(delayTime);
  engine::GameObject* fx = obj.Get();
  if (!fx) co_return;
  // Played again since (it went back early and was taken anew): that play
  // decides when it goes back, not this one.
  const auto it = fxPlays_.find(fx->Id().index);
  if (it != fxPlays_.end() && it->second != play) co_return;
  PoolManager* pools = PoolManager::I();
  // The effect may have gone back to its pool by another way during the wait; the check keeps it
  // from being returned twice.
  if (pools->IsSpawned(*fx)) pools->Despawn(fx);
}

}  // namespace game

// ---- scene file binding

namespace game {

// The strings are the names scene files use, so renaming a member must leave its string alone. The
// timers and the to-do list are not bound.
void BindAIManager() {
  using engine::Registry;
  // The figures' lists are filled at run time; a scene sets the templates
  // and may set the flags.
  Registry::Component<AIManager>("AIManager")
      .Field("customerSpawner", &AIManager::customerSpawner)
      .Field("employeeSpawner", &AIManager::employeeSpawner)
      .Field("intervalWork", &AIManager::intervalWork)
      .Field("intervalCar", &AIManager::intervalCar)
      .Field("intervalCustomer", &AIManager::intervalCustomer)
      .Field("OP_fx_emoji_cool", &AIManager::OP_fx_emoji_cool)
      .Field("OP_fx_emoji_thumbs", &AIManager::OP_fx_emoji_thumbs)
      .Field("OP_fx_emoji_kiss", &AIManager::OP_fx_emoji_kiss)
      .Field("OP_fx_sleep", &AIManager::OP_fx_sleep)
      .Field("OP_fx_angry", &AIManager::OP_fx_angry)
      .Field("OP_fx_utuberLike", &AIManager::OP_fx_utuberLike)
      .Field("OP_fx_appear", &AIManager::OP_fx_appear)
      .Field("isAngryTime", &AIManager::isAngryTime)
      .Field("isFirstMachineGo", &AIManager::isFirstMachineGo)
      .Field("isFittingRoomDirty", &AIManager::isFittingRoomDirty);
}

}  // namespace game
