// The store as a whole, as the stations see it: the clothes stand tells it
// the counter area is open. The stage manager (game/stage) implements it
// while its store runs; without a store the call does nothing.
#pragma once

namespace game {

class StationHost {
 public:
  static constexpr const char* kPortName = "station host";
  virtual ~StationHost() = default;

  // The counter area is open (the stand is built).
  virtual void OpenCounter() {}
};

}  // namespace game
