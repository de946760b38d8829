// The fitting room: its states, its curtain, the tips and litter a customer
// leaves, and what it brings back at a store start.
#include "game/stations/fitting_room.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/core/pool_manager.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/signs/unlock_object.h"
#include "game/stations/register_stations.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"
#include "game/stations/store_directory.h"

namespace game {

namespace {

// Prefers the property set held by the running GameInfo and falls back on the shared one, so the
// room also works where no GameInfo exists.
const GameProperty& Property() {
  if (const GameInfo* gi = GameInfo::Instance()) return gi->Property();
  return *GameProperty::I();
}

}  // namespace

void FittingRoom::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(cleaningSign);
  map.Apply(trashObj);
  map.Apply(myStack);
  map.Apply(myMoneyStack);
  map.Apply(goPos);
  map.Apply(roomGoPos);
  map.Apply(skinnedRenderer);
  map.Apply(vip_ui);
  map.Apply(fxObj);
}

// ---------------------------------------------------------------- lifecycle

void FittingRoom::OnEnable() {
  // Only a group whose type is a fitting room may rename this one; otherwise the type from the
  // scene file stays. It must be settled before SetParentType, and before Init uses it to look up
  // the saved litter.
  if (const auto* group = gameObject().GetComponentInParent<UnlockObject>(); group && IsFittingRoom(group->Type))
    myType = group->Type;
  if (Stack* s = myStack.Get()) s->SetMaxStack(kCapacity);
  StackMoney* pile = myMoneyStack.Get();
  if (pile) pile->SetParentType(myType);
  isToDo = false;
  // The true matters: it empties the room without writing 0 over the saved litter count, which
  // Init still has to read.
  SetEmpty(true);
  // The money pile starts over with the room, and the mark with it.
  Show_VIP(false);
  if (isVIP && pile) {
    engine::Ref<FittingRoom> self(this);
    collected_ = pile->fucExecuted.Subscribe([self] {
      if (FittingRoom* r = self.Get()) r->Show_VIP(false);
    });
    // Remembers which pile was subscribed to, so that OnDisable unsubscribes from that same one
    // even if myMoneyStack has been changed since.
    subscribedPile_ = pile;
  }
}

void FittingRoom::OnDisable() {
  if (StackMoney* pile = subscribedPile_.Get()) pile->fucExecuted.Unsubscribe(collected_);
  collected_ = {};
  subscribedPile_.Reset();
  curtain_ = {};
}

// Runs after OnEnable has emptied the room, and brings back what the last session left: first the
// litter, with the room marked dirty, then the money.
void FittingRoom::Init() {
  if (!gameObject().ActiveInHierarchy()) return;
  GameInfo* gi = GameInfo::Instance();
  const int litter = gi ? gi->GetTrash_fromFittingRoom(myType) : 0;
  if (litter > 0) {
    // The litter lies in the room unseen until someone takes it.
    if (Stack* s = myStack.Get()) s->DeleteAll();
    // SetTrash and not LeaveLitter, because the count has just been read from GameInfo and needs
    // no saving. The pile was cleared first, so a repeated Init does not add the litter twice.
    SetTrash(litter);
    SetDirty();
    ShowDirtySigns(true);
  }
  if (StackMoney* pile = myMoneyStack.Get()) {
    pile->Init(1);
    // A VIP room shows its mark only while there is money to collect; an empty pile leaves it
    // hidden, as OnEnable set it.
    if (isVIP && pile->myMoney > 0) {
      Show_VIP(true);
      pile->SetMultipleNumber(2);
      pile->TwiceXUI(true);
    }
  }
}

// ------------------------------------------------------------------ states

void FittingRoom::SetTrash(int32_t trashNum) {
  Stack* s = myStack.Get();
  if (!s) {
    engine::log::Error("FittingRoom", "FittingRoom{} : no pile for its litter", FittingRoomIndex(myType) + 1);
    return;
  }
  for (int32_t i = 0; i < trashNum; ++i) s->StackTrash(false, false);
}

