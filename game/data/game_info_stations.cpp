// GameInfo's stations: the table of what each station kind keeps, and
// everything looked up in it: the money on the piles and the trash in the
// fitting rooms, the machines' clothes, the sign pay-ins and the station
// upgrades.
#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "game/data/data_manager.h"
#include "game/data/game_info.h"
#include "game/data/station_fields.h"

namespace game {

namespace {

// Ties each station type to pointers to members of the save record, the upgrade row and GameInfo,
// so one set of functions serves every station instead of a switch in each. A call looks up the
// type's entry and reaches the value through its pointers; an unset pointer means the station does
// not keep that value. Levels, clothes, pile money, trash and sign payments live in MyData, while
// speeds, stack limits, bonus and prices are copies derived from the level. Init_GimmickUpgrade
// has to load the rows before SetGimmick can derive those copies, and a level changed by other
// means stays without effect until SetGimmick runs again.
constexpr char kGameInfoStationsLog[] = "GameInfo";

// The fields left out of an entry decide what the getters answer: the counter has no stackMax, so
// GetGimmickStackMax gives -1 for it, and the drive-through has no speed, so GetGimmickSpeed gives
// 0. A levelCap is the highest level SetGimmickLevelUp will reach.
constexpr std::array kUpgradable = {
    StationFields{
        .type = ObjectType::Counter,
        .level = &UserData::Level_counter,
        .levelCap = 4,
        .tip = &UserData::Tip_counter,
        .speed = {&s_GimmickData::counter_speed, &GameInfo::counterSpeed},
        .upgradeCost = {&s_GimmickData::counter_cost, &GameInfo::counterUpgrade_price},
    },
    StationFields{
        .type = ObjectType::Machine1,
        .level = &UserData::Level_machine1,
        .levelCap = 4,
        .clothesLv = &UserData::ClothesLv_machine1,
        .clothesKind = &UserData::ClothesKind_machine1,
        .clothesPayFor = &UserData::PayFor_machine1,
        .speed = {&s_GimmickData::machine1_speed, &GameInfo::machine1_Speed},
        .stackMax = {&s_GimmickData::machine1_max, &GameInfo::machine1_Max},
        .upgradeCost = {&s_GimmickData::machine1_cost, &GameInfo::machine1_Upgrade_price},
    },
    StationFields{
        .type = ObjectType::Machine2,
        .level = &UserData::Level_machine2,
        .levelCap = 4,
        .clothesLv = &UserData::ClothesLv_machine2,
        .clothesKind = &UserData::ClothesKind_machine2,
        .clothesPayFor = &UserData::PayFor_machine2,
        .speed = {&s_GimmickData::machine2_speed, &GameInfo::machine2_Speed},
        .stackMax = {&s_GimmickData::machine2_max, &GameInfo::machine2_Max},
        .upgradeCost = {&s_GimmickData::machine2_cost, &GameInfo::machine2_Upgrade_price},
    },
    StationFields{
        .type = ObjectType::PackingTable,
        .level = &UserData::Level_packingTable,
        .levelCap = 3,
        .speed = {&s_GimmickData::pack_speed, &GameInfo::packingTableSpeed},
        .stackMax = {&s_GimmickData::pack_max, &GameInfo::packingTableMax},
        .upgradeCost = {&s_GimmickData::pack_cost, &GameInfo::packingTable_Upgrade_price},
    },
    StationFields{
        .type = ObjectType::DrivingThr,
        .level = &UserData::Level_driveThr,
        .levelCap = 4,
        .tip = &UserData::Tip_driveThr,
        .bonus = {&s_GimmickData::drive_bonus, &GameInfo::driveThrBonus},
        .upgradeCost = {&s_GimmickData::drive_cost, &GameInfo::driveThr_Upgrade_price},
    },
};

// Events keep pile money only. Without a level they are passed over by Init_GimmickUpgrade and
// ignored by the upgrade calls.
constexpr std::array kEvents = {
    StationFields{.type = ObjectType::SaleEvent, .tip = &UserData::Tip_saleEvent},
    StationFields{.type = ObjectType::FanSignEvent, .tip = &UserData::Tip_fanEvent},
};

// Joined at compile time: upgradable stations, then events, then one entry per fitting room, whose
// index is its place in the record's room lists. The array size is the exact sum of the three, 5 +
// 2 + 12 = 19 with twelve rooms, so a new group must be added to the size as well as copied in.
constexpr auto kStations = [] {
  std::array<StationFields, kUpgradable.size() + kEvents.size() + kFittingRoomCount> t{};
  auto out = std::copy(kUpgradable.begin(), kUpgradable.end(), t.begin());
  out = std::copy(kEvents.begin(), kEvents.end(), out);
  for (int i = 0; i < kFittingRoomCount; ++i) *out++ = {.type = FittingRoomType(i), .room = i};
  return t;
}();

// The entry of a fitting room in one of the record's per-room lists; null
// when the list is too short for it.
template <class List>
auto RoomEntry(List& list, int room) -> decltype(&list[0]) {
  // The pointer leads into the list itself, so use it at once and do not hold it across a resize
  // or a reload of the record.
  return room >= 0 && static_cast<size_t>(room) < list.size() ? &list[static_cast<size_t>(room)] : nullptr;
}

// The record's money of a pile: a station's own member or a room's entry.
template <class Record>
auto TipEntry(Record& d, ObjectType type) -> decltype(&d.Tip_counter) {
  // Being a template on the record, this gives a const pointer for a const record and a writable
  // one otherwise, so getter and setter share the lookup.
  const StationFields* s = FindStationFields(type);
  if (!s) return nullptr;
  // A member of its own wins over the room index. A station with neither, such as the packing
  // table, falls through to the room lookup and needs a negative index there, or it would share a
  // fitting room's money.
  if (s->tip) return &(d.*(s->tip));
  return RoomEntry(d.Tip_fittingRooms, s->room);
}

template <class Record>
auto TrashEntry(Record& d, ObjectType type) -> decltype(&d.Trash_fittingRooms[0]) {
  const StationFields* s = FindStationFields(type);
  return s ? RoomEntry(d.Trash_fittingRooms, s->room) : nullptr;
}

// Machine m: 1 is machine 1, any other value machine 2.
const StationFields& Machine(int m) { return *FindStationFields(m == 1 ? ObjectType::Machine1 : ObjectType::Machine2); }

int UserData::*ClothesPayFor(ObjectType type) {
  const StationFields* s = FindStationFields(type);
  return s ? s->clothesPayFor : nullptr;
}

template <class T>
void CopyCell(const UpgradeCell<T>& cell, const s_GimmickData& row, GameInfo& gi) {
  // A station without this cell leaves the GameInfo value untouched.
  if (cell) gi.*(cell.value) = row.*(cell.row);
}

template <class T>
T CellValue(const UpgradeCell<T>& cell, const GameInfo& gi, T none) {
  return cell ? gi.*(cell.value) : none;
}

void AddSignEntry(std::vector<c_OpenBuildSignData>& list, ObjectType type) {
  const int t = ToInt(type);
  // Registering a sign again changes nothing, so what was already paid into it survives repeated
  // calls at store start.
  if (std::none_of(list.begin(), list.end(), [t](const auto& e) { return e.myObjectType == t; }))
    list.push_back({t, 0});
}

void AddPayFor(std::vector<c_OpenBuildSignData>& list, ObjectType type, int amount) {
  const int t = ToInt(type);
  bool found = false;
  for (auto& e : list)
    if (e.myObjectType == t) {
      // Should a loaded list hold the type twice, each entry grows, so the last one, which
      // LastPayFor reads, includes the payment.
      e.payFor += amount;
      found = true;
    }
  // Money paid into a sign that was never registered would be gone at the
  // next start: keep it in an entry of its own.
  if (!found) list.push_back({t, amount});
}

int LastPayFor(const std::vector<c_OpenBuildSignData>& list, ObjectType type) {
  const int t = ToInt(type);
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->myObjectType == t) return it->payFor;
  return 0;
}

}  // namespace

