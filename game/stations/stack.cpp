// Stack: item creation, single transfers and the paced runs between piles.
#include "game/stations/stack.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/core/pool_manager.h"
#include "game/core/port.h"
#include "game/core/transform_extensions.h"
#include "game/core/yield_instruction_cache.h"
#include "game/core/zr_util.h"
#include "game/data/game_property.h"
#include "game/data/sound.h"
#include "game/stations/register_stations.h"

namespace game {

namespace {

// Creates goods from the pooled templates in StackLinks and moves them from pile to pile, at once
// or in timed runs. StackObject makes and places an item, and the callers put it on stackList.
// Transfers between piles go through GiveObjectTo, which changes both lists as the item takes off,
// so Count() includes items still in the air. The runs are coroutines that look at the piles and
// partners afresh after each wait, because either may have changed or gone. Stopping a give or get
// run only lowers its flag and clears targetStack; the run notices at its next step and then calls
// its callback.
constexpr char kStackSpawnFailed[] = "오브젝트를 가져오지 못했습니다.";

// The pickup sounds climb through these within one run.
constexpr std::array<std::string_view, 12> kAcquireSounds = {
    "acquire_0", "acquire_1", "acquire_2", "acquire_3", "acquire_4",  "acquire_5",
    "acquire_6", "acquire_7", "acquire_8", "acquire_9", "acquire_10", "acquire_11",
};

// Numbers outside the table are clamped to its ends: 14 plays "acquire_11" and -3 plays
// "acquire_0".
std::string_view AcquireSound(int32_t n) {
  return kAcquireSounds[static_cast<size_t>(std::clamp<int32_t>(n, 0, kAcquireSounds.size() - 1))];
}

// The feedback number of a run: 0, 1, … 11, then it stays at 11.
void Advance(int32_t& counter) {
  if (counter <= 10) ++counter;
}

// Dereferenced without a check, so GameProperty must exist before an item is made or a run starts.
const GameProperty& StackProperty() { return *GameProperty::I(); }

}  // namespace

// New items are spawned here and their heights are measured from here. Collected banknotes also
// fly to this point of the player's money pile.
engine::Transform& Stack::Anchor() const {
  if (engine::Transform* t = clothesStacksPoint.Get()) return *t;
  return transform();
}

// Walks up the parents and compares names exactly, so renaming the player's object would silence
// the sounds and vibration of the runs.
bool Stack::IsPlayerStack() const {
  for (const engine::Transform* t = &transform(); t; t = t->Parent())
    if (t->gameObject().Name() == "Player") return true;
  return false;
}

// A new Ref member of the pile has to be added here as well, each list entry on its own.
void Stack::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(clothesStacksPoint);
  map.Apply(targetStack);
  for (auto& r : stackList) map.Apply(r);
}

// A pile starts empty each time it is enabled. The flags are lowered here because a run that was
// cut off never reaches the line that lowers its own.
void Stack::OnEnable() {
  if (!clothesStacksPoint) clothesStacksPoint = &transform();
  isGetCoroutine = false;
  isGiveCoroutine = false;
  isDumpTrash_ = false;
  DeleteAll();
}

// Keeps the order of the surviving items. Code that dereferences the top or bottom item without a
// null check relies on this having run just before.
void Stack::Prune() {
  std::erase_if(stackList, [](const engine::Ref<MyObject>& r) { return !r; });
}

// Looks for the first live item from the bottom and ignores dead entries. One item is enough
// because a pile holds one type.
bool Stack::CheckType(StackObjectType objType) const {
  for (const auto& r : stackList)
    if (MyObject* bottom = r.Get()) return bottom->Type() == objType;
  return true;
}

