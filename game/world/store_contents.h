// What one store is made of, as the figures and stations see it: its number,
// its waypoints, the pool templates of its goods, characters and cars, the
// outfits customers try on, and the store's open and event marks. The store
// root (StagePrefab) is one of these; the store's directory hands it out.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/object.h"

namespace game {

class StageTransforms;

class StoreContents {
 public:
  virtual ~StoreContents() = default;

  int StageNumber = 1;
  engine::Ref<StageTransforms> StageTrans;
  // The drive-through's road sign, shown once the window opens.
  engine::Ref<engine::GameObject> DrivingThr_sign;

  engine::Ref<engine::GameObject> OP_Clothes;
  engine::Ref<engine::GameObject> OP_Clothes_1;
  engine::Ref<engine::GameObject> OP_Clothes_2;
  engine::Ref<engine::GameObject> OP_Pack;
  engine::Ref<engine::GameObject> OP_Employee;
  engine::Ref<engine::GameObject> OP_Customer;
  engine::Ref<engine::GameObject> OP_Utuber;
  engine::Ref<engine::GameObject> OP_VIP;
  engine::Ref<engine::GameObject> OP_Delivery;
  engine::Ref<engine::GameObject> OP_CarBlue;
  engine::Ref<engine::GameObject> OP_CarYellow;
  engine::Ref<engine::GameObject> OP_CarBus;
  engine::Ref<engine::GameObject> OP_Money;
  engine::Ref<engine::GameObject> OP_Trash;
  // The burst a section appears with when it is built (empty: none).
  engine::Ref<engine::GameObject> OP_fx_appear;

  // Outfits customers put on in the fitting rooms.
  std::vector<engine::Ref<engine::GameObject>> PrefabList_PutOnMale;
  std::vector<engine::Ref<engine::GameObject>> PrefabList_PutOnFemale;
  std::vector<engine::Ref<engine::GameObject>> Prefab_VIP_PutOnMale;
  std::vector<engine::Ref<engine::GameObject>> Prefab_VIP_PutOnFemale;
  std::vector<engine::Ref<engine::GameObject>> Prefab_Utuber;
  engine::Ref<engine::GameObject> Prefab_EventMale;
  engine::Ref<engine::GameObject> Prefab_EventFemale;
  // Animation controller of customers seated in cars ("anim/...").
  std::string aniController_CustomerSit;

  bool isCounterOpen = false;
  bool isDriveThrOpen = false;
  bool isSaleEventStart = false;
  bool isSaleEventFirst = false;
  bool isFanFignEventStart = false;
  bool isFanSignEventFirst = false;

  // The clothes stand is up: customers may come to the counter.
  void OpenCounter() { isCounterOpen = true; }
  // The drive-through is up: shows its road sign.
  void OpenDriveThr() {
    isDriveThrOpen = true;
    if (engine::GameObject* g = DrivingThr_sign.Get()) g->SetActive(true);
  }

  bool IsSaleEventStart() const { return isSaleEventStart; }
  void SetSaleEventStart(bool b) { isSaleEventStart = b; }
  bool IsSaleEventFirst() const { return isSaleEventFirst; }
  void SetSaleEventFirst(bool b) { isSaleEventFirst = b; }
  bool IsFanSignEventStart() const { return isFanFignEventStart; }
  void SetFanSignEventStart(bool b) { isFanFignEventStart = b; }
  bool IsFanSignEventFirst() const { return isFanSignEventFirst; }
  void SetFanSignEventFirst(bool b) { isFanSignEventFirst = b; }
};

}  // namespace game
