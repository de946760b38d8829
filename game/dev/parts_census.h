// Which parts of the game a running store reaches, and which of them are not
// there yet: every port (game/core/port.h) and every link slot, by name. A
// call to a missing part does nothing (a port answers with its do-nothing
// default, an empty slot is skipped), so a store runs without them; this
// census says which ones a run is going without.
//
// Installed with the store, it writes one debug line as the store starts
// playing, once every part of the store had its chance to register:
//   "store start: 22 parts still missing: GlobalEvent.localize, ..."
#pragma once

#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace game {

struct PartStatus {
  std::string name;  // "Owner.slot", or "port <name>"
  bool present = false;
};

// Every part the store reaches, in a fixed order.
std::vector<PartStatus> CensusOfParts();
// The names of the parts missing now.
std::vector<std::string> MissingParts();

class PartsCensus : public engine::Service, public engine::System {
 public:
  // Seconds after which the census is written even if no store started.
  static constexpr double kLatestCount = 10.0;

  PartsCensus();
  ~PartsCensus() override;

  // The census of the running world (made on first use).
  static PartsCensus& Install() { return engine::Runtime::Current().Get<PartsCensus>(); }

  void Update(float dt, float unscaledDt) override;

 private:
  engine::Runtime* runtime_;
  bool logged_ = false;
};

}  // namespace game
