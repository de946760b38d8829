// TrashCan: where carried litter (and anything else the player throws away)
// ends. A dump run flies every item onto the can's dump point, where it
// vanishes back into its pool; the lid opens when the first item is thrown
// and closes when the run is over. Staff stand on employ_goPos to dump.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/stations/stack_links.h"

namespace game {

class Stack;

class TrashCan : public engine::ComponentT<TrashCan, TrashCanLink> {
 public:
  // States of the lid's animators: the lid flips open, and falls shut.
  static constexpr const char* kOpenClip = "Trash_Top_1";
  static constexpr const char* kCloseClip = "Trash_Top_3";

  // Only a target for the dump runs; thrown items never stay on it.
  engine::Ref<Stack> myStack;
  engine::Ref<engine::Transform> dumpTrans;
  engine::Ref<engine::Transform> employ_goPos;
  engine::Ref<engine::Collider> col;
  std::vector<engine::Ref<engine::Animator>> aniList;
  bool isOpen = false;

  void Ani_Open() override;
  // Only a lid that is open closes.
  void Ani_Close() override;
  engine::Transform* DumpTrans() override { return dumpTrans.Get(); }

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  // The can offers itself to the piles while it stands (the stage manager
  // names it too, at the store's start).
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayLid(const char* state);
};

}  // namespace game
