// The registry entries of the stage manager, the store root and the game
// controller.
#include "game/stage/register_stage.h"

#include "engine/scene/registry.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/unlock_object.h"
#include "game/stage/game_controller.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_prefab.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/fitting_room.h"
#include "game/stations/machine.h"
#include "game/stations/pack_table.h"
#include "game/world/stage_transforms.h"

namespace game {

namespace {

using engine::Binder;
using engine::Registry;

void RegisterStage() {
  Registry::Component<StagePrefab>("StagePrefab")
      .Field("StageNumber", &StagePrefab::StageNumber)
      .Field("myPlayerSkins", &StagePrefab::myPlayerSkins)
      .Field("StageTrans", &StagePrefab::StageTrans)
      .Field("buildAll", &StagePrefab::buildAll)
      .Field("FirstMoney", &StagePrefab::FirstMoney)
      .Field("BlockIntoStore", &StagePrefab::BlockIntoStore)
      .Field("DrivingThr_sign", &StagePrefab::DrivingThr_sign)
      .Field("TrashCan", &StagePrefab::TrashCan)
      .Field("OP_Clothes", &StagePrefab::OP_Clothes)
      .Field("OP_Clothes_1", &StagePrefab::OP_Clothes_1)
      .Field("OP_Clothes_2", &StagePrefab::OP_Clothes_2)
      .Field("OP_Pack", &StagePrefab::OP_Pack)
      .Field("OP_Employee", &StagePrefab::OP_Employee)
      .Field("OP_Customer", &StagePrefab::OP_Customer)
      .Field("OP_Utuber", &StagePrefab::OP_Utuber)
      .Field("OP_VIP", &StagePrefab::OP_VIP)
      .Field("OP_Delivery", &StagePrefab::OP_Delivery)
      .Field("OP_CarBlue", &StagePrefab::OP_CarBlue)
      .Field("OP_CarYellow", &StagePrefab::OP_CarYellow)
      .Field("OP_CarBus", &StagePrefab::OP_CarBus)
      .Field("OP_Money", &StagePrefab::OP_Money)
      .Field("OP_Trash", &StagePrefab::OP_Trash)
      .Field("OP_fx_appear", &StagePrefab::OP_fx_appear)
      .Field("PrefabList_PutOnMale", &StagePrefab::PrefabList_PutOnMale)
      .Field("PrefabList_PutOnFemale", &StagePrefab::PrefabList_PutOnFemale)
      .Field("Prefab_VIP_PutOnMale", &StagePrefab::Prefab_VIP_PutOnMale)
      .Field("Prefab_VIP_PutOnFemale", &StagePrefab::Prefab_VIP_PutOnFemale)
      .Field("Prefab_Utuber", &StagePrefab::Prefab_Utuber)
      .Field("Prefab_EventMale", &StagePrefab::Prefab_EventMale)
      .Field("Prefab_EventFemale", &StagePrefab::Prefab_EventFemale)
      .Field("aniController_CustomerSit", &StagePrefab::aniController_CustomerSit)
      .Field("isCounterOpen", &StagePrefab::isCounterOpen)
      .Field("isDriveThrOpen", &StagePrefab::isDriveThrOpen)
      .Field("isSaleEventStart", &StagePrefab::isSaleEventStart)
      .Field("isSaleEventFirst", &StagePrefab::isSaleEventFirst)
      .Field("isFanFignEventStart", &StagePrefab::isFanFignEventStart)
      .Field("isFanSignEventFirst", &StagePrefab::isFanSignEventFirst);

  // The stations are found at Init; a file may name them ahead.
  Registry::Component<StageManager>("StageManager")
      .Field("myStage", &StageManager::myStage)
      .Field("door", &StageManager::door)
      .Field("clothesStand", &StageManager::clothesStand)
      .Field("counter", &StageManager::counter)
      .Field("machine1", &StageManager::machine1)
      .Field("machine2", &StageManager::machine2)
      .Field("packTable", &StageManager::packTable)
      .Field("driveThr", &StageManager::driveThr)
      .Field("flashSaleEvent", &StageManager::flashSaleEvent)
      .Field("fanSignEvent", &StageManager::fanSignEvent)
      .Field("HR", &StageManager::HR)
      .Field("Upgrade", &StageManager::Upgrade)
      .Field("FittingRoomList", &StageManager::FittingRoomList)
      .Field("unlockObjectList", &StageManager::unlockObjectList)
      .Field("upgradeList", &StageManager::upgradeList)
      .Field("IsCameraZoomOut", &StageManager::IsCameraZoomOut);

  Registry::Component<GameController>("GameController")
      .Field("isAppStarted", &GameController::isAppStarted)
      .Field("isToast", &GameController::isToast);
}

}  // namespace

void RegisterStageComponents() { RegisterStage(); }

}  // namespace game