// The saved count is replaced, not increased: leaving 3 pieces stores 3, whatever was stored
// before.
void FittingRoom::LeaveLitter(int32_t trashNum) {
  SetTrash(trashNum);
  if (GameInfo* gi = GameInfo::Instance()) gi->SetTrash_fromFittingRoom(myType, trashNum);
}

void FittingRoom::SetEmpty(bool isFirstInit) {
  isToDo = false;
  state = FittingRoomState::Empty;
  if (Stack* s = myStack.Get()) {
    s->DeleteAll();
    // A streamer's order narrows the pile to its size; one that ran out of
    // time must not leave the next customer unable to hand everything in.
    s->SetMaxStack(kCapacity);
  }
  ShowDirtySigns(false);
  // The running curtain routine has to stop first, or its next step would overwrite the open
  // position set here.
  StopCoroutine(curtain_);
  SetCurtain(kCurtainOpen);
  // A real cleaning also stores 0, so the next store start does not bring the litter back.
  if (!isFirstInit) {
    if (GameInfo* gi = GameInfo::Instance()) gi->SetTrash_fromFittingRoom(myType, 0);
  }
  // Swaps the effect of the dirty room for the clean one. The clean effect is not kept in fxObj
  // but handed to a routine that returns it to the pool after kCleanFxTime.
  if (Property().IsVideo && fxObj) {
    PoolManager::I()->Despawn(fxObj.Get());
    fxObj.Reset();
    if (engine::GameObject* clean = SpawnVideoFx(StoreDirectory::VIDEO_CLEAN))
      StartCoroutine(ReleaseFxIE(clean, kCleanFxTime));
  }
}

Stack* FittingRoom::GetRoomStack() { return myStack.Get(); }

void FittingRoom::Using() { state = FittingRoomState::Using; }

// Draws the curtain from fully open to weight 0. Any movement still running is stopped first,
// since two routines would set the weight in turn.
void FittingRoom::CustomerIn() {
  StopCoroutine(curtain_);
  curtain_ = StartCoroutine(CurtainIE(kCurtainOpen, 0, kCurtainCloseStep));
}

void FittingRoom::LeaveRoom() {
  ShowDirtySigns(true);
  // Listeners are told once and then dropped, so whoever wants to hear of the next customer
  // leaving must subscribe again. A listener added during the Raise is dropped as well.
  fucExecuted.Raise();
  fucExecuted.Clear();
  StopCoroutine(curtain_);
  curtain_ = StartCoroutine(CurtainIE(0, kCurtainOpen, kCurtainOpenStep));
}

// isToDo marks the room as waiting to be cleaned. The effect is spawned only if none is held, so
// calling this twice does not leave one behind that SetEmpty cannot find.
void FittingRoom::SetDirty() {
  state = FittingRoomState::Dirty;
  isToDo = true;
  if (Property().IsVideo && !fxObj) fxObj = SpawnVideoFx(StoreDirectory::VIDEO_DIRTY);
}

// Clears isToDo while the litter still lies there, so the room no longer counts as waiting. The
// pile and the signs stay until SetEmpty.
void FittingRoom::Cleaning() {
  isToDo = false;
  state = FittingRoomState::Cleaning;
}

void FittingRoom::Show_VIP(bool b) {
  if (engine::GameObject* mark = vip_ui.Get()) mark->SetActive(b);
}

int32_t FittingRoom::PayTip(int32_t tip) {
  StackMoney* pile = myMoneyStack.Get();
  if (!pile) {
    engine::log::Error("FittingRoom", "FittingRoom{} : no money pile for its tips", FittingRoomIndex(myType) + 1);
    return 0;
  }
  // A VIP room doubles the tip: 5 is paid in and returned as 10, and the mark appears. It stays
  // until the pile raises fucExecuted, which the subscription made in OnEnable answers by hiding
  // it.
  if (isVIP) {
    pile->Pay(tip * 2, 2);
    Show_VIP(true);
    return tip * 2;
  }
  pile->Pay(tip, 1);
  return tip;
}

// ----------------------------------------------------------------- visuals

