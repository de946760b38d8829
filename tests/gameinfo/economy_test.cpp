// The store's economy: player and staff levels and their caps, skin bonuses,
// station upgrades, money and trash at the stations, sign pay-ins and the
// machines' clothes.
#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "gameinfo_fixture.h"

namespace {

using game::GameInfo;
using game::ObjectType;
using game::SignType;
using gameinfo_testing::GameInfoTest;

// Checks the store's prices, levels, bonuses, piles and pay-ins against numbers worked out from
// the fixture's tables. A test starts a store scene with Start, changes it through GameInfo or
// directly in MyData, and then reads both the getters and the record. Where table rows must not
// influence each other, DropScene comes before the next Start; nothing is saved here, so the new
// scene begins at level 0 again. Skin bonuses and office money are kept outside the scene and
// outlive it.
class GameInfoEconomy : public GameInfoTest {};

// Runs six kinds of upgrade through the same steps: five rises reach the top, and a sixth must
// change neither level, price nor value.
TEST_F(GameInfoEconomy, PlayerAndStaffLevelsRiseToFiveAndStopWithTheirLastPrice) {
  // Wraps setters, getters and record fields as functions, so that one loop can drive upgrades
  // whose methods have different names and return types.
  struct Line {
    const char* name;
    std::function<void(GameInfo&)> up;
    std::function<int(const GameInfo&)> level;
    std::function<int(const GameInfo&)> price;
    std::function<float(const GameInfo&)> value;
    int priceAtTop;  // the price of level 5, read while at level 4
    // What the getter gives at level 5, bases included; whole numbers are turned into float for
    // the shared comparison.
    float valueAtTop;
  };
  // Worked from row 5 of the staff and player table. Speeds are base times factor: 2.5 * (1 + 0.2
  // * 5) = 5 for the player and 2.2 * (1 + 0.1 * 5) = 3.3 for staff. Prices are the row's costs,
  // such as 100 * 5 = 500 and 220 * 5 = 1100, and stacks are 4 + 5 = 9 and 2 + 5 = 7.
  const Line lines[] = {
      {"player speed", &GameInfo::SetPlayerSpeedUp, [](auto& g) { return g.MyData.Player_speedLv; },
       &GameInfo::GetPlayerSpeedUp_Price, &GameInfo::GetPlayerSpeed, 500, 2.5f * 2.0f},
      {"player stack", &GameInfo::SetPlayerStackUp, [](auto& g) { return g.MyData.Player_stackLv; },
       &GameInfo::GetPlayerStackUp_price, [](auto& g) { return float(g.GetPlayerStack()); }, 550, 9},
      {"player profit", &GameInfo::SetPlayerProfitUp, [](auto& g) { return g.MyData.Player_moneyLv; },
       &GameInfo::GetPlayerProfitUp_price, [](auto& g) { return float(g.GetClothesPrice()); }, 600, 15},
      {"staff speed", &GameInfo::SetEmploySpeedUp, [](auto& g) { return g.MyData.Employ_speedLv; },
       &GameInfo::GetEmploySpeedPrice, &GameInfo::GetEmploySpeed, 1000, 2.2f * 1.5f},
      {"staff stack", &GameInfo::SetEmployMaxStackUp, [](auto& g) { return g.MyData.Employ_stackLv; },
       &GameInfo::GetEmployStackPrice, [](auto& g) { return float(g.GetEmployStack()); }, 1050, 7},
      {"hire", &GameInfo::SetEmployCountUp, &GameInfo::GetEmployCount, &GameInfo::GetEmployPrice,
       [](auto& g) { return float(g.GetEmployCount()); }, 1100, 5},
  };
  for (const Line& l : lines) {
    // The previous row's scene has to go first, so that this upgrade starts from a new record; the
    // ASSERT below relies on it.
    DropScene();
    GameInfo& gi = Start();
    ASSERT_EQ(l.level(gi), 0) << l.name;
    for (int i = 0; i < 5; ++i) l.up(gi);
    EXPECT_EQ(l.level(gi), 5) << l.name;
    // The table ends at level 5, so the fifth rise finds no price for a level 6 and the one read
    // at level 4 remains.
    EXPECT_EQ(l.price(gi), l.priceAtTop) << l.name;
    EXPECT_FLOAT_EQ(l.value(gi), l.valueAtTop) << l.name;
    l.up(gi);
    EXPECT_EQ(l.level(gi), 5) << l.name;
    EXPECT_EQ(l.price(gi), l.priceAtTop) << l.name;
    EXPECT_FLOAT_EQ(l.value(gi), l.valueAtTop) << l.name;
  }
  // Hiring also tells the store's world-map record.
  EXPECT_EQ(store_->Employees(), 5);
}

// Puts on one skin after another in the same store, so a new skin must also replace what the one
// before it gave.
TEST_F(GameInfoEconomy, SkinBonusesMultiplyOrAdd) {
  // Set before Start, so that the player's base speed is a round 4 and the bonuses below are easy
  // to work out.
  Property().playerSpeed = 4;  // level 0's factor is 1
  GameInfo& gi = Start();
  ASSERT_FLOAT_EQ(gi.GetPlayerSpeed(), 4);

  struct Case {
    // With 1 the six numbers are factors: a speed of 1.5 adds 4 * (1.5 - 1) = 2 and gives 6. With
    // 0 they are amounts to add, where speeds count in tenths: 5 adds 0.5, while a capacity of 2
    // adds a whole 2.
    int aType;
    float staffSpeed, speed, staffCapacity, capacity, priceSingle, priceBox;
    // The results come in pairs, first the stored bonus and then the total that a getter makes of
    // it, such as 4 and 8 for a doubled speed.
    float speedPlus, playerSpeed, staffSpeedPlus, employSpeed;
    // The box price has no bonus column; its bonus is checked as boxPrice - 30.
    int capacityPlus, playerStack, staffCapacityPlus, employStack, priceSinglePlus, clothesPrice, boxPrice;
  };
  // Bases at level 0: staff speed 2.2, player stack 4, staff stack 2,
  // clothes 10 (VIP 20), box 30.
  const Case cases[] = {
      {1, 1, 2, 1, 1, 1, 1, 4, 8, 0, 2.2f, 0, 4, 0, 2, 0, 10, 30},
      {1, 2, 1.5f, 1.5f, 1.5f, 1.2f, 0, 2, 6, 2.2f, 4.4f, 2, 6, 1, 3, 2, 12, 30},
      {0, 5, 5, 3, 2, 7, 4, 0.5f, 4.5f, 0.5f, 2.7f, 2, 6, 3, 5, 7, 17, 34},
      // A multiplier that is not positive gives no bonus, not a penalty.
      {1, -1, 0, 0, -2, 0, 0, 0, 4, 0, 2.2f, 0, 4, 0, 2, 0, 10, 30},
  };
  for (const Case& c : cases) {
    // The same skin put on twice gives the same bonus: it never stacks.
    for (int twice = 0; twice < 2; ++twice) {
      gi.SetAbility(c.aType, c.staffSpeed, c.speed, c.staffCapacity, c.capacity, c.priceSingle, c.priceBox);
      // Names the failing row and pass, since the checks below are the same lines for all of them.
      SCOPED_TRACE(testing::Message() << "aType " << c.aType << " speed " << c.speed << " pass " << twice);
      EXPECT_FLOAT_EQ(GameInfo::SpeedPlus(), c.speedPlus);
      EXPECT_FLOAT_EQ(gi.GetPlayerSpeed(), c.playerSpeed);
      EXPECT_FLOAT_EQ(GameInfo::StaffSpeedPlus(), c.staffSpeedPlus);
      EXPECT_FLOAT_EQ(gi.GetEmploySpeed(), c.employSpeed);
      EXPECT_EQ(GameInfo::CapacityPlus(), c.capacityPlus);
      EXPECT_EQ(gi.GetPlayerStack(), c.playerStack);
      EXPECT_EQ(GameInfo::StaffCapacityPlus(), c.staffCapacityPlus);
      EXPECT_EQ(gi.GetEmployStack(), c.employStack);
      EXPECT_EQ(GameInfo::PriceSinglePlus(), c.priceSinglePlus);
      EXPECT_EQ(gi.GetClothesPrice(), c.clothesPrice);
      // VIP clothes get the same bonus as ordinary ones, worked out from the ordinary price: a
      // factor of 1.2 adds 2 to both, giving 22 here and not 24.
      EXPECT_EQ(gi.GetClothesVipPrice(), 20 + c.priceSinglePlus);
      EXPECT_EQ(gi.GetBoxPrice(), c.boxPrice);
      // The record carries a copy of the bonuses.
      EXPECT_FLOAT_EQ(gi.MyData.Speed, c.speedPlus);
      EXPECT_EQ(gi.MyData.Capacity, c.capacityPlus);
      EXPECT_EQ(gi.MyData.PriceBox, c.boxPrice - 30);
    }
  }

  // The bonuses belong to the player, not to the store: a store that starts
  // later has them.
  gi.SetAbility(1, 1, 2, 1, 1.5f, 1, 1);
  // Only the scene goes. The preferences and the base speed of 4 stay, so the next store must show
  // 4 + 4 = 8 and a stack of 4 * 1.5 = 6.
  DropScene();
  GameInfo& next = Start();
  EXPECT_FLOAT_EQ(next.GetPlayerSpeed(), 8);
  EXPECT_EQ(next.GetPlayerStack(), 6);
}

// Raises a station once from a given level and checks the cap and the values read for the level it
// ends on.
TEST_F(GameInfoEconomy, StationLevelsStopAtTheirCapsAndReadTheirRows) {
  struct Case {
    ObjectType type;
    int from;
    int to;
    float speed;
    // -1 where the station has no stack limit of its own.
    int stackMax;
    int cost;  // the next level's price; at the top, the last one read
  };
  // The table encodes the level in each value: packing table level 3 has speed 3.3, stack 20 + 3
  // and a next price of 4004. That station stops at 3 although the table has a level 4, whereas
  // the others here stop at 4, the last level with a row.
  const Case cases[] = {
      {ObjectType::PackingTable, 2, 3, 3.3f, 23, 4004},
      {ObjectType::PackingTable, 3, 3, 3.3f, 23, 4004},
      {ObjectType::Counter, 0, 1, 1.1f, -1, 1002},
      {ObjectType::Counter, 4, 4, 1.4f, -1, 1001},  // no level 5: the last price read stays
      {ObjectType::Machine1, 3, 4, 2.4f, 14, 2004},
      {ObjectType::Machine2, 1, 2, 2.2f, 12, 3003},
      {ObjectType::DrivingThr, 3, 4, 0, -1, 5004},
  };
  for (const Case& c : cases) {
    DropScene();
    GameInfo& gi = Start();
    SCOPED_TRACE(testing::Message() << "type " << game::ToInt(c.type) << " from " << c.from);
    // Writes the starting level straight into the record, which by itself leaves the speed, stack
    // and price already read as they are.
    switch (c.type) {
      case ObjectType::Counter:
        gi.MyData.Level_counter = c.from;
        break;
      case ObjectType::PackingTable:
        gi.MyData.Level_packingTable = c.from;
        break;
      case ObjectType::Machine1:
        gi.MyData.Level_machine1 = c.from;
        break;
      case ObjectType::Machine2:
        gi.MyData.Level_machine2 = c.from;
        break;
      default:
        gi.MyData.Level_driveThr = c.from;
        break;
    }
    // Reads the values for the level just written, and must come before the rise. For the
    // drive-through at level 3 this fetches the price 5004, which then stays because level 4 has
    // no next row.
    gi.SetGimmick(c.type);
    gi.SetGimmickLevelUp(c.type);
    EXPECT_EQ(gi.GetGimmickLevel(c.type), c.to);
    EXPECT_FLOAT_EQ(gi.GetGimmickSpeed(c.type), c.speed);
    EXPECT_EQ(gi.GetGimmickStackMax(c.type), c.stackMax);
    EXPECT_EQ(gi.GetUpgradeCost(c.type), c.cost);
    if (c.type == ObjectType::DrivingThr) {
      // The bonus column of level 4, 60 + 4.
      EXPECT_EQ(gi.GetDriveThrBonus(), 64);
    }
  }

  // Starting a station again puts it back to level 0, a machine also to its
  // first clothes.
  DropScene();
  GameInfo& gi = Start();
  // The level and both clothes fields are moved off their starting values, so that each reset
  // below can be seen.
  gi.MyData.Level_machine2 = 3;
  gi.MyData.ClothesLv_machine2 = 3;
  gi.MyData.ClothesKind_machine2 = 2;
  // Loads level 3's row first; the stack of 10 and the price of 3001 at the end then prove that
  // the reset read level 0 again.
  gi.SetGimmick(ObjectType::Machine2);
  gi.SetGimmickInit(ObjectType::Machine2);
  EXPECT_EQ(gi.GetGimmickLevel(ObjectType::Machine2), 0);
  EXPECT_EQ(gi.GetClothesLv_Machine(2), 1);
  EXPECT_EQ(gi.GetClothesKind_Machine(2), 1);
  EXPECT_EQ(gi.GetGimmickStackMax(ObjectType::Machine2), 10);
  EXPECT_EQ(gi.GetUpgradeCost(ObjectType::Machine2), 3001);

  // Anything that is no station has no level.
  const game::UserData before = gi.MyData;
  gi.SetGimmickLevelUp(ObjectType::HR);
  gi.SetGimmickInit(ObjectType::HR);
  // Compares the whole record, so a write to any field for a type that is no station would show.
  EXPECT_EQ(gi.MyData, before);
  EXPECT_EQ(gi.GetGimmickLevel(ObjectType::HR), -1);
  EXPECT_EQ(gi.GetUpgradeCost(ObjectType::HR), -1);
  // What a station lacks is not always -1: the drive-through has a speed of 0, while the counter's
  // stack limit is -1.
  EXPECT_EQ(gi.GetGimmickSpeed(ObjectType::DrivingThr), 0);
  EXPECT_EQ(gi.GetGimmickStackMax(ObjectType::Counter), -1);
}

TEST_F(GameInfoEconomy, MoneyAndTrashLieAtTheirStations) {
  GameInfo& gi = Start();
  struct Case {
    ObjectType type;
    std::function<int(const game::UserData&)> field;  // null: no money pile
  };
  // Numbered fitting rooms map to list places from 0, so room 1 is index 0 and room 12 is index
  // 11. The plain FittingRoom names no single room and has no pile.
  const Case cases[] = {
      {ObjectType::Counter, [](auto& d) { return d.Tip_counter; }},
      {ObjectType::DrivingThr, [](auto& d) { return d.Tip_driveThr; }},
      {ObjectType::SaleEvent, [](auto& d) { return d.Tip_saleEvent; }},
      {ObjectType::FanSignEvent, [](auto& d) { return d.Tip_fanEvent; }},
      {ObjectType::FittingRoom1, [](auto& d) { return d.Tip_fittingRooms[0]; }},
      {ObjectType::FittingRoom12, [](auto& d) { return d.Tip_fittingRooms[11]; }},
      {ObjectType::Machine1, nullptr},
      {ObjectType::FittingRoom, nullptr},
      {ObjectType::PackingTable, nullptr},
  };
  // Grows by 5 per row, so the piles differ (counter 40, drive-through 45 and so on) and a value
  // read from another station's field would not match.
  int amount = 40;
  for (const Case& c : cases) {
    // Copied before the write, so that a station without a pile can be shown to leave the record
    // untouched.
    const game::UserData before = gi.MyData;
    gi.SetTip_fromObjectType(c.type, amount);
    if (c.field) {
      EXPECT_EQ(c.field(gi.MyData), amount) << game::ToInt(c.type);
      EXPECT_EQ(gi.GetTip_fromObjectType(c.type), amount) << game::ToInt(c.type);
    } else {
      EXPECT_EQ(gi.MyData, before) << game::ToInt(c.type);
      EXPECT_EQ(gi.GetTip_fromObjectType(c.type), 0) << game::ToInt(c.type);
    }
    amount += 5;
  }

  // Room 12 writes index 11 and room 2 index 1; the counter is no fitting room, so its 9 must not
  // appear anywhere in the list.
  gi.SetTrash_fromFittingRoom(ObjectType::FittingRoom12, 3);
  gi.SetTrash_fromFittingRoom(ObjectType::FittingRoom2, 1);
  gi.SetTrash_fromFittingRoom(ObjectType::Counter, 9);
  EXPECT_EQ(gi.MyData.Trash_fittingRooms, (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}));
  EXPECT_EQ(gi.GetTrash_fromFittingRoom(ObjectType::FittingRoom12), 3);
  EXPECT_EQ(gi.GetTrash_fromFittingRoom(ObjectType::Counter), 0);

