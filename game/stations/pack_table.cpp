// PackTable: the packer's pace, the box cycle along the conveyor, the belts,
// the empty sign and the MAX marker; PackingAnimation's event relay.
#include "game/stations/pack_table.h"

#include "engine/anim/blend_shapes.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "game/core/pool_manager.h"
#include "game/core/singletons.h"
#include "game/core/transform_extensions.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/unlock_object.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/enum_field.h"
#include "game/stations/max_marker.h"
#include "game/stations/my_object.h"
#include "game/stations/register_stations.h"
#include "game/stations/stack.h"
#include "game/stations/stack_links.h"
#include "game/stations/station_worker.h"
#include "game/stations/store_directory.h"

namespace game {

namespace {
// Runs the packing station from a fixed-step check and a few timed routines. With a worker
// stationed, FixedUpdate consumes clothes one at a time through PackOne, and the last one a box
// needs starts BoxIE, which spawns the box, sends it along the conveyor and passes it to the
// drive-through's pile. isPackingStart spans the garment phase, while isPackingDone_ stays false
// from the first garment until BoxIE ends in MoveDone. Disabling cuts the routines short, so
// OnEnable puts the shared state back to its start.
constexpr char kPackTableLog[] = "PackTable";
constexpr char kSpawnFailed[] = "오브젝트를 가져오지 못했습니다.";

// The box's flights: onto the conveyor, then onto the window's pile.
constexpr float kConveyorJump = 2;
constexpr float kPileJump = 1;
constexpr float kFlightTime = 0.2f;
// Fixed waits of the box cycle around the two conveyor legs.
constexpr float kBoxAppear = 1;
// Must stay longer than kFlightTime: the slide starts after this wait, and a landing during the
// slide would overwrite its position.
constexpr float kBoxOnBelt = 1;
constexpr float kBoxLanded = 2;
}  // namespace

void PackTable::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(myStack);
  map.Apply(myWorker);
  for (auto& r : beltList) map.Apply(r);
  map.Apply(workPlaceObj);
  map.Apply(signObj);
  map.Apply(myBuildSign);
  map.Apply(employeePos);
  map.Apply(employ_goPosStack);
  map.Apply(createPackPos);
  for (auto& r : movePoints) map.Apply(r);
  map.Apply(maxUI);
  map.Apply(myPack);
}

int32_t PackTable::Capacity() const { return GameProperty::I()->tableMaxStack; }

void PackTable::OnEnable() {
  // A group of type None leaves myType as it was. The type has to be settled before the build sign
  // is initialised with it.
  if (const auto* group = gameObject().GetComponentInParent<UnlockObject>(); group && group->Type != ObjectType::None)
    myType = ToInt(group->Type);
  if (BuildSign_upgrade* sign = myBuildSign.Get()) sign->Init(static_cast<ObjectType>(myType));
  // A box whose trip was cut short when the table went away is not finished.
  if (Pack* stale = myPack.Get()) stale->Release();
  myPack.Reset();
  for (const auto& belt : beltList) {
    engine::GameObject* b = belt.Get();
    if (!b) continue;
    SetBeltWeight(*b, 0);
    if (auto* a = b->GetComponent<engine::Animator>()) a->SetBool(kBeltRun, false);
  }
  // Packing resumes only once a worker is stationed again after this.
  isWorkerHere = false;
  isPackingStart = false;
  isPackingIng_ = false;
  // The BoxIE that would have called MoveDone is gone, so the table has to be marked free here.
  isPackingDone_ = true;
  packingCount = 0;
  myTimer = 0;
  signPending_ = false;
}

void PackTable::OnDisable() {
  // The routines (box cycle, belts, sign) end with the table; an unfinished
  // box goes back to its pool when the table comes back.
  sequence_ = {};
  // Left true, this would keep FixedUpdate from starting the sign routine again.
  signPending_ = false;
}

