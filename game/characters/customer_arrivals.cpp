// Customers arriving from the store's schedule, one every few seconds while
// the stand queue is short.
#include "game/characters/customer_arrivals.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/core/time.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer.h"
#include "game/characters/follow_camera.h"
#include "game/core/pool_manager.h"
#include "game/core/zr_util.h"
#include "game/data/data_manager.h"
#include "game/data/game_info.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_prefab.h"

namespace game {

// DataSetting is tried here first, but both Create methods repeat the dataSet_ check, so a
// customer can be asked for before Start has run, and a load that found no DataManager is repeated
// at the next request.
void CustomerSpawnerStandIn::Start() {
  if (!dataSet_) DataSetting();
  Init();
}

void CustomerSpawnerStandIn::OnEnable() {
  if (AIManager* ai = AIManager::Instance()) {
    // The director keeps this callback beyond the call, so it captures a Ref and looks the
    // component up each time: once the spawner is gone, Get gives null and the hook does nothing.
    engine::Ref<CustomerSpawnerStandIn> self(this);
    ai->links.initSpawner = [self] {
      if (CustomerSpawnerStandIn* s = self.Get()) s->Init();
    };
  }
}

void CustomerSpawnerStandIn::OnDisable() {
  // Takes the hook back, so that the director cannot Init a spawner that is switched off.
  if (AIManager* ai = AIManager::Instance()) ai->links.initSpawner = {};
}

void CustomerSpawnerStandIn::DataSetting() {
  // Emptied first because the loops below append: a second load would otherwise double every row.
  for (auto& list : customerDataArr) list.clear();
  custTutoDataList.clear();
  DataManager* data = DataManager::Instance();
  if (!data) return;
  // The dictionaries are keyed by line, so they iterate in table order.
  for (const auto& [key, row] : data->CustomerDataDict()) {
    // Level 1 to 4 maps to list 0 to 3, so a level 3 row lands in customerDataArr[2]. A row of
    // level 0 or 5 is dropped, which keeps the array index in range.
    if (row.level >= 1 && row.level <= kLevels) customerDataArr[row.level - 1].push_back(row);
  }
  for (const auto& [key, row] : data->CustTutoDataDict()) custTutoDataList.push_back(row);
  // Reached only when the DataManager was there; until then the flag stays false and the Create
  // methods load again.
  dataSet_ = true;
}

void CustomerSpawnerStandIn::Init() {
  isSpecialCust = 0;
  customerIndex = 0;
  // A new stage waits a full interval for its first customer, whatever the clock had gathered
  // before.
  timerCustomer = 0;
}

int CustomerSpawnerStandIn::QueuedAtStand() const {
  AIManager* ai = AIManager::Instance();
  if (!ai) return 0;
  // Entries whose customer no longer exists give null and are not counted.
  return static_cast<int>(std::count_if(ai->customerList.begin(), ai->customerList.end(), [](const auto& ref) {
    const Customer* c = ref.Get();
    return c && c->isLine && !c->isSaleCustomer && !c->isFanCustomer;
  }));
}

void CustomerSpawnerStandIn::FixedUpdate() {
  GameInfo* info = GameInfo::Instance();
  // These checks come before the clock moves, so a pause or a closed counter freezes it rather
  // than resetting it: stopped at 3.2 s, it needs another 1.8 s once play goes on.
  if (!info || !info->IsPlaying()) return;
  StageManager* stage = StageManager::Instance();
  StagePrefab* root = stage ? stage->myStage.Get() : nullptr;
  if (!root || !root->isCounterOpen) return;

  timerCustomer += engine::Time::FixedDeltaTime();
  if (timerCustomer < intervalCustomer) return;
  // A tutorial customer skips the queue check, so it comes even with seven waiting, but not before
  // the clock is full. The clock restarts even when none could be made; the request then stands if
  // only the spawn failed, and is tried again 5 s later.
  if (isSpecialCust > 0) {
    CreateSpecialCustomer();
    timerCustomer = 0;
    return;
  }
  // A long queue holds the clock where it is: the next one comes the moment
  // the queue is short enough again.
  if (QueuedAtStand() <= kMaxQueued) {
    // The result is not looked at: after a failed spawn the clock restarts too, so the same row is
    // tried again, and an error logged again, once per interval and not at every physics step.
    CreateCustomers();
    timerCustomer = 0;
  }
}

Customer* CustomerSpawnerStandIn::CreateCustomers() {
  if (!dataSet_) DataSetting();
  GameInfo* info = GameInfo::Instance();
  int level = info ? info->GetStageLevel() : 1;
  // A level above 4 plays the last list and one below 1 the first: level 6 is clamped to 4 and
  // reads index 3.
  customerDataList = customerDataArr[std::clamp(level, 1, kLevels) - 1];
  customerIndex = info ? info->GetCustomerIndex() : customerIndex;
  if (preLevel != 0 && preLevel != level) {
    preLevel = level;
    customerIndex = 0;
  }
  if (customerDataList.empty()) return nullptr;
  // Running past the end starts the schedule over: with 10 rows the tenth customer leaves the
  // index at 10, and the next call begins again at row 0.
  if (customerIndex < 0 || customerIndex >= static_cast<int>(customerDataList.size())) customerIndex = 0;
  return _CreateCustomer(customerDataList[customerIndex]);
}

Customer* CustomerSpawnerStandIn::CreateSpecialCustomer() {
  if (!dataSet_) DataSetting();
  customerDataList = custTutoDataList;
  // Turns the 1-based request into an index: 2 reads row 1. A request beyond the table is cleared
  // below, or FixedUpdate would take the special branch for good and no scheduled customer would
  // come.
  customerIndex = isSpecialCust - 1;
  if (customerIndex < 0 || customerIndex >= static_cast<int>(customerDataList.size())) {
    isSpecialCust = 0;
    return nullptr;
  }
  return _CreateCustomer(customerDataList[customerIndex]);
}

Customer* CustomerSpawnerStandIn::_CreateCustomer(const CustomerData& myData) {
  StageManager* stage = StageManager::Instance();
  StagePrefab* root = stage ? stage->myStage.Get() : nullptr;
  if (!stage || !root) return nullptr;

  const engine::GameObject* prefab = nullptr;
  switch (myData.type) {
    case CustomerType::Delivery:
      prefab = root->OP_Delivery.Get();
      break;
    case CustomerType::Utuber:
      prefab = root->OP_Utuber.Get();
      break;
    case CustomerType::Vip:
      prefab = root->OP_VIP.Get();
      break;
    default:
      prefab = root->OP_Customer.Get();
      break;
  }

  bool first = false;
  engine::Transform* spawn = stage->GetTransform(Trans::Customer_Init);
  // Any customer made successfully uses up isFirstCustomer, so the inside start is taken only if
  // the next one made is a Normal row in store 1.
  if (myData.type == CustomerType::Normal && isFirstCustomer && stage->StageNumber() == 1) {
    spawn = stage->GetTransform(Trans::Customer_FirstStart);
    first = true;
  }

  Customer* customer = nullptr;
  if (prefab && spawn)
    customer = PoolManager::I()->Spawn<Customer>(prefab, spawn->Position(), spawn->Rotation(), spawn);
  if (!customer) {
    // Leaving before the bookkeeping at the end keeps the tutorial request and the first-customer
    // mark for the next attempt.
    engine::log::Error("CustomerSpawner", "손님 오브젝트를 가져오지 못했습니다.");
    return nullptr;
  }

  customer->SetFirst(first);
  customer->FirstSet(myData.idx, myData.type, myData.num, myData.gender, myData.hair);
  customer->gameObject().SetActive(true);
  customer->transform().SetLocalRotation(engine::QuatIdentity());
  customer->transform().SetLocalScale(engine::Vec3(1));
  for (auto& variant : customer->customerObjList)
    if (engine::GameObject* body = variant.Get()) body->transform().SetLocalScale(engine::Vec3(Customer::kModelScale));

  if (AIManager* ai = AIManager::Instance()) ai->AddCustomer(customer);
  engine::Summary::Add("customers_spawned", 1);

  // A tutorial VIP is shown off: the camera visits it and comes back.
  if (isSpecialCust > 0 && myData.type == CustomerType::Vip) {
    if (Plinth::FollowCamera* cam = Plinth::FollowCamera::Instance()) {
      engine::Ref<Plinth::FollowCamera> camRef(cam);
      cam->ChangeTarget(&customer->transform(), 1);
      // Both waits count from the spawn: the camera turns back after 3 s and the state becomes
      // Playing at 3.5 s. The camera is held by Ref because it may be gone by then.
      zrUtil::DelayCallback(3, [camRef] {
        Plinth::FollowCamera* c = camRef.Get();
        if (!c) return;
        if (auto* player = c->player.Get()) c->ChangeTarget(player, 1);
        c->ReturnZoom(0.2f, 0);
        zrUtil::DelayCallback(0.5f, [] {
          if (GameInfo* info = GameInfo::Instance()) info->state = GameState::Playing;
        });
      });
    }
  }

  // These two must be cleared after the VIP check above, which still reads isSpecialCust.
  isFirstCustomer = false;
  isSpecialCust = 0;
  ++customerIndex;
  // Stores the row to send next, not the one just sent; CreateCustomers reads it back from there.
  if (GameInfo* info = GameInfo::Instance()) info->SetCustomerIndex(customerIndex);
  return customer;
}

}  // namespace game
