// The store economy model behind the balance test.
#include "tests/tables/balance_model.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/platform/preferences.h"

namespace balance {

namespace {

using game::CsvFloat;
using game::CsvInt;
using game::CsvNumber;
using game::CustomerType;
using game::DataManager;
using game::TutorialScript;
using game::TutorialSteps;

// ---- what the model assumes about a store's layout and its player --------
// Metres between two stations the player walks between (machine and stand,
// room and trash can, ...); a carry or cleaning run walks it there and back.
constexpr double kLeg = 7;
// Seconds of one production clip at speed 1 (the table's machine speed
// divides it).
constexpr double kClip = 1.5;
// A customer's time in a room besides trying on: walking in, the curtain,
// and the wait until the room is cleaned.
constexpr double kRoomWalk = 4, kRoomReset = 4;
constexpr double kRoomUse = 0.9;  // share of the time a room can be busy
constexpr double kRoomHop = 2;    // metres from one room to the next
// The player's own errands: serving a customer at the counter (when no
// cashier works there), walking over the money piles, serving a car at the
// window (when no worker does).
constexpr double kCounterVisit = 2, kMoneyVisit = 0.6, kWindowCar = 1.5, kMoneyCar = 0.5;
// Share of the time the player and a roaming employee spend working; the
// rest goes on signs, panels, waiting for chores.
constexpr double kPlayerBusy = 0.8, kStaffBusy = 0.6;
// A new player earns this share of what the best split between the customer
// stream and the drive-through would earn.
constexpr double kSkill = 0.8;
// An event cycle: cool-down (the game's EventZoneTimer plus 1 s), collecting
// the clothes, the sale itself; a new player catches most of them.
constexpr double kEventCollect = 20, kEventSale = 30, kEventUptake = 0.75;
// Walking to a sign and paying it in; walking to an upgrade panel.
constexpr double kSignSeconds = 6, kUpgradeSeconds = 4;
// Every sign the script opens moves the camera there with the game paused;
// the door's opening scene pauses it longer.
constexpr double kCameraPause = 2.5, kDoorScene = 7;
// The sensible player buys an upgrade that earns its price back within this.
constexpr double kPayback = 300;

constexpr ObjectType kRooms[] = {ObjectType::FittingRoom1, ObjectType::FittingRoom2, ObjectType::FittingRoom3,
                                 ObjectType::FittingRoom4, ObjectType::FittingRoom5, ObjectType::FittingRoom6,
                                 ObjectType::FittingRoom7, ObjectType::FittingRoom8};
// The VIP rooms of every store (their tips are doubled).
constexpr ObjectType kVipRooms[] = {ObjectType::FittingRoom4, ObjectType::FittingRoom8};

bool Pays(CustomerType t) {
  return t == CustomerType::Normal || t == CustomerType::Vip || t == CustomerType::Call || t == CustomerType::Doze;
}

using Rows = std::vector<game::CsvRow>;

std::optional<game::CsvValue> Cell(const Rows& rows, int row, std::string_view col) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return std::nullopt;
  auto it = rows[static_cast<size_t>(row)].find(col);
  if (it == rows[static_cast<size_t>(row)].end()) return std::nullopt;
  return it->second;
}

int IntCell(std::string_view table, const std::optional<game::CsvValue>& v, std::string_view what,
            std::vector<std::string>& problems) {
  if (v)
    if (auto i = CsvInt(*v)) return *i;
  problems.push_back(fmt::format("{} {}: no whole number", table, what));
  return 0;
}

float NumberCell(std::string_view table, const std::optional<game::CsvValue>& v, std::string_view what,
                 std::vector<std::string>& problems, bool floatOnly) {
  if (v)
    if (auto f = floatOnly ? CsvFloat(*v) : CsvNumber(*v)) return *f;
  problems.push_back(fmt::format("{} {}: no {}", table, what, floatOnly ? "decimal number" : "number"));
  return 0;
}

}  // namespace