  // The office's money per space lives in the preferences.
  EXPECT_EQ(GameInfo::LoadArray_OfficeMoney(), std::vector<int>(6, 0));
  GameInfo::SetTip_office({10, 20, 30, 0, 0, 60});
  EXPECT_EQ(engine::platform::Preferences::Get().GetString("OfficeMoneyArr"), "10,20,30,0,0,60");
  EXPECT_EQ(GameInfo::GetTip_officeFromIdx(2), 30);
  // The valid places are 0 to 5; one past the end and a negative index both give 0.
  EXPECT_EQ(GameInfo::GetTip_officeFromIdx(6), 0);
  EXPECT_EQ(GameInfo::GetTip_officeFromIdx(-1), 0);
  // Written past the setter to get a bad entry. It must become 0 and keep its place, since
  // dropping it would move the 7 from space 2 to space 1.
  engine::platform::Preferences::Get().SetString("OfficeMoneyArr", "5,x,7");
  // Has to exist before the list is loaded, or the message about the bad entry would not be
  // caught.
  engine::log::Capture log;
  EXPECT_EQ(GameInfo::LoadArray_OfficeMoney(), (std::vector<int>{5, 0, 7}));
  EXPECT_TRUE(log.Contains("OfficeMoneyArr: entry 1 'x' is no whole number"));
}

