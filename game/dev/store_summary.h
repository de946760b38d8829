// The store's figures in the run summary (--summary): which store, how far
// its build script is, what is built, the money and points, the staff, and
// the money books — every coin collected from piles, paid into signs, spent
// on levels, laid onto piles — so that a headless run can show that no money appeared or
// vanished.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

// The run's money books as they stand now. Two accounts must balance:
//  - the player's: collected + rewards = paid into signs + spent on levels
//    at the upgrade and staff desks + money − start;
//  - the piles': everything laid onto a pile in the run (payments, the
//    amounts restored from the save, the starting money) = what lies on the
//    piles now + what was collected from them + what lay on the piles of
//    the stores the player left (their saves keep it; it is laid onto the
//    piles again when the player comes back).
// And every pile whose amount the save keeps must show what the save says.
struct MoneyBooks {
  int64_t start = 0;
  int64_t money = 0;
  int64_t collected = 0;
  int64_t rewards = 0;
  int64_t paidIn = 0;
  int64_t spent = 0;
  int64_t piled = 0;
  int64_t onPiles = 0;
  int64_t leftOnPiles = 0;
  // Piles whose amount differs from the saved one, and by how much in all.
  int mismatchedPiles = 0;
  int64_t mismatch = 0;

  // The books of the running store (the summary's tallies and the piles of
  // the loaded scenes).
  static MoneyBooks Read();
  bool PlayerBalanced() const { return collected + rewards == paidIn + spent + money - start; }
  bool PilesBalanced() const { return piled == onPiles + collected + leftOnPiles; }
  bool Balanced() const { return PlayerBalanced() && PilesBalanced() && mismatchedPiles == 0; }
  // One line for the log.
  std::string Describe() const;
};

struct StoreSummary {
  // Remembers the balance at the start of the run (after the global data is
  // loaded), which the books start from.
  static void RecordStartingMoney();
  // Follows the run across its scenes: the names of the scenes loaded
  // (scenes_loaded), the stores cleared in order (stores_cleared), the
  // money left on the piles of the stores the player walked out of.
  // `firstStore` runs once, as the first store scene is loaded and before
  // it starts (its save can still be changed then); false from it stops
  // the run (`Failed`).
  static void WatchRun(std::function<bool(const std::string& store)> firstStore = {});
  // The first store's hook said no.
  static bool Failed();
  static int StartingMoney();
  // The sections of the running store that are built, by name.
  static std::vector<std::string> SectionsBuilt();
  // Writes the store keys into the run summary; call before the store goes.
  static void Write();
};

}  // namespace game