// Makes one item just above the current top but leaves stackList alone; the caller appends it.
// Returns null when there is no template or the spawned object carries no MyObject.
MyObject* Stack::StackObject(StackObjectType objType, bool isStack) {
  StackLinks& links = StackLinks::Get();
  const GameProperty& prop = StackProperty();
  const engine::GameObject* tmpl = nullptr;
  float spacing = 0;
  switch (objType) {
    case StackObjectType::Trash:
      tmpl = links.OP_Trash.Get();
      // With isStack false the litter gets no extra height and lies at the same point as the item
      // below it.
      spacing = isStack ? prop.heightTypeTrash : 0.0f;
      break;
    case StackObjectType::Pack:
      tmpl = links.OP_Pack.Get();
      spacing = prop.heightOnTypePack;
      break;
    case StackObjectType::Clothes:
      // Kinds 0 and 1 have their own template; any other kind shares the third.
      tmpl = clothesKind == 0   ? links.OP_Clothes.Get()
             : clothesKind == 1 ? links.OP_Clothes_1.Get()
                                : links.OP_Clothes_2.Get();
      spacing = prop.heightOnTypeClothes;
      break;
    // Other types, Money among them, have no template here and end in the error branch below.
    default:
      break;
  }
  // A dead entry at the end would make Top() null, and the new item would be placed at the bottom
  // of a pile that still holds goods.
  Prune();
  engine::Transform& anchor = Anchor();
  engine::GameObject* obj =
      tmpl ? PoolManager::I()->Spawn(tmpl, anchor.Position(), anchor.Rotation(), &anchor) : nullptr;
  MyObject* item = obj ? obj->GetComponent<MyObject>() : nullptr;
  if (!item) {
    // A template without an item on it is as good as none.
    if (obj) PoolManager::I()->Despawn(obj);
    engine::log::Error("Stack", kStackSpawnFailed);
    return nullptr;
  }
  // The template alone does not tell the kinds apart: kind 5 uses the third template, and the item
  // still has to learn that it is 5.
  if (objType == StackObjectType::Clothes) {
    if (auto* c = dynamic_cast<Clothes*>(item)) c->SetKind(clothesKind);
  }
  item->FirstSet();
  item->SetActive(true);
  engine::Transform& t = item->transform();
  MyObject* top = Top();
  // The height builds on where the top item is now, not on the count: with a spacing of 0.2 and
  // the top at 0.4, the new item goes to 0.6. The first item sits at the anchor itself.
  t.SetLocalPosition(top ? top->transform().LocalPosition() + engine::Vec3(0, spacing, 0) : engine::Vec3(0.0f));
  t.SetLocalRotation(engine::QuatIdentity());
  Plinth::Scale(t, 1);
  return item;
}

// The kind is stored before the item is made because StackObject picks the template from
// clothesKind. Neither this nor the two functions below compare with stackMax, so capacity is up
// to the caller.
Clothes* Stack::StackClothes(int32_t kindNum) {
  clothesKind = kindNum;
  MyObject* item = StackObject(StackObjectType::Clothes, true);
  if (!item) return nullptr;
  stackList.emplace_back(item);
  return dynamic_cast<Clothes*>(item);
}

MyObject* Stack::StackPacks() {
  MyObject* item = StackObject(StackObjectType::Pack, true);
  if (item) stackList.emplace_back(item);
  return item;
}

// Litter may lie in the pile unseen (isEnable false); GiveObjectTo makes it visible when it
// leaves.
MyObject* Stack::StackTrash(bool isEnable, bool isStack) {
  MyObject* item = StackObject(StackObjectType::Trash, isStack);
  if (!item) return nullptr;
  stackList.emplace_back(item);
  item->SetRendererVisible(isEnable);
  return item;
}

// Checks neither the capacity nor the type of goStack; the runs do that beforehand. False also
// comes back when there is no target or nothing to give.
bool Stack::GiveObjectTo(Stack* goStack, bool enableB) {
  Prune();
  if (!goStack || stackList.empty()) return false;
  MyObject* item = stackList.back().Get();
  item->SetActive(true);
  if (item->Type() == StackObjectType::Trash) item->SetRendererVisible(true);
  if (enableB) {
    item->ParabolicMove(goStack, 1.5f, 0.2f);
  } else {
    item->SetYSpace(0);
    // Packs fly for 0.5 and all other types for 0.2.
    float duration = item->Type() == StackObjectType::Pack ? 0.5f : 0.2f;
    item->ParabolicMoveTrans(&goStack->transform(), 1.7f, duration);
  }
  // The item belongs to its destination from take-off on.
  stackList.pop_back();
  // Piles of 3 and 1 are 2 and 2 as soon as this returns, so the next capacity check already
  // counts the flying item.
  goStack->stackList.emplace_back(item);
  return !stackList.empty();
}