std::span<const StationFields> StationFieldTable() { return kStations; }

// Returns the first entry of the type, or null for a type that is no station. The table is static,
// so the pointer stays valid for the whole run.
const StationFields* FindStationFields(ObjectType type) {
  auto it = std::find_if(kStations.begin(), kStations.end(), [type](const auto& s) { return s.type == type; });
  return it == kStations.end() ? nullptr : &*it;
}

// ------------------------------------------------------ machine clothes

void GameInfo::SetClothesLv_Machine(int m, int lv) {
  if (lv < 1 || lv > 3) {
    engine::log::Warn(kGameInfoStationsLog, "SetClothesLv_Machine({}, {}): clothes levels are 1 … 3; the level is kept",
                      m, lv);
    return;
  }
  // Machine() dereferences its lookup unchecked, which relies on both machines staying in the
  // table with their clothes members set.
  const StationFields& machine = Machine(m);
  MyData.*machine.clothesLv = lv;
  int& kind = MyData.*machine.clothesKind;
  // Lowering the level pulls the kind down with it: at level 3 with kind 3, setting level 2 leaves
  // kind 2, and setting level 1 leaves kind 1. Raising to level 3 keeps the kind as it is.
  if (lv == 1) kind = 1;
  if (lv == 2 && kind == 3) kind = 2;
}

