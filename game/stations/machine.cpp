// Machine: the production loop, the clothes kind and level, the change-
// clothes icon and the MAX marker; the animation event relays.
#include "game/stations/machine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/signs/build_sign_clothes.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/unlock_object.h"
#include "game/stations/enum_field.h"
#include "game/stations/register_stations.h"
#include "game/stations/stack.h"
#include "game/world/hud_widgets.h"

namespace game {

namespace {

// Runs a garment cycle for a machine. FixedUpdate starts a production whenever the pile has room
// and no gate is closed; the end comes either from an animation event passed on by
// MachineAnimation or from a timed routine, and both paths meet in CreateClothes, which stacks the
// garment and reopens the gate. isCreateClothes and held_ block a start, while producing_ decides
// whether an end counts. Level and kind live in GameInfo under machineNumber, so OnEnable settles
// the type and number before reading them. The rest relays animation events and places the MAX
// marker.
constexpr char kMachineLog[] = "Machine";
constexpr int kClothesKinds = 3;

// The clip length of the production state at speed 1; 0 without one.
float ProductionClipLength(const engine::Animator& a) {
  // A result of 0 tells PlayAnimation to keep productionLength.
  if (!a.controller) return 0;
  int s = a.controller->FindState(Machine::kProductionState);
  if (s < 0) return 0;
  const engine::AnimationClip* clip = a.controller->ClipOf(a.controller->states[static_cast<size_t>(s)]);
  return clip ? clip->length : 1.0f;  // an empty state lasts 1 s
}

}  // namespace

GameInfo* Machine::Info() const { return GameInfo::Instance(); }

void Machine::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(myStack);
  map.Apply(goPosTrans);
  for (auto& r : machineObjList) map.Apply(r);
  for (auto& r : aniList) map.Apply(r);
  map.Apply(upgrade);
  map.Apply(upgradeClothes);
  map.Apply(maxUI);
}

void Machine::OnEnable() {
  if (const auto* group = gameObject().GetComponentInParent<UnlockObject>()) {
    if (group->Type == ObjectType::Machine1 || group->Type == ObjectType::Machine2) myType = ToInt(group->Type);
  }
  // The saved level and kind are looked up by this number, so it has to follow myType and come
  // before the reads below.
  machineNumber = Type() == ObjectType::Machine1 ? 1 : 2;
  producing_ = false;
  if (BuildSign_upgrade* u = upgrade.Get()) u->Init(Type());
  if (BuildSign_clothes* c = upgradeClothes.Get()) {
    c->Init(Type());
    c->gameObject().SetActive(false);
  }
  // A machine without a clothes sign stays at level 1, whose model and
  // first kind are shown the same way.
  if (GameInfo* info = Info()) {
    ChangeMachine(info->GetClothesLv_Machine(machineNumber), true);
    ChangeClothes(info->GetClothesKind_Machine(machineNumber));
  }
  // ChangeClothes above ends in StopProduction, which clears this flag, so it is raised only
  // afterwards.
  isCreateClothes = true;
  StartCoroutine(HoldIE());
}

void Machine::OnDisable() {
  // Routines end with the machine; the production they timed is lost.
  producing_ = false;
  // HoldIE ends with the machine and can no longer clear this itself.
  held_ = false;
}

engine::Routine Machine::HoldIE() {
  held_ = true;
  co_await engine::WaitForSeconds(1.0f);
  held_ = false;
  isCreateClothes = false;
}

void Machine::Init() {
  GameInfo* info = Info();
  if (Stack* s = myStack.Get(); s && info) s->SetMaxStack(info->GetGimmickStackMax(Type()));
}

void Machine::FixedUpdate() {
  Stack* pile = myStack.Get();
  GameInfo* info = Info();
  if (!pile || !info) {
    if (!warnedInfo_)
      engine::log::Error(kMachineLog, "{}: no {} to produce with", gameObject().Name(), pile ? "GameInfo" : "pile");
    warnedInfo_ = true;
    return;
  }
  // Re-read every step, so that a capacity upgrade applies at once.
  pile->stackMax = info->GetGimmickStackMax(Type());
  // With a capacity of 10, a count of 9 still starts a garment below; a count of 10 shows the
  // marker and starts nothing.
  SetMaxUI(maxUI, transform(), *pile, pile->Count() >= pile->stackMax);
  if (isChangeClothes) {
    Port<HudWidgets>::Get().OnChagneClothesIcon(machineNumber, transform().Position());
  }
  if (!isCreateClothes && !held_ && pile->Count() < pile->stackMax) PlayAnimation();
}

