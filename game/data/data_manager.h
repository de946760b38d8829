// DataManager: the store's data tables. The record tables (customers, cars,
// rotation drops, missions, office points, and per store the unlock prices
// and station upgrades) are read into dictionaries keyed by line number − 1;
// the named tables (stage levels, staff and player upgrades, rewards, office
// money) are read again on every lookup and answer one cell by row and
// column name.
//
// A scene component made on first use on an object named "DataManager"; it
// goes with its scene, and the next use after a scene change reads the
// tables again. The current store is the stored "StageNumber" (1 when none).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "game/data/csv_reader.h"
#include "game/data/data_records.h"

namespace game {

class DataManager : public engine::ComponentT<DataManager> {
 public:
  // A row of "mission": the target of one level of one mission and what
  // claiming it pays (rewardType 1 money, anything else jewels).
  struct MissionData {
    int32_t index = 0;
    MissionType type = MissionType::None;
    int32_t lv = 0;
    int32_t num = 0;
    int32_t rewardType = 0;
    int32_t rewardNum = 0;
  };

  // Column names of the named tables.
  static constexpr std::string_view DATA_LEVEL_STEP_MIN = "MIN";
  static constexpr std::string_view DATA_LEVEL_STEP_MAX = "MAX";
  static constexpr std::string_view DATA_COUNTER_COST = "COUNTER_COST";
  static constexpr std::string_view DATA_COUNTER_SPEED = "COUNTER_SPEED";
  static constexpr std::string_view DATA_MACHINE1_COST = "MACHINE_COST_1";
  static constexpr std::string_view DATA_MACHINE2_COST = "MACHINE_COST_2";
  static constexpr std::string_view DATA_MACHINE_SPEED = "MACHINE_SPEED";
  static constexpr std::string_view DATA_MACHINE_MAX = "MACHINE_MAX";
  static constexpr std::string_view DATA_PACK_COST = "PACK_COST";
  static constexpr std::string_view DATA_PACK_SPEED = "PACK_SPEED";
  static constexpr std::string_view DATA_PACK_MAX = "PACK_MAX";
  static constexpr std::string_view DATA_DRIVE_COST = "DRIVE_COST";
  static constexpr std::string_view DATA_DRIVE_BONUS = "DRIVE_PRICE";
  static constexpr std::string_view DATA_HR_SPEED = "HR_SPEED";
  static constexpr std::string_view DATA_HR_SPEED_COST = "HR_SPEED_COST";
  static constexpr std::string_view DATA_HR_POWER = "HR_POWER";
  static constexpr std::string_view DATA_HR_POWER_COST = "HR_POWER_COST";
  static constexpr std::string_view DATA_HR_HIRE_COST = "HR_HIRE_COST";
  static constexpr std::string_view DATA_PLAYER_SPEED = "PLAYER_SPEED";
  static constexpr std::string_view DATA_PLAYER_SPEED_COST = "PLAYER_SPEED_COST";
  static constexpr std::string_view DATA_PLAYER_POWER = "PLAYER_POWER";
  static constexpr std::string_view DATA_PLAYER_POWER_COST = "PLAYER_POWER_COST";
  static constexpr std::string_view DATA_PLAYER_PRICEUP_COST = "PLAYER_PRICEUP_COST";
  static constexpr std::string_view DATA_CLOTHES_PRICE = "CLOTHES_PRICE";
  static constexpr std::string_view DATA_CLOTHES_PRICE_VIP = "CLOTHES_PRICE_VIP";
  static constexpr std::string_view DATA_BOX_PRICE = "BOX_PRICE";
  static constexpr std::string_view DATA_TIP_MIN = "TIP_PRICE_MIN";
  static constexpr std::string_view DATA_TIP_MAX = "TIP_PRICE_MAX";
  static constexpr std::string_view DATA_REWARD_1 = "REWARD_1";
  static constexpr std::string_view DATA_REWARD_2 = "REWARD_2";
  static constexpr std::string_view DATA_REWARD_TIME1 = "TIME_1";
  static constexpr std::string_view DATA_REWARD_TIME2 = "TIME_2";
  static constexpr std::string_view DATA_ROTATION_SPEED = "P_SPEED";
  static constexpr std::string_view DATA_ROTATION_SPEED_TIME = "SPEED_TIME";
  static constexpr std::string_view DATA_ROTATION_STACK = "P_WEIGHT";
  static constexpr std::string_view DATA_ROTATION_STACK_TIME = "WEIGHT_TIME";
  static constexpr std::string_view DATA_ROTATION_MONEY = "MONEY";
  static constexpr std::string_view DATA_OFFICE_REWARD_MONEY = "REWARD_MONEY";