int GameInfo::GetClothesLv_Machine(int m) const { return MyData.*Machine(m).clothesLv; }
void GameInfo::SetClothesKind_Machine(int m, int k) { MyData.*Machine(m).clothesKind = k; }
int GameInfo::GetClothesKind_Machine(int m) const { return MyData.*Machine(m).clothesKind; }

// ---------------------------------------------------------------- pay-in

void GameInfo::AddOpenBuildSign(ObjectType type) { AddSignEntry(MyData.openBuildSignList, type); }
void GameInfo::AddUpgradeSign(ObjectType type) { AddSignEntry(MyData.upgradeBuildSignList, type); }

// Adds to the amount already paid rather than replacing it: 30 paid earlier and 20 now make 50.
void GameInfo::SetOpenSign_PayFor(SignType signType, ObjectType type, int amount) {
  switch (signType) {
    case SignType::Build:
      AddPayFor(MyData.openBuildSignList, type, amount);
      break;
    // Staff signs share the upgrade list, so the getter's default branch finds them there too.
    case SignType::Employ:
    case SignType::Upgrade:
      AddPayFor(MyData.upgradeBuildSignList, type, amount);
      break;
    case SignType::UpgradeClothes:
      if (int UserData::*paid = ClothesPayFor(type))
        MyData.*paid += amount;
      else
        engine::log::Warn(kGameInfoStationsLog,
                          "SetOpenSign_PayFor: {} has no clothes sign; the {} paid into it is not kept", ToInt(type),
                          amount);
      break;
    default:
      break;  // the office keeps its own pay-in
  }
}

int GameInfo::GetOpenBuildSign_PayFor(SignType signType, ObjectType type) const {
  switch (signType) {
    case SignType::Build:
      return LastPayFor(MyData.openBuildSignList, type);
    case SignType::UpgradeClothes: {
      int UserData::*paid = ClothesPayFor(type);
      return paid ? MyData.*paid : 0;
    }
    default:
      return LastPayFor(MyData.upgradeBuildSignList, type);
  }
}

void GameInfo::InitUpgrade_PayFor(SignType signType, ObjectType type) {
  if (signType == SignType::UpgradeClothes) {
    if (int UserData::*paid = ClothesPayFor(type)) MyData.*paid = 0;
    return;
  }
  // Entries are zeroed, not removed, so the sign stays registered for its next level.
  for (auto& e : MyData.upgradeBuildSignList)
    if (e.myObjectType == ToInt(type)) e.payFor = 0;
}

// ------------------------------------------------------ money and trash

int GameInfo::GetTip_fromObjectType(ObjectType type) const {
  const int* tip = TipEntry(MyData, type);
  return tip ? *tip : 0;
}

void GameInfo::SetTip_fromObjectType(ObjectType type, int amount) {
  // Replaces the pile's amount; a caller that adds money must read the old amount first.
  if (int* tip = TipEntry(MyData, type)) *tip = amount;
}

void GameInfo::SetTip_office(const std::vector<int>& arr) { SaveArray_OfficeMoney(arr); }