// The partner and type are set before the run starts because the run reads them from the pile. The
// callback fires however the run ends, also when it had nothing to move.
void Stack::GiveObject(Stack* target, StackObjectType objType, Callback callback) {
  targetStack = target;
  targetObjectType = objType;
  StartCoroutine(GiveObjectIE(std::move(callback)));
}

void Stack::StopGiveObject() {
  // Money handed out by a run must all arrive.
  if (targetObjectType == StackObjectType::Money) return;
  isGiveCoroutine = false;
  targetStack.Reset();
}

// The run belongs to the receiving pile. With isContinue it waits at an empty source instead of
// ending.
void Stack::GetObject(Stack* target, StackObjectType objType, Callback callback, bool isContinue) {
  targetStack = target;
  isKeepGoing = isContinue;
  targetObjectType = objType;
  StartCoroutine(GetObjectIE(std::move(callback)));
}

// Unlike StopGiveObject, this makes no exception for money.
void Stack::StopGetObject() {
  targetStack.Reset();
  isGetCoroutine = false;
}

void Stack::DumpTrash(Callback callback) { StartCoroutine(DumpIE(std::move(callback))); }

// The room is held as a Ref, so the run notices when the room goes away during a wait.
void Stack::TakeTrashFromRoom(TrashRoom* room, Callback callback) {
  StartCoroutine(TakeTrash(engine::Ref<TrashRoom>(room), std::move(callback)));
}

engine::Routine Stack::GiveObjectIE(Callback callback) {
  isGiveCoroutine = true;
  int32_t counter = 0;
  const float interval = StackProperty().stackMoveTime;
  while (true) {
    Prune();
    Stack* target = targetStack.Get();
    // CheckType accepts an empty pile, so emptiness needs its own test.
    if (!isGiveCoroutine || !CheckType(targetObjectType) || stackList.empty() || !target) break;
    // A full target keeps the run waiting; litter is taken beyond capacity.
    if (target->Count() < target->stackMax || targetObjectType == StackObjectType::Trash) {
      // A target holding 4 of 4 gets no clothes until a place is free, but litter still goes on as
      // the fifth item.
      GiveObjectTo(target, true);
      if (IsPlayerStack()) {
        PlaySound_Stack(counter);
        Advance(counter);
      }
    }
    // Waits also when nothing moved; otherwise a full target would keep the loop turning without
    // ever yielding.
    co_await YieldInstructionCache::WaitForSeconds(interval);
  }
  // Lowered before the callback, which may start a new run that needs the flag raised.
  isGiveCoroutine = false;
  if (callback) callback();
}

engine::Routine Stack::GetObjectIE(Callback callback) {
  isGetCoroutine = true;
  int32_t counter = 0;
  while (true) {
    Stack* source = targetStack.Get();
    // A full receiver ends this run, whereas a give run waits for a full target.
    if (!isGetCoroutine || !source || Count() >= stackMax) break;
    source->Prune();
    bool sourceHolds = source->Count() > 0;
    if (!(isKeepGoing || sourceHolds) || !CheckType(targetObjectType)) break;
    // Litter runs end at an empty source even with isKeepGoing set.
    if (targetObjectType == StackObjectType::Trash && !sourceHolds) break;
    if (sourceHolds) {
      if (source->Bottom()->Type() != targetObjectType) break;
      source->GiveObjectTo(this, true);
      if (IsPlayerStack()) {
        PlaySound_Stack(counter);
        Advance(counter);
      }
    }
    co_await YieldInstructionCache::WaitForSeconds(StackProperty().stackMoveTime);
  }
  isGetCoroutine = false;
  if (callback) callback();
}