StoreData LoadStore(int store, DataManager& dm, std::vector<std::string>& problems) {
  engine::platform::Preferences::Get().SetInt("StageNumber", store);
  dm.Init();
  StoreData d;
  d.store = store;
  for (const auto& [key, u] : dm.UnlockDataDic()) {
    int p = u.priceArr[static_cast<size_t>(store - 1)];
    if (u.id == ObjectType::None) {
      d.firstMoney = p;
      continue;
    }
    d.price[u.id] = p;
    d.points[u.id] = u.point;
  }
  std::map<int, game::s_GimmickData> byLevel;
  for (const auto& [key, g] : dm.UpgradeDataDic()) byLevel[g.level] = g;
  for (int lv = 0; lv <= 4; ++lv) {
    if (!byLevel.count(lv)) {
      problems.push_back(fmt::format("upTable store {}: no level {}", store, lv));
      byLevel[lv] = {};
    }
    d.up.push_back(byLevel[lv]);
  }

  // The named tables are read once here, at the rows the game's lookups use.
  const Rows hr = game::CSVReader::Read("HRUPTable");
  for (int lv = 0; lv <= 5; ++lv) {
    int row = DataManager::HRUPRow(lv, store);
    auto i = [&](std::string_view col) {
      return IntCell("HRUPTable", Cell(hr, row, col), fmt::format("store {} level {} {}", store, lv, col), problems);
    };
    auto n = [&](std::string_view col) {
      return NumberCell("HRUPTable", Cell(hr, row, col), fmt::format("store {} level {} {}", store, lv, col), problems,
                        false);
    };
    StoreData::Level L;
    L.hrSpeed = n(DataManager::DATA_HR_SPEED);
    L.hrSpeedCost = i(DataManager::DATA_HR_SPEED_COST);
    L.hrPower = i(DataManager::DATA_HR_POWER);
    L.hrPowerCost = i(DataManager::DATA_HR_POWER_COST);
    L.hireCost = i(DataManager::DATA_HR_HIRE_COST);
    L.playerSpeed = n(DataManager::DATA_PLAYER_SPEED);
    L.playerSpeedCost = i(DataManager::DATA_PLAYER_SPEED_COST);
    L.playerPower = i(DataManager::DATA_PLAYER_POWER);
    L.playerPowerCost = i(DataManager::DATA_PLAYER_POWER_COST);
    L.priceUpCost = i(DataManager::DATA_PLAYER_PRICEUP_COST);
    L.clothes = i(DataManager::DATA_CLOTHES_PRICE);
    L.vip = i(DataManager::DATA_CLOTHES_PRICE_VIP);
    L.box = i(DataManager::DATA_BOX_PRICE);
    L.tipMin = i(DataManager::DATA_TIP_MIN);
    L.tipMax = i(DataManager::DATA_TIP_MAX);
    d.hrup.push_back(L);
  }
  const game::GameProperty defaults;
  d.customers.resize(static_cast<size_t>(defaults.MaxStageLevel));
  for (const auto& [key, c] : dm.CustomerDataDict())
    if (c.level >= 1 && c.level <= defaults.MaxStageLevel) d.customers[static_cast<size_t>(c.level - 1)].push_back(c);
  for (const auto& [key, c] : dm.CarDataDict()) d.cars.push_back(c);
  for (const auto& [key, c] : dm.CustSaleDataDict()) d.sale.push_back(c);

  const Rows lv = game::CSVReader::Read("lvTable");
  const Rows special = game::CSVReader::Read("specialReward");
  const Rows rotation = game::CSVReader::Read("rotationReward");
  for (int level = 1; level <= defaults.MaxStageLevel; ++level) {
    int lo = IntCell("lvTable", Cell(lv, level - 1, DataManager::DATA_LEVEL_STEP_MIN),
                     fmt::format("level {} MIN", level), problems);
    int hi = IntCell("lvTable", Cell(lv, level - 1, DataManager::DATA_LEVEL_STEP_MAX),
                     fmt::format("level {} MAX", level), problems);
    d.levels.emplace_back(lo, hi);
    // The reward tables, with the types the game reads them with.
    int row = DataManager::RewardRow(level, store);
    auto what = [&](std::string_view col) { return fmt::format("store {} level {} {}", store, level, col); };
    for (auto col : {DataManager::DATA_REWARD_1, DataManager::DATA_REWARD_2, DataManager::DATA_REWARD_TIME1,
                     DataManager::DATA_REWARD_TIME2})
      IntCell("specialReward", Cell(special, row, col), what(col), problems);
    for (auto col : {DataManager::DATA_ROTATION_SPEED, DataManager::DATA_ROTATION_STACK})
      NumberCell("rotationReward", Cell(rotation, row, col), what(col), problems, true);
    for (auto col : {DataManager::DATA_ROTATION_SPEED_TIME, DataManager::DATA_ROTATION_STACK_TIME,
                     DataManager::DATA_ROTATION_MONEY})
      IntCell("rotationReward", Cell(rotation, row, col), what(col), problems);
  }
  return d;
}

