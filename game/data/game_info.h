// GameInfo: the running store's state and economy. It owns the store's save
// record (MyData) and derives from it and from the data tables every number
// the store runs on: player and staff speed and capacity, upgrade prices,
// sale prices and the tip, station speeds and stack limits, unlock prices
// and points, special and rotation rewards. It keeps the money paid into the
// floor signs, and fronts the small flags and counters that live directly in
// the preference store (those are static: they need no store scene).
//
// One per store scene, found through Instance(). Init() loads the store's
// record at every store start; until then the save loop sees no record, so
// it can never overwrite a real save with an empty one. Changing a field of
// MyData does not save it; the save loop does, every 10 seconds. The
// preference properties and the world-map store record are written at once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/enums.h"
#include "game/core/singletons.h"
#include "game/data/data_records.h"
#include "game/data/game_property.h"
#include "game/data/user_data.h"

namespace game {

class StageProfile;

class GameInfo : public engine::ComponentT<GameInfo, MonoSingleton<GameInfo>> {
 public:
  // The highest level the upgrade table holds for the player and the staff
  // (levels 0 … 5); a level-up never goes past it.
  static constexpr int kTopTableLevel = 5;
  // The share of a store's points at which it counts as cleared.
  static constexpr float kClearRatio = 0.8f;

  // Tuning constants; empty reads the shared GameProperty asset.
  engine::Ref<GameProperty> property;
  const GameProperty& Property() const;

  GameState state = GameState::Ready;
  UserData MyData;

  engine::Vec3 playerPostion{7, 0, 10};
  float playerSpeed = 0;  // base speed × table factor, without the skin bonus
  int playerSpeedUp_price = 0;
  int playerStackUp_price = 0;
  int playerMoneyUp_price = 0;
  int playerMaxStack = 0;  // includes the skin bonus
  // What the player carried when the record was loaded; the player rebuilds
  // its pile from these at its start.
  int playerStackType = 0;  // a StackObjectType
  int playerStackNumber = 0;
  int customer_index = 0;

  int employCountUp_price = 0;
  int employSpeedUp_price = 0;
  int employStackUp_price = 0;
  float employSpeed = 0;   // includes the skin bonus
  int employMaxStack = 0;  // includes the skin bonus

  int reward_price1 = 0;  // Call and Doze customers
  int reward_price2 = 0;  // Utuber and Delivery customers
  int reward_time1 = 0;
  int reward_time2 = 0;

  float rotation_speedX = 0;
  int rotation_speedMin = 0;
  float rotation_stackX = 0;
  int rotation_stackMin = 0;
  int rotation_money = 0;

  int counterUpgrade_price = 0;
  float counterSpeed = 0;
  int counterMax = 0;
  int machine1_Upgrade_price = 0;
  float machine1_Speed = 0;
  int machine1_Max = 0;
  int machine2_Upgrade_price = 0;
  float machine2_Speed = 0;
  int machine2_Max = 0;
  int packingTable_Upgrade_price = 0;
  float packingTableSpeed = 0;
  int packingTableMax = 0;
  int driveThr_Upgrade_price = 0;
  int driveThrBonus = 0;

  int clothesPrice = 0;
  int clothesPrice_vip = 0;
  int packPrice = 0;
  int tip = 0;  // drawn once per profit level, not per customer

  std::vector<s_UnlockData> unlockDataList;
  std::vector<s_GimmickData> upgradeDataLIst;

  // Loads the current store's record (a fresh one when there is none) and
  // derives everything from it. Also after a store reset.
  void Init();
  // True once Init has run: the record is the store's.
  bool IsInitialized() const { return initialized_; }
  // The store number the record was loaded for.
  int RecordStageNumber() const { return recordStage_; }

  bool IsPlaying() const { return state == GameState::Playing; }

  int GetTutorialNumber() const { return MyData.TutorialNumber; }
  void SetTutorialNumber(int n) { MyData.TutorialNumber = n; }
  int GetCustomerIndex() const { return customer_index; }
  void SetCustomerIndex(int n);

