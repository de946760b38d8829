// The registry entries of the cars and of the customer spawner, with the
// table rows the spawner keeps.
#include "engine/scene/registry.h"
#include "game/characters/car.h"
#include "game/characters/customer_spawner.h"
#include "game/data/data_records.h"
#include "game/stations/drive_thr.h"
#include "game/stations/stack.h"

namespace game {

// Registers the car, the customer spawner and two kinds of table row by pairing key strings with
// pointers to their members. RegisterCharacterComponents calls it after the customer and staff
// registrations and before the robot one. The rows go in as structs, the car and the spawner as
// components. The function itself reads no member's value; its calls only tell the registry where
// a named field lives in its class.
void RegisterCarsComponents() {
  using engine::Registry;

  // The key string and the member pointer are independent: renaming idx in the struct forces a
  // change to &CustomerData::idx, while the key stays "idx" until it is edited as well.
  Registry::Struct<CustomerData>("CustomerData")
      .Field("idx", &CustomerData::idx)
      .Field("level", &CustomerData::level)
      .Field("type", &CustomerData::type)
      .Field("num", &CustomerData::num)
      .Field("gender", &CustomerData::gender)
      .Field("hair", &CustomerData::hair);
  // The first key is index here but idx in CustomerData, while type and num are spelled alike in
  // both.
  Registry::Struct<CarData>("CarData")
      .Field("index", &CarData::index)
      .Field("type", &CarData::type)
      .Field("num", &CarData::num);

  // Car lists its fields in full here and does not go through MovingCharacterFields, so a field
  // added to that helper has no effect on this entry.
  Registry::Component<Car>("Car")
      .Field("myIdx", &Car::myIdx)
      .Field("myType", &Car::myType)
      .Field("targetTrans", &Car::targetTrans)
      .Field("myStack", &Car::myStack)
      .Field("fxPos", &Car::fxPos)
      .Field("speed", &Car::speed)
      .Field("maleObjList", &Car::maleObjList)
      .Field("femaleObjList", &Car::femaleObjList)
      .Field("modelList", &Car::modelList)
      .Field("modelPutOnList", &Car::modelPutOnList)
      .Field("animators", &Car::animators)
      .Field("animatorNakeds", &Car::animatorNakeds)
      .Field("animatorPutOns", &Car::animatorPutOns)
      .Field("isTurn", &Car::isTurn)
      .Field("isPutOn", &Car::isPutOn)
      .Field("isMove", &Car::isMove)
      .Field("myDriveThr", &Car::myDriveThr)
      .Field("isOrder", &Car::isOrder)
      .Field("moneyTempNumber", &Car::moneyTempNumber)
      .Field("clothesKind", &Car::clothesKind)
      .Field("myPool", &Car::myPool);

  // The four per-level schedules (customerDataArr) are split from the table
  // at start and have no place in a scene file.
  Registry::Component<CustomerSpawner>("CustomerSpawner")
      .Field("isFirstCustomer", &CustomerSpawner::isFirstCustomer)
      .Field("isSpecialCust", &CustomerSpawner::isSpecialCust)
      .Field("customerDataList", &CustomerSpawner::customerDataList)
      .Field("custTutoDataList", &CustomerSpawner::custTutoDataList)
      .Field("custSaleDataList", &CustomerSpawner::custSaleDataList)
      .Field("customerIndex", &CustomerSpawner::customerIndex)
      .Field("preLevel", &CustomerSpawner::preLevel)
      .Field("carDataList", &CustomerSpawner::carDataList)
      .Field("isBusCome", &CustomerSpawner::isBusCome)
      .Field("carIndex", &CustomerSpawner::carIndex)
      .Field("customerSale_count", &CustomerSpawner::customerSale_count)
      .Field("customerFan_count", &CustomerSpawner::customerFan_count)
      .Field("IsVideo_first", &CustomerSpawner::IsVideo_first);
}

}  // namespace game