int StageLevel(const StoreData& d, int points) {
  int level = 1;
  for (size_t i = 0; i < d.levels.size(); ++i)
    if (d.levels[i].first <= points && points <= d.levels[i].second) level = static_cast<int>(i) + 1;
  return level;
}

double IncomePerSecond(const StoreData& d, const StoreState& s, const game::GameProperty& gp) {
  const StoreData::Level& money = d.hrup[static_cast<size_t>(s.playerMoneyLv)];
  int rooms = 0, vipRooms = 0;
  for (ObjectType r : kRooms) rooms += s.Has(r);
  for (ObjectType r : kVipRooms) vipRooms += s.Has(r);
  const bool sells =
      s.Has(ObjectType::Counter) && s.Has(ObjectType::ClothesStand) && s.Has(ObjectType::Machine1) && rooms > 0;

  // The customer mix of the stage level: items taken from the stand, counter
  // money and counter visits per arriving customer.
  const auto& rows = d.customers[static_cast<size_t>(StageLevel(d, s.points) - 1)];
  double items = 0, counterMoney = 0, visits = 0;
  for (const auto& c : rows) {
    if (!Pays(c.type)) continue;
    items += c.num;
    counterMoney += c.num * (c.type == CustomerType::Vip ? money.vip : money.clothes);
    visits += 1;
  }
  if (!rows.empty()) {
    items /= static_cast<double>(rows.size());
    counterMoney /= static_cast<double>(rows.size());
    visits /= static_cast<double>(rows.size());
  }
  const double tip = (money.tipMin + money.tipMax) / 2.0;
  const double tipFactor = rooms > 0 ? static_cast<double>(rooms + vipRooms) / rooms : 1;
  const double perItemInRoom = visits > 0 ? items / visits : 0;

  // Carrying and cleaning costs in seconds, for the player and for staff.
  const auto& pl = d.hrup;
  double vP =
      std::min<double>(gp.playerSpeedMax, gp.playerSpeed * pl[static_cast<size_t>(s.playerSpeedLv)].playerSpeed);
  double capP = std::max(1, pl[static_cast<size_t>(s.playerStackLv)].playerPower);
  double vE = gp.EmploySpeed * pl[static_cast<size_t>(s.staffSpeedLv)].hrSpeed;
  double capE = std::max(1, pl[static_cast<size_t>(s.staffStackLv)].hrPower);
  const double move = gp.stackMoveTime;
  // The player gathers the litter of neighbouring rooms before one walk to
  // the trash can; an employee cleans one room per chore.
  double carryP = 2 * kLeg / vP / capP + 2 * move;
  double cleanP = kRoomHop / vP + 2 * kLeg / vP * std::min(1.0, perItemInRoom / capP) + 2 * move * perItemInRoom + 0.5;
  double carryE = vE > 0 ? 2 * kLeg / vE / capE + 2 * move : 1e9;
  double cleanE = vE > 0 ? 2 * kLeg / vE + 2 * move * perItemInRoom + 1 : 1e9;

  double production = 0;
  if (s.Has(ObjectType::Machine1)) production += d.up[static_cast<size_t>(s.m1Lv)].machine1_speed / kClip;
  if (s.Has(ObjectType::Machine2)) production += d.up[static_cast<size_t>(s.m2Lv)].machine2_speed / kClip;

  // Flash sale and fan-sign event: a batch of clothes at three times the price
  // every cycle; the player alone brings the batch.
  double eventItems = 0, eventMoney = 0;
  const double cycle = 1 + gp.EventZoneTimer + kEventCollect + kEventSale;
  auto addEvent = [&](int count) {
    int laid = 0;
    for (size_t i = 0; i < d.sale.size() && static_cast<int>(i) < count; ++i) laid += d.sale[i].num;
    laid = std::min(laid, count);
    eventItems += count / cycle;
    eventMoney += laid * money.clothes * 3.0 / cycle * kEventUptake;
  };
  if (sells && s.Has(ObjectType::SaleEvent)) addEvent(gp.CustomerSaleCount);
  if (sells && s.Has(ObjectType::FanSignEvent)) addEvent(gp.FanSignSaleCount);

  // The drive-through: boxes of four garments, cars every 5 s.
  const bool boxes = s.Has(ObjectType::DrivingThr) && s.Has(ObjectType::PackingTable) && production > 0;
  const bool windowWorker = s.driveLv >= 1;
  double carOrder = 1, yMax = 0;
  if (boxes && !d.cars.empty()) {
    double sum = 0;
    int n = 0;
    for (size_t i = 0; i < d.cars.size(); ++i) {
      if (!windowWorker && i >= 14) break;  // the bus and the big orders need a worker
      sum += d.cars[i].num;
      ++n;
    }
    carOrder = n > 0 ? sum / n : 1;
    double boxCycle = 4 + 2 * d.up[static_cast<size_t>(s.packLv)].pack_speed + 4 * 0.2;
    yMax = std::min(1 / boxCycle, carOrder / 5.0);
    if (windowWorker) yMax = std::min<double>(yMax, 1 / std::max(0.05f, gp.paySpeed));
  }
  const double perBox = money.box + d.up[static_cast<size_t>(s.driveLv)].drive_bonus / carOrder;

  auto feasible = [&](double x, double y) {
    if (x > 1 / gp.CustomerInterval + 1e-12) return false;
    if (x * visits * (kRoomWalk + perItemInRoom * gp.fitingTime + kRoomReset) > rooms * kRoomUse + 1e-12) return false;
    if (s.counterLv >= 1 && x * visits * d.up[static_cast<size_t>(s.counterLv)].counter_speed > 1) return false;
    if (x * items + 4 * y + eventItems > production + 1e-12) return false;
    double staffWork = x * visits * cleanE + (x * items + 4 * y) * carryE;
    double staff = s.hires * kStaffBusy;
    double byStaff = staffWork > 0 ? std::min(1.0, staff / staffWork) : 1.0;
    double player = (1 - byStaff) * (x * visits * cleanP + (x * items + 4 * y) * carryP);
    player += x * visits * ((s.counterLv >= 1 ? 0 : kCounterVisit) + kMoneyVisit);
    player += (y / carOrder) * ((windowWorker ? 0 : kWindowCar) + kMoneyCar) + (windowWorker ? 0 : y * 0.2);
    player += eventItems * carryP;
    return player <= kPlayerBusy;
  };

  if (!sells) return 0;
  if (!feasible(0, 0)) return 0;
  double best = 0;
  constexpr int kSteps = 12;
  for (int k = 0; k <= kSteps; ++k) {
    double y = yMax * k / kSteps;
    if (!feasible(0, y)) break;
    double lo = 0, hi = 1 / gp.CustomerInterval;
    for (int it = 0; it < 24; ++it) {
      double mid = (lo + hi) / 2;
      (feasible(mid, y) ? lo : hi) = mid;
    }
    best = std::max(best, lo * (counterMoney + items * tip * tipFactor) + y * perBox);
  }
  return (best + eventMoney) * kSkill;
}