// Returns an animator only if its clip will really report the end. Without that event nothing
// would call CreateClothes and isCreateClothes would stay set, so null sends PlayAnimation to the
// timed route.
engine::Animator* Machine::DrivingAnimator(engine::GameObject& ani) const {
  engine::Animator* a = ani.GetComponent<engine::Animator>();
  if (!a || !a->controller) return nullptr;
  int s = a->controller->FindState(kProductionState);
  if (s < 0) return nullptr;
  const engine::AnimationClip* clip = a->controller->ClipOf(a->controller->states[static_cast<size_t>(s)]);
  if (!clip) return nullptr;
  bool hasEnd = std::any_of(clip->events.begin(), clip->events.end(),
                            [](const engine::AnimationEvent& e) { return e.name == kEndEvent; });
  return hasEnd ? a : nullptr;
}

void Machine::PlayAnimation() {
  // Dereferenced unchecked: FixedUpdate, the caller, has already returned if there is no GameInfo.
  GameInfo& info = *Info();
  float speed = info.GetGimmickSpeed(Type());
  // The speed is a divisor below. Returning before the flags are set lets every later physics step
  // try again, and the warning is repeated only after a positive speed has been seen in between.
  if (speed <= 0) {
    if (!warnedSpeed_)
      engine::log::Warn(kMachineLog, "{}: production speed is {}; nothing is made", gameObject().Name(), speed);
    warnedSpeed_ = true;
    return;
  }
  warnedSpeed_ = false;
  isCreateClothes = true;
  producing_ = true;
  int kind = info.GetClothesKind_Machine(machineNumber);
  engine::GameObject* ani = nullptr;
  // Kinds count from 1, so kind 2 uses aniList[1]. A kind beyond the list leaves ani null and the
  // production is timed with productionLength.
  if (kind >= 1 && kind <= static_cast<int>(aniList.size())) ani = aniList[static_cast<size_t>(kind - 1)].Get();
  float length = productionLength;
  if (ani) {
    if (!ani->ActiveSelf()) ani->SetActive(true);
    if (engine::Animator* a = DrivingAnimator(*ani)) {
      a->Play(kProductionState, 0);
      // StopProduction may have left this state at speed 0, so the speed is set on every start.
      a->SetStateSpeed(kProductionState, speed);
      return;
    }
    if (const auto* a = ani->GetComponent<engine::Animator>()) {
      if (float clip = ProductionClipLength(*a); clip > 0) length = clip;
    }
  }
  // A clip of 1.5 s at speed 2 gives a garment after 0.75 s.
  productionId_ = StartCoroutine(ProductionIE(length / speed));
}

engine::Routine Machine::ProductionIE(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // Cleared first, so that StopProduction is not left with the id of a finished routine.
  productionId_ = {};
  CreateClothes();
}

void Machine::StopProduction() {
  StopCoroutine(productionId_);
  // This is still the old kind, because ChangeClothes saves the new one only after this call; its
  // animator is the one to halt.
  int kind = Info() ? Info()->GetClothesKind_Machine(machineNumber) : 0;
  if (kind >= 1 && kind <= static_cast<int>(aniList.size())) {
    if (engine::GameObject* ani = aniList[static_cast<size_t>(kind - 1)].Get()) {
      // Held where it is: the next production plays it from the start.
      if (engine::Animator* a = DrivingAnimator(*ani)) a->SetStateSpeed(kProductionState, 0);
    }
  }
  producing_ = false;
  isCreateClothes = false;
}

void Machine::CreateClothes() {
  // An end event with no production going on (a discarded one) makes nothing.
  if (!producing_) return;
  // Cleared before stacking, so a second end event for the same production adds nothing.
  producing_ = false;
  GameInfo* info = Info();
  Stack* pile = myStack.Get();
  // Saved kinds start at 1 and StackClothes is given one less: kind 3 is passed as 2.
  if (info && pile) pile->StackClothes(info->GetClothesKind_Machine(machineNumber) - 1);
  isCreateClothes = false;
}

void Machine::ChangeClothes(int32_t clothesKind) {
  GameInfo* info = Info();
  // A rejected kind returns before StopProduction, so a running production carries on.
  if (clothesKind < 1 || clothesKind > kClothesKinds) {
    engine::log::Warn(kMachineLog, "{}: clothes kinds are 1 … {}, not {}; the kind is kept", gameObject().Name(),
                      kClothesKinds, clothesKind);
    return;
  }
  // Must precede both the loop, which deactivates the old animation object, and the save, which
  // replaces the kind it looks up.
  StopProduction();
  for (size_t i = 0; i < aniList.size(); ++i)
    if (engine::GameObject* ani = aniList[i].Get()) ani->SetActive(static_cast<int32_t>(i) + 1 == clothesKind);
  if (info) info->SetClothesKind_Machine(machineNumber, clothesKind);
}