// Follows pay-ins to the place where each kind is kept: build signs, the list shared by staff and
// upgrade signs, and one amount per machine for clothes.
TEST_F(GameInfoEconomy, SignPayInsAreKeptPerSignKind) {
  GameInfo& gi = Start();
  gi.AddOpenBuildSign(ObjectType::Counter);
  // The same type a second time adds no second entry, which the size of 1 below confirms.
  gi.AddOpenBuildSign(ObjectType::Counter);
  gi.AddUpgradeSign(ObjectType::HR);
  gi.AddUpgradeSign(ObjectType::Machine1);
  ASSERT_EQ(gi.MyData.openBuildSignList.size(), 1u);
  ASSERT_EQ(gi.MyData.upgradeBuildSignList.size(), 2u);

  struct PayIn {
    SignType sign;
    ObjectType type;
    int amount;
  };
  // Pay-ins add up: 30 and 25 make 55 for the counter. Machine1 gets 15 for its upgrade and 70 for
  // its clothes, two amounts that must not mix.
  const PayIn payIns[] = {
      {SignType::Build, ObjectType::Counter, 30},
      {SignType::Build, ObjectType::Counter, 25},
      {SignType::Employ, ObjectType::HR, 40},
      {SignType::Upgrade, ObjectType::Machine1, 15},
      {SignType::UpgradeClothes, ObjectType::Machine1, 70},
      {SignType::UpgradeClothes, ObjectType::Machine2, 80},
      {SignType::UpgradeClothes, ObjectType::Counter, 99},  // no clothes there: ignored
      {SignType::Office_Build, ObjectType::Counter, 99},    // the office keeps its own
      // Paid into a sign nobody registered: kept all the same.
      {SignType::Build, ObjectType::FittingRoom3, 12},
  };
  for (const PayIn& p : payIns) gi.SetOpenSign_PayFor(p.sign, p.type, p.amount);

  struct Read {
    SignType sign;
    ObjectType type;
    int paid;
  };
  // HR reads 0 as a build sign because its 40 lies in the other list.
  const Read reads[] = {
      {SignType::Build, ObjectType::Counter, 55},
      {SignType::Build, ObjectType::HR, 0},
      {SignType::Employ, ObjectType::HR, 40},
      {SignType::Upgrade, ObjectType::HR, 40},  // staff and upgrade signs share one list
      {SignType::Upgrade, ObjectType::Machine1, 15},
      {SignType::UpgradeClothes, ObjectType::Machine1, 70},
      {SignType::UpgradeClothes, ObjectType::Machine2, 80},
      {SignType::UpgradeClothes, ObjectType::Counter, 0},
      {SignType::Build, ObjectType::FittingRoom3, 12},
  };
  for (const Read& r : reads)
    EXPECT_EQ(gi.GetOpenBuildSign_PayFor(r.sign, r.type), r.paid) << game::ToInt(r.sign) << " " << game::ToInt(r.type);
  EXPECT_EQ(gi.MyData.PayFor_machine1, 70);
  EXPECT_EQ(gi.MyData.PayFor_machine2, 80);

  // A completed sign starts again from 0; the others keep their money.
  gi.InitUpgrade_PayFor(SignType::UpgradeClothes, ObjectType::Machine1);
  gi.InitUpgrade_PayFor(SignType::Employ, ObjectType::HR);
  EXPECT_EQ(gi.GetOpenBuildSign_PayFor(SignType::UpgradeClothes, ObjectType::Machine1), 0);
  EXPECT_EQ(gi.GetOpenBuildSign_PayFor(SignType::UpgradeClothes, ObjectType::Machine2), 80);
  EXPECT_EQ(gi.GetOpenBuildSign_PayFor(SignType::Employ, ObjectType::HR), 0);
  // Emptying Machine1's clothes pay-in leaves its upgrade pay-in alone, as the two are stored
  // apart.
  EXPECT_EQ(gi.GetOpenBuildSign_PayFor(SignType::Upgrade, ObjectType::Machine1), 15);
  EXPECT_EQ(gi.GetOpenBuildSign_PayFor(SignType::Build, ObjectType::Counter), 55);
}