namespace {

enum class Kind { Task, Sign, CounterStaff, DriveStaff, FirstHire };

struct Step {
  int number;
  Kind kind;
  ObjectType type;
  double seconds;  // a task's duration
  double delay;    // wait before the next step is set up
};

// The steps of each script that open no section: what the player does and
// how long it takes, and the wait before the next step. Every other step
// opens the section whose opening number is the step's number + 1.
struct Extra {
  int number;
  Kind kind;
  double seconds;
  double delay;
};

constexpr Extra kTutorial01Extras[] = {
    {1, Kind::Task, 6, 0.5},      {7, Kind::Task, 6, 0.5},  {8, Kind::Task, 4, 0.5}, {9, Kind::Task, 25, 0.5},
    {10, Kind::Task, 6, 0.5},     {11, Kind::Task, 5, 0.5}, {14, Kind::Task, 0, 0},  {15, Kind::Task, 5, 5},
    {17, Kind::FirstHire, 0, 10}, {20, Kind::Task, 3, 5},   {21, Kind::Task, 0, 1},  {23, Kind::Task, 6, 0.5},
    {24, Kind::Task, 15, 0.5},    {26, Kind::Task, 8, 10},  {27, Kind::Task, 3, 5},  {28, Kind::Task, 0, 5},
    {32, Kind::Task, 5, 5},       {38, Kind::Task, 5, 5},   {40, Kind::Task, 5, 5},
};
constexpr Extra kTutorial02Extras[] = {{1, Kind::Task, 6, 0.5}, {8, Kind::Task, 0, 5}};

// The wait after a section's step (1 s unless listed).
double SignDelay(TutorialScript script, int number) {
  static const std::map<int, double> k01 = {{2, 10}, {12, 0.5}, {18, 10}, {25, 0.5}, {30, 8}, {31, 25},
                                            {33, 5}, {35, 20},  {36, 5},  {37, 5},   {39, 5}, {42, 5}};
  static const std::map<int, double> k02 = {{2, 10},  {9, 10}, {10, 10}, {15, 25}, {16, 5},
                                            {18, 20}, {20, 5}, {21, 5},  {23, 5}};
  const auto& m = script == TutorialScript::Tutorial01 ? k01 : k02;
  auto it = m.find(number);
  return it == m.end() ? 1 : it->second;
}

std::vector<Step> Script(TutorialScript script) {
  const TutorialSteps& steps = TutorialSteps::For(script);
  std::map<int, Step> byNumber;
  for (const game::OpeningStep& o : steps.OpeningOrder()) {
    int n = o.number - 1;
    Kind k = o.type == ObjectType::Counter_employ      ? Kind::CounterStaff
             : o.type == ObjectType::DrivingThr_employ ? Kind::DriveStaff
                                                       : Kind::Sign;
    byNumber[n] = Step{n, k, o.type, 0, SignDelay(script, n)};
  }
  auto extras = script == TutorialScript::Tutorial01 ? std::span<const Extra>(kTutorial01Extras)
                                                     : std::span<const Extra>(kTutorial02Extras);
  for (const Extra& e : extras) byNumber[e.number] = Step{e.number, e.kind, ObjectType::None, e.seconds, e.delay};
  std::vector<Step> out;
  for (auto& [n, s] : byNumber) out.push_back(s);
  return out;
}

struct Candidate {
  std::string what;
  int price;
  std::function<void(StoreState&)> apply;
};

// The optional purchases open to the player now: player and staff levels at
// their panels, further hires, and the stations' upgrade signs (in store 1
// only once its script has shown them, after step 25).
std::vector<Candidate> Candidates(const StoreData& d, const StoreState& s, TutorialScript script, int number) {
  std::vector<Candidate> c;
  const auto& L = d.hrup;
  if (s.Has(ObjectType::Upgrade)) {
    if (s.playerSpeedLv < 5)
      c.push_back({"player speed", L[static_cast<size_t>(s.playerSpeedLv + 1)].playerSpeedCost,
                   [](StoreState& t) { ++t.playerSpeedLv; }});
    if (s.playerStackLv < 5)
      c.push_back({"player capacity", L[static_cast<size_t>(s.playerStackLv + 1)].playerPowerCost,
                   [](StoreState& t) { ++t.playerStackLv; }});
    if (s.playerMoneyLv < 5)
      c.push_back({"player profit", L[static_cast<size_t>(s.playerMoneyLv + 1)].priceUpCost,
                   [](StoreState& t) { ++t.playerMoneyLv; }});
  }
  const bool hiresOpen = script != TutorialScript::Tutorial01 || s.hires > 0;
  if (s.Has(ObjectType::HR) && hiresOpen) {
    if (s.hires < 5)
      c.push_back({"hire", L[static_cast<size_t>(s.hires + 1)].hireCost, [](StoreState& t) { ++t.hires; }});
    if (s.hires > 0 && s.staffSpeedLv < 5)
      c.push_back({"staff speed", L[static_cast<size_t>(s.staffSpeedLv + 1)].hrSpeedCost,
                   [](StoreState& t) { ++t.staffSpeedLv; }});
    if (s.hires > 0 && s.staffStackLv < 5)
      c.push_back({"staff capacity", L[static_cast<size_t>(s.staffStackLv + 1)].hrPowerCost,
                   [](StoreState& t) { ++t.staffStackLv; }});
  }
  const bool stationsOpen = script != TutorialScript::Tutorial01 || number > TutorialSteps::kStationSignsAfter;
  if (!stationsOpen) return c;
  auto up = [&](int lv) -> const game::s_GimmickData& { return d.up[static_cast<size_t>(lv)]; };
  if (s.Has(ObjectType::Counter) && s.counterLv < 4)
    c.push_back({s.counterLv == 0 ? "cashier" : "counter", up(s.counterLv + 1).counter_cost,
                 [](StoreState& t) { ++t.counterLv; }});
  if (s.Has(ObjectType::DrivingThr) && s.driveLv < 4)
    c.push_back({s.driveLv == 0 ? "window worker" : "drive-through", up(s.driveLv + 1).drive_cost,
                 [](StoreState& t) { ++t.driveLv; }});
  if (s.Has(ObjectType::PackingTable) && s.packLv < 3)
    c.push_back({"packing table", up(s.packLv + 1).pack_cost, [](StoreState& t) { ++t.packLv; }});
  if (s.Has(ObjectType::Machine1) && s.m1Lv < 4)
    c.push_back({"machine 1", up(s.m1Lv + 1).machine1_cost, [](StoreState& t) { ++t.m1Lv; }});
  if (s.Has(ObjectType::Machine2) && s.m2Lv < 4)
    c.push_back({"machine 2", up(s.m2Lv + 1).machine2_cost, [](StoreState& t) { ++t.m2Lv; }});
  return c;
}

}  // namespace