  // The scene's data manager, made (and its record tables read) on first use.
  static DataManager* Instance();
  // The object that holds it; null before the first use or after its scene went.
  static engine::GameObject* Container();

  // The current store, 1-based ("StageNumber" of the preferences, 1 when none).
  static int StageNumber();

  // Rebuilds the unlock and upgrade dictionaries for the current store (at
  // every store start, after the store number was set).
  void Init();

  const std::map<int, CustomerData>& CustomerDataDict() const { return customerDataDict_; }
  const std::map<int, CustomerData>& CustTutoDataDict() const { return custTutoDataDict_; }
  const std::map<int, CustomerData>& CustSaleDataDict() const { return custSaleDataDict_; }
  const std::map<int, CarData>& CarDataDict() const { return carDataDict_; }
  const std::map<int, RotationData>& RtDataDict() const { return rtDataDict_; }
  const std::map<int, MissionData>& MissionDataDict() const { return missionDataDict_; }
  const std::map<int, OfficePointData>& officeDataDict() const { return officeDataDict_; }
  const std::map<int, s_UnlockData>& UnlockDataDic() const { return unlockDataDic_; }
  // Keys count every line of the file, also the other stores' lines, so they
  // have gaps.
  const std::map<int, s_GimmickData>& UpgradeDataDic() const { return upgradeDataDic_; }

  // The row (0-based, header excluded) of a named table that holds a level
  // of a store: six staff and player levels (0 … 5) per store, four stage
  // levels (1 … 4) per store for the reward tables.
  static int HRUPRow(int level, int store) { return level + 6 * store - 6; }
  static int RewardRow(int level, int store) { return level + 4 * store - 5; }

  // One cell of a named table, read from the file each time; nothing (with
  // a log line) when the row or the column is missing.
  // "lvTable", row level − 1.
  std::optional<CsvValue> loadLevelData(int level, std::string_view name);
  // "HRUPTable", six rows per store (levels 0 … 5).
  std::optional<CsvValue> loadHRUP_Data(int level, std::string_view name);
  // "specialReward", four rows per store (stage levels 1 … 4).
  std::optional<CsvValue> loadSpecialReward(int level, std::string_view name);
  // "rotationReward", four rows per store (stage levels 1 … 4).
  std::optional<CsvValue> loadRotationReward(int level, std::string_view name);
  // "officeMoney", row spaceId, column "REWARD_MONEY".
  std::optional<CsvValue> loadOfficelReward(int spaceId);

 protected:
  void Awake() override;

 private:
  void LoadRecordTables();

  std::map<int, CustomerData> customerDataDict_;
  std::map<int, CustomerData> custTutoDataDict_;
  std::map<int, CustomerData> custSaleDataDict_;
  std::map<int, CarData> carDataDict_;
  std::map<int, RotationData> rtDataDict_;
  std::map<int, MissionData> missionDataDict_;
  std::map<int, OfficePointData> officeDataDict_;
  std::map<int, s_UnlockData> unlockDataDic_;
  std::map<int, s_GimmickData> upgradeDataDic_;
};

}  // namespace game
