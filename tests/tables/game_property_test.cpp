// The tuning record: its defaults, the shipped asset, and a broken asset.
#include "game/data/game_property.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/log.h"
#include "support/game_state_fixture.h"

namespace {

using game::GameProperty;
using Member = std::variant<bool GameProperty::*, int GameProperty::*, float GameProperty::*>;

// One checked field: the name printed on failure, where it sits in the record, and its value as a
// double, so that a single table can hold bool, int and float fields. A bool is written as 0 or 1.
struct Expected {
  const char* name;
  Member member;
  double value;
};

// The value every store is tuned with.
const Expected kTuned[] = {
    {"IsVideo", &GameProperty::IsVideo, 0},
    {"IsCallingCustomer", &GameProperty::IsCallingCustomer, 0},
    {"MaxStageLevel", &GameProperty::MaxStageLevel, 4},
    {"playerSpeed", &GameProperty::playerSpeed, 2.5},
    {"playerSpeedMax", &GameProperty::playerSpeedMax, 9},
    {"EmploySpeed", &GameProperty::EmploySpeed, 2.2},
    {"MaxEmploy", &GameProperty::MaxEmploy, 5},
    {"MaxHRCount", &GameProperty::MaxHRCount, 5},
    {"MaxUpgradeCount", &GameProperty::MaxUpgradeCount, 5},
    {"CustomerSaleCount", &GameProperty::CustomerSaleCount, 16},
    {"CustomerInterval", &GameProperty::CustomerInterval, 5},
    {"CustomerIntervalSale", &GameProperty::CustomerIntervalSale, 1.2},
    {"CustomerSaleOrder", &GameProperty::CustomerSaleOrder, 1},
    {"FanSignSaleCount", &GameProperty::FanSignSaleCount, 16},
    {"heightOnTypeClothes", &GameProperty::heightOnTypeClothes, 0.18},
    {"heightOnTypePack", &GameProperty::heightOnTypePack, 0.34},
    {"heightTypeTrash", &GameProperty::heightTypeTrash, 0.23},
    {"heightMoneyBundle", &GameProperty::heightMoneyBundle, 2.45},
    {"fitingTime", &GameProperty::fitingTime, 3},
    {"packingNumber", &GameProperty::packingNumber, 4},
    {"tipStack", &GameProperty::tipStack, 5},
    {"readyClothesStand", &GameProperty::readyClothesStand, 1},
    {"carLineMax", &GameProperty::carLineMax, 5},
    {"JewelDefalt", &GameProperty::JewelDefalt, 3},
    {"stackMoveTime", &GameProperty::stackMoveTime, 0.1},
    {"stackMoveTime_Trash", &GameProperty::stackMoveTime_Trash, 0.05},
    {"stackMoneyTime", &GameProperty::stackMoneyTime, 0.3},
    {"paySpeed", &GameProperty::paySpeed, 1},
    {"tableMaxStack", &GameProperty::tableMaxStack, 50},
    {"EventZoneTimer", &GameProperty::EventZoneTimer, 300},
    {"OfficeRewardTime_hour", &GameProperty::OfficeRewardTime_hour, 0},
    {"OfficeRewardTime_minutes", &GameProperty::OfficeRewardTime_minutes, 0},
};

// The visitor receives whichever member pointer the variant holds and reads that field from p. An
// int 5 becomes 5.0, while a float 2.2 becomes about 2.20000005, so callers compare with a
// tolerance.
double Value(const GameProperty& p, const Member& m) {
  return std::visit([&](auto member) { return static_cast<double>(p.*member); }, m);
}

class GamePropertyTest : public testing_support::GameStateTest {};

TEST_F(GamePropertyTest, DefaultsAndTheShippedAssetAgree) {
  // Has to exist before I() is called, or complaints made during that call would go unseen.
  engine::log::Capture log;
  GameProperty* shipped = GameProperty::I();
  ASSERT_NE(shipped, nullptr);
  // The streamed part runs only on failure, when there is at least one line, so front() is never
  // called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
  const GameProperty defaults;
  for (const Expected& e : kTuned) {
    // A new tuning value has to change in the defaults, the asset and kTuned together, or one of
    // these two checks fails.
    EXPECT_NEAR(Value(defaults, e.member), e.value, 1e-6) << e.name;
    EXPECT_NEAR(Value(*shipped, e.member), e.value, 1e-6) << e.name;
  }
}

TEST_F(GamePropertyTest, AWrongFieldIsNamedAndTheOthersAreStillTaken) {
  // Starts from the defaults, so a refused field shows up as its default.
  GameProperty p;
  engine::log::Capture log;
  // Three fields fit and four entries do not: a fraction for an int, a number for a bool, a word
  // for an int, and an unknown name.
  bool ok = p.Read(nlohmann::json::parse(R"({
      "fitingTime": 4.5, "EventZoneTimer": 120, "playerSpeedMax": 8,
      "tipStack": 2.5, "IsVideo": 1, "MaxEmploy": "five", "Bogus": 3})"));
  EXPECT_FALSE(ok);
  EXPECT_FLOAT_EQ(p.fitingTime, 4.5f);
  EXPECT_EQ(p.EventZoneTimer, 120);
  EXPECT_FLOAT_EQ(p.playerSpeedMax, 8);  // a whole number fits a float field
  // The default stays: 2.5 is neither cut to 2 nor rounded to 3.
  EXPECT_EQ(p.tipStack, 5);
  EXPECT_FALSE(p.IsVideo);
  // This 5 is the default, not the word "five" converted; the message checked below shows that the
  // field was refused.
  EXPECT_EQ(p.MaxEmploy, 5);
  for (const char* name : {"'tipStack'", "'IsVideo'", "'MaxEmploy'", "'Bogus'"})
    EXPECT_TRUE(log.Contains(name)) << name;
  EXPECT_FALSE(log.Contains("'fitingTime'"));
}

}  // namespace