StoreRun PlayStore(const StoreData& d, const game::GameProperty& gp, Player who) {
  const TutorialScript script = TutorialSteps::ScriptForStage(d.store);
  StoreRun run;
  StoreState s;
  double t = 0, money = 0;
  const int maxPoints = d.levels.empty() ? 100 : d.levels.back().second;

  auto pass = [&](double seconds, bool earning) {
    if (earning) money += IncomePerSecond(d, s, gp) * seconds;
    t += seconds;
  };
  // Waits until `price` is in hand; false when nothing is earned and it never will be.
  auto afford = [&](int price, double& waited) {
    waited = 0;
    if (money >= price) return true;
    double rate = IncomePerSecond(d, s, gp);
    if (rate <= 0) return false;
    waited = (price - money) / rate;
    pass(waited, true);
    money = std::max<double>(money, price);
    return true;
  };
  auto checkClear = [&] {
    if (run.clearSeconds < 0 && s.points * 5 >= maxPoints * 4) run.clearSeconds = t;
  };
  auto buyUpgrades = [&](int number) {
    if (who != Player::Sensible) return;
    for (int guard = 0; guard < 100; ++guard) {
      double rate = IncomePerSecond(d, s, gp);
      const Candidate* pick = nullptr;
      double bestPayback = kPayback;
      auto cands = Candidates(d, s, script, number);
      for (const Candidate& c : cands) {
        if (c.price <= 0) continue;
        StoreState next = s;
        c.apply(next);
        double gain = IncomePerSecond(d, next, gp) - rate;
        if (gain <= 0) continue;
        double payback = c.price / gain;
        if (payback < bestPayback) {
          bestPayback = payback;
          pick = &c;
        }
      }
      if (!pick) return;
      double waited = 0;
      afford(pick->price, waited);
      money -= pick->price;
      pick->apply(s);
      run.upgrades.push_back(fmt::format("{} ({} s)", pick->what, static_cast<int>(t)));
      pass(kUpgradeSeconds, true);
    }
  };

  for (const Step& step : Script(script)) {
    if (step.number == 1) money += d.firstMoney;  // the starting money pile
    if (step.kind == Kind::Task) {
      pass(step.seconds, true);
      pass(step.delay, true);
      continue;
    }
    buyUpgrades(step.number);
    int price = 0;
    std::string what;
    switch (step.kind) {
      case Kind::Sign: {
        auto it = d.price.find(step.type);
        price = it == d.price.end() ? 0 : it->second;
        what = std::string(game::EnumName(step.type));
        pass(kCameraPause, false);
        break;
      }
      case Kind::CounterStaff:
        price = d.up[1].counter_cost;
        what = "cashier";
        break;
      case Kind::DriveStaff:
        price = d.up[1].drive_cost;
        what = "window worker";
        break;
      case Kind::FirstHire:
        price = d.hrup[1].hireCost;
        what = "first hire";
        break;
      case Kind::Task:
        break;
    }
    SignWait w;
    w.step = step.number;
    w.what = what;
    w.price = price;
    w.rate = IncomePerSecond(d, s, gp);
    if (!afford(price, w.wait)) {
      run.stalledAt =
          fmt::format("step {} {} (price {}, money {}, no income)", step.number, what, price, static_cast<int>(money));
      return run;
    }
    money -= price;
    switch (step.kind) {
      case Kind::Sign: {
        s.built[step.type] = true;
        auto pt = d.points.find(step.type);
        if (pt != d.points.end()) s.points += pt->second;
        // An event's first sale starts at once with a laid-out batch.
        if (step.type == ObjectType::SaleEvent || step.type == ObjectType::FanSignEvent)
          money += std::min<int>(step.type == ObjectType::SaleEvent ? gp.CustomerSaleCount : gp.FanSignSaleCount,
                                 static_cast<int>(d.sale.size())) *
                   d.hrup[static_cast<size_t>(s.playerMoneyLv)].clothes * 3.0 * kSkill;
        break;
      }
      case Kind::CounterStaff:
        s.counterLv = std::max(s.counterLv, 1);
        break;
      case Kind::DriveStaff:
        s.driveLv = std::max(s.driveLv, 1);
        break;
      case Kind::FirstHire:
        s.hires = std::max(s.hires, 1);
        break;
      case Kind::Task:
        break;
    }
    pass(kSignSeconds, true);
    if (step.type == ObjectType::Door) pass(kDoorScene, false);
    w.at = t;
    run.longestWait = std::max(run.longestWait, w.wait);
    run.signs.push_back(w);
    checkClear();
    pass(step.delay, true);
  }
  run.endSeconds = t;
  return run;
}

