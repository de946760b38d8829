// CustomerSpawnerStandIn: lets customers arrive until the store's director
// does it. Every physics step while the store is being played and the
// counter is open it advances a clock; every 5 s it sends the next customer
// of the store's schedule (the customer table row of the current stage level,
// or the tutorial customer the store's script asked for), as long as no more
// than six customers stand in the clothes-stand queue. With seven or more
// queued the clock keeps its time, so the next customer comes the moment the
// queue shortens.
//
// A customer comes from the pool of its type's template at the spawn point
// (the store's very first customer of store 1 inside the store), is added to
// the director's customer list and moves the saved customer index on.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/data/data_records.h"

namespace game {

class AIManager;
class Customer;

class CustomerSpawnerStandIn : public engine::ComponentT<CustomerSpawnerStandIn> {
 public:
  // Stand queue length above which nobody new comes.
  static constexpr int kMaxQueued = 6;
  static constexpr int kLevels = 4;

  float timerCustomer = 0;
  float intervalCustomer = 5.0f;
  bool isFirstCustomer = false;
  // 1-based row of the tutorial table to send next; 0: none.
  int32_t isSpecialCust = 0;
  int32_t customerIndex = 0;
  int32_t preLevel = 0;
  std::vector<CustomerData> customerDataList;
  std::vector<CustomerData> custTutoDataList;
  std::array<std::vector<CustomerData>, kLevels> customerDataArr;

  // Splits the customer table by stage level and takes the tutorial table.
  void DataSetting();
  // Stage start: no tutorial customer due, the index from the start.
  void Init();
  // The next customer of the current level's schedule (null: none came).
  Customer* CreateCustomers();
  // The tutorial customer asked for (null: none).
  Customer* CreateSpecialCustomer();
  // The tutorial's hooks.
  void SetFirstCustomer() { isFirstCustomer = true; }
  void SetSpecialCustomer(int32_t num) { isSpecialCust = num; }
  int32_t GetSpecialCustomerNumber() const { return isSpecialCust; }
  // Customers in the stand queue (neither sale nor fan customers).
  int QueuedAtStand() const;
  // Makes a customer of `myData` from the pool (null, logged, when none came).
  Customer* _CreateCustomer(const CustomerData& myData);

 protected:
  void Start() override;
  // Lends the director its Init while enabled.
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  bool dataSet_ = false;
};

}  // namespace game
