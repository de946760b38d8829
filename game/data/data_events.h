// What the saved data announces to the rest of the game: the global data was
// saved or reset, the settings changed, a store's record was saved, a store
// reached its clear mark. The event hub implements it and raises its events
// from it; without a hub nobody listens and the calls do nothing.
#pragma once

#include <string>

namespace game {

class StageProfile;

class DataEvents {
 public:
  static constexpr const char* kPortName = "data events";
  virtual ~DataEvents() = default;

  virtual void GlobalDataUpdated() {}
  virtual void GlobalDataReseted() {}
  virtual void GlobalSettingUpdated() {}
  virtual void StageDataUpdated(StageProfile& /*profile*/) {}
  // The store `name` has reached the clear mark (called again at every
  // gain past it; only the first one counts).
  virtual void StageClear(const std::string& /*name*/) {}
};

}  // namespace game
