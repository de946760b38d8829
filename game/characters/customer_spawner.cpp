// Rows of the customer and car tables made into pooled customers and cars:
// which row comes next, which template it takes, where it starts.
#include "game/characters/customer_spawner.h"

#include <algorithm>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/scene/registry.h"
#include "game/characters/ai_manager.h"
#include "game/characters/car.h"
#include "game/characters/customer.h"
#include "game/characters/follow_camera.h"
#include "game/characters/register_characters.h"
#include "game/core/pool_manager.h"
#include "game/core/zr_util.h"
#include "game/data/data_manager.h"
#include "game/data/data_records.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/data/global_setting.h"
#include "game/stations/drive_thr.h"
#include "game/stations/store_directory.h"
#include "game/world/store_contents.h"

namespace game {

namespace {

// Picks the next row of a customer or car table and turns it into a pooled object at its starting
// point. The public Create functions load the tables on first use and choose the row;
// _CreateCustomer and _CreateCar then find the template, spawn it, fill it from the row, activate
// it and register it with the AI manager. The customer and car indexes move on only after a
// successful spawn, so a failed row is tried again. The position in the customer schedule is also
// kept in GameInfo, which is read before each regular customer and written after each spawn.
constexpr const char* kCustomerSpawnerLog = "CustomerSpawner";
// The tutorial VIP: the camera stays on it, then comes back, then the store
// plays again.
constexpr float kVipCameraMove = 1.0f;
// This counts from the moment the camera is sent off, and kVipRelease starts when it turns back,
// so the state returns to Playing 3 + 0.5 = 3.5 seconds after the spawn.
constexpr float kVipLook = 3.0f;
constexpr float kVipReturnZoomSpeed = 0.2f;
constexpr float kVipRelease = 0.5f;

// A null stage gives a null store, so callers need only one test.
StoreContents* Store(StoreDirectory* stage) { return stage ? stage->Store() : nullptr; }

// The video mode's own object, or the normal template when this build has
// none (GetObjectForVideo says so in the log).
const engine::GameObject* VideoOr(StoreDirectory& stage, const char* name, const engine::GameObject* normal) {
  // The normal template is passed through as it is, even when null; the spawn code tests for that.
  if (!GameProperty::I()->IsVideo) return normal;
  if (const engine::GameObject* v = stage.GetObjectForVideo(name)) return v;
  engine::log::Warn(kCustomerSpawnerLog, "video mode without its {}: the normal template comes instead", name);
  return normal;
}

}  // namespace

// ------------------------------------------------------------------ tables

void CustomerSpawner::DataSetting() {
  // The lists are emptied first, so a second call replaces the rows instead of doubling them. A
  // customer row of level 2 goes into slot 1, and a row whose level is outside 1 to kLevels is
  // dropped.
  for (auto& list : customerDataArr) list.clear();
  custTutoDataList.clear();
  custSaleDataList.clear();
  carDataList.clear();
  // This is set before the manager is looked up, so without a manager the error is logged once and
  // the tables stay empty; the Create functions do not load again.
  dataSet_ = true;
  DataManager* data = DataManager::Instance();
  if (!data) {
    engine::log::Error(kCustomerSpawnerLog, "CustomerSpawner ] DataManager ERROR");
    return;
  }
  // The dictionaries are keyed by line, so they iterate in table order.
  for (const auto& [line, row] : data->CustomerDataDict())
    if (row.level >= 1 && row.level <= kLevels) customerDataArr[row.level - 1].push_back(row);
  for (const auto& [line, row] : data->CustTutoDataDict()) custTutoDataList.push_back(row);
  for (const auto& [line, row] : data->CustSaleDataDict()) custSaleDataList.push_back(row);
  for (const auto& [line, row] : data->CarDataDict()) carDataList.push_back(row);
}

void CustomerSpawner::Init() {
  isSpecialCust = 0;
  // With a GameInfo present, CreateCustomers overwrites this with the index stored there.
  customerIndex = 0;
}

// --------------------------------------------------------------- customers

Customer* CustomerSpawner::CreateCustomers() {
  if (!dataSet_) DataSetting();
  GameInfo* info = GameInfo::Instance();
  const int level = info ? info->GetStageLevel() : 1;
  // The level is clamped before it becomes a slot: level 0 counts as 1 and reads slot 0, and a
  // level above kLevels reads the last slot.
  customerDataList = customerDataArr[std::clamp(level, 1, kLevels) - 1];
  if (info) customerIndex = info->GetCustomerIndex();
  if (preLevel != 0 && preLevel != level) {
    preLevel = level;
    customerIndex = 0;
  }
  // An empty schedule has to stop here, because the reset to row 0 below needs at least one row.
  if (customerDataList.empty()) return nullptr;
  // The schedule repeats: with 10 rows, index 10 goes back to row 0.
  if (customerIndex < 0 || customerIndex >= static_cast<int>(customerDataList.size())) customerIndex = 0;
  return _CreateCustomer(customerDataList[customerIndex]);
}

Customer* CustomerSpawner::CreateSpecialCustomer() {
  if (!dataSet_) DataSetting();
  customerDataList = custTutoDataList;
  // The request counts from 1, so 1 means row 0. A request of 0 becomes -1 and is refused below.
  customerIndex = isSpecialCust - 1;
  if (customerIndex < 0 || customerIndex >= static_cast<int>(customerDataList.size())) {
    engine::log::Warn(kCustomerSpawnerLog, "no tutorial customer {}", isSpecialCust);
    // The refused request is cleared, so it is not made again; after a successful spawn
    // _CreateCustomer clears it.
    isSpecialCust = 0;
    return nullptr;
  }
  return _CreateCustomer(customerDataList[customerIndex]);
}

namespace {

// One customer of an event's stream: `count` rows of the sale table have
// come so far; at `last` the stream ends (`ended` runs) and the count starts
// over. A table shorter than the stream skips the missing rows, so the
// stream still ends.
template <class Make>
Customer* StreamCustomer(int32_t& count, int last, const std::vector<CustomerData>& rows, const char* stream,
                         const std::function<void()>& ended, Make make) {
  // With last at 3, three calls use rows 0, 1 and 2. The fourth makes no customer, runs ended and
  // sets the count back to 0 for the next event.
  if (count >= last) {
    ended();
    count = 0;
    return nullptr;
  }
  // The count moves on before the customer is made, so a failed spawn uses up its row and the
  // stream still reaches its end.
  const int row = count++;
  if (row >= static_cast<int>(rows.size())) {
    engine::log::Warn(kCustomerSpawnerLog, "the sale table has no row {} for the {} stream", row, stream);
    return nullptr;
  }
  return make(rows[row]);
}

}  // namespace

Customer* CustomerSpawner::CreateSaleCustomer() {
  if (!dataSet_) DataSetting();
  // The lambda below may hold this plain pointer, because StreamCustomer runs it before it
  // returns.
  StoreContents* store = Store(StoreDirectory::Current());
  Customer* c = StreamCustomer(
      customerSale_count, GameProperty::I()->CustomerSaleCount, custSaleDataList, "flash sale",
      [store] {
        if (store) store->SetSaleEventStart(false);
      },
      [this](const CustomerData& row) { return _CreateCustomer(row); });
  // The flag goes on only after _CreateCustomer has returned, so code that runs during the spawn
  // cannot rely on it. A null customer means the stream ended, its row was missing or the spawn
  // failed.
  if (c) c->isSaleCustomer = true;
  return c;
}

Customer* CustomerSpawner::CreateFanCustomer() {
  if (!dataSet_) DataSetting();
  StoreContents* store = Store(StoreDirectory::Current());
  // The fan stream reads the same sale table as the flash sale but keeps its own count, so neither
  // event moves the other along.
  Customer* c = StreamCustomer(
      customerFan_count, GameProperty::I()->FanSignSaleCount, custSaleDataList, "fan sign",
      [store] {
        if (store) store->SetFanSignEventStart(false);
      },
      [this](const CustomerData& row) { return _CreateCustomer(row); });
  if (c) c->isFanCustomer = true;
  return c;
}

Customer* CustomerSpawner::_CreateCustomer(const CustomerData& myData) {
  StoreDirectory* stage = StoreDirectory::Current();
  StoreContents* store = Store(stage);
  const GameProperty& props = *GameProperty::I();

  const engine::GameObject* prefab = nullptr;
  if (stage && store) {
    switch (myData.type) {
      case CustomerType::Delivery:
        prefab = store->OP_Delivery.Get();
        break;
      case CustomerType::Utuber:
        prefab = store->OP_Utuber.Get();
        break;
      case CustomerType::Vip:
        prefab = store->OP_VIP.Get();
        break;
      // Every type without a template of its own, callers and dozers included, uses the common
      // customer.
      default:
        prefab = store->OP_Customer.Get();
        break;
    }
    // In video mode one template replaces whichever was chosen above, whatever the type.
    prefab = VideoOr(*stage, StoreDirectory::VIDEO_CUSTOMER, prefab);
  }

  bool first = false;
  engine::Transform* spawn = stage ? stage->GetTransform(Trans::Customer_Init) : nullptr;
  // In video mode every row counts as normal, so a customer of any type can take the first
  // customer's starting point.
  const bool normalRow = myData.type == CustomerType::Normal || props.IsVideo;
  // Any successful spawn clears isFirstCustomer, so this start is used at most once for each time
  // the flag is set.
  if (stage && normalRow && isFirstCustomer && stage->StageNumber() == 1) {
    spawn = stage->GetTransform(Trans::Customer_FirstStart);
    first = true;
  }

  engine::GameObject* g =
      prefab && spawn ? PoolManager::I()->Spawn(prefab, spawn->Position(), spawn->Rotation(), spawn) : nullptr;
  Customer* customer = g ? g->GetComponent<Customer>() : nullptr;
  if (!customer) {
    // An object without a Customer component goes back to the pool; otherwise it would stay in the
    // scene with nothing to control it.
    if (g) PoolManager::I()->Despawn(g);
    engine::log::Error(kCustomerSpawnerLog, "손님 오브젝트를 가져오지 못했습니다.");
    return nullptr;
  }

  customer->SetFirst(first);
  const GlobalSetting* settings = GlobalSetting::I();
  const bool devBuild = settings && settings->Buildtype() == BuildType::dev;
  // While recording, this replaces every customer with a caller. In a dev build it happens once,
  // because IsVideo_first is cleared below.
  if (props.IsCallingCustomer && (props.IsVideo || (IsVideo_first && devBuild))) {
    // Recording or developing: the phoning customer shows first.
    customer->FirstSet(myData.idx, CustomerType::Call, myData.num, 2, 3);
    // The common increment at the end turns this into 1, which is the index GameInfo then stores.
    customerIndex = 0;
    IsVideo_first = false;
  } else {
    customer->FirstSet(myData.idx, myData.type, myData.num, myData.gender, myData.hair);
  }

  // The customer is activated only after FirstSet, so it never runs with the data of its previous
  // use.
  customer->gameObject().SetActive(true);
  engine::Transform& t = customer->transform();
  // A pooled object may still carry the rotation and scale of its last use. The root goes back to
  // scale 1, and the body variants take kModelScale below.
  t.SetLocalRotation(engine::QuatIdentity());
  t.SetLocalScale(engine::Vec3(1));
  for (auto& variant : customer->customerObjList)
    if (engine::GameObject* body = variant.Get()) body->transform().SetLocalScale(engine::Vec3(Customer::kModelScale));

  if (AIManager* ai = AIManager::Instance()) ai->AddCustomer(customer);
  engine::Summary::Add("customers_spawned", 1);

  // A tutorial VIP is shown off: the camera visits it and comes back, and
  // the store plays again once it is back.
  if (isSpecialCust > 0 && myData.type == CustomerType::Vip) {
    if (Plinth::FollowCamera* cam = Plinth::FollowCamera::Instance()) {
      // The camera may be gone when the delay ends, so the callback holds a Ref and tests it.
      engine::Ref<Plinth::FollowCamera> camRef(cam);
      cam->ChangeTarget(&customer->transform(), kVipCameraMove);
      zrUtil::DelayCallback(kVipLook, [camRef] {
        Plinth::FollowCamera* c = camRef.Get();
        if (!c) return;
        // The player is looked up when the camera turns back, not when it leaves.
        if (engine::Transform* player = c->player.Get()) c->ChangeTarget(player, kVipCameraMove);
        c->ReturnZoom(kVipReturnZoomSpeed, 0);
        zrUtil::DelayCallback(kVipRelease, [] {
          if (GameInfo* info = GameInfo::Instance()) info->state = GameState::Playing;
        });
      });
    }
  }

  isFirstCustomer = false;
  // The request is cleared only here because the camera visit above still reads it.
  isSpecialCust = 0;
  ++customerIndex;
  if (GameInfo* info = GameInfo::Instance()) info->SetCustomerIndex(customerIndex);
  return customer;
}

// -------------------------------------------------------------------- cars

bool CustomerSpawner::WindowHasWorker() {
  StoreDirectory* stage = StoreDirectory::Current();
  const DrivingThr* window = stage ? stage->GetDriveThr() : nullptr;
  // No stage or no drive-through window counts as no worker.
  return window && window->HasStationedWorker();
}

Car* CustomerSpawner::CreateCars() {
  if (!dataSet_) DataSetting();
  const int rows = static_cast<int>(carDataList.size());
  if (WindowHasWorker()) {
    if (carIndex == rows) carIndex = 0;
    // A bus that is due jumps the line, whichever row was next. This happens only with a worker at
    // the window.
    if (isBusCome) {
      if (kBusRow < rows) {
        carIndex = kBusRow;
      } else {
        // A bus that cannot come is no longer due: the line would otherwise
        // grow without its cap.
        engine::log::Warn(kCustomerSpawnerLog, "the car table has no bus row {}; no bus comes", kBusRow);
        isBusCome = false;
      }
    }
  } else if (carIndex == kBusRow) {
    carIndex = 0;
  }
  // This test comes after the bus check, so with a worker at the window an empty table still
  // cancels a bus that is due.
  if (rows == 0) return nullptr;
  // This also catches an index that ran past the last row while the window had no worker, or one
  // bound from a scene that does not fit the table.
  if (carIndex < 0 || carIndex >= rows) carIndex = 0;
  const CarData& row = carDataList[carIndex];
  // This is noted before the car is made, because _CreateCar moves carIndex on.
  const bool busRow = isBusCome && carIndex == kBusRow;
  Car* car = _CreateCar(row);
  if (busRow && isBusCome && row.type != CarType::bus) {
    engine::log::Warn(kCustomerSpawnerLog, "car row {} is no bus; the bus is not due any more", kBusRow);
    isBusCome = false;
  }
  return car;
}

Car* CustomerSpawner::_CreateCar(const CarData& myData) {
  StoreDirectory* stage = StoreDirectory::Current();
  StoreContents* store = Store(stage);
  const engine::GameObject* prefab = nullptr;
  if (stage && store) {
    // There is no default case: a type not listed leaves the template null and ends in the error
    // below.
    switch (myData.type) {
      case CarType::blue:
        prefab = VideoOr(*stage, StoreDirectory::VIDEO_CAR_BLUE, store->OP_CarBlue.Get());
        break;
      case CarType::yellow:
        prefab = VideoOr(*stage, StoreDirectory::VIDEO_CAR_YELLOW, store->OP_CarYellow.Get());
        break;
      case CarType::bus:
        prefab = VideoOr(*stage, StoreDirectory::VIDEO_CAR_BUS, store->OP_CarBus.Get());
        break;
    }
  }
  engine::Transform* start = stage ? stage->GetTransform(Trans::Car_Start) : nullptr;
  engine::GameObject* g =
      prefab && start ? PoolManager::I()->Spawn(prefab, start->Position(), start->Rotation(), start) : nullptr;
  Car* car = g ? g->GetComponent<Car>() : nullptr;
  if (!car) {
    if (g) PoolManager::I()->Despawn(g);
    engine::log::Error(kCustomerSpawnerLog, "차 오브젝트를 가져오지 못했습니다.");
    return nullptr;
  }
  car->FirstSet(myData.index, myData.type, myData.num);
  car->gameObject().SetActive(true);
  engine::Transform& t = car->transform();
  // The car is put under the start point and its local values are reset, so a pooled car begins
  // exactly there, whatever its last use left behind.
  t.SetParent(start, false);
  t.SetLocalPosition(engine::Vec3(0));
  t.SetLocalRotation(engine::QuatIdentity());
  t.SetLocalScale(engine::Vec3(1));
  // Only a car that was really made moves the index on; after a failure the next call tries the
  // same row.
  ++carIndex;
  if (AIManager* ai = AIManager::Instance()) ai->AddCar(car);
  return car;
}

}  // namespace game

// ---- scene file binding

namespace game {

// The spawner's bound lists hold rows of these two structs, so a column that should be bound with
// them needs a field here too.
void BindSpawnerRows() {
  using engine::Registry;
  // The table rows the spawner keeps.
  Registry::Struct<CustomerData>("CustomerData")
      .Field("idx", &CustomerData::idx)
      .Field("level", &CustomerData::level)
      .Field("type", &CustomerData::type)
      .Field("num", &CustomerData::num)
      .Field("gender", &CustomerData::gender)
      .Field("hair", &CustomerData::hair);
  // The row number is called index here but idx in the customer rows, and the keys follow the
  // members.
  Registry::Struct<CarData>("CarData")
      .Field("index", &CarData::index)
      .Field("type", &CarData::type)
      .Field("num", &CarData::num);
}

// The flag dataSet_ is not bound either, so the first Create call still runs DataSetting and
// replaces the tutorial, sale and car lists a scene brought in. The counters and indexes are not
// touched by that load and keep their bound values.
void BindCustomerSpawner() {
  using engine::Registry;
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