std::vector<int> ScriptStepNumbers(TutorialScript script) {
  std::vector<int> n;
  for (const Step& s : Script(script)) n.push_back(s.number);
  return n;
}

std::vector<std::string> CheckStore(const StoreData& d, const StoreRun& sensible, const StoreRun& frugal,
                                    double previousClear, const Limits& limits) {
  std::vector<std::string> faults;
  auto minutes = [](double s) { return fmt::format("{:.1f} min", s / 60); };
  for (const StoreRun* run : {&sensible, &frugal}) {
    const char* who = run == &sensible ? "sensible" : "frugal";
    if (!run->stalledAt.empty()) {
      faults.push_back(fmt::format("store {} ({}): stalls at {}", d.store, who, run->stalledAt));
      continue;
    }
    double limit = run == &sensible ? limits.sensibleWait : limits.frugalWait;
    for (const SignWait& w : run->signs)
      if (w.wait > limit)
        faults.push_back(fmt::format("store {} ({}): {} at step {} waits {} (limit {})", d.store, who, w.what, w.step,
                                     minutes(w.wait), minutes(limit)));
    if (run->clearSeconds < 0) faults.push_back(fmt::format("store {} ({}): never clears", d.store, who));
  }
  if (!sensible.stalledAt.empty() || sensible.clearSeconds < 0) return faults;
  const double c = sensible.clearSeconds;
  if (previousClear < 0) {
    if (c < limits.firstClearMin || c > limits.firstClearMax)
      faults.push_back(fmt::format("store {} clears in {}, outside {} … {}", d.store, minutes(c),
                                   minutes(limits.firstClearMin), minutes(limits.firstClearMax)));
  } else if (c < previousClear * limits.growMin || c > previousClear * limits.growMax) {
    faults.push_back(fmt::format("store {} clears in {}; the store before took {} (allowed ×{} … ×{})", d.store,
                                 minutes(c), minutes(previousClear), limits.growMin, limits.growMax));
  }
  if (c > limits.clearMax)
    faults.push_back(fmt::format("store {} clears in {}, over {}", d.store, minutes(c), minutes(limits.clearMax)));
  return faults;
}

std::string Report(const StoreData& d, const StoreRun& run) {
  std::string out = fmt::format("Store {}: cleared at {:.1f} min, last sign at {:.1f} min.\n\n", d.store,
                                run.clearSeconds / 60, run.endSeconds / 60);
  out += "| step | sign | price | income /min | wait s | bought at min |\n|---:|---|---:|---:|---:|---:|\n";
  for (const SignWait& w : run.signs)
    out += fmt::format("| {} | {} | {} | {:.0f} | {:.0f} | {:.1f} |\n", w.step, w.what, w.price, w.rate * 60, w.wait,
                       w.at / 60);
  if (!run.upgrades.empty()) {
    out += "\nUpgrades bought (seconds into the store): ";
    for (size_t i = 0; i < run.upgrades.size(); ++i) out += (i ? ", " : "") + run.upgrades[i];
    out += ".\n";
  }
  return out;
}

}  // namespace balance