float FittingRoom::CurtainWeight() const {
  const engine::BlendShapes* shapes = skinnedRenderer.Get();
  return shapes ? shapes->GetBlendShapeWeight(0) : kCurtainOpen;
}

void FittingRoom::SetCurtain(float weight) {
  engine::BlendShapes* shapes = skinnedRenderer.Get();
  if (!shapes) return;
  shapes->SetBlendShapeWeight(0, weight);
  // A curtain model of parts draws its open and closed poses with its own
  // animator instead of a blend shape.
  if (engine::Animator* anim = shapes->gameObject().GetComponent<engine::Animator>())
    anim->SetBool("Open", weight > 50);
}

void FittingRoom::ShowDirtySigns(bool b) {
  if (engine::GameObject* sign = cleaningSign.Get()) sign->SetActive(b);
  if (engine::GameObject* litter = trashObj.Get()) litter->SetActive(b);
}

// Moves the weight by one step per kCurtainStepTime until it reaches the goal. The step must be
// positive: the direction comes from comparing from with to, and a step of 0 would never arrive.
engine::Routine FittingRoom::CurtainIE(float from, float to, float step) {
  float w = from;
  SetCurtain(w);
  while (w != to) {
    co_await engine::WaitForSeconds(kCurtainStepTime);
    // The clamp lands exactly on the goal, which the != test of the loop relies on. Going from 0
    // to 100 in steps of 30 gives 30, 60, 90 and then 100, not 120.
    w = from < to ? std::min(to, w + step) : std::max(to, w - step);
    SetCurtain(w);
  }
  curtain_ = {};
}

engine::Routine FittingRoom::ReleaseFxIE(engine::Ref<engine::GameObject> fx, float delay) {
  co_await engine::WaitForSeconds(delay);
  // The effect may have been destroyed or already returned to the pool during the delay; the two
  // checks keep it from being despawned a second time.
  if (engine::GameObject* g = fx.Get(); g && PoolManager::I()->IsSpawned(*g)) PoolManager::I()->Despawn(g);
}

// Returns null without a current store, a spot in the room or a template of that name, so callers
// must be ready to go without an effect.
engine::GameObject* FittingRoom::SpawnVideoFx(const char* name) {
  const StoreDirectory* stage = StoreDirectory::Current();
  engine::Transform* spot = roomGoPos.Get();
  if (!stage || !spot) return nullptr;
  const engine::GameObject* tmpl = stage->GetObjectForVideo(name);
  if (!tmpl) return nullptr;
  engine::GameObject* fx = PoolManager::I()->Spawn(tmpl, spot->Position(), engine::Quat(1, 0, 0, 0), spot);
  if (fx) {
    // The effect is a child of the spot, so its place is set in local terms after spawning:
    // kFxHeight above the spot and turned with it.
    fx->transform().SetLocalPosition(engine::Vec3(0, kFxHeight, 0));
    fx->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
  }
  return fx;
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindFittingRoom() {
  using engine::Registry;
  // Values loaded for state and isToDo are replaced when the room is enabled, because OnEnable
  // empties it. myType keeps its loaded value only where no enclosing fitting room group supplies
  // one.
  Registry::Component<FittingRoom>("FittingRoom")
      .Field("index", &FittingRoom::index)
      .Field("cleaningSign", &FittingRoom::cleaningSign)
      .Field("trashObj", &FittingRoom::trashObj)
      .Field("myStack", &FittingRoom::myStack)
      .Field("myMoneyStack", &FittingRoom::myMoneyStack)
      .Field("goPos", &FittingRoom::goPos)
      .Field("roomGoPos", &FittingRoom::roomGoPos)
      .Field("skinnedRenderer", &FittingRoom::skinnedRenderer)
      .Field("state", &FittingRoom::state)
      .Field("isToDo", &FittingRoom::isToDo)
      .Field("myType", &FittingRoom::myType)
      .Field("isVIP", &FittingRoom::isVIP)
      .Field("vip_ui", &FittingRoom::vip_ui)
      .Field("fxObj", &FittingRoom::fxObj);
}

}  // namespace game