// There is no call to stop a dump: it goes on until the pile is empty or OnEnable lowers the flag.
// Items of any type are thrown, the top one first.
engine::Routine Stack::DumpIE(Callback callback) {
  isDumpTrash_ = true;
  TrashCanLink* can = StackLinks::Get().trashCan.Get();
  Prune();
  if (!stackList.empty() && can) can->Ani_Open();
  bool warned = false;
  while (isDumpTrash_) {
    Prune();
    if (stackList.empty()) {
      if (TrashCanLink* c = StackLinks::Get().trashCan.Get()) c->Ani_Close();
      break;
    }
    MyObject* item = stackList.back().Get();
    stackList.pop_back();
    item->isTrash = true;
    // Fetched again for each item, since the can may be cleared from StackLinks during a wait.
    can = StackLinks::Get().trashCan.Get();
    engine::Transform* dump = can ? can->DumpTrans() : nullptr;
    if (dump) {
      item->ParabolicMoveTrans(dump, 1.8f, 0.2f);
      item->transform().SetParent(dump, true);
    } else {
      // Nowhere to land: the item is thrown away all the same.
      if (!warned) engine::log::Warn("Stack", "{} : no trash can to dump into", gameObject().Name());
      warned = true;
      item->Release();
    }
    if (IsPlayerStack()) PlaySound_Trash();
    co_await YieldInstructionCache::WaitForSeconds(StackProperty().stackMoveTime_Trash);
  }
  isDumpTrash_ = false;
  if (callback) callback();
}

engine::Routine Stack::TakeTrash(engine::Ref<TrashRoom> room, Callback callback) {
  int32_t counter = 0;
  while (true) {
    TrashRoom* r = room.Get();
    if (!r) break;
    FittingRoomState state = r->GetRoomState();
    if (state != FittingRoomState::Dirty && state != FittingRoomState::Cleaning) break;
    Prune();
    // Ends when the pile carries other goods, which keeps litter from being mixed into them.
    if (!stackList.empty() && Bottom()->Type() != StackObjectType::Trash) break;
    Stack* roomStack = r->GetRoomStack();
    if (roomStack) roomStack->Prune();
    if (roomStack && roomStack->Count() > 0) {
      roomStack->GiveObject(this, StackObjectType::Trash);
      // Played here because the give run belongs to the room's pile, and its IsPlayerStack test
      // looks at the room's parents, not at this pile's.
      PlaySound_Stack(counter);
      Advance(counter);
      co_await YieldInstructionCache::WaitForSeconds(StackProperty().stackMoveTime);
      continue;
    }
    // Nothing left in the room, and this pile is empty or holds litter.
    r->SetEmpty(false);
    break;
  }
  if (callback) callback();
}

void Stack::DeleteAll() {
  while (!stackList.empty()) {
    engine::Ref<MyObject> r = stackList.back();
    // The entry leaves the list before its item is released, so the list never holds an item that
    // has gone back to its pool.
    stackList.pop_back();
    if (MyObject* item = r.Get()) item->Release();
  }
}

void Stack::Release() {
  DeleteAll();
  engine::Transform& t = transform();
  // Counts down so that removing a child cannot shift the ones still to be visited. DeleteAll runs
  // first so that the goods are released rather than destroyed.
  for (int i = t.ChildCount() - 1; i >= 0; --i) engine::GameObject::Destroy(&t.GetChild(i)->gameObject());
}

void Stack::PlaySound_Stack(int32_t soundNum) {
  zrUtil::Vibrate(VibrateLevel::Medium);
  Port<Sound>::Get().PlaySound(AcquireSound(soundNum));
}

void Stack::PlaySound_Trash() {
  zrUtil::Vibrate(VibrateLevel::Medium);
  Port<Sound>::Get().PlaySound("trash");
}

}  // namespace game

// ---- scene file binding

namespace game {

// The strings are the keys used in scene files, so renaming one cuts existing scenes off from that
// field.
void BindStack() {
  using engine::Registry;
  Registry::Component<Stack>("Stack")
      .Field("clothesStacksPoint", &Stack::clothesStacksPoint)
      .Field("stackList", &Stack::stackList)
      .Field("stackMax", &Stack::stackMax)
      .Field("targetStack", &Stack::targetStack)
      .Field("targetObjectType", &Stack::targetObjectType)
      .Field("isGetCoroutine", &Stack::isGetCoroutine)
      .Field("isGiveCoroutine", &Stack::isGiveCoroutine)
      .Field("isKeepGoing", &Stack::isKeepGoing)
      .Field("clothesKind", &Stack::clothesKind);
}

}  // namespace game
