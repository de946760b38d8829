// Reading the tuning record from its settings asset.
#include "game/data/game_property.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/log.h"

namespace game {

namespace {

// Fills the tuning record from a JSON object by way of a table that pairs asset keys with pointers
// to the members they set. Read walks the keys of the asset, FindField looks each one up, and
// Assign checks the JSON type against the member's C++ type before storing. Values go straight
// into the record as they are met, so a false result can still mean that some fields changed.
constexpr char kGamePropertyLog[] = "GameProperty";

using FieldPtr = std::variant<bool GameProperty::*, int GameProperty::*, float GameProperty::*>;

struct Field {
  std::string_view name;
  // The variant records which of the three member types is meant, so one table can hold bool, int
  // and float fields together.
  FieldPtr member;
};

// Keys must match the asset's spelling exactly, case included: "playerSpeed" is found,
// "PlayerSpeed" is not. Read can set only members that have a row here, so a new tunable field
// needs one too.
const Field kFields[] = {
    {"IsVideo", &GameProperty::IsVideo},
    {"IsCallingCustomer", &GameProperty::IsCallingCustomer},
    {"MaxStageLevel", &GameProperty::MaxStageLevel},
    {"playerSpeed", &GameProperty::playerSpeed},
    {"playerSpeedMax", &GameProperty::playerSpeedMax},
    {"EmploySpeed", &GameProperty::EmploySpeed},
    {"MaxEmploy", &GameProperty::MaxEmploy},
    {"MaxHRCount", &GameProperty::MaxHRCount},
    {"MaxUpgradeCount", &GameProperty::MaxUpgradeCount},
    {"CustomerSaleCount", &GameProperty::CustomerSaleCount},
    {"CustomerInterval", &GameProperty::CustomerInterval},
    {"CustomerIntervalSale", &GameProperty::CustomerIntervalSale},
    {"CustomerSaleOrder", &GameProperty::CustomerSaleOrder},
    {"FanSignSaleCount", &GameProperty::FanSignSaleCount},
    {"heightOnTypeClothes", &GameProperty::heightOnTypeClothes},
    {"heightOnTypePack", &GameProperty::heightOnTypePack},
    {"heightTypeTrash", &GameProperty::heightTypeTrash},
    {"heightMoneyBundle", &GameProperty::heightMoneyBundle},
    {"fitingTime", &GameProperty::fitingTime},
    {"packingNumber", &GameProperty::packingNumber},
    {"tipStack", &GameProperty::tipStack},
    {"readyClothesStand", &GameProperty::readyClothesStand},
    {"carLineMax", &GameProperty::carLineMax},
    {"JewelDefalt", &GameProperty::JewelDefalt},
    {"stackMoveTime", &GameProperty::stackMoveTime},
    {"stackMoveTime_Trash", &GameProperty::stackMoveTime_Trash},
    {"stackMoneyTime", &GameProperty::stackMoneyTime},
    {"paySpeed", &GameProperty::paySpeed},
    {"tableMaxStack", &GameProperty::tableMaxStack},
    {"EventZoneTimer", &GameProperty::EventZoneTimer},
    {"OfficeRewardTime_hour", &GameProperty::OfficeRewardTime_hour},
    {"OfficeRewardTime_minutes", &GameProperty::OfficeRewardTime_minutes},
};

const Field* FindField(std::string_view name) {
  for (const Field& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

// Integers are whole JSON numbers; a float field also takes a whole number.
bool Assign(GameProperty& p, const Field& f, const nlohmann::json& v) {
  // The lambda is instantiated once for each pointer type in FieldPtr, and T then picks the
  // matching branch at compile time.
  return std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(p.*member)>;
        if constexpr (std::is_same_v<T, bool>) {
          if (!v.is_boolean()) return false;
          p.*member = v.get<bool>();
        } else if constexpr (std::is_same_v<T, int>) {
          // Stricter than FieldReader::AsInt: 4 is taken, but 4.0 is refused because the JSON
          // library holds it as a float.
          if (!v.is_number_integer()) return false;
          // Read at 64 bits first, so that 3000000000 is seen to exceed INT32_MAX (2147483647) and
          // is refused instead of being narrowed.
          auto n = v.get<int64_t>();
          if (n < INT32_MIN || n > INT32_MAX) return false;
          p.*member = static_cast<int>(n);
        } else {
          if (!v.is_number()) return false;
          p.*member = v.get<float>();
        }
        return true;
      },
      f.member);
}

}  // namespace

bool GameProperty::Read(const nlohmann::json& data) {
  if (!data.is_object()) {
    engine::log::Error(kGamePropertyLog, "GameProperty: the asset must be an object");
    return false;
  }
  bool ok = true;
  // The loop follows the asset's keys, not the table, so a member whose key is absent keeps
  // whatever it holds now, which on a second read may no longer be the default.
  for (auto it = data.begin(); it != data.end(); ++it) {
    const Field* f = FindField(it.key());
    if (!f) {
      engine::log::Warn(kGamePropertyLog, "GameProperty: unknown field '{}' ignored", it.key());
      // An unknown key leaves `ok` alone: it costs a warning, while a wrong type makes the whole
      // read return false.
      continue;
    }
    if (!Assign(*this, *f, it.value())) {
      engine::log::Error(kGamePropertyLog, "GameProperty: field '{}' has the wrong type ({}); it keeps its value",
                         it.key(), it.value().dump());
      ok = false;
    }
  }
  return ok;
}

}  // namespace game
