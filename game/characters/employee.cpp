// A member of staff: its set-up, chores, walking, arrivals, transfers, doors
// and its way back to the pool.
#include "game/characters/employee.h"

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "game/characters/ai_manager.h"
#include "game/characters/moving_character.h"
#include "game/characters/register_characters.h"
#include "game/core/pool_manager.h"
#include "game/core/zr_util.h"
#include "game/data/game_info.h"
#include "game/signs/unlock_object.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/door.h"
#include "game/stations/drive_thr.h"
#include "game/stations/fitting_room.h"
#include "game/stations/machine.h"
#include "game/stations/pack_table.h"
#include "game/stations/stack.h"
#include "game/stations/store_directory.h"

namespace game {

namespace {

constexpr const char* kEmployeeLog = "Employee";

// Null when there is no current store. Move ignores a null target, and the carrying chores test
// for it before they set off.
engine::Transform* StorePoint(Trans kind) {
  StoreDirectory* stage = StoreDirectory::Current();
  return stage ? stage->GetTransform(kind) : nullptr;
}

bool IsCarrying(WorkKind w) { return w == WorkKind::MachineToCounter || w == WorkKind::MachineToPack; }

// A station can take goods once its unlock group is built (the group's check
// volume is switched on then). A station placed outright, without a group,
// counts as built while it stands.
bool StationOpen(ObjectType type, const engine::Component* station) {
  if (!station) return false;
  StoreDirectory* stage = StoreDirectory::Current();
  if (const UnlockObject* group = stage ? stage->GetUnlockObject(type) : nullptr) {
    // A group without a check volume counts as not built, and so does a station whose object is
    // inactive even when its volume is on.
    const engine::BoxCollider* check = group->checkCollider();
    return check && check->Enabled() && station->gameObject().ActiveInHierarchy();
  }
  return station->gameObject().ActiveInHierarchy();
}

}  // namespace

// ------------------------------------------------------------ set-up

void Employee::OnEnable() {
  // References are looked up only while empty, so values bound from the scene file stay and a
  // reused employee keeps its own.
  if (!myChar) myChar = GetComponent<MovingCharacter>();
  if (MovingCharacter* c = myChar.Get()) {
    c->Init();
    c->SetAnimationSpeed(kAnimationSpeed);
  }
  if (!myPool) myPool = GetComponent<PoolBehaviour>();
  AI = AIManager::Instance();
  if (!nav) nav = GetComponent<engine::NavMeshAgent>();
  // The agent stays off until Move switches it on, which it does for roaming staff only.
  if (engine::NavMeshAgent* agent = nav.Get()) agent->SetEnabled(false);
  FindStations();
  // A pooled employee comes back with its old values, so the walking, cleaning and waiting states
  // start afresh on each enable.
  navIsMoving = false;
  isCleaning = false;
  waitingToGive_ = false;
  blockedTime_ = 0;
}

// Fills only the references that are still empty, so it can be called repeatedly: on enable, on a
// new chore and on each attempt to hand over a load.
void Employee::FindStations() {
  StoreDirectory* stage = StoreDirectory::Current();
  if (!stage) return;
  if (!myClothesStand) myClothesStand = stage->clothesStand;
  if (!myCounter) myCounter = stage->GetCounter();
  if (!myDriveThr) myDriveThr = stage->GetDriveThr();
  if (!myPackTable) myPackTable = stage->GetPackTable();
}

void Employee::FirstSet(EmployeeType myType) {
  // The type has to be set before ReadyWork, which reads it to decide whether to doze. The sleep
  // effect is hidden first and ReadyWork shows it again for a roaming employee, so a stationed one
  // ends up without it.
  type = myType;
  ShowSleep(false);
  ReadyWork();
  if (Stack* s = myStack.Get())
    if (const GameInfo* info = GameInfo::Instance()) s->SetMaxStack(info->GetEmployStack());
}

void Employee::ShowSleep(bool b) {
  if (engine::GameObject* fx = fx_sleep.Get()) fx->SetActive(b);
}

// ------------------------------------------------------------ chores

void Employee::ReadyWork() {
  StopMove();
  // A delayed walk of the last chore must not carry an idle employee off.
  mySequence.Kill();
  waitingToGive_ = false;
  if (type == EmployeeType::Move) {
    if (MovingCharacter* c = myChar.Get()) c->DozeAni(true);
    ShowSleep(true);
  }
  // With isWork off, OnArrive ignores any arrival still to be reported. The targets of the last
  // chore are left as they are; the next Work sets the ones it needs.
  isWork = false;
  if (Stack* s = myStack.Get()) s->StopGiveObject();
}

// Starts the first leg of a chore; the rest follows from callbacks. Move leads to OnArrive, which
// starts a transfer, whose end calls IsGetDone; that walks to nextTrans, where OnArrive gives or
// dumps the load and isGiveDone returns the employee to idle. A chore that cannot start ends in
// ReadyWork at once.
void Employee::Work(WorkKind w) {
  if (type != EmployeeType::Move) {
    engine::log::Warn(kEmployeeLog, "{}: a stationed employee takes no chores", gameObject().Name());
    return;
  }
  isWork = true;
  workType = w;
  waitingToGive_ = false;
  if (MovingCharacter* c = myChar.Get()) c->DozeAni(false);
  ShowSleep(false);
  // Set before the walk so that an employee already standing at its first spot still gets its
  // arrival. FixedUpdate reports one only while this is true, and at 0.1 from the spot, within the
  // 0.2 arrival distance, it would not set it itself.
  navIsMoving = true;
  FindStations();

  StoreDirectory* stage = StoreDirectory::Current();
  if (IsCarrying(w)) {
    Machine* m1 = stage ? stage->machine1.Get() : nullptr;
    Machine* m2 = stage ? stage->machine2.Get() : nullptr;
    AIManager* ai = AI.Get();
    // The flag lives on the director, so the turns are shared by the whole staff, not counted per
    // employee. Starting at true, the first chore goes to machine1 and the next to machine2. It
    // flips even while only machine1 is there, and without a director machine1 is used.
    const bool firstGo = ai ? ai->isFirstMachineGo : true;
    // With two machines successive carrying chores take turns between them.
    Machine* machine = (m2 && m2->gameObject().ActiveInHierarchy() && !firstGo) ? m2 : m1;
    if (ai) ai->isFirstMachineGo = !ai->isFirstMachineGo;
    targetMachine = machine;
    firstTrans = machine ? machine->goPosTrans.Get() : nullptr;
    nextTrans = StorePoint(w == WorkKind::MachineToCounter ? Trans::Employ_GoClothesStand : Trans::Employ_GoPackTable);
    if (!firstTrans || !nextTrans) {
      // Nowhere to go: better idle (and found again by the next chore pass)
      // than walking nowhere with a chore it can never finish.
      engine::log::Warn(kEmployeeLog, "{}: no machine or station to carry between", gameObject().Name());
      ReadyWork();
      return;
    }
    Move(firstTrans.Get());
  } else if (w == WorkKind::Cleaning) {
    AIManager* ai = AI.Get();
    FittingRoom* room = ai ? ai->GetFittingRoomTarget() : nullptr;
    engine::Transform* spot = room ? room->goPos.Get() : nullptr;
    if (room && !spot) {
      engine::log::Warn(kEmployeeLog, "{}: room {} has no cleaner's spot", gameObject().Name(),
                        room->gameObject().Name());
      // This employee gives the room up, so its state goes back to Dirty instead of keeping it
      // reserved for a cleaner who never comes.
      room->state = FittingRoomState::Dirty;
    }
    // Covers both no room to clean and a room without a spot.
    if (!spot) {
      ReadyWork();
      return;
    }
    targetRoom = room;
    firstTrans = spot;
    nextTrans = StorePoint(Trans::Employ_GoTrashCan);
    Move(firstTrans.Get());
  } else {
    // NoWork, and the chores nobody plans for roaming staff.
    ReadyWork();
  }
}

void Employee::MoveEmploy_StopCelling() {
  if (type == EmployeeType::Stop) {
    // From now on a roaming carrier: the director lists it with the roaming
    // staff, and it hangs under the staff desk's point as hired carriers
    // do (where it stands), so that the station can go without taking it
    // along.
    type = EmployeeType::Move;
    if (AIManager* ai = AI ? AI.Get() : AIManager::Instance()) {
      AI = ai;
      ai->AddEmployee(this, true);
    }
    if (engine::Transform* desk = StorePoint(Trans::Employ_HR)) transform().SetParent(desk, true);
  }
  Work(WorkKind::MachineToCounter);
}

// Zero means no game info is there; Move then leaves the agent's speed untouched.
float Employee::GetSpeed() const {
  const GameInfo* info = GameInfo::Instance();
  return info ? info->GetEmploySpeed() : 0.0f;
}

// ------------------------------------------------------------ walking

void Employee::Move(engine::Transform* goTrans) {
  if (!goTrans) return;
  engine::NavMeshAgent* agent = nav.Get();
  // Face the way at once; the agent lets go of the transform meanwhile.
  if (agent) agent->SetEnabled(false);
  // Only the heading on the floor counts: the height difference is dropped so the figure does not
  // tilt. A target straight above or below, or the spot itself, gives no direction, so the old
  // facing stays.
  engine::Vec3 to = goTrans->Position() - transform().Position();
  to.y = 0;
  if (glm::length(to) > 1e-6f) transform().SetRotation(engine::LookRotation(to));
  if (agent && type == EmployeeType::Move) agent->SetEnabled(true);

  moveToTrans = goTrans;
  if (MovingCharacter* c = myChar.Get()) c->Move(true);
  // A destination is set only on an agent that is active. A stationed employee's agent stays off,
  // so for it Move only turns the figure and starts the walk animation.
  if (agent && agent->IsActiveAndEnabled()) {
    if (const float speed = GetSpeed(); speed > 0) agent->speed = speed;
    agent->SetDestination(goTrans->Position());
    agent->SetIsStopped(false);
  }
}

void Employee::StopMove() {
  // With no target left, a late arrival reaches OnArrive as null and does nothing. The agent is
  // only halted, not switched off.
  moveToTrans.Reset();
  if (MovingCharacter* c = myChar.Get()) c->Move(false);
  if (engine::NavMeshAgent* agent = nav.Get(); agent && agent->IsActiveAndEnabled()) agent->SetIsStopped(true);
}

// ------------------------------------------------------------ the step

void Employee::FixedUpdate() {
  // The carried pile and the carrying pose are updated before any return below, so stationed and
  // waiting employees get them too.
  Stack* stack = myStack.Get();
  MovingCharacter* c = myChar.Get();
  if (c && stack) {
    c->StackGradient(*stack);
    c->PickUp(stack->Count() > 0);
  }

  engine::NavMeshAgent* agent = nav.Get();
  if (type == EmployeeType::Stop) {
    if (agent && agent->Enabled()) agent->SetEnabled(false);
    return;
  }
  // Tries again each step until the station opens. Returning here also keeps the arrival check
  // from running while it waits.
  if (waitingToGive_) {
    if (TryGiveToStation()) waitingToGive_ = false;
    return;
  }
  if (!agent || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh()) return;
  const float remaining = agent->RemainingDistance();
  // While the path is still being computed the remaining distance says nothing yet, so that counts
  // as being on the way.
  if (remaining > arrivalDistance || agent->PathPending()) {
    navIsMoving = true;
    // An agent 0.6 from its spot and moving at 0.1 is within kBlockedReach and slower than
    // kStillSpeed, so the time adds up; after half a second it falls through and counts as
    // arrived. Any step that moves faster, is farther off or has a pending path sets the time back
    // to zero.
    const bool blocked =
        !agent->PathPending() && remaining <= kBlockedReach && glm::length(agent->Velocity()) < kStillSpeed;
    blockedTime_ = blocked ? blockedTime_ + engine::Time::FixedDeltaTime() : 0.0f;
    if (blockedTime_ < kBlockedTime) return;
  }
  blockedTime_ = 0;
  // One arrival is reported per walk: the flag is cleared before the call, so later steps at the
  // same spot stay silent.
  if (navIsMoving) {
    navIsMoving = false;
    OnArrive(moveToTrans.Get());
  }
}

void Employee::OnArrive(engine::Transform* reached) {
  // Tells the legs of a chore apart by which transform was reached together with the chore:
  // machine, unloading point, trash can or fitting room. An idle employee's arrival is dropped.
  if (!reached || !isWork) return;
  Machine* machine = targetMachine.Get();
  FittingRoom* room = targetRoom.Get();
  Stack* stack = myStack.Get();

  if (IsCarrying(workType) && machine && reached == machine->goPosTrans.Get()) {
    StopMove();
    if (!stack) return;
    // Capacity is read again before each load, so a value changed since FirstSet takes effect on
    // the next trip.
    if (const GameInfo* info = GameInfo::Instance()) stack->SetMaxStack(info->GetEmployStack());
    engine::Ref<Employee> self(this);
    stack->GetObject(machine->myStack.Get(), StackObjectType::Clothes, [self] {
      if (Employee* e = self.Get()) e->IsGetDone();
    });
  } else if (IsCarrying(workType) && reached == nextTrans.Get()) {
    StopMove();
    // A station not built yet: it keeps its load and waits there.
    if (!TryGiveToStation()) waitingToGive_ = true;
  } else if (workType == WorkKind::Cleaning && reached == nextTrans.Get() &&
             reached == StorePoint(Trans::Employ_GoTrashCan)) {
    StopMove();
    if (!stack) return;
    engine::Ref<Employee> self(this);
    stack->DumpTrash([self] {
      if (Employee* e = self.Get()) e->isGiveDone();
    });
  } else if (room && reached == room->goPos.Get()) {
    // The room may have changed state during the walk. Unless it is still in Cleaning, the chore
    // is dropped and the room left untouched.
    if (workType != WorkKind::Cleaning || room->state != FittingRoomState::Cleaning || !stack) {
      ReadyWork();
      return;
    }
    StopMove();
    // Must be set before the take run starts, because IsGetDone uses it to tell litter from
    // clothes.
    isCleaning = true;
    engine::Ref<Employee> self(this);
    stack->GetObject(room->myStack.Get(), StackObjectType::Trash, [self] {
      if (Employee* e = self.Get()) e->IsGetDone();
    });
  }
}

// True means the hand-over has started, not that it is finished; isGiveDone ends the chore later.
// On false nothing was started and the call can be repeated.
bool Employee::TryGiveToStation() {
  Stack* stack = myStack.Get();
  if (!stack) return false;
  // The station may have been built since the last try, so missing references are looked up again.
  FindStations();
  Stack* target = nullptr;
  if (workType == WorkKind::MachineToCounter) {
    ClothesStand* stand = myClothesStand.Get();
    if (StationOpen(ObjectType::ClothesStand, stand)) target = stand->myStack.Get();
  } else if (workType == WorkKind::MachineToPack) {
    PackTable* table = myPackTable.Get();
    if (StationOpen(ObjectType::PackingTable, table)) target = table->myStack.Get();
  }
  if (!target) return false;
  engine::Ref<Employee> self(this);
  stack->GiveObject(target, StackObjectType::Clothes, [self] {
    if (Employee* e = self.Get()) e->isGiveDone();
  });
  return true;
}

// ------------------------------------------------------------ transfers

void Employee::IsGetDone() {
  // What was picked up decides the next step: an empty pile ends the chore, litter goes straight
  // to the trash can, and clothes wait kMoveOnDelay before the walk to the stand or packing table.
  Stack* stack = myStack.Get();
  if (!stack) return;
  if (stack->IsEmpty()) {
    // Nothing to carry. A room whose litter was already gone is clean all
    // the same; left in Cleaning nobody would ever take it again.
    if (isCleaning) {
      if (FittingRoom* room = targetRoom.Get(); room && room->state == FittingRoomState::Cleaning)
        room->SetEmpty(false);
      targetRoom.Reset();
      isCleaning = false;
    }
    ReadyWork();
  } else if (isCleaning) {
    mySequence.Kill();
    // The room is released as soon as its litter is picked up, not when it is dumped, so it need
    // not wait for the walk to the trash can.
    if (FittingRoom* room = targetRoom.Get()) room->SetEmpty(false);
    targetRoom.Reset();
    isCleaning = false;
    Move(nextTrans.Get());
  } else {
    // Any earlier delayed walk is stopped first, so two can never be pending. The callback tests
    // isWork because the employee may have gone idle during the half second.
    mySequence.Kill();
    engine::Ref<Employee> self(this);
    mySequence = zrUtil::DelayCallback(kMoveOnDelay, [self] {
      if (Employee* e = self.Get(); e && e->isWork) e->Move(e->nextTrans.Get());
    });
  }
  stack->StopGetObject();
}

void Employee::isGiveDone() {
  // Ends both kinds of chore, whether the load went to a station or into the trash. Once idle it
  // can take the next one.
  ReadyWork();
  if (Stack* s = myStack.Get()) s->StopGiveObject();
}

// ------------------------------------------------------------ doors

void Employee::OnTriggerEnter(engine::Collider& other) {
  // Keeps the last collider entered; leaving it does not clear the reference.
  onColliderObj = &other;
  Door::WalkerEnter(other.gameObject());
}

void Employee::OnTriggerExit(engine::Collider& other) { Door::WalkerExit(other.gameObject(), true); }

// ------------------------------------------------------------ release

void Employee::LeaveStations() {
  // A station is cleared only if its worker is still this employee, so a successor already posted
  // there keeps the place. The lambda is generic because the three stations are separate types
  // that share the same worker members.
  const auto leave = [this](auto* station) {
    if (station && station->myWorker.Get() == this) station->SetStationedWorker({});
  };
  leave(myCounter.Get());
  leave(myDriveThr.Get());
  leave(myPackTable.Get());
}

void Employee::ReleaseMe() {
  // Running tweens and the delayed walk are stopped first, so none of them moves the employee once
  // it is back in the pool. Chore, load and animations are cleared next, then the stations and the
  // director let go of it, and handing back the object comes last.
  engine::tween::Kill(transform());
  mySequence.Kill();
  moveToTrans.Reset();
  targetMachine.Reset();
  targetRoom.Reset();
  isWork = false;
  isCleaning = false;
  waitingToGive_ = false;
  if (Stack* s = myStack.Get()) s->Release();
  if (MovingCharacter* c = myChar.Get()) {
    c->Move(false);
    c->DozeAni(false);
  }
  ShowSleep(false);
  LeaveStations();
  if (AIManager* ai = AI ? AI.Get() : AIManager::Instance()) ai->RemoveEmployee(this);

  PoolManager* pools = PoolManager::I();
  if (pools->IsSpawned(gameObject())) {
    pools->Despawn(&gameObject());
  } else {
    // Not one of the pool's: placed in the scene by hand, it simply goes.
    engine::GameObject::Destroy(&gameObject());
  }
}

MovingCharacter* Employee::GetMyChar() const { return myChar.Get(); }

// Lists every Ref member of the class. A new one has to be added here too, or it is left out of
// the remapping; if it belongs in scene files, it also needs a line in BindEmployee.
void Employee::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(myChar);
  map.Apply(nav);
  map.Apply(myStack);
  map.Apply(fx);
  map.Apply(fx_sleep);
  map.Apply(onColliderObj);
  map.Apply(moveToTrans);
  map.Apply(targetMachine);
  map.Apply(targetRoom);
  map.Apply(firstTrans);
  map.Apply(nextTrans);
  map.Apply(myClothesStand);
  map.Apply(myCounter);
  map.Apply(myDriveThr);
  map.Apply(myPackTable);
  map.Apply(AI);
  map.Apply(myPool);
}

}  // namespace game

