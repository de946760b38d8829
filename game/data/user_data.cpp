// UserData to and from JSON.
#include "game/data/user_data.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/log.h"
#include "game/data/json_fields.h"

namespace game {

namespace {

// Starting from an explicit array means an empty list is stored as [] and not as null, which
// ReadSignList would reject as not being a list. The ordered type keeps myObjectType ahead of
// payFor in each entry.
nlohmann::ordered_json SignList(const std::vector<c_OpenBuildSignData>& list) {
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (const auto& s : list) a.push_back({{"myObjectType", s.myObjectType}, {"payFor", s.payFor}});
  return a;
}

// Reads all of the list or none of it. An absent field leaves `out` as it was, while a wrong shape
// marks the reader as failed, which makes FromJson refuse the whole record.
void ReadSignList(FieldReader& r, const char* name, std::vector<c_OpenBuildSignData>& out) {
  const nlohmann::json* v = r.Find(name);
  if (!v) return;
  auto bad = [&] { r.Fail(std::string("field '") + name + "' should be a list of {myObjectType, payFor}"); };
  if (!v->is_array()) return bad();
  std::vector<c_OpenBuildSignData> list;
  for (const auto& e : *v) {
    if (!e.is_object()) return bad();
    // A key missing from an entry keeps its default, so {"payFor": 30} is read as myObjectType 0
    // with 30 paid. Only a key that is present with the wrong type is an error.
    c_OpenBuildSignData s;
    auto t = e.find("myObjectType");
    auto p = e.find("payFor");
    if ((t != e.end() && !FieldReader::AsInt(*t, s.myObjectType)) ||
        (p != e.end() && !FieldReader::AsInt(*p, s.payFor)))
      return bad();
    list.push_back(s);
  }
  // Reached only once every entry has been read, so a bad entry halfway through never leaves `out`
  // partly filled.
  out = std::move(list);
}

// Reads the nested object through a second FieldReader and works on a copy, so `out` changes only
// when all the axes present could be read.
void ReadPosition(FieldReader& r, engine::Vec3& out) {
  const nlohmann::json* v = r.Find("Player_position");
  if (!v) return;
  if (!v->is_object()) return r.Fail("field 'Player_position' should be {x, y, z}");
  // Begins with the position already in the record, so a missing axis keeps its default: {"x": 2}
  // gives (2, 0, 10).
  engine::Vec3 p = out;
  FieldReader pr(*v);
  pr.Float("x", p.x);
  pr.Float("y", p.y);
  pr.Float("z", p.z);
  // The nested reader keeps its own error. Unless it is handed on to `r`, FromJson would not see
  // it and would accept the record with the default position.
  if (!pr.Ok()) return r.Fail("Player_position: " + pr.Error());
  out = p;
}

}  // namespace

// The order of these assignments is the stored order, because ordered_json keeps keys as they were
// inserted. FromJson looks fields up by name, so a new field needs a line here and one there, plus
// one in ClampToRange if it has bounds.
nlohmann::ordered_json UserData::ToJson() const {
  nlohmann::ordered_json j;
  j["TutorialNumber"] = TutorialNumber;
  j["StageLevel"] = StageLevel;
  j["Point"] = Point;
  j["Customer_Index"] = Customer_Index;
  j["Clothes_kind"] = Clothes_kind;
  j["Player_position"] = {{"x", FloatForJson(Player_position.x)},
                          {"y", FloatForJson(Player_position.y)},
                          {"z", FloatForJson(Player_position.z)}};
  j["Player_speedLv"] = Player_speedLv;
  j["Player_stackLv"] = Player_stackLv;
  j["Player_moneyLv"] = Player_moneyLv;
  j["Player_stackType"] = Player_stackType;
  j["Player_stackNumber"] = Player_stackNumber;
  j["Employ_countLv"] = Employ_countLv;
  j["Employ_speedLv"] = Employ_speedLv;
  j["Employ_stackLv"] = Employ_stackLv;
  j["Level_counter"] = Level_counter;
  j["Level_machine1"] = Level_machine1;
  j["Level_machine2"] = Level_machine2;
  j["Level_packingTable"] = Level_packingTable;
  j["Level_driveThr"] = Level_driveThr;
  j["ClothesLv_machine1"] = ClothesLv_machine1;
  j["ClothesLv_machine2"] = ClothesLv_machine2;
  j["ClothesKind_machine1"] = ClothesKind_machine1;
  j["ClothesKind_machine2"] = ClothesKind_machine2;
  j["PayFor_machine1"] = PayFor_machine1;
  j["PayFor_machine2"] = PayFor_machine2;
  j["Tip_counter"] = Tip_counter;
  j["Tip_driveThr"] = Tip_driveThr;
  j["Tip_saleEvent"] = Tip_saleEvent;
  j["Tip_fanEvent"] = Tip_fanEvent;
  j["Tip_fittingRooms"] = Tip_fittingRooms;
  j["Trash_fittingRooms"] = Trash_fittingRooms;
  j["StaffSpeed"] = FloatForJson(StaffSpeed);
  j["Speed"] = FloatForJson(Speed);
  j["StaffCapacity"] = StaffCapacity;
  j["Capacity"] = Capacity;
  j["PriceSingle"] = PriceSingle;
  j["PriceBox"] = PriceBox;
  j["openBuildSignList"] = SignList(openBuildSignList);
  j["upgradeBuildSignList"] = SignList(upgradeBuildSignList);
  return j;
}

// Lays the stored fields over a default record, then checks for errors, pads the room lists and
// clamps, in that order. `error` is written only when nothing is returned.
std::optional<UserData> UserData::FromJson(const nlohmann::json& data, std::string& error) {
  UserData d;
  FieldReader r(data);
  r.Int("TutorialNumber", d.TutorialNumber);
  r.Int("StageLevel", d.StageLevel);
  r.Int("Point", d.Point);
  r.Int("Customer_Index", d.Customer_Index);
  r.Int("Clothes_kind", d.Clothes_kind);
  ReadPosition(r, d.Player_position);
  r.Int("Player_speedLv", d.Player_speedLv);
  r.Int("Player_stackLv", d.Player_stackLv);
  r.Int("Player_moneyLv", d.Player_moneyLv);
  r.Int("Player_stackType", d.Player_stackType);
  r.Int("Player_stackNumber", d.Player_stackNumber);
  r.Int("Employ_countLv", d.Employ_countLv);
  r.Int("Employ_speedLv", d.Employ_speedLv);
  r.Int("Employ_stackLv", d.Employ_stackLv);
  r.Int("Level_counter", d.Level_counter);
  r.Int("Level_machine1", d.Level_machine1);
  r.Int("Level_machine2", d.Level_machine2);
  r.Int("Level_packingTable", d.Level_packingTable);
  r.Int("Level_driveThr", d.Level_driveThr);
  r.Int("ClothesLv_machine1", d.ClothesLv_machine1);
  r.Int("ClothesLv_machine2", d.ClothesLv_machine2);
  r.Int("ClothesKind_machine1", d.ClothesKind_machine1);
  r.Int("ClothesKind_machine2", d.ClothesKind_machine2);
  r.Int("PayFor_machine1", d.PayFor_machine1);
  r.Int("PayFor_machine2", d.PayFor_machine2);
  r.Int("Tip_counter", d.Tip_counter);
  r.Int("Tip_driveThr", d.Tip_driveThr);
  r.Int("Tip_saleEvent", d.Tip_saleEvent);
  r.Int("Tip_fanEvent", d.Tip_fanEvent);
  r.IntList("Tip_fittingRooms", d.Tip_fittingRooms);
  r.IntList("Trash_fittingRooms", d.Trash_fittingRooms);
  r.Float("StaffSpeed", d.StaffSpeed);
  r.Float("Speed", d.Speed);
  r.Int("StaffCapacity", d.StaffCapacity);
  r.Int("Capacity", d.Capacity);
  r.Int("PriceSingle", d.PriceSingle);
  r.Int("PriceBox", d.PriceBox);
  ReadSignList(r, "openBuildSignList", d.openBuildSignList);
  ReadSignList(r, "upgradeBuildSignList", d.upgradeBuildSignList);
  // One check covers all the reads above, since a failure stays recorded in the reader. A wrong
  // type costs the whole record, whereas a number out of range is merely corrected further down.
  if (!r.Ok()) {
    error = r.Error();
    return std::nullopt;
  }
  // A shorter list (an older or hand-edited record) must not leave a room
  // without its entry; longer lists are kept as they are.
  if (d.Tip_fittingRooms.size() < kFittingRoomCount) d.Tip_fittingRooms.resize(kFittingRoomCount, 0);
  if (d.Trash_fittingRooms.size() < kFittingRoomCount) d.Trash_fittingRooms.resize(kFittingRoomCount, 0);
  // Out-of-range values are logged and the record is still used. Only `d` is corrected; the JSON
  // passed in stays as it was.
  if (std::string clamped = d.ClampToRange(); !clamped.empty())
    engine::log::Warn("Saves", "a store record held values out of range, taken as {}", clamped);
  return d;
}

// Works on the fields in place and gathers the names of those it changed in one string. For
// example, a StageLevel of 12 becomes 10 and a TutorialNumber of 0 becomes 1, the one integer here
// whose lower bound is not 0.
std::string UserData::ClampToRange() {
  std::string changed;
  auto clamp = [&](const char* name, int& v, int lo, int hi) { ClampField(name, v, lo, hi, changed); };
  auto clampFloat = [&](const char* name, float& v, float lo, float hi) { ClampField(name, v, lo, hi, changed); };
  clamp("TutorialNumber", TutorialNumber, 1, kTutorialNumberMax);
  clamp("StageLevel", StageLevel, 0, kStageLevelMax);
  clamp("Point", Point, 0, kMoneyMax);
  clamp("Customer_Index", Customer_Index, 0, kMoneyMax);
  clamp("Clothes_kind", Clothes_kind, 0, kLevelMax);
  // Coordinates have no range of their own: a finite one is left alone however large it is. Only
  // NaN or an infinity goes to the clamp, with 0 as both bounds, and each axis is judged
  // separately.
  for (int i = 0; i < 3; ++i) {
    static constexpr const char* kAxis[] = {"Player_position.x", "Player_position.y", "Player_position.z"};
    // Must be a reference, so that the clamp writes to the record's own axis and not to a copy.
    float& v = i == 0 ? Player_position.x : i == 1 ? Player_position.y : Player_position.z;
    if (!std::isfinite(v)) clampFloat(kAxis[i], v, 0, 0);
  }
  // Staff and player levels stop at 5, while the counter, machine, table and drive-through levels
  // below may go up to 99.
  clamp("Player_speedLv", Player_speedLv, 0, kStaffLevelMax);
  clamp("Player_stackLv", Player_stackLv, 0, kStaffLevelMax);
  clamp("Player_moneyLv", Player_moneyLv, 0, kStaffLevelMax);
  clamp("Player_stackType", Player_stackType, 0, kLevelMax);
  clamp("Player_stackNumber", Player_stackNumber, 0, kCountMax);
  clamp("Employ_countLv", Employ_countLv, 0, kStaffLevelMax);
  clamp("Employ_speedLv", Employ_speedLv, 0, kStaffLevelMax);
  clamp("Employ_stackLv", Employ_stackLv, 0, kStaffLevelMax);
  clamp("Level_counter", Level_counter, 0, kLevelMax);
  clamp("Level_machine1", Level_machine1, 0, kLevelMax);
  clamp("Level_machine2", Level_machine2, 0, kLevelMax);
  clamp("Level_packingTable", Level_packingTable, 0, kLevelMax);
  clamp("Level_driveThr", Level_driveThr, 0, kLevelMax);
  clamp("ClothesLv_machine1", ClothesLv_machine1, 0, kLevelMax);
  clamp("ClothesLv_machine2", ClothesLv_machine2, 0, kLevelMax);
  clamp("ClothesKind_machine1", ClothesKind_machine1, 0, kLevelMax);
  clamp("ClothesKind_machine2", ClothesKind_machine2, 0, kLevelMax);
  clamp("PayFor_machine1", PayFor_machine1, 0, kMoneyMax);
  clamp("PayFor_machine2", PayFor_machine2, 0, kMoneyMax);
  clamp("Tip_counter", Tip_counter, 0, kMoneyMax);
  clamp("Tip_driveThr", Tip_driveThr, 0, kMoneyMax);
  clamp("Tip_saleEvent", Tip_saleEvent, 0, kMoneyMax);
  clamp("Tip_fanEvent", Tip_fanEvent, 0, kMoneyMax);
  // Every room is reported under the same name, so the warning does not tell which room was off.
  // The length of the list is not touched here; FromJson sees to that.
  for (int& tip : Tip_fittingRooms) clamp("Tip_fittingRooms", tip, 0, kMoneyMax);
  for (int& trash : Trash_fittingRooms) clamp("Trash_fittingRooms", trash, 0, kCountMax);
  clampFloat("StaffSpeed", StaffSpeed, 0, kBonusMax);
  clampFloat("Speed", Speed, 0, kBonusMax);
  clamp("StaffCapacity", StaffCapacity, 0, kCountMax);
  clamp("Capacity", Capacity, 0, kCountMax);
  clamp("PriceSingle", PriceSingle, 0, kMoneyMax);
  clamp("PriceBox", PriceBox, 0, kMoneyMax);
  // Only the payment is bounded. myObjectType stays as it was read, so code that uses it cannot
  // rely on this step for a valid type.
  for (auto& sign : openBuildSignList) clamp("openBuildSignList.payFor", sign.payFor, 0, kMoneyMax);
  for (auto& sign : upgradeBuildSignList) clamp("upgradeBuildSignList.payFor", sign.payFor, 0, kMoneyMax);
  return changed;
}

// Adds up machine payments, tips and the payments on both sign lists. Point, PriceSingle and
// PriceBox are not part of the sum.
int UserData::MoneyHeld() const {
  // Widening the first operand makes the whole sum long long. Three fields at the limit of
  // 1,000,000,000 already give 3,000,000,000, more than an int can hold.
  long long sum = static_cast<long long>(PayFor_machine1) + PayFor_machine2 + Tip_counter + Tip_driveThr +
                  Tip_saleEvent + Tip_fanEvent;
  for (int tip : Tip_fittingRooms) sum += tip;
  for (const auto& s : openBuildSignList) sum += s.payFor;
  for (const auto& s : upgradeBuildSignList) sum += s.payFor;
  // A sum too large for an int is returned as the largest int, so 3,000,000,000 comes back as
  // 2,147,483,647 and does not wrap to a negative amount.
  return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace game
