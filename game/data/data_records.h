// The typed rows of the record tables: customers, cars, rotation drops,
// office points, unlock prices and station upgrades. (The mission row lives
// inside DataManager, beside the persistent mission counters of the same
// name.)
#pragma once

#include <array>
#include <cstdint>

#include "game/core/enums.h"

namespace game {

// One customer of "customer_st1", "CustomerTuto" or "customer_sale".
struct CustomerData {
  int32_t idx = 0;
  int32_t level = 0;  // the stage level whose schedule the row belongs to
  CustomerType type = CustomerType::Normal;
  int32_t num = 0;     // clothes it comes for
  int32_t gender = 0;  // 1 male, 2 female
  int32_t hair = 0;    // 1 … 3
};

// One car of "car_st1".
struct CarData {
  int32_t index = 0;
  CarType type = CarType::blue;
  int32_t num = 0;  // boxes it orders
};

// One drop of the rotation event ("rotation").
struct RotationData {
  int32_t idx = 0;
  RotationEventType type = RotationEventType::Speed;
  int32_t time = 0;          // seconds the item stays; 0 until taken
  int32_t intervalTime = 0;  // seconds to the next drop
};

// The price in store points of one office object ("officePoint").
struct OfficePointData {
  int32_t idx = 0;
  int32_t space = 0;
  int32_t point = 0;
};

inline constexpr int kStoreCount = 8;

// What a section costs in each store and the points it brings ("unlockTable").
struct s_UnlockData {
  ObjectType id = ObjectType::None;
  int32_t point = 0;
  std::array<int32_t, kStoreCount> priceArr{};  // store 1 … 8
};

// One station level of the current store ("upTable").
struct s_GimmickData {
  int32_t level = 0;
  int32_t counter_cost = 0;
  float counter_speed = 0;
  int32_t machine1_cost = 0;
  int32_t machine2_cost = 0;
  float machine1_speed = 0;
  float machine2_speed = 0;
  int32_t machine1_max = 0;
  int32_t machine2_max = 0;
  int32_t pack_cost = 0;
  float pack_speed = 0;
  int32_t pack_max = 0;
  int32_t drive_cost = 0;
  int32_t drive_bonus = 0;
};

}  // namespace game