void PackTable::Init() {
  if (Stack* pile = myStack.Get()) pile->SetMaxStack(Capacity());
}

// The order of the marker's children matters: child 0 shows while nobody serves, child 1 while
// somebody does. A marker with fewer children switches just those it has.
void PackTable::SetWorkPlace(bool b) {
  const engine::GameObject* marker = workPlaceObj.Get();
  if (!marker) return;
  const engine::Transform& t = marker->transform();
  if (t.ChildCount() > 0) t.GetChild(0)->gameObject().SetActive(!b);
  if (t.ChildCount() > 1) t.GetChild(1)->gameObject().SetActive(b);
}

bool PackTable::HasStationedWorker() const { return engine::Object::Find(myWorker.Id()) != nullptr; }

// The flag is worked out once, at this call. A ref that no longer resolves clears it and turns the
// marker back.
void PackTable::SetStationedWorker(engine::Ref<Employee> worker) {
  myWorker = worker;
  isWorkerHere = HasStationedWorker();
  SetWorkPlace(isWorkerHere);
}

void PackTable::MoveDone() {
  isPackingDone_ = true;
  // Left at 4, the count would reach 5 with the next garment, and that single garment would
  // complete a box.
  packingCount = 0;
}

void PackTable::FixedUpdate() {
  Stack* pile = myStack.Get();
  if (!pile) return;
  // Refreshed every step, so a changed capacity applies without another Init.
  pile->stackMax = Capacity();
  if (pile->IsEmpty()) {
    // signPending_ keeps each further step from starting one more routine while the delay runs.
    if (signObj && !signObj->ActiveSelf() && !signPending_) signId_ = StartCoroutine(SignIE());
  } else {
    // A pile refilled within the delay never shows the sign.
    if (signPending_) StopCoroutine(signId_);
    signPending_ = false;
    if (engine::GameObject* s = signObj.Get()) s->SetActive(false);
  }
  SetMaxUI(maxUI, transform(), *pile, pile->Count() == pile->stackMax);

  // Only a stationed packer packs; the player never does.
  if (!isWorkerHere) return;
  // Starts only with a full box's worth of clothes on the pile and no earlier box still on its
  // way.
  if (pile->Count() >= kClothesPerBox && isPackingDone_ && !isPackingStart) {
    isPackingStart = true;
    isPackingIng_ = true;
    myTimer = 0;
  }
  // Once started, a box stays open: if the worker leaves or the pile runs short, the count is kept
  // and packing goes on later.
  if (!isPackingStart) return;
  myTimer += engine::Time::FixedDeltaTime();
  if (myTimer > kPackInterval) {
    // The timer restarts from zero and drops the excess, so the pace rounds up to whole steps.
    // With a step of 0.06 s, 0.24 is the first total above 0.2, which makes one garment every four
    // steps.
    myTimer = 0;
    PackOne();
  }
}

void PackTable::PackOne() {
  isPackingDone_ = false;
  Stack* pile = myStack.Get();
  MyObject* top = pile ? pile->Top() : nullptr;
  if (!top) return;
  if (StationWorker* c = StationedCharacter(myWorker)) c->PackingAnimation();
  // An item that is not Clothes leaves the kind as it was.
  if (const auto* garment = dynamic_cast<const Clothes*>(top)) clothesKind = garment->GetKind();
  // Taken off the list before the release, so that the pile does not hold an item the pool may
  // reuse.
  pile->stackList.pop_back();
  top->Release();
  ++packingCount;
  if (packingCount >= kClothesPerBox) {
    // This ends the garment phase, but isPackingDone_ is still false and blocks the next start
    // until MoveDone.
    isPackingStart = false;
    StartBoxSequence();
    isPackingIng_ = false;
  }
}

void PackTable::StartBoxSequence() {
  if (sequence_) StopCoroutine(sequence_);
  sequence_ = StartCoroutine(BoxIE());
}

