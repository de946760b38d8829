// The store root: what one store is made of. Its sections (the unlock groups
// under buildAll), its waypoints, the starting money pile, the pool templates
// of its goods, characters and cars, the outfits customers try on, and the
// store's open and event marks. At every store start it rebuilds the store
// from the saved tutorial number: the sections built so far stand, the
// machines make their saved clothes level and the store's points add up.
//
// Staff, customers, cars, the rotation event and the work dispatcher are not
// part of the store yet; the steps that would reach them go through `hooks`
// and are skipped while a hook is empty.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/enums.h"

namespace game {

class GameInfo;
class StageTransforms;
class TutorialSteps;
class UnlockObject;

class StagePrefab : public engine::ComponentT<StagePrefab> {
 public:
  int StageNumber = 1;
  // Skins granted on entering this store.
  std::vector<SkinFlags> myPlayerSkins;
  engine::Ref<StageTransforms> StageTrans;
  engine::Ref<engine::GameObject> buildAll;
  engine::Ref<engine::GameObject> FirstMoney;
  engine::Ref<engine::GameObject> BlockIntoStore;
  engine::Ref<engine::GameObject> DrivingThr_sign;
  engine::Ref<engine::GameObject> TrashCan;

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

  // The parts of a store start that belong to characters and systems the
  // store does not have yet. Each is skipped while empty.
  struct Hooks {
    // Release every employee, roaming worker, customer and car.
    std::function<void()> releaseCharacters;
    // Hire one roaming worker at HR (called once per saved hire level).
    std::function<void()> hireRoamingWorker;
    // Init of the rotation event and of the work dispatcher.
    std::function<void()> initRotationEvent;
    std::function<void()> initWorkDispatcher;
  };
  Hooks hooks;

  // Store start: clears the characters, hides the one-off pieces and
  // rebuilds the sections from the save.
  void Init();
  // Rebuilds the sections, the machines' clothes levels and the store's
  // points from the saved tutorial number.
  void SetUnlock();
  // The developer reset: wipes every preference but the store number and
  // starts the store over.
  void Reset();
  // The tutorial's restart: an empty record for this store and every section
  // hidden.
  void StageReset();
  // The clothes stand is up: customers may come to the counter.
  void OpenCounter();
  // The drive-through is up: shows its road sign.
  void OpenDriveThr();
  // Lets the player's trigger see a section's sign.
  void OpenBuildSign(engine::GameObject& obj);
  // A machine's clothes sign was paid (m = 1 or 2).
  void MachineClothesLevelUp(int machine);

  bool IsSaleEventStart() const { return isSaleEventStart; }
  void SetSaleEventStart(bool b) { isSaleEventStart = b; }
  bool IsSaleEventFirst() const { return isSaleEventFirst; }
  void SetSaleEventFirst(bool b) { isSaleEventFirst = b; }
  bool IsFanSignEventStart() const { return isFanFignEventStart; }
  void SetFanSignEventStart(bool b) { isFanFignEventStart = b; }
  bool IsFanSignEventFirst() const { return isFanSignEventFirst; }
  void SetFanSignEventFirst(bool b) { isFanSignEventFirst = b; }

  // The unlock groups under buildAll, in child order.
  std::vector<UnlockObject*> Sections() const;

 private:
  static void Run(const std::function<void()>& hook) {
    if (hook) hook();
  }
  // Hides every section's piece (both resets).
  void HideSections();
};

}  // namespace game
