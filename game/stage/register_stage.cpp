// The registry entries of floor signs, unlock groups, the stage manager, the
// store root, the waypoints, the game controller and the build order.
#include "engine/scene/registry.h"
#include "game/core/game_controller.h"
#include "game/core/register_game.h"
#include "game/meta/opening_order.h"
#include "game/stage/build_sign.h"
#include "game/stage/build_sign_build.h"
#include "game/stage/build_sign_clothes.h"
#include "game/stage/build_sign_upgrade.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_prefab.h"
#include "game/stage/stage_transforms.h"
#include "game/stage/unlock_object.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/fitting_room.h"
#include "game/stations/machine.h"

namespace game {

namespace {

using engine::Binder;
using engine::Registry;

// Every sign kind has the BuildSign fields first.
template <class C>
Binder<C> SignFields(const char* name) {
  // The name is not derived from C, so each call in RegisterSigns has to pair the type with its
  // own string. A new sign kind needs a call there as well as its class.
  Binder<C> b = Registry::Component<C>(name);
  // The member pointers belong to BuildSign while the binder is for C, which works because C
  // derives from it; a field added to the base needs one entry here to reach all four registered
  // kinds. The strings are the registered names, separate from the C++ members, so renaming a
  // member does not rename its field. The event fucExecuted and the run number run_ have no entry,
  // as they are set up while the game runs.
  b.Field("type", &BuildSign::type)
      .Field("priceTxt", &BuildSign::priceTxt)
      .Field("boxImg", &BuildSign::boxImg)
      .Field("fillAmount", &BuildSign::fillAmount)
      .Field("imgEmploy", &BuildSign::imgEmploy)
      .Field("imgTime", &BuildSign::imgTime)
      .Field("moneyTrans", &BuildSign::moneyTrans)
      .Field("myObjectType", &BuildSign::myObjectType)
      .Field("priceNumber", &BuildSign::priceNumber)
      .Field("remainPrice", &BuildSign::remainPrice)
      .Field("point", &BuildSign::point)
      .Field("isBuild", &BuildSign::isBuild)
      .Field("duration", &BuildSign::duration)
      .Field("total", &BuildSign::total)
      .Field("timer", &BuildSign::timer)
      .Field("isCounting", &BuildSign::isCounting)
      .Field("isAfterAniFuc", &BuildSign::isAfterAniFuc);
  // Handing the binder back lets a kind with fields of its own chain them on, as BuildSign_upgrade
  // does below.
  return b;
}

void RegisterSigns() {
  // The plain base is registered too, beside its three kinds. The build and clothes signs declare
  // no fields of their own, so the shared set covers them completely.
  SignFields<BuildSign>("BuildSign");
  SignFields<BuildSign_build>("BuildSign_build");
  SignFields<BuildSign_clothes>("BuildSign_clothes");
  // The offer's timer mySequence has no entry because SetUpgradeEvent creates it. The flag isEvent
  // is registered, but setting it alone starts no timer and switches no badge; it only makes
  // FillBuildSign ask for the offer's price instead of money.
  SignFields<BuildSign_upgrade>("BuildSign_upgrade")
      .Field("moneyObj", &BuildSign_upgrade::moneyObj)
      .Field("adsObj", &BuildSign_upgrade::adsObj)
      .Field("jewelObj", &BuildSign_upgrade::jewelObj)
      .Field("backImg", &BuildSign_upgrade::backImg)
      .Field("backImg_jewel", &BuildSign_upgrade::backImg_jewel)
      .Field("fx_upgrade", &BuildSign_upgrade::fx_upgrade)
      .Field("isEvent", &BuildSign_upgrade::isEvent);
  // StageManager finds a section by Type. MyObject is the piece it builds and searches for
  // stations, and UnlockSignObject is the sign OpenBuildSign shows, so a section with that
  // reference unset cannot be offered.
  Registry::Component<UnlockObject>("UnlockObject")
      .Field("Type", &UnlockObject::Type)
      .Field("UnlockSignObject", &UnlockObject::UnlockSignObject)
      .Field("MyObject", &UnlockObject::MyObject);
}

void RegisterStage() {
  // StageManager::GetTransform comes here for any waypoint that no station or trash can provides.
  // The strings match the members letter for letter, including CusmonerInsideOutPos, so data that
  // names this field must use the same spelling.
  Registry::Component<StageTransforms>("StageTransforms")
      .Field("start_playerTrans", &StageTransforms::start_playerTrans)
      .Field("restart_playerTrans", &StageTransforms::restart_playerTrans)
      .Field("EmployPos_HR", &StageTransforms::EmployPos_HR)
      .Field("CustomerFirstStartPos", &StageTransforms::CustomerFirstStartPos)
      .Field("CustomerInitPos", &StageTransforms::CustomerInitPos)
      .Field("CustomerRoadInPos", &StageTransforms::CustomerRoadInPos)
      .Field("CustomerRoadOutPos", &StageTransforms::CustomerRoadOutPos)
      .Field("CustomerInsideInPos", &StageTransforms::CustomerInsideInPos)
      .Field("CusmonerInsideOutPos", &StageTransforms::CusmonerInsideOutPos)
      .Field("CustomerEndPos", &StageTransforms::CustomerEndPos)
      .Field("DeliveryPos", &StageTransforms::DeliveryPos)
      .Field("CarStartPos", &StageTransforms::CarStartPos)
      .Field("Car_PausePosList", &StageTransforms::Car_PausePosList)
      .Field("Car_AfterOrderPausePosList", &StageTransforms::Car_AfterOrderPausePosList)
      .Field("CarOrderPos", &StageTransforms::CarOrderPos)
      .Field("CarEndPos", &StageTransforms::CarEndPos);

  // StageNumber is the number InitStage copies into GameInfo, and StageTrans leads to the
  // waypoints registered above. The clothes, pack, trash and money entries among the OP_ fields
  // are copied into StackLinks by FillLinks, while OP_fx_appear is the effect Build spawns. The
  // spelling isFanFignEventStart is part of the registered name, unlike isFanSignEventFirst beside
  // it.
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

  // GameController and OpeningOrder come from the core and meta folders but are registered with
  // the stage, so one call to RegisterStageComponents covers them as well.
  Registry::Component<GameController>("GameController")
      .Field("isAppStarted", &GameController::isAppStarted)
      .Field("isToast", &GameController::isToast);

  Registry::Component<OpeningOrder>("OpeningOrder")
      .Field("isTutorial", &OpeningOrder::isTutorial)
      .Field("arrowTarget", &OpeningOrder::arrowTarget);
}

}  // namespace

// This is the only function here visible from outside; the helpers are local to this source. The
// components can be looked up by name only once it has run, so it belongs before any scene that
// uses them is loaded.
void RegisterStageComponents() {
  RegisterSigns();
  RegisterStage();
}

}  // namespace game