// Asks the current store first and searches the loaded scenes only when that gives no window.
Stack* PackTable::WindowStack() const {
  DrivingThr* window = nullptr;
  if (const StoreDirectory* stage = StoreDirectory::Current()) window = stage->GetDriveThr();
  if (!window) window = detail::FindFirstInLoadedScenes<DrivingThr>();
  return window ? window->myStack.Get() : nullptr;
}

engine::Routine PackTable::BoxIE() {
  // Read once per box, so that an upgrade applies from the next box on.
  const GameInfo* gi = GameInfo::Instance();
  // S counts twice, for the pause before the jump and for the slide. With S = 3 the waits are 1 +
  // 3 + 1 + 3 + 2 = 10 seconds; without GameInfo S is 0.
  const float S = gi ? gi->GetGimmickSpeed(ObjectType::PackingTable) : 0.0f;

  const engine::GameObject* tmpl = StackLinks::Get().OP_Pack.Get();
  engine::Transform* spawnAt = createPackPos ? createPackPos.Get() : &transform();
  engine::GameObject* obj =
      tmpl ? PoolManager::I()->Spawn(tmpl, spawnAt->Position(), spawnAt->Rotation(), spawnAt) : nullptr;
  Pack* box = obj ? obj->GetComponent<Pack>() : nullptr;
  // A failed spawn still runs through all the waits with an empty myPack, so MoveDone is reached
  // and the table does not stay blocked.
  if (!box) {
    if (obj) PoolManager::I()->Despawn(obj);
    engine::log::Error(kPackTableLog, kSpawnFailed);
  } else {
    // Clears isTrash as well; a box with that flag set would be released at its first landing.
    box->FirstSet();
    box->SetActive(true);
    box->SetKind(clothesKind);
    box->transform().SetLocalPosition(engine::Vec3(0.0f));
    box->transform().SetLocalRotation(engine::QuatIdentity());
    Plinth::Scale(box->transform(), 1);
  }
  myPack = box;

  co_await engine::WaitForSeconds(kBoxAppear);
  co_await engine::WaitForSeconds(S);

  engine::Transform* onBelt = movePoints.size() > 1 ? movePoints[1].Get() : nullptr;
  engine::Transform* beltEnd = movePoints.size() > 2 ? movePoints[2].Get() : nullptr;
  // Without entry 1 the call returns at once and the box stays where it appeared. myPack is
  // fetched anew after each wait, as the box may be gone by then.
  if (Pack* p = myPack.Get()) p->ParabolicMoveTrans(onBelt, kConveyorJump, kFlightTime);
  co_await engine::WaitForSeconds(kBoxOnBelt);

  // The slide lasts S, the same as the wait below, so the box is due at the belt's end when the
  // next step starts.
  if (Pack* p = myPack.Get(); p && beltEnd) engine::tween::Move(p->transform(), beltEnd->Position(), S);
  for (const auto& belt : beltList)
    if (belt) StartCoroutine(BeltIE(belt));
  co_await engine::WaitForSeconds(S);

  if (Pack* p = myPack.Get()) {
    if (Stack* window = WindowStack()) {
      // The conveyor flight set the spacing to 0; without this the box would land at the bottom of
      // the pile.
      p->SetYSpace(GameProperty::I()->heightOnTypePack);
      p->ParabolicMove(window, kPileJump, kFlightTime);
      // Appended after ParabolicMove, which reads the pile's count as the box's slot.
      window->stackList.emplace_back(p);
    } else {
      // Without a window the box waits at the end of the belt.
      engine::log::Warn(kPackTableLog, "{}: no drive-through to send the box to", gameObject().Name());
    }
  }
  co_await engine::WaitForSeconds(kBoxLanded);

  // The box now belongs to the window's pile. A ref kept here would make the next OnEnable release
  // it from there.
  myPack.Reset();
  sequence_ = {};
  MoveDone();
}

