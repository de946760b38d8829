// The store's figures in the run summary (--summary): which store, how far
// its build script is, what is built, the money and points, and the money
// books — every coin collected from piles and every coin paid into signs —
// so that a headless run can show that no money appeared or vanished.
#pragma once

namespace game {

struct StoreSummary {
  // Remembers the balance at the start of the run (after the global data is
  // loaded), which the books start from.
  static void RecordStartingMoney();
  // Writes the store keys into the run summary; call before the store goes.
  static void Write();
};

}  // namespace game
