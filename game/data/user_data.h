// The save record of one store: what the store's game state keeps between
// sessions. Stored as compact JSON with the fields in exactly this order and
// under exactly these names; a field missing from a stored record takes its
// default when read.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/core/enums.h"

namespace game {

// Money paid into one sign so far.
struct c_OpenBuildSignData {
  int myObjectType = 0;  // an ObjectType
  int payFor = 0;
  bool operator==(const c_OpenBuildSignData&) const = default;
};

struct UserData {
  int TutorialNumber = 1;
  int StageLevel = 1;
  int Point = 0;
  int Customer_Index = 0;
  int Clothes_kind = 0;
  engine::Vec3 Player_position{7, 0, 10};
  int Player_speedLv = 0;
  int Player_stackLv = 0;
  int Player_moneyLv = 0;
  int Player_stackType = 0;  // a StackObjectType
  int Player_stackNumber = 0;
  int Employ_countLv = 0;
  int Employ_speedLv = 0;
  int Employ_stackLv = 0;
  int Level_counter = 0;
  int Level_machine1 = 0;
  int Level_machine2 = 0;
  int Level_packingTable = 0;
  int Level_driveThr = 0;
  int ClothesLv_machine1 = 1;
  int ClothesLv_machine2 = 1;
  int ClothesKind_machine1 = 1;
  int ClothesKind_machine2 = 1;
  int PayFor_machine1 = 0;
  int PayFor_machine2 = 0;
  int Tip_counter = 0;
  int Tip_driveThr = 0;
  int Tip_saleEvent = 0;
  int Tip_fanEvent = 0;
  std::vector<int> Tip_fittingRooms = std::vector<int>(kFittingRoomCount, 0);
  std::vector<int> Trash_fittingRooms = std::vector<int>(kFittingRoomCount, 0);
  float StaffSpeed = 0;
  float Speed = 0;
  int StaffCapacity = 0;
  int Capacity = 0;
  int PriceSingle = 0;
  int PriceBox = 0;
  std::vector<c_OpenBuildSignData> openBuildSignList;
  std::vector<c_OpenBuildSignData> upgradeBuildSignList;

  bool operator==(const UserData&) const = default;

  // The bounds of what a record may hold. No script has as many steps as
  // the tutorial bound, no store as many stage levels; the staff and player
  // levels run 0 to 5; money, points and payments stay at or above 0.
  static constexpr int kTutorialNumberMax = 100;
  static constexpr int kStageLevelMax = 10;
  static constexpr int kStaffLevelMax = 5;
  static constexpr int kLevelMax = 99;
  static constexpr int kCountMax = 9999;
  static constexpr int kMoneyMax = 1'000'000'000;
  static constexpr float kBonusMax = 100;
  // Brings every field into its bounds; names what it changed ("Point 0
  // (was -5)"), empty when nothing.
  std::string ClampToRange();

  // The money the record holds: on the money piles and paid into signs and
  // machine levels so far.
  int MoneyHeld() const;

  nlohmann::ordered_json ToJson() const;
  // Nothing (with `error`) when the document is not a record or a field has
  // the wrong type. The fitting-room lists always come back with at least
  // one entry per room.
  static std::optional<UserData> FromJson(const nlohmann::json& data, std::string& error);
};

}  // namespace game
