// The store economy, played through every store's opening order: no store
// stalls, store 1 clears in its time window and each later store takes
// somewhat longer. Set COASTIQUE_BALANCE_REPORT to a file name to get the
// sensible player's sign-by-sign table of every store.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "support/game_state_fixture.h"
#include "tests/tables/balance_model.h"

namespace {

using balance::Player;
using game::ObjectType;

// Starts each entry on its own indented line, so {"a", "b"} gives "\n  a\n  b" and the text can be
// streamed straight after a label. An empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += "\n  " + l;
  return s;
}

class BalanceTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    dm_ = game::DataManager::Instance();
  }
  // Unreadable cells are recorded with a non-fatal check, so the data still comes back and the
  // caller carries on. LoadStore also sets "StageNumber", so the store loaded last stays the
  // current one.
  balance::StoreData Load(int store) {
    std::vector<std::string> problems;
    balance::StoreData d = balance::LoadStore(store, *dm_, problems);
    EXPECT_TRUE(problems.empty()) << "store " << store << Join(problems);
    return d;
  }
  // Plays both kinds of player afresh on `d`, so an edited copy can be judged without reloading
  // tables. The default of -1 is CheckStore's mark for a store with none before it.
  std::vector<std::string> Faults(const balance::StoreData& d, double previousClear = -1) {
    return balance::CheckStore(d, balance::PlayStore(d, gp_, Player::Sensible),
                               balance::PlayStore(d, gp_, Player::Frugal), previousClear);
  }

  game::GameProperty gp_;
  game::DataManager* dm_ = nullptr;
};

TEST_F(BalanceTest, EveryStoreIsBalanced) {
  double previous = -1;
  std::string summary =
      "| store | clears (sensible) | last sign | longest wait | clears (frugal) | last sign | longest wait |\n"
      "|---:|---:|---:|---:|---:|---:|---:|\n";
  std::string report;
  // Stores must run in ascending order, because each is judged against the clear time kept from
  // the one before.
  for (int store = 1; store <= game::kStoreCount; ++store) {
    balance::StoreData d = Load(store);
    balance::StoreRun sensible = balance::PlayStore(d, gp_, Player::Sensible);
    balance::StoreRun frugal = balance::PlayStore(d, gp_, Player::Frugal);
    auto faults = balance::CheckStore(d, sensible, frugal, previous);
    EXPECT_TRUE(faults.empty()) << Join(faults);
    // Upgrades that pay for themselves can only bring the end nearer.
    EXPECT_LE(sensible.endSeconds, frugal.endSeconds) << "store " << store;
    previous = sensible.clearSeconds;
    report += balance::Report(d, sensible) + "\n";
    summary += fmt::format("| {} | {:.1f} min | {:.1f} min | {:.0f} s | {:.1f} min | {:.1f} min | {:.0f} s |\n", store,
                           sensible.clearSeconds / 60, sensible.endSeconds / 60, sensible.longestWait,
                           frugal.clearSeconds / 60, frugal.endSeconds / 60, frugal.longestWait);
  }
  // Written only when the variable is set. The checks above are non-fatal, so an unbalanced store
  // still gets its table; the temporary stream closes the file when the statement ends.
  if (const char* path = std::getenv("COASTIQUE_BALANCE_REPORT")) std::ofstream(path) << summary << "\n" << report;
}

TEST_F(BalanceTest, AnUnbalancedStoreIsCaught) {
  struct Case {
    const char* what;
    // Edits a copy of store 1; `fault` need only appear somewhere in the joined fault list, so an
    // edit may cause further faults too.
    std::function<void(balance::StoreData&)> edit;
    std::string fault;
  };
  const Case cases[] = {
      {"the starting pile does not pay for the first sections", [](auto& d) { d.firstMoney = 100; },
       "stalls at step 5 Machine1"},
      {"nothing sells for money",
       [](auto& d) {
         for (auto& L : d.hrup) L.clothes = L.vip = L.box = L.tipMin = L.tipMax = 0;
       },
       "stalls at step 12 cashier"},
      {"no customers come at the first stage level", [](auto& d) { d.customers[0].clear(); },
       "stalls at step 12 cashier"},
      {"one sign far too dear", [](auto& d) { d.price[ObjectType::FittingRoom5] *= 30; },
       "FittingRoom5 at step 36 waits"},
      {"every sign twice the price",
       [](auto& d) {
         // The starting pile doubles along with the prices, so it covers the same first signs as
         // before. What shows the fault is the clear time, not an early stall.
         for (auto& [type, price] : d.price) price *= 2;
         d.firstMoney *= 2;
       },
       "store 1 clears in"},
  };
  const balance::StoreData shipped = Load(1);
  // The unedited store must be faultless, or a fault found below could not be put down to the
  // edit.
  ASSERT_TRUE(Faults(shipped).empty());
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the edits from adding up.
    balance::StoreData d = shipped;
    c.edit(d);
    std::string faults = Join(Faults(d));
    EXPECT_NE(faults.find(c.fault), std::string::npos) << c.what << ":" << faults;
  }
  // A later store is held to the one before it.
  balance::StoreData second = Load(2);
  // The growth limits are 1.02 to 1.25 times the store before. Dividing by 1.1 gives a ratio of
  // 1.1, which passes; clear * 1.5 gives about 0.67, too quick, and clear / 2 gives 2, too slow.
  double clear = balance::PlayStore(second, gp_, Player::Sensible).clearSeconds;
  EXPECT_TRUE(Faults(second, clear / 1.1).empty());
  EXPECT_NE(Join(Faults(second, clear * 1.5)).find("the store before took"), std::string::npos);
  EXPECT_NE(Join(Faults(second, clear / 2)).find("the store before took"), std::string::npos);
}

TEST_F(BalanceTest, TheModelPlaysEveryStepOfBothScripts) {
  for (auto script : {game::TutorialScript::Tutorial01, game::TutorialScript::Tutorial02}) {
    std::vector<int> expected;
    // The last step is left out: a lastNumber of 5 would expect 1, 2, 3, 4.
    for (int n = 1; n < game::TutorialSteps::For(script).lastNumber(); ++n) expected.push_back(n);
    EXPECT_EQ(balance::ScriptStepNumbers(script), expected);
  }
}

}  // namespace
