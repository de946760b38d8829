// The registry entries of the selling stations (counter, packing table,
// drive-through).
//
// The stationed workers (myWorker) are not scene fields: the staff spawner
// sets them at run time. myType goes through the enumeration, so that store
// files may write "Counter" as well as 2.
#include <cstdint>
#include <utility>

#include "engine/scene/registry.h"
#include "game/core/enums.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/my_object.h"
#include "game/stations/pack_table.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"

namespace game {

namespace {

using engine::Registry;

// Describes the counter, the packing table and the drive-through to the registry, one function per
// station, all called from RegisterSellingStations. Most members are bound directly by pointer.
// myType is stored as an integer, so TypeAsEnum builds a getter and a setter that cast it to
// ObjectType and back, and each station passes that pair to Property.
template <class C>
auto TypeAsEnum(int32_t C::*member) {
  // Both lambdas copy the member pointer, so they stay valid after this function returns. A stored
  // 2 is read as ObjectType::Counter, and writing that value stores 2 again.
  return std::make_pair([member](const C& c) { return static_cast<ObjectType>(c.*member); },
                        [member](C& c, ObjectType v) { c.*member = ToInt(v); });
}

void RegisterCounter() {
  // The getter comes first in the pair and the setter second, the order in which Property receives
  // them below.
  auto [typeGet, typeSet] = TypeAsEnum(&Counter::myType);
  Registry::Component<Counter>("Counter")
      .Field("myMoneyStack", &Counter::myMoneyStack)
      .Field("myBuildSign", &Counter::myBuildSign)
      .Field("pos_employee", &Counter::pos_employee)
      .Field("Pos_customerLine", &Counter::Pos_customerLine)
      .Field("linePosObj", &Counter::linePosObj)
      .Field("workPlaceObj", &Counter::workPlaceObj)
      .Property<ObjectType>("myType", typeGet, typeSet)
      .Field("lineMax", &Counter::lineMax)
      .Field("lineCount", &Counter::lineCount)
      .Field("linePosTransList", &Counter::linePosTransList)
      .Field("isWorkerHere", &Counter::isWorkerHere)
      .Field("isCanBuy", &Counter::isCanBuy);
}

void RegisterPackTable() {
  auto [typeGet, typeSet] = TypeAsEnum(&PackTable::myType);
  // OnEnable of the table resets isWorkerHere, packingCount, myTimer, isPackingStart and myPack,
  // so values given for these do not outlast the next enabling.
  Registry::Component<PackTable>("PackTable")
      .Field("myStack", &PackTable::myStack)
      .Field("beltList", &PackTable::beltList)
      .Field("workPlaceObj", &PackTable::workPlaceObj)
      .Field("signObj", &PackTable::signObj)
      .Field("myBuildSign", &PackTable::myBuildSign)
      .Field("employeePos", &PackTable::employeePos)
      .Field("employ_goPosStack", &PackTable::employ_goPosStack)
      .Field("createPackPos", &PackTable::createPackPos)
      .Field("movePoints", &PackTable::movePoints)
      .Field("maxUI", &PackTable::maxUI)
      .Field("isWorkerHere", &PackTable::isWorkerHere)
      .Property<ObjectType>("myType", typeGet, typeSet)
      .Field("packingCount", &PackTable::packingCount)
      .Field("myTimer", &PackTable::myTimer)
      .Field("isPackingStart", &PackTable::isPackingStart)
      .Field("clothesKind", &PackTable::clothesKind)
      .Field("myPack", &PackTable::myPack);

  // PackingAnimation looks up both refs again whenever it is enabled, which replaces what was
  // bound here.
  Registry::Component<PackingAnimation>("PackingAnimation")
      .Field("myAnimation", &PackingAnimation::myAnimation)
      .Field("packTable", &PackingAnimation::packTable);
}

void RegisterDrivingThr() {
  // The same integer-backed type as at the counter, so the same accessor pair serves it.
  auto [typeGet, typeSet] = TypeAsEnum(&DrivingThr::myType);
  Registry::Component<DrivingThr>("DrivingThr")
      .Field("myStack", &DrivingThr::myStack)
      .Field("myMoneyStack", &DrivingThr::myMoneyStack)
      .Field("myBuildSign", &DrivingThr::myBuildSign)
      .Field("pos_employee", &DrivingThr::pos_employee)
      .Field("workPlaceObj", &DrivingThr::workPlaceObj)
      .Field("orderObj", &DrivingThr::orderObj)
      .Field("orderTxt", &DrivingThr::orderTxt)
      .Field("boomGate", &DrivingThr::boomGate)
      .Property<ObjectType>("myType", typeGet, typeSet)
      .Field("isWorkerHere", &DrivingThr::isWorkerHere)
      .Field("isCanBuy", &DrivingThr::isCanBuy)
      .Field("isOrder", &DrivingThr::isOrder);
}

}  // namespace

// PackingAnimation has no call of its own; it comes in with RegisterPackTable.
void RegisterSellingStations() {
  RegisterCounter();
  RegisterPackTable();
  RegisterDrivingThr();
}

}  // namespace game
