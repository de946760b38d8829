// The registry entries of goods piles, goods items, money piles, machines and the clothes stand.
//
// Fields that hold an enumeration as a plain integer (an item's myType, a
// money pile's myParentType, a machine's myType) go through the enumeration,
// so that store files may write "Machine1" as well as 201.
#include "game/stations/register_stations.h"

#include <cstdint>

#include "engine/scene/registry.h"
#include "game/core/enums.h"
#include "game/signs/build_sign_clothes.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/machine.h"
#include "game/stations/money_bundle.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"

namespace game {

namespace {

using engine::Binder;
using engine::Registry;

// An int32 field read and written as the enumeration E.
template <class E, class C>
auto AsEnum(int32_t C::*member) {
  return std::make_pair([member](const C& c) { return static_cast<E>(c.*member); },
                        [member](C& c, E v) { c.*member = ToInt(v); });
}

void RegisterStack() {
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

// Every goods item has the MyObject fields first; the kinds add theirs.
template <class C>
Binder<C> ItemFields(const char* name) {
  auto [typeGet, typeSet] = AsEnum<StackObjectType>(&MyObject::myType);
  Binder<C> b = Registry::Component<C>(name);
  b.template Property<StackObjectType>("myType", typeGet, typeSet)
      .Field("isTrash", &MyObject::isTrash)
      .Field("goTargetStack", &MyObject::goTargetStack)
      .Field("meshRenderer", &MyObject::meshRenderer)
      .Field("myEndPos", &MyObject::myEndPos)
      .Field("jumpPower", &MyObject::jumpPower)
      .Field("ParabolicDuration", &MyObject::ParabolicDuration)
      .Field("isMovedone", &MyObject::isMovedone)
      .Field("listNum", &MyObject::listNum)
      .template Property<float>("ySpace", &MyObject::ySpace, &MyObject::SetYSpace)
      .Field("goTrans", &MyObject::goTrans);
  return b;
}

void RegisterItems() {
  ItemFields<MyObject>("MyObject");
  ItemFields<Clothes>("Clothes").Field("clothesKind", &Clothes::clothesKind);
  ItemFields<Pack>("Pack").Field("clothesKind", &Pack::clothesKind);
  ItemFields<Trash>("Trash");
  ItemFields<Money>("Money");
}

void RegisterMoney() {
  auto [parentGet, parentSet] = AsEnum<ObjectType>(&StackMoney::myParentType);
  Registry::Component<StackMoney>("StackMoney")
      .Field("moneyObject", &StackMoney::moneyObject)
      .Field("singleMoneyTrans", &StackMoney::singleMoneyTrans)
      .Field("emptyObj", &StackMoney::emptyObj)
      .Field("twiceTrans", &StackMoney::twiceTrans)
      .Field("myMoney", &StackMoney::myMoney)
      .Field("moneyArray", &StackMoney::moneyArray)
      .Field("isFirstMoney", &StackMoney::isFirstMoney)
      .Field("visualMoneyCount", &StackMoney::visualMoneyCount)
      .Property<ObjectType>("myParentType", parentGet, parentSet)
      .Field("isCheckDelete", &StackMoney::isCheckDelete)
      .Field("deleteTime", &StackMoney::deleteTime)
      .Field("isDeleteCoroutine", &StackMoney::isDeleteCoroutine)
      .Field("isMoveCoroutine", &StackMoney::isMoveCoroutine)
      .Field("isStack", &StackMoney::isStack)
      .Field("stackCount", &StackMoney::stackCount)
      .Field("stackInterval", &StackMoney::stackInterval)
      .Field("stackTimer", &StackMoney::stackTimer)
      .Field("willStackMoney", &StackMoney::willStackMoney)
      .Field("twiceX_UI", &StackMoney::twiceX_UI)
      .Field("_isTwice", &StackMoney::_isTwice)
      .Field("_isMultipleNum", &StackMoney::_isMultipleNum);

  Registry::Component<MoneyBundle>("MoneyBundle")
      .Field("moneys", &MoneyBundle::moneys)
      .Field("myList", &MoneyBundle::myList)
      .Field("myMoneyNumber", &MoneyBundle::myMoneyNumber)
      .Field("myNumber", &MoneyBundle::myNumber)
      .Field("lastMoney", &MoneyBundle::lastMoney);
}

void RegisterMachines() {
  auto [typeGet, typeSet] = AsEnum<ObjectType>(&Machine::myType);
  Registry::Component<Machine>("Machine")
      .Field("myStack", &Machine::myStack)
      .Field("goPosTrans", &Machine::goPosTrans)
      .Field("machineObjList", &Machine::machineObjList)
      .Field("aniList", &Machine::aniList)
      .Field("upgrade", &Machine::upgrade)
      .Field("upgradeClothes", &Machine::upgradeClothes)
      .Property<ObjectType>("myType", typeGet, typeSet)
      .Field("machineNumber", &Machine::machineNumber)
      .Field("maxUI", &Machine::maxUI)
      .Field("isCreateClothes", &Machine::isCreateClothes)
      .Field("isChangeClothes", &Machine::isChangeClothes)
      .Field("delayTime", &Machine::delayTime)
      .Field("productionLength", &Machine::productionLength);

  Registry::Component<MachineAnimation>("MachineAnimation").Field("myMachine", &MachineAnimation::myMachine);
  Registry::Component<ClothesIconAnimation>("ClothesIconAnimation");

  Registry::Component<ClothesStand>("ClothesStand")
      .Field("myStack", &ClothesStand::myStack)
      .Field("Pos_customerLine", &ClothesStand::Pos_customerLine)
      .Field("employ_goPos", &ClothesStand::employ_goPos)
      .Field("signObj", &ClothesStand::signObj)
      .Field("orderObj", &ClothesStand::orderObj)
      .Field("orderTxt", &ClothesStand::orderTxt)
      .Field("mannequinObjList1", &ClothesStand::mannequinObjList1)
      .Field("mannequinObjList2", &ClothesStand::mannequinObjList2)
      .Field("maxUI", &ClothesStand::maxUI);
}

}  // namespace

void RegisterSellingStations();  // register_selling.cpp
void RegisterRoomStations();     // register_rooms.cpp

void RegisterStationComponents() {
  RegisterStack();
  RegisterItems();
  RegisterMoney();
  RegisterMachines();
  RegisterSellingStations();
  RegisterRoomStations();
}

}  // namespace game
