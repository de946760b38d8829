// ClothesStand: the stand customers take clothes from. Its pile is filled
// by the player's and staff's give runs and emptied by the customers' get
// runs (they queue at Pos_customerLine, staff stand at employ_goPos). It
// dresses its mannequins in one kind, shows an "empty" sign once it has been
// empty for a moment, the count the serving customer still wants, and a MAX
// marker when full.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/stations/stack.h"

namespace game {

class ClothesStand : public engine::ComponentT<ClothesStand> {
 public:
  // How long the pile stays empty before the sign shows.
  static constexpr float kSignDelay = 0.2f;

  engine::Ref<Stack> myStack;
  engine::Ref<engine::Transform> Pos_customerLine;
  engine::Ref<engine::Transform> employ_goPos;
  engine::Ref<engine::GameObject> signObj;
  engine::Ref<engine::GameObject> orderObj;
  engine::Ref<engine::Text> orderTxt;
  // Two rows of mannequin outfits; index = clothes kind 0, 1, 2.
  std::vector<engine::Ref<engine::GameObject>> mannequinObjList1;
  std::vector<engine::Ref<engine::GameObject>> mannequinObjList2;
  engine::Ref<engine::GameObject> maxUI;

  // Stage start: dresses the mannequins in the kind one of the two
  // machines (drawn at random) makes.
  void Init();
  // Dresses the mannequins in clothesKind (0-based).
  void ChangeClothes(int32_t clothesKind);
  // The count the serving customer still wants; 0 or less hides it.
  void SetOrderUI(int32_t orderNum);

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  int32_t Capacity() const;
  engine::Routine SignIE();
  void Sign();

  engine::RoutineId signId_;
  bool signPending_ = false;
};

}  // namespace game