// Setting a clothes level lowers the chosen kind to that level if it is higher, and never raises
// it.
TEST_F(GameInfoEconomy, ClothesLevelSetsWhichKindsAMachineMayMake) {
  struct Case {
    int machine;  // 1, or anything else for machine 2
    int kind;
    int level;
    int wantLevel;
    int wantKind;
  };
  // Kind 3 with level 2 becomes kind 2, while kind 1 stays 1. Levels 4 and 0 are refused, and then
  // the kind is not lowered either: kind 3 remains beside level 1.
  const Case cases[] = {
      {1, 3, 2, 2, 2}, {1, 2, 2, 2, 2}, {1, 1, 2, 2, 1}, {1, 3, 1, 1, 1},
      {1, 3, 3, 3, 3}, {2, 3, 2, 2, 2}, {7, 3, 1, 1, 1}, {1, 3, 4, 1, 3},  // no such level: nothing changes
      {1, 2, 0, 1, 2},
  };
  GameInfo& gi = Start();
  for (const Case& c : cases) {
    // Both machines return to level 1, so that a refused level and an untouched other machine can
    // both be recognised by a 1.
    gi.MyData.ClothesLv_machine1 = gi.MyData.ClothesLv_machine2 = 1;
    // The kind goes first because the limit is applied when the level is set; here kind 3 is
    // accepted even at level 1.
    gi.SetClothesKind_Machine(c.machine, c.kind);
    gi.SetClothesLv_Machine(c.machine, c.level);
    const int other = c.machine == 1 ? 2 : 1;
    EXPECT_EQ(gi.GetClothesLv_Machine(c.machine), c.wantLevel) << c.machine << " " << c.kind << " " << c.level;
    EXPECT_EQ(gi.GetClothesKind_Machine(c.machine), c.wantKind) << c.machine << " " << c.kind << " " << c.level;
    EXPECT_EQ(gi.GetClothesLv_Machine(other), 1);
  }
  EXPECT_EQ(gi.MyData.ClothesKind_machine2, 1);  // machine "7" is machine 2
}

}  // namespace