  // Stage level and points.
  int GetStageLevel() const { return MyData.StageLevel; }
  // The level whose point range holds the points (the last matching one);
  // unchanged when none does. Also stores the store's maximum points.
  void SetStageLevel();
  // "MAX" of a stage level (the store's full points at MaxStageLevel); 0
  // when the level table lacks it.
  int GetStageLevel_max(int level);
  int GetPoint() const { return MyData.Point; }
  void SetPoint(int n);
  // Raises StageClear at 80 % of the store's maximum and lights the map
  // alarm when the points reach the maximum.
  void IncreasePoint(int n);
  void InitPoint();

  // Player.
  float GetPlayerSpeed() const;
  int GetPlayerStack() const { return playerMaxStack; }
  int GetPlayerSpeedUp_Price() const { return playerSpeedUp_price; }
  int GetPlayerStackUp_price() const { return playerStackUp_price; }
  int GetPlayerProfitUp_price() const { return playerMoneyUp_price; }
  void SetPlayerSpeed();
  void SetPlayerStack();
  void SetPlayerProfit();
  void SetPlayerSpeedUp();
  void SetPlayerStackUp();
  void SetPlayerProfitUp();
  int GetClothesPrice() const;
  int GetClothesVipPrice() const;
  int GetBoxPrice() const;
  int GetTip() const { return tip; }
  void SetPlayerPosition(const engine::Vec3& pos);
  const engine::Vec3& GetPlayerPostion() const { return playerPostion; }
  // Recorded every physics step into the record.
  void SetPlayerStackInfo(int kind, int n);
  int GetPlayerStackType() const { return playerStackType; }
  int GetPlayerStackNumber() const { return playerStackNumber; }

  // Staff.
  int GetEmployCount() const { return MyData.Employ_countLv; }
  int GetEmployPrice() const { return employCountUp_price; }
  void SetEmployCount();
  void SetEmployCountUp();
  float GetEmploySpeed() const { return employSpeed; }
  int GetEmploySpeedPrice() const { return employSpeedUp_price; }
  void SetEmploySpeed();
  void SetEmploySpeedUp();
  int GetEmployStack() const { return employMaxStack; }
  int GetEmployStackPrice() const { return employStackUp_price; }
  void SetEmployMaxStack();
  void SetEmployMaxStackUp();

  // A worn skin's bonuses. aType 1: each argument multiplies its value (the
  // bonus is the extra over the value without any bonus, 0 for an argument
  // that is not positive); any other aType: the arguments are added (the two
  // speeds in tenths). The bonuses are preferences, so every store has them.
  void SetAbility(int aType, float aStaffSpeed, float aSpeed, float aStaffCapacity, float aCapacity, float aPriceSingle,
                  float aPriceBox);
  // Copies the bonuses into the record and recomputes what they touch.
  void Init_Ability();

  // Machine clothes: m = 1 is machine 1, any other value machine 2. Levels
  // are 1 … 3; level 1 makes kind 1, level 2 turns kind 3 into 2.
  void SetClothesLv_Machine(int m, int lv);
  int GetClothesLv_Machine(int m) const;
  void SetClothesKind_Machine(int m, int k);
  int GetClothesKind_Machine(int m) const;

  // Unlock table, for the current store; 0 for a type it lacks.
  int GetUnlockPrice(ObjectType type) const;
  int GetUnlockPoint(ObjectType type) const;

  // Money paid into signs, kept across restarts.
  void AddOpenBuildSign(ObjectType type);
  void AddUpgradeSign(ObjectType type);
  void SetOpenSign_PayFor(SignType signType, ObjectType type, int amount);
  int GetOpenBuildSign_PayFor(SignType signType, ObjectType type) const;
  // A sign was completed: its paid amount starts again from 0.
  void InitUpgrade_PayFor(SignType signType, ObjectType type);

  // Money lying on a station's pile: the counter, the drive-through, the two
  // events and the twelve fitting rooms; 0 (and writes ignored) elsewhere.
  int GetTip_fromObjectType(ObjectType type) const;
  void SetTip_fromObjectType(ObjectType type, int amount);
  static void SetTip_office(const std::vector<int>& arr);
  static int GetTip_officeFromIdx(int i);
  int GetTrash_fromFittingRoom(ObjectType type) const;
  void SetTrash_fromFittingRoom(ObjectType type, int n);