// ---- scene file binding

namespace game {

// The waiting flag and the blocked time are not bound either: they are passing state that OnEnable
// resets.
void BindEmployee() {
  using engine::Registry;
  // The pending delayed move (mySequence) is a running tween, not data.
  Registry::Component<Employee>("Employee")
      .Field("myChar", &Employee::myChar)
      .Field("nav", &Employee::nav)
      .Field("myStack", &Employee::myStack)
      .Field("fx", &Employee::fx)
      .Field("fx_sleep", &Employee::fx_sleep)
      .Field("type", &Employee::type)
      .Field("workType", &Employee::workType)
      .Field("isWork", &Employee::isWork)
      .Field("onColliderObj", &Employee::onColliderObj)
      .Field("moveToTrans", &Employee::moveToTrans)
      .Field("targetMachine", &Employee::targetMachine)
      .Field("targetRoom", &Employee::targetRoom)
      .Field("firstTrans", &Employee::firstTrans)
      .Field("nextTrans", &Employee::nextTrans)
      .Field("arrivalDistance", &Employee::arrivalDistance)
      .Field("navIsMoving", &Employee::navIsMoving)
      .Field("isCleaning", &Employee::isCleaning)
      .Field("myClothesStand", &Employee::myClothesStand)
      .Field("myCounter", &Employee::myCounter)
      .Field("myDriveThr", &Employee::myDriveThr)
      .Field("myPackTable", &Employee::myPackTable)
      .Field("isCoroutineIng", &Employee::isCoroutineIng)
      .Field("AI", &Employee::AI)
      .Field("myPool", &Employee::myPool);
}

}  // namespace game
