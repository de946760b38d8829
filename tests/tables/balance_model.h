// A model of a store's economy, played through the store's opening order:
// what each station, room, worker and upgrade earns per second, how long the
// player waits for each sign, and when the store reaches its clear. It reads
// the same tables the game reads, through DataManager, so a broken or
// unbalanced table shows up here as a stall or a store outside its time
// window. docs/balance.md explains the figures.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/core/enums.h"
#include "game/data/data_manager.h"
#include "game/data/game_property.h"
#include "game/world/tutorial_steps.h"

namespace balance {

using game::ObjectType;

// One store's numbers as the game reads them.
struct StoreData {
  int store = 1;
  int firstMoney = 0;                   // the starting money pile
  std::map<ObjectType, int> price;      // unlock price in this store
  std::map<ObjectType, int> points;     // points a section brings
  std::vector<game::s_GimmickData> up;  // station levels 0 … 4
  struct Level {
    float hrSpeed = 0;
    int hrSpeedCost = 0;
    int hrPower = 0;
    int hrPowerCost = 0;
    int hireCost = 0;
    float playerSpeed = 0;
    int playerSpeedCost = 0;
    int playerPower = 0;
    int playerPowerCost = 0;
    int priceUpCost = 0;
    int clothes = 0;
    int vip = 0;
    int box = 0;
    int tipMin = 0;
    int tipMax = 0;
  };
  std::vector<Level> hrup;                                 // player and staff levels 0 … 5
  std::vector<std::vector<game::CustomerData>> customers;  // by stage level 1 … 4
  std::vector<game::CarData> cars;
  std::vector<std::pair<int, int>> levels;  // point range of stage levels 1 … 4
  std::vector<game::CustomerData> sale;
};

// Reads store `store` (it sets "StageNumber" and re-inits `dm`). Any table
// cell that cannot be read is listed in `problems`.
StoreData LoadStore(int store, game::DataManager& dm, std::vector<std::string>& problems);

// What the store has at one moment of the opening.
struct StoreState {
  std::map<ObjectType, bool> built;
  int counterLv = 0, driveLv = 0, packLv = 0, m1Lv = 0, m2Lv = 0;
  int playerSpeedLv = 0, playerStackLv = 0, playerMoneyLv = 0;
  int hires = 0, staffSpeedLv = 0, staffStackLv = 0;
  int points = 0;
  bool Has(ObjectType t) const {
    auto it = built.find(t);
    return it != built.end() && it->second;
  }
};

// Money per second a new player earns in state `s`.
double IncomePerSecond(const StoreData& d, const StoreState& s, const game::GameProperty& gp);
int StageLevel(const StoreData& d, int points);

// How the modelled player spends: buying only what the script asks for, or
// also every upgrade that pays itself back within a few minutes.
enum class Player { Frugal, Sensible };

struct SignWait {
  int step = 0;
  std::string what;
  int price = 0;
  double rate = 0;  // income per second while waiting
  double wait = 0;  // seconds from the sign's opening until it is affordable
  double at = 0;    // seconds into the store when it was bought
};

struct StoreRun {
  std::vector<SignWait> signs;
  std::vector<std::string> upgrades;  // optional purchases, in order
  double clearSeconds = -1;           // when the points reached 80 %
  double endSeconds = 0;              // when the last sign was bought
  double longestWait = 0;
  std::string stalledAt;  // non-empty when a sign could never be paid
};

StoreRun PlayStore(const StoreData& d, const game::GameProperty& gp, Player who);

// The step numbers the model plays for a script, in order (every step from
// 1 to the one before the last).
std::vector<int> ScriptStepNumbers(game::TutorialScript script);

// What a balanced store keeps to.
struct Limits {
  double firstClearMin = 20 * 60, firstClearMax = 30 * 60;  // store 1, sensible player
  double growMin = 1.02, growMax = 1.25;                    // a store's clear time over the one before
  double clearMax = 60 * 60;                                // no store takes longer to clear
  double sensibleWait = 6 * 60;                             // longest wait for one sign
  double frugalWait = 15 * 60;                              // the same for a player who buys only what he must
};

// The faults of one store's runs; empty when the store is balanced.
// `previousClear` is the clear time of the store before (sensible player),
// or a negative number for store 1.
std::vector<std::string> CheckStore(const StoreData& d, const StoreRun& sensible, const StoreRun& frugal,
                                    double previousClear, const Limits& limits = {});

// The sensible player's run as a table: step, sign, price, income, wait, time.
std::string Report(const StoreData& d, const StoreRun& run);

}  // namespace balance
