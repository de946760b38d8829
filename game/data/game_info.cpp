// GameInfo: the store's numbers, from its save record and the data tables.
// The stations' part, looked up in the station table, is in
// game_info_stations.cpp.
#include "game/data/game_info.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "game/core/port.h"
#include "game/data/data_events.h"
#include "game/data/data_manager.h"
#include "game/data/global_data.h"
#include "game/data/progress_hud.h"
#include "game/data/save_load_data.h"
#include "game/data/stage_profile.h"
#include "game/data/store_records.h"
#include "game/data/waypoints.h"

namespace game {

namespace {

// Works out the current store's prices, speeds, capacities, levels and rewards from the saved
// record MyData, the data tables and the bonuses kept in the preferences. Init loads the record
// for the stored store number, or starts a blank one, and derives the other figures from it. An
// upgrade raises a level in MyData and reruns the setter that reads that level's table row; a gain
// in points updates the stage level, the HUD and the store's profile in one pass. Awake registers
// MyData with SaveLoadData as the record to save. The static preference accessors at the end work
// without Init.
constexpr char kGameInfoLog[] = "GameInfo";
constexpr int kOfficeSpaces = 6;

engine::platform::Preferences& Prefs() { return engine::platform::Preferences::Get(); }

int PrefInt(const char* key, int def = 0) { return Prefs().GetInt(key, def); }
void SetPrefInt(const char* key, int v) { Prefs().SetInt(key, v); }

// A bonus worked out in floats becomes whole; the nudge keeps 1.2 × 100 from
// landing on 119.99998 and losing a unit.
int Whole(float v) { return static_cast<int>(v + (v >= 0 ? 1e-3f : -1e-3f)); }

std::string JoinInts(const std::vector<int>& arr) {
  std::string s;
  for (size_t i = 0; i < arr.size(); ++i) {
    if (i) s += ',';
    s += std::to_string(arr[i]);
  }
  return s;
}

// A bad entry reads as 0 rather than being left out, so that later entries keep their positions:
// "4,,7" gives 4, 0, 7. Blanks are not trimmed, so " 7" counts as bad.
std::vector<int> SplitInts(const std::string& key, const std::string& text) {
  std::vector<int> out;
  if (text.empty()) return out;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    std::string_view part(text.data() + start, (comma == std::string::npos ? text.size() : comma) - start);
    int v = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    if (ec != std::errc() || end != part.data() + part.size()) {
      engine::log::Warn(kGameInfoLog, "{}: entry {} '{}' is no whole number; it reads as 0", key, out.size(), part);
      v = 0;
    }
    out.push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// `out` is written only on success. Callers pass a member to keep its last good value on a bad
// cell, or a local set to 0 beforehand to get 0.
bool CellInt(const std::optional<CsvValue>& cell, std::string_view table, int level, std::string_view column,
             int& out) {
  if (!cell) return false;  // the lookup has said why
  if (auto v = CsvInt(*cell)) {
    out = *v;
    return true;
  }
  engine::log::Error(kGameInfoLog, "{}: level {}, column {} is not a whole number; the value is kept", table, level,
                     column);
  return false;
}

bool CellNumber(const std::optional<CsvValue>& cell, std::string_view table, int level, std::string_view column,
                float& out) {
  if (!cell) return false;
  if (auto v = CsvNumber(*cell)) {
    out = *v;
    return true;
  }
  engine::log::Error(kGameInfoLog, "{}: level {}, column {} is not a number; the value is kept", table, level, column);
  return false;
}

// Raises a level by one up to `cap`; false when it is there already.
bool LevelUp(int& level, int cap) {
  if (level >= cap) return false;
  ++level;
  return true;
}

// Holds the id of the GameInfo that registered the save source last, so that OnDestroy can tell
// whether a newer one has taken over.
engine::ObjectId& SaveSourceOwner() {
  static engine::ObjectId id;
  return id;
}

}  // namespace

const GameProperty& GameInfo::Property() const {
  if (GameProperty* p = property.Get()) return *p;
  return *GameProperty::I();
}

void GameInfo::Awake() {
  engine::Ref<GameInfo> self(this);
  // SaveLoadData gets the record through this callback. Before Init has filled MyData, or once
  // this object is gone, the answer is empty, so a blank record is not offered for saving. It
  // names recordStage_ and not StageNumber(), because the preference can change while MyData still
  // holds the earlier store.
  SaveLoadData::SetCurrentStore([self]() -> SaveLoadData::CurrentStore {
    GameInfo* gi = self.Get();
    if (!gi || !gi->initialized_) return {};
    return {&gi->MyData, gi->recordStage_};
  });
  SaveSourceOwner() = Id();
}

void GameInfo::OnDestroy() {
  // If a newer GameInfo has already registered in its Awake, clearing the source here would cut
  // that one off, so the owner is compared first.
  if (SaveSourceOwner() == Id()) {
    SaveLoadData::SetCurrentStore({});
    SaveSourceOwner() = {};
  }
}

// ------------------------------------------------------------------ Init

void GameInfo::Init() {
  // DataManager::Init must have run for the same store before this, as the unlock prices are
  // copied from its dictionary.
  const int stage = StageNumber();
  if (std::optional<UserData> loaded = SaveLoadData::Load(stage)) {
    MyData = std::move(*loaded);
    // The lower bound keeps level 1 valid even if the property holds 0. A saved level of 0 becomes
    // 1 without a warning; any other level out of range is logged.
    const int top = std::max(1, Property().MaxStageLevel);
    if (MyData.StageLevel < 1 || MyData.StageLevel > top) {
      if (MyData.StageLevel != 0)
        engine::log::Warn(kGameInfoLog, "Stage{}: saved stage level {} is outside 1 … {}; it starts again from 1",
                          stage, MyData.StageLevel, top);
      MyData.StageLevel = 1;
    }
  } else {
    // Without a record everything returns to its defaults, and the player stands at the start
    // waypoint if there is one. Otherwise the default position of UserData stays.
    MyData = UserData{};
    if (std::optional<engine::Vec3> start = Port<Waypoints>::Get().Waypoint(Trans::Player_Start))
      MyData.Player_position = *start;
    playerPostion = MyData.Player_position;
    MyData.StageLevel = 1;
  }
  recordStage_ = stage;
  initialized_ = true;

  // The bonuses are brought in first. InitPoint comes last because it passes the store's progress
  // on to the HUD and the profile.
  Init_Ability();
  Init_playerData();
  Init_EmployData();
  Init_specialReward();
  customer_index = MyData.Customer_Index;
  Init_unlockData();
  Init_GimmickUpgrade();
  InitPoint();
}

// Copies the bonuses from the preferences into the record, then works out the speeds and stacks
// again. Prices need no step here, since the price getters add their bonus when asked.
void GameInfo::Init_Ability() {
  MyData.StaffSpeed = StaffSpeedPlus();
  MyData.Speed = SpeedPlus();
  MyData.StaffCapacity = StaffCapacityPlus();
  MyData.Capacity = CapacityPlus();
  MyData.PriceSingle = PriceSinglePlus();
  MyData.PriceBox = PriceBoxPlus();
  SetPlayerSpeed();
  SetPlayerStack();
  SetEmploySpeed();
  SetEmployMaxStack();
}

void GameInfo::Init_playerData() {
  playerPostion = MyData.Player_position;
  SetPlayerSpeed();
  SetPlayerStack();
  SetPlayerProfit();
  playerStackType = MyData.Player_stackType;
  playerStackNumber = MyData.Player_stackNumber;
}

void GameInfo::Init_EmployData() {
  SetEmployCount();
  SetEmploySpeed();
  SetEmployMaxStack();
}

void GameInfo::Init_unlockData() {
  // A second Init (after a store reset) starts the list afresh.
  unlockDataList.clear();
  for (const auto& [key, row] : DataManager::Instance()->UnlockDataDic()) unlockDataList.push_back(row);
}

void GameInfo::SetCustomerIndex(int n) {
  MyData.Customer_Index = n;
  customer_index = n;
}

// ------------------------------------------------------- table cells

bool GameInfo::ReadHRUP(int level, std::string_view column, int& out) {
  return CellInt(DataManager::Instance()->loadHRUP_Data(level, column), "HRUPTable", level, column, out);
}

bool GameInfo::ReadHRUP(int level, std::string_view column, float& out) {
  return CellNumber(DataManager::Instance()->loadHRUP_Data(level, column), "HRUPTable", level, column, out);
}

// --------------------------------------------------------------- player

float GameInfo::GetPlayerSpeed() const { return playerSpeed + SpeedPlus(); }

// The table holds a factor on the base speed: base 5 and factor 1.2 give 6. The skin bonus is left
// out here and added by GetPlayerSpeed. The price comes from the row of the next level, lv + 1; at
// the top level there is nothing left to buy and the price keeps its last value.
void GameInfo::SetPlayerSpeed() {
  const int lv = MyData.Player_speedLv;
  float factor = 0;
  if (ReadHRUP(lv, DataManager::DATA_PLAYER_SPEED, factor)) playerSpeed = Property().playerSpeed * factor;
  if (lv < Property().MaxUpgradeCount) ReadHRUP(lv + 1, DataManager::DATA_PLAYER_SPEED_COST, playerSpeedUp_price);
}

// The table's capacity is kept apart in playerStackBase_ because SetAbility works its multiplier
// bonus out from it; taken from playerMaxStack, the old bonus would be counted again.
void GameInfo::SetPlayerStack() {
  const int lv = MyData.Player_stackLv;
  ReadHRUP(lv, DataManager::DATA_PLAYER_POWER, playerStackBase_);
  playerMaxStack = CapacityPlus() + playerStackBase_;
  if (lv < Property().MaxUpgradeCount) ReadHRUP(lv + 1, DataManager::DATA_PLAYER_POWER_COST, playerStackUp_price);
}

// Besides the prices this draws a new tip at each call, so the tip can change even when the level
// does not. If either bound cannot be read, the last tip stays.
void GameInfo::SetPlayerProfit() {
  const int lv = MyData.Player_moneyLv;
  if (lv < Property().MaxUpgradeCount) ReadHRUP(lv + 1, DataManager::DATA_PLAYER_PRICEUP_COST, playerMoneyUp_price);
  ReadHRUP(lv, DataManager::DATA_CLOTHES_PRICE, clothesPrice);
  ReadHRUP(lv, DataManager::DATA_CLOTHES_PRICE_VIP, clothesPrice_vip);
  ReadHRUP(lv, DataManager::DATA_BOX_PRICE, packPrice);
  int lo = 0, hi = 0;
  if (ReadHRUP(lv, DataManager::DATA_TIP_MIN, lo) && ReadHRUP(lv, DataManager::DATA_TIP_MAX, hi)) {
    if (lo > hi) {
      engine::log::Warn(kGameInfoLog, "HRUPTable: level {} has a tip range {} … {} upside down", lv, lo, hi);
      std::swap(lo, hi);
    }
    tip = engine::Random::Game().Range(lo, hi + 1);
  }
}

// No money is taken here. The smaller of the two limits is the cap, and at the cap nothing is
// recomputed, so speed and price stay as they are.
void GameInfo::SetPlayerSpeedUp() {
  if (LevelUp(MyData.Player_speedLv, std::min(kTopTableLevel, Property().MaxUpgradeCount))) SetPlayerSpeed();
}

void GameInfo::SetPlayerStackUp() {
  if (LevelUp(MyData.Player_stackLv, std::min(kTopTableLevel, Property().MaxUpgradeCount))) SetPlayerStack();
}

void GameInfo::SetPlayerProfitUp() {
  if (LevelUp(MyData.Player_moneyLv, std::min(kTopTableLevel, Property().MaxUpgradeCount))) SetPlayerProfit();
}

// The bonus is read from the preferences at each call, so clothesPrice itself stays free of it and
// can serve SetAbility as the base.
int GameInfo::GetClothesPrice() const { return clothesPrice + PriceSinglePlus(); }
int GameInfo::GetClothesVipPrice() const { return clothesPrice_vip + PriceSinglePlus(); }
int GameInfo::GetBoxPrice() const { return packPrice + PriceBoxPlus(); }

void GameInfo::SetPlayerPosition(const engine::Vec3& pos) {
  playerPostion = pos;
  MyData.Player_position = pos;
}

void GameInfo::SetPlayerStackInfo(int kind, int n) {
  // Changes the record alone; playerStackType and playerStackNumber, which Init_playerData copied
  // from it, are not updated here.
  MyData.Player_stackType = kind;
  MyData.Player_stackNumber = n;
}

// ---------------------------------------------------------------- staff

void GameInfo::SetEmployCount() {
  // The level itself is the number of employees handed to the store's profile. With 2 employees
  // the price shown is that of row 3, the next hire.
  const int lv = MyData.Employ_countLv;
  if (lv < Property().MaxEmploy) ReadHRUP(lv + 1, DataManager::DATA_HR_HIRE_COST, employCountUp_price);
  if (StageProfile* p = CurrentStore()) p->SetEmployees(lv);
}

// Unlike playerSpeed, employSpeed already contains the skin bonus, so this has to run again
// whenever the bonus changes; Init_Ability does that. employSpeedBase_ holds the value without it.
void GameInfo::SetEmploySpeed() {
  const int lv = MyData.Employ_speedLv;
  float factor = 0;
  if (ReadHRUP(lv, DataManager::DATA_HR_SPEED, factor)) employSpeedBase_ = Property().EmploySpeed * factor;
  employSpeed = employSpeedBase_ + StaffSpeedPlus();
  if (lv < Property().MaxHRCount) ReadHRUP(lv + 1, DataManager::DATA_HR_SPEED_COST, employSpeedUp_price);
}

void GameInfo::SetEmployMaxStack() {
  const int lv = MyData.Employ_stackLv;
  ReadHRUP(lv, DataManager::DATA_HR_POWER, employStackBase_);
  employMaxStack = StaffCapacityPlus() + employStackBase_;
  if (lv < Property().MaxHRCount) ReadHRUP(lv + 1, DataManager::DATA_HR_POWER_COST, employStackUp_price);
}

// Hiring is capped by MaxEmploy, while staff speed and stack use MaxHRCount.
void GameInfo::SetEmployCountUp() {
  if (LevelUp(MyData.Employ_countLv, std::min(kTopTableLevel, Property().MaxEmploy))) SetEmployCount();
}

void GameInfo::SetEmploySpeedUp() {
  if (LevelUp(MyData.Employ_speedLv, std::min(kTopTableLevel, Property().MaxHRCount))) SetEmploySpeed();
}

void GameInfo::SetEmployMaxStackUp() {
  if (LevelUp(MyData.Employ_stackLv, std::min(kTopTableLevel, Property().MaxHRCount))) SetEmployMaxStack();
}

// ---------------------------------------------------------------- skins

void GameInfo::SetAbility(int aType, float aStaffSpeed, float aSpeed, float aStaffCapacity, float aCapacity,
                          float aPriceSingle, float aPriceBox) {
  // Type 1 passes multipliers: 1.2 on a base of 10 stores an extra of 2, and 0 or less stores
  // none. The stored figure is an amount and not a factor.
  if (aType == 1) {
    // The extra is taken on the value without any bonus, so wearing the
    // same skin again, or changing skins, never stacks one bonus on another.
    auto extra = [](float multiplier, float base) { return multiplier > 0 ? (multiplier - 1) * base : 0.0f; };
    SetStaffSpeedPlus(extra(aStaffSpeed, employSpeedBase_));
    SetSpeedPlus(extra(aSpeed, playerSpeed));
    SetStaffCapacityPlus(Whole(extra(aStaffCapacity, static_cast<float>(employStackBase_))));
    SetCapacityPlus(Whole(extra(aCapacity, static_cast<float>(playerStackBase_))));
    SetPriceSinglePlus(Whole(extra(aPriceSingle, static_cast<float>(clothesPrice))));
    SetPriceBoxPlus(Whole(extra(aPriceBox, static_cast<float>(packPrice))));
  } else {
    // Other types pass amounts. Speeds come in tenths, so 5 stores 0.5.
    SetStaffSpeedPlus(aStaffSpeed / 10);
    SetSpeedPlus(aSpeed / 10);
    SetStaffCapacityPlus(Whole(aStaffCapacity));
    SetCapacityPlus(Whole(aCapacity));
    SetPriceSinglePlus(Whole(aPriceSingle));
    SetPriceBoxPlus(Whole(aPriceBox));
  }
  // Runs after the preferences were written, since it reads the bonuses back from there.
  Init_Ability();
}

// ------------------------------------------------------ stage and points

int GameInfo::GetStageLevel_max(int level) {
  int max = 0;
  CellInt(DataManager::Instance()->loadLevelData(level, DataManager::DATA_LEVEL_STEP_MAX), "lvTable", level,
          DataManager::DATA_LEVEL_STEP_MAX, max);
  return max;
}

// Looks for the level whose MIN … MAX range holds the points. The loop does not stop at the first
// hit, so with ranges 0 … 100 and 100 … 250 a total of 100 gives level 2. Points outside every
// range leave the stored level as it is, and a row that cannot be read is passed over.
void GameInfo::SetStageLevel() {
  DataManager* dm = DataManager::Instance();
  const int top = Property().MaxStageLevel;
  for (int level = 1; level <= top; ++level) {
    int lo = 0, hi = 0;
    if (!CellInt(dm->loadLevelData(level, DataManager::DATA_LEVEL_STEP_MIN), "lvTable", level,
                 DataManager::DATA_LEVEL_STEP_MIN, lo) ||
        !CellInt(dm->loadLevelData(level, DataManager::DATA_LEVEL_STEP_MAX), "lvTable", level,
                 DataManager::DATA_LEVEL_STEP_MAX, hi))
      continue;
    if (lo <= MyData.Point && MyData.Point <= hi) MyData.StageLevel = level;
  }
  if (StageProfile* p = CurrentStore()) {
    // A missing row must not wipe the stored maximum: with 0 the store
    // could never clear.
    int max = 0;
    if (CellInt(dm->loadLevelData(top, DataManager::DATA_LEVEL_STEP_MAX), "lvTable", top,
                DataManager::DATA_LEVEL_STEP_MAX, max))
      p->SetEquipmentsMaxPoint(max);
  }
}

// Passing no earlier total keeps the map alarm from lighting when a store with full points is
// merely loaded or its points are set.
void GameInfo::InitPoint() {
  SetStageLevel();
  Port<ProgressHud>::Get().InitPointUI();
  UpdateStoreRecord(std::nullopt);
}

void GameInfo::SetPoint(int n) {
  MyData.Point = n;
  InitPoint();
}

void GameInfo::IncreasePoint(int n) {
  // The total before the gain is kept so that UpdateStoreRecord can see whether the maximum was
  // reached by it. SetStageLevel goes first because it also refreshes that maximum in the profile.
  const int before = MyData.Point;
  MyData.Point += n;
  SetStageLevel();
  Port<ProgressHud>::Get().SetPointText();
  UpdateStoreRecord(before);
}

// With a maximum of 200, a gain from 190 to 210 lights the alarm and one from 210 to 220 does not.
// Without a current store there is nothing to update.
void GameInfo::UpdateStoreRecord(std::optional<int> alarmFrom) {
  StageProfile* p = CurrentStore();
  if (!p) return;
  p->SetEquipmentsPoint(MyData.Point);
  const int max = p->EquipmentsMaxPoint();
  // Without a maximum (no level table yet) nothing counts as cleared.
  if (max <= 0) return;
  // Both sides are cast because 150 / 200 in whole numbers would be 0 instead of 0.75.
  const float ratio = static_cast<float>(p->EquipmentsPoint()) / static_cast<float>(max);
  if (ratio >= kClearRatio) Port<DataEvents>::Get().StageClear(p->stageName);
  // The alarm lights when a gain reaches the full points, also when it
  // jumps past them; gains beyond do not light it again.
  if (alarmFrom && *alarmFrom < max && MyData.Point >= max) Port<ProgressHud>::Get().SetMapAlarm(true);
}

// A StoreRecords port has the final word, even when its answer is null; GlobalData is asked only
// when no such port exists. Callers must test the result.
StageProfile* GameInfo::CurrentStore() const {
  if (StoreRecords* records = Port<StoreRecords>::Find()) return records->CurrentStore();
  StageProfile* p = nullptr;
  return GlobalData::I()->TryGetStageCurrent(p) ? p : nullptr;
}

// --------------------------------------------------------------- unlocks

const s_UnlockData* GameInfo::FindUnlock(ObjectType type) const {
  // The pointer leads into unlockDataList and turns invalid once Init_unlockData rebuilds the
  // list, so it must not be stored.
  auto it = std::find_if(unlockDataList.begin(), unlockDataList.end(), [type](const auto& u) { return u.id == type; });
  return it == unlockDataList.end() ? nullptr : &*it;
}

// An unknown type costs 0 without a log line; a store outside priceArr also gives 0 but is logged.
// Store numbers start at 1, so store 8 uses index 7.
int GameInfo::GetUnlockPrice(ObjectType type) const {
  const s_UnlockData* u = FindUnlock(type);
  if (!u) return 0;
  const int i = StageNumber() - 1;
  if (i < 0 || i >= static_cast<int>(u->priceArr.size())) {
    engine::log::Warn(kGameInfoLog, "unlockTable: no price of {} for store {}", ToInt(type), i + 1);
    return 0;
  }
  return u->priceArr[static_cast<size_t>(i)];
}

int GameInfo::GetUnlockPoint(ObjectType type) const {
  const s_UnlockData* u = FindUnlock(type);
  return u ? u->point : 0;
}

// --------------------------------------------------------------- rewards

void GameInfo::Init_specialReward() {
  DataManager* dm = DataManager::Instance();
  const int lv = MyData.StageLevel;
  auto read = [&](std::string_view column, int& out) {
    CellInt(dm->loadSpecialReward(lv, column), "specialReward", lv, column, out);
  };
  read(DataManager::DATA_REWARD_1, reward_price1);
  read(DataManager::DATA_REWARD_2, reward_price2);
  read(DataManager::DATA_REWARD_TIME1, reward_time1);
  read(DataManager::DATA_REWARD_TIME2, reward_time2);
}

// Reads the table again first, because the stage level may have risen since Init. This also
// refreshes the times that GetRewardTime returns.
int GameInfo::GetRewardPrice(CustomerType t) {
  Init_specialReward();
  switch (t) {
    case CustomerType::Utuber:
    case CustomerType::Delivery:
      return reward_price2;
    case CustomerType::Call:
    case CustomerType::Doze:
      return reward_price1;
    default:
      return 0;
  }
}

// Gives the time from the last Init_specialReward and reads nothing itself, so GetRewardPrice has
// to come first when the stage level may have changed.
int GameInfo::GetRewardTime(CustomerType t) const {
  switch (t) {
    case CustomerType::Utuber:
    case CustomerType::Delivery:
      return reward_time2;
    case CustomerType::Call:
    case CustomerType::Doze:
      return reward_time1;
    default:
      return 0;
  }
}

// Each column is a separate table read, and each getter below refreshes all five figures, so
// calling the five getters in turn costs 25 reads.
void GameInfo::ReadRotationReward() {
  DataManager* dm = DataManager::Instance();
  const int lv = MyData.StageLevel;
  auto integer = [&](std::string_view column, int& out) {
    CellInt(dm->loadRotationReward(lv, column), "rotationReward", lv, column, out);
  };
  auto number = [&](std::string_view column, float& out) {
    CellNumber(dm->loadRotationReward(lv, column), "rotationReward", lv, column, out);
  };
  number(DataManager::DATA_ROTATION_SPEED, rotation_speedX);
  integer(DataManager::DATA_ROTATION_SPEED_TIME, rotation_speedMin);
  number(DataManager::DATA_ROTATION_STACK, rotation_stackX);
  integer(DataManager::DATA_ROTATION_STACK_TIME, rotation_stackMin);
  integer(DataManager::DATA_ROTATION_MONEY, rotation_money);
}

float GameInfo::GetRotationReward_SpeedX() {
  ReadRotationReward();
  return rotation_speedX;
}

int GameInfo::GetRotationReward_SpeedMin() {
  ReadRotationReward();
  return rotation_speedMin;
}

float GameInfo::GetRotationReward_StackX() {
  ReadRotationReward();
  return rotation_stackX;
}

int GameInfo::GetRotationReward_StackMin() {
  ReadRotationReward();
  return rotation_stackMin;
}

int GameInfo::GetRotationReward_Money() {
  ReadRotationReward();
  return rotation_money;
}

int GameInfo::GetOfficeReward(int i) {
  // A local starting at 0 is used, so a space without a readable row pays 0.
  int money = 0;
  CellInt(DataManager::Instance()->loadOfficelReward(i), "officeMoney", i, DataManager::DATA_OFFICE_REWARD_MONEY,
          money);
  return money;
}

// ------------------------------------------------------------ preferences

int GameInfo::StageNumber() { return PrefInt("StageNumber", 1); }
// Changes the preference alone. MyData and recordStage_ stay with the loaded store until Init runs
// again.
void GameInfo::SetStageNumber(int v) { SetPrefInt("StageNumber", v); }
int GameInfo::IsGetFreeJewel() { return PrefInt("IsGetFreeJewel"); }
void GameInfo::SetIsGetFreeJewel(int v) { SetPrefInt("IsGetFreeJewel", v); }
int GameInfo::IsGetClearJewel() { return PrefInt("IsGetClearJewel"); }
void GameInfo::SetIsGetClearJewel(int v) { SetPrefInt("IsGetClearJewel", v); }
int GameInfo::PointTotal() { return PrefInt("PointTotal"); }
void GameInfo::SetPointTotal(int v) { SetPrefInt("PointTotal", v); }
// Some keys differ from the method names, as here and with "Skin" or "IsNewStage". Renaming a key
// would lose the value players have saved.
int GameInfo::OfficeSeqNumber() { return PrefInt("OfficeSeq"); }
void GameInfo::SetOfficeSeqNumber(int v) { SetPrefInt("OfficeSeq", v); }
int GameInfo::OfficePayFor() { return PrefInt("OfficePayFor"); }
void GameInfo::SetOfficePayFor(int v) { SetPrefInt("OfficePayFor", v); }
int GameInfo::OfficeFirst() { return PrefInt("OfficeFirst"); }
void GameInfo::SetOfficeFirst(int v) { SetPrefInt("OfficeFirst", v); }
int GameInfo::OfficeMoney() { return PrefInt("OfficeMoney"); }
void GameInfo::SetOfficeMoney(int v) { SetPrefInt("OfficeMoney", v); }
int GameInfo::isPurchase() { return PrefInt("IsPurchase"); }
void GameInfo::SetIsPurchase(int v) { SetPrefInt("IsPurchase", v); }
int GameInfo::isNewStageOpen() { return PrefInt("IsNewStage"); }
void GameInfo::SetIsNewStageOpen(int v) { SetPrefInt("IsNewStage", v); }
int GameInfo::isOpenMission() { return PrefInt("IsOpenMission"); }
void GameInfo::SetIsOpenMission(int v) { SetPrefInt("IsOpenMission", v); }
int GameInfo::isOpenWorldMap() { return PrefInt("IsOpenWorldMap"); }
void GameInfo::SetIsOpenWorldMap(int v) { SetPrefInt("IsOpenWorldMap", v); }
int GameInfo::isOpenLink() { return PrefInt("IsOpenLink"); }
void GameInfo::SetIsOpenLink(int v) { SetPrefInt("IsOpenLink", v); }
int GameInfo::UseSkin() { return PrefInt("Skin", 8); }
void GameInfo::SetUseSkin(int v) { SetPrefInt("Skin", v); }
int GameInfo::GetSkinAdView(int id) { return Prefs().GetInt("SkinAd_" + std::to_string(id), 0); }
void GameInfo::SetSkinAdView(int id, int n) { Prefs().SetInt("SkinAd_" + std::to_string(id), n); }
// The bonuses lie outside the store's record and so apply to whichever store is open; Init_Ability
// copies them into the record.
float GameInfo::StaffSpeedPlus() { return Prefs().GetFloat("StaffSpeedPlus", 0); }
void GameInfo::SetStaffSpeedPlus(float v) { Prefs().SetFloat("StaffSpeedPlus", v); }
float GameInfo::SpeedPlus() { return Prefs().GetFloat("SpeedPlus", 0); }
void GameInfo::SetSpeedPlus(float v) { Prefs().SetFloat("SpeedPlus", v); }
int GameInfo::StaffCapacityPlus() { return PrefInt("StaffCapacityPlus"); }
void GameInfo::SetStaffCapacityPlus(int v) { SetPrefInt("StaffCapacityPlus", v); }
int GameInfo::CapacityPlus() { return PrefInt("CapacityPlus"); }
void GameInfo::SetCapacityPlus(int v) { SetPrefInt("CapacityPlus", v); }
int GameInfo::PriceSinglePlus() { return PrefInt("PriceSinglePlus"); }
void GameInfo::SetPriceSinglePlus(int v) { SetPrefInt("PriceSinglePlus", v); }
int GameInfo::PriceBoxPlus() { return PrefInt("PriceBoxPlus"); }
void GameInfo::SetPriceBoxPlus(int v) { SetPrefInt("PriceBoxPlus", v); }

void GameInfo::SaveArray_OfficeObjectData(const std::vector<int>& arr) {
  Prefs().SetString("OfficeObject", JoinInts(arr));
}

std::vector<int> GameInfo::LoadArray_OfficeObjectData() {
  return SplitInts("OfficeObject", Prefs().GetString("OfficeObject", ""));
}

void GameInfo::SaveArray_OfficeMoney(const std::vector<int>& arr) {
  Prefs().SetString("OfficeMoneyArr", JoinInts(arr));
}

std::vector<int> GameInfo::LoadArray_OfficeMoney() {
  // The key test separates two cases: nothing saved gives six zeros, while a saved empty list
  // stays empty.
  if (!Prefs().HasKey("OfficeMoneyArr")) return std::vector<int>(kOfficeSpaces, 0);
  return SplitInts("OfficeMoneyArr", Prefs().GetString("OfficeMoneyArr", ""));
}

// Money and jewels are held by the global data and not by the store's record, so loading another
// store here does not touch them.
int GameInfo::Money() { return GlobalData::I()->Money(); }
void GameInfo::SetMoney(int v) { GlobalData::I()->SetMoney(v); }
int GameInfo::Jewel() { return GlobalData::I()->Jewel(); }
void GameInfo::SetJewel(int v) { GlobalData::I()->SetJewel(v); }

}  // namespace game