  // Station upgrades: Counter, DrivingThr, PackingTable, Machine1, Machine2.
  // What each station kind keeps is listed in station_fields.h.
  void SetGimmick(ObjectType type);
  void SetGimmickInit(ObjectType type);
  void SetGimmickLevelUp(ObjectType type);
  // The highest level of a station; -1 for other types.
  static int GimmickLevelCap(ObjectType type);
  int GetGimmickLevel(ObjectType type) const;
  int GetUpgradeCost(ObjectType type) const;
  float GetGimmickSpeed(ObjectType type) const;
  int GetGimmickStackMax(ObjectType type) const;
  int GetDriveThrBonus() const { return driveThrBonus; }

  // Rewards.
  void Init_specialReward();
  int GetRewardPrice(CustomerType t);
  int GetRewardTime(CustomerType t) const;
  float GetRotationReward_SpeedX();
  int GetRotationReward_SpeedMin();
  float GetRotationReward_StackX();
  int GetRotationReward_StackMin();
  int GetRotationReward_Money();
  // "REWARD_MONEY" of an office space; 0 when the table lacks it.
  static int GetOfficeReward(int i);

  // Preference-backed properties, written at once.
  static int StageNumber();
  static void SetStageNumber(int v);
  static int IsGetFreeJewel();
  static void SetIsGetFreeJewel(int v);
  static int IsGetClearJewel();
  static void SetIsGetClearJewel(int v);
  static int PointTotal();
  static void SetPointTotal(int v);
  static int OfficeSeqNumber();
  static void SetOfficeSeqNumber(int v);
  static int OfficePayFor();
  static void SetOfficePayFor(int v);
  static int OfficeFirst();
  static void SetOfficeFirst(int v);
  static int OfficeMoney();
  static void SetOfficeMoney(int v);
  static int isPurchase();
  static void SetIsPurchase(int v);
  static int isNewStageOpen();
  static void SetIsNewStageOpen(int v);
  static int isOpenMission();
  static void SetIsOpenMission(int v);
  static int isOpenWorldMap();
  static void SetIsOpenWorldMap(int v);
  static int isOpenLink();
  static void SetIsOpenLink(int v);
  static int UseSkin();
  static void SetUseSkin(int v);
  static int GetSkinAdView(int id);
  static void SetSkinAdView(int id, int n);
  static float StaffSpeedPlus();
  static void SetStaffSpeedPlus(float v);
  static float SpeedPlus();
  static void SetSpeedPlus(float v);
  static int StaffCapacityPlus();
  static void SetStaffCapacityPlus(int v);
  static int CapacityPlus();
  static void SetCapacityPlus(int v);
  static int PriceSinglePlus();
  static void SetPriceSinglePlus(int v);
  static int PriceBoxPlus();
  static void SetPriceBoxPlus(int v);
  // Integers joined with ","; an entry that is no number reads as 0 (logged).
  static void SaveArray_OfficeObjectData(const std::vector<int>& arr);
  static std::vector<int> LoadArray_OfficeObjectData();  // empty by default
  static void SaveArray_OfficeMoney(const std::vector<int>& arr);
  static std::vector<int> LoadArray_OfficeMoney();  // six zeros by default

  // Money and jewels of the global data, shared by every store.
  static int Money();
  static void SetMoney(int v);
  static int Jewel();
  static void SetJewel(int v);

  // The world-map record of the store being played; null without one.
  StageProfile* CurrentStore() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Init_playerData();
  void Init_EmployData();
  void Init_unlockData();
  void Init_GimmickUpgrade();
  // Stores the points in the world-map record and raises the clear;
  // `alarmFrom` is the point total before a gain (none: no alarm check).
  void UpdateStoreRecord(std::optional<int> alarmFrom);
  const s_UnlockData* FindUnlock(ObjectType type) const;
  void ReadRotationReward();

  // Cells of the upgrade and reward tables; false (logged) when the table
  // gives nothing usable, and then `out` keeps its value.
  static bool ReadHRUP(int level, std::string_view column, int& out);
  static bool ReadHRUP(int level, std::string_view column, float& out);

  bool initialized_ = false;
  int recordStage_ = 0;
  // The values before any skin bonus, which multiplier bonuses are taken on.
  int playerStackBase_ = 0;
  float employSpeedBase_ = 0;
  int employStackBase_ = 0;
};

}  // namespace game
