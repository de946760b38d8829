// What the game does first and last in a run. At start, as the loading scene
// does: load the settings (switching the display language when a settings
// file exists), the global data and the store records, and check the
// connection. At exit: write the global data and the settings now, so that a
// change made in the last half second (the debounce) is not lost, and make
// the preference store durable.
#pragma once

#include <string>

namespace game {

class GameStartup {
 public:
  static void Start();
  static void Shutdown();
  // The store a run opens when none is asked for: the one played last, or
  // the first store of the world map on a first launch.
  static std::string StoreToOpen();
  // True when `name` is the scene name of one of the game's stores.
  static bool IsStore(const std::string& name);
};

}  // namespace game
