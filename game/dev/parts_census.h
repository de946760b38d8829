// Which parts of the game a running store reaches, and which of them are not
// there yet: every port (game/core/port.h), by name, and the few objects the
// lower parts are handed instead (the outside services' back-ends, the trash
// can and the player's money anchor). A call to a missing part does nothing
// (a port answers with its do-nothing default, a missing back-end is
// skipped), so a store runs without them; this census says which ones a run
// is going without.
//
// Installed with the store, it writes one debug line as the store starts
// playing, once every part of the store had its chance to register:
//   "store start: 13 parts still missing: port store records, port sound, ..."
#pragma once

#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace game {

struct PartStatus {
  std::string name;  // "port <name>", or "Owner.object"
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