void Machine::ChangeMachine(int32_t kindNum, bool isInit) {
  // Saved before any delay, since ShowModel reads the level back through GetClothesLevel.
  if (GameInfo* info = Info()) info->SetClothesLv_Machine(machineNumber, kindNum);
  // Drops a swap still waiting: going to level 2 and then to level 3 within 0.5 s swaps the model
  // once, 0.5 s after the second call.
  StopCoroutine(modelId_);
  // Overwritten on each call, so a value bound from the scene does not affect the swap.
  delayTime = isInit ? 0.0f : 0.5f;
  if (!isInit) {
    // Off and on again, so that the burst plays from its start.
    if (engine::GameObject* fx = upgrade ? upgrade->fx_upgrade.Get() : nullptr) {
      fx->SetActive(false);
      fx->SetActive(true);
    }
  }
  if (delayTime <= 0) {
    ShowModel();
    return;
  }
  modelId_ = StartCoroutine(ModelIE(delayTime));
}

engine::Routine Machine::ModelIE(float delay) {
  co_await engine::WaitForSeconds(delay);
  modelId_ = {};
  ShowModel();
}

void Machine::ShowModel() {
  // Level 2 shows machineObjList[1] and hides the others; a level beyond the list hides them all.
  int level = GetClothesLevel();
  for (size_t i = 0; i < machineObjList.size(); ++i)
    if (engine::GameObject* m = machineObjList[i].Get()) m->SetActive(static_cast<int32_t>(i) + 1 == level);
}

engine::GameObject* Machine::ShownModel() const {
  for (const auto& r : machineObjList)
    if (engine::GameObject* m = r.Get(); m && m->ActiveSelf()) return m;
  return nullptr;
}

int32_t Machine::GetClothesLevel() const {
  const GameInfo* info = Info();
  return info ? info->GetClothesLv_Machine(machineNumber) : 1;
}

void Machine::OnChangeClothesIcon(bool b) {
  // Switching on only sets the flag, and FixedUpdate then places the icon each step; switching off
  // removes it at once.
  isChangeClothes = b;
  if (!b) Port<HudWidgets>::Get().OffChangeClothesIcon();
}

// ------------------------------------------------------- animation relays

void MachineAnimation::Awake() {
  // A link set in the scene wins over the search through the parents.
  if (!myMachine) myMachine = gameObject().GetComponentInParent<Machine>();
}

void MachineAnimation::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(myMachine);
}

void MachineAnimation::End() {
  if (Machine* m = myMachine.Get()) m->CreateClothes();
}

void MachineAnimation::OnAnimationEvent(const std::string& name) {
  if (name == Machine::kEndEvent) End();
}

void ClothesIconAnimation::AnimationEnd() { Port<HudWidgets>::Get().OnIconAnimationEnd(); }

void ClothesIconAnimation::OnAnimationEvent(const std::string& name) {
  if (name == "AnimationEnd") AnimationEnd();
}

// ------------------------------------------------------------ MAX marker

void SetMaxUI(engine::Ref<engine::GameObject>& maxUI, engine::Transform& station, const Stack& pile, bool b) {
  engine::GameObject* marker = maxUI.Get();
  // Hiding keeps the marker for later, and a station that has never been full does not ask the HUD
  // for one.
  if (!b) {
    if (marker) marker->SetActive(false);
    return;
  }
  if (!marker) {
    marker = Port<HudWidgets>::Get().GetMaxUI();
    if (!marker) return;
    marker->transform().SetParent(&station);
    // Written through the caller's reference, so later calls reuse this marker.
    maxUI = marker;
  }
  marker->SetActive(true);
  const MyObject* top = pile.Top();
  // An empty pile can count as full when its capacity is 0 (0 >= 0); the marker then hangs over
  // the anchor.
  engine::Vec3 base = top ? top->transform().Position() : pile.Anchor().Position();
  marker->transform().SetPosition(base + engine::Vec3(0, 0.5f, 0));
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindMachine() {
  using engine::Registry;
  // myType is stored as a plain int32_t, so it is bound as an ObjectType property through this
  // accessor pair.
  auto [typeGet, typeSet] = AsEnum<ObjectType>(&Machine::myType);
  Registry::Component<Machine>("Machine")
      .Field("myStack", &Machine::myStack)
      .Field("goPosTrans", &Machine::goPosTrans)
      .Field("machineObjList", &Machine::machineObjList)
      .Field("aniList", &Machine::aniList)
      .Field("upgrade", &Machine::upgrade)
      .Field("upgradeClothes", &Machine::upgradeClothes)
      .Property<ObjectType>("myType", typeGet, typeSet)
      .Field("machineNumber", &Machine::machineNumber)
      .Field("maxUI", &Machine::maxUI)
      .Field("isCreateClothes", &Machine::isCreateClothes)
      .Field("isChangeClothes", &Machine::isChangeClothes)
      .Field("delayTime", &Machine::delayTime)
      .Field("productionLength", &Machine::productionLength);
}

void BindMachineAnimation() {
  using engine::Registry;
  Registry::Component<MachineAnimation>("MachineAnimation").Field("myMachine", &MachineAnimation::myMachine);
}

void BindClothesIconAnimation() {
  using engine::Registry;
  Registry::Component<ClothesIconAnimation>("ClothesIconAnimation");
}

}  // namespace game
