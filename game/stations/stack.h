// Stack: a pile of goods. The player, customers, staff, cars and every
// station that holds goods own one. Goods move between piles only through
// the operations here: one item at a time from the top of one pile onto the
// top of the other, paced by runs (give, get, dump, trash pickup) that move
// one item per interval until their pile, their partner or their type says
// stop. A pile is homogeneous: its type is the type of its bottom item.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/core/enums.h"
#include "game/stations/my_object.h"
#include "game/stations/stack_links.h"

namespace game {

class Clothes;

class Stack : public engine::ComponentT<Stack> {
 public:
  using Callback = std::function<void()>;

  // Items are parented here; the pile's own transform when none is set.
  engine::Ref<engine::Transform> clothesStacksPoint;
  // Index 0 is the bottom, the last element the top.
  std::vector<engine::Ref<MyObject>> stackList;
  int32_t stackMax = 0;
  // Partner and item type of the give or get run going on; both kinds of
  // run share them, so a new run retargets the runs still going.
  engine::Ref<Stack> targetStack;
  StackObjectType targetObjectType = StackObjectType::Empty;
  bool isGetCoroutine = false;
  bool isGiveCoroutine = false;
  bool isKeepGoing = false;
  int32_t clothesKind = 0;

  bool isDumpTrash() const { return isDumpTrash_; }

  int Count() const { return static_cast<int>(stackList.size()); }
  bool IsEmpty() const { return stackList.empty(); }
  MyObject* Top() const { return stackList.empty() ? nullptr : stackList.back().Get(); }
  MyObject* Bottom() const { return stackList.empty() ? nullptr : stackList.front().Get(); }
  engine::Transform& Anchor() const;
  // True when the pile's object, or one above it, is named "Player".
  bool IsPlayerStack() const;

  void SetMaxStack(int32_t num) { stackMax = num; }
  // True when the pile is empty or its bottom item has this type.
  bool CheckType(StackObjectType objType) const;

  // New items on top, from the store's templates; null (logged) when no
  // item could be made.
  Clothes* StackClothes(int32_t kindNum);
  MyObject* StackPacks();
  MyObject* StackTrash(bool isEnable, bool isStack);

  // Moves the top item onto goStack at once; with enableB it flies onto the
  // top of goStack, without it lands on goStack's own point unstacked.
  // Returns whether this pile still holds items.
  bool GiveObjectTo(Stack* goStack, bool enableB);

  void GiveObject(Stack* target, StackObjectType objType, Callback callback = nullptr);
  void StopGiveObject();
  void GetObject(Stack* target, StackObjectType objType, Callback callback = nullptr, bool isContinue = false);
  void StopGetObject();
  void DumpTrash(Callback callback = nullptr);
  void TakeTrashFromRoom(TrashRoom* room, Callback callback);

  // Every item back to its pool, top first.
  void DeleteAll();
  // DeleteAll, then destroys whatever else hangs under the pile's object.
  void Release();

  void PlaySound_Stack(int32_t soundNum);
  void PlaySound_Trash();

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;

 private:
  MyObject* StackObject(StackObjectType objType, bool isStack);
  // Drops entries whose item no longer exists.
  void Prune();

  engine::Routine GiveObjectIE(Callback callback);
  engine::Routine GetObjectIE(Callback callback);
  engine::Routine DumpIE(Callback callback);
  engine::Routine TakeTrash(engine::Ref<TrashRoom> room, Callback callback);

  bool isDumpTrash_ = false;
};

}  // namespace game