int GameInfo::GetTip_officeFromIdx(int i) {
  // Each call reads and parses the whole stored list, so a loop over all spaces is better served
  // by loading it once.
  std::vector<int> arr = LoadArray_OfficeMoney();
  return i >= 0 && static_cast<size_t>(i) < arr.size() ? arr[static_cast<size_t>(i)] : 0;
}

int GameInfo::GetTrash_fromFittingRoom(ObjectType type) const {
  const int* trash = TrashEntry(MyData, type);
  return trash ? *trash : 0;
}

void GameInfo::SetTrash_fromFittingRoom(ObjectType type, int n) {
  if (int* trash = TrashEntry(MyData, type)) *trash = n;
}

// ------------------------------------------------------ station upgrades

int GameInfo::GimmickLevelCap(ObjectType type) {
  const StationFields* s = FindStationFields(type);
  return s ? s->levelCap : -1;
}

void GameInfo::Init_GimmickUpgrade() {
  // Init runs again after a store reset; without clearing, the rows would pile up. MyData must
  // already be loaded, as the levels are read from it below.
  upgradeDataLIst.clear();
  for (const auto& [key, row] : DataManager::Instance()->UpgradeDataDic()) upgradeDataLIst.push_back(row);
  for (const StationFields& s : StationFieldTable())
    if (s.level) SetGimmick(s.type);
}

void GameInfo::SetGimmick(ObjectType type) {
  const StationFields* s = FindStationFields(type);
  if (!s || !s->level) return;
  const int level = MyData.*(s->level);
  bool found = false;
  for (const s_GimmickData& row : upgradeDataLIst) {
    // Current values come from the row of the station's level, the price from the next one: at
    // level 2, speed and stack come from row 2 and the cost from row 3.
    if (row.level == level) {
      found = true;
      CopyCell(s->speed, row, *this);
      CopyCell(s->stackMax, row, *this);
      CopyCell(s->bonus, row, *this);
    }
    // When no row holds the next level, the old price stays, so a station at its top is recognised
    // by its level cap, not by its price.
    if (row.level == level + 1) CopyCell(s->upgradeCost, row, *this);
  }
  if (!found)
    engine::log::Error(kGameInfoStationsLog, "upTable: store {} has no level {} for station {}; its values are kept",
                       StageNumber(), level, ToInt(type));
}

void GameInfo::SetGimmickInit(ObjectType type) {
  const StationFields* s = FindStationFields(type);
  if (!s || !s->level) return;
  // Level 0 is the starting level, so the table needs a row 0; the first price then comes from row
  // 1. Clothes start at 1 instead.
  MyData.*(s->level) = 0;
  if (s->clothesLv) MyData.*(s->clothesLv) = 1;
  if (s->clothesKind) MyData.*(s->clothesKind) = 1;
  SetGimmick(type);
}

void GameInfo::SetGimmickLevelUp(ObjectType type) {
  const StationFields* s = FindStationFields(type);
  if (!s || !s->level) return;
  int& level = MyData.*(s->level);
  // At the cap the call does nothing and reports nothing, so compare level and cap before taking
  // payment. The packing table goes from 2 to 3, and a further call leaves it at 3.
  if (level >= s->levelCap) return;
  ++level;
  SetGimmick(type);
}

int GameInfo::GetGimmickLevel(ObjectType type) const {
  const StationFields* s = FindStationFields(type);
  // -1 tells a type without levels apart from a station still at level 0.
  return s && s->level ? MyData.*(s->level) : -1;
}

int GameInfo::GetUpgradeCost(ObjectType type) const {
  const StationFields* s = FindStationFields(type);
  return s ? CellValue(s->upgradeCost, *this, -1) : -1;
}

float GameInfo::GetGimmickSpeed(ObjectType type) const {
  const StationFields* s = FindStationFields(type);
  return s ? CellValue(s->speed, *this, 0.0f) : 0.0f;
}

int GameInfo::GetGimmickStackMax(ObjectType type) const {
  const StationFields* s = FindStationFields(type);
  return s ? CellValue(s->stackMax, *this, -1) : -1;
}

}  // namespace game