void PackTable::SetBeltWeight(engine::GameObject& belt, float weight) {
  if (auto* shapes = belt.GetComponent<engine::BlendShapes>()) shapes->SetBlendShapeWeight(0, weight);
  if (auto* mesh = belt.GetComponent<engine::MeshRenderer>()) mesh->SetBlendShapeWeight(0, weight);
}

engine::Routine PackTable::BeltIE(engine::Ref<engine::GameObject> belt) {
  if (engine::GameObject* b = belt.Get())
    if (auto* a = b->GetComponent<engine::Animator>()) a->SetBool(kBeltRun, true);
  for (int sweep = 0; sweep < kBeltSweeps; ++sweep) {
    // Weights 0 to 100 in steps of 5 make 21 ticks, so ten sweeps take 210 waits of 0.01 s, about
    // 2.1 s at least, whatever S is.
    for (float w = 0; w <= 100; w += kBeltStep) {
      if (engine::GameObject* b = belt.Get()) SetBeltWeight(*b, w);
      co_await engine::WaitForSeconds(kBeltTick);
    }
    if (engine::GameObject* b = belt.Get()) SetBeltWeight(*b, 0);
  }
  if (engine::GameObject* b = belt.Get())
    if (auto* a = b->GetComponent<engine::Animator>()) a->SetBool(kBeltRun, false);
}

engine::Routine PackTable::SignIE() {
  signPending_ = true;
  co_await engine::WaitForSeconds(kSignDelay);
  signPending_ = false;
  if (engine::GameObject* s = signObj.Get()) s->SetActive(true);
}

// ------------------------------------------------------------ PackingAnimation

void PackingAnimation::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(myAnimation);
  map.Apply(packTable);
}

void PackingAnimation::OnEnable() {
  myAnimation = gameObject().GetComponent<engine::Animator>();
  packTable = gameObject().GetComponentInParent<PackTable>();
}

void PackingAnimation::Pause() {
  // Speed 0 holds the pose in this one state; the animator itself stays enabled.
  if (engine::Animator* a = myAnimation.Get()) a->SetStateSpeed(kPackState, 0);
}

void PackingAnimation::OnAnimationEvent(const std::string& name) {
  if (name == "Pause")
    Pause();
  else if (name == "End")
    End();
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindPackTable() {
  using engine::Registry;
  // The stationed worker (myWorker) is no scene field: the staff spawner sets it at run time.
  auto [typeGet, typeSet] = AsEnum<ObjectType>(&PackTable::myType);
  // isPackingDone_ and isPackingIng_ are not bound; OnEnable gives them their starting values.
  Registry::Component<PackTable>("PackTable")
      .Field("myStack", &PackTable::myStack)
      .Field("beltList", &PackTable::beltList)
      .Field("workPlaceObj", &PackTable::workPlaceObj)
      .Field("signObj", &PackTable::signObj)
      .Field("myBuildSign", &PackTable::myBuildSign)
      .Field("employeePos", &PackTable::employeePos)
      .Field("employ_goPosStack", &PackTable::employ_goPosStack)
      .Field("createPackPos", &PackTable::createPackPos)
      .Field("movePoints", &PackTable::movePoints)
      .Field("maxUI", &PackTable::maxUI)
      .Field("isWorkerHere", &PackTable::isWorkerHere)
      .Property<ObjectType>("myType", typeGet, typeSet)
      .Field("packingCount", &PackTable::packingCount)
      .Field("myTimer", &PackTable::myTimer)
      .Field("isPackingStart", &PackTable::isPackingStart)
      .Field("clothesKind", &PackTable::clothesKind)
      .Field("myPack", &PackTable::myPack);
}

void BindPackingAnimation() {
  using engine::Registry;
  Registry::Component<PackingAnimation>("PackingAnimation")
      .Field("myAnimation", &PackingAnimation::myAnimation)
      .Field("packTable", &PackingAnimation::packTable);
}

}  // namespace game
