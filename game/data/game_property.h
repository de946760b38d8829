// GameProperty: the store's tuning constants (speeds, stack heights, event
// sizes, timers), one settings asset shared by every store. The values below
// are the defaults a field keeps when the asset does not set it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/core/singletons.h"

namespace game {

class GameProperty : public ScriptableSingleton<GameProperty> {
 public:
  static constexpr AssetPath kAssetPath{"GameProperty"};

  bool IsVideo = false;            // video-recording mode: alternative objects
  bool IsCallingCustomer = false;  // the spawner may send calling customers
  int MaxStageLevel = 4;
  float playerSpeed = 2.5f;  // times the table's speed factor
  float playerSpeedMax = 9;
  float EmploySpeed = 2.2f;
  int MaxEmploy = 5;
  int MaxHRCount = 5;
  int MaxUpgradeCount = 5;
  int CustomerSaleCount = 16;  // clothes and customers of a flash sale
  float CustomerInterval = 5;
  float CustomerIntervalSale = 1.2f;
  int CustomerSaleOrder = 1;
  int FanSignSaleCount = 16;  // clothes and customers of a fan-sign event
  float heightOnTypeClothes = 0.18f;
  float heightOnTypePack = 0.34f;
  float heightTypeTrash = 0.23f;
  float heightMoneyBundle = 2.45f;
  float fitingTime = 3;  // seconds per item tried on
  int packingNumber = 4;
  int tipStack = 5;  // money per banknote on a money pile
  float readyClothesStand = 1;
  int carLineMax = 5;
  int JewelDefalt = 3;
  float stackMoveTime = 0.1f;
  float stackMoveTime_Trash = 0.05f;
  float stackMoneyTime = 0.3f;
  float paySpeed = 1;
  int tableMaxStack = 50;
  int EventZoneTimer = 300;
  int OfficeRewardTime_hour = 0;
  int OfficeRewardTime_minutes = 0;

  // Takes every field `data` has. A field of the wrong type is logged by name
  // and keeps its value; the other fields are still taken. An unknown field
  // is logged too (a misspelt name would otherwise go unnoticed).
  bool Read(const nlohmann::json& data) override;
};

}  // namespace game
