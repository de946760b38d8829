// What the game does first and last in a run. At start of a run that loads
// a scene directly (a test scene, a tool, a benchmark), what the loading
// scene does otherwise: load the settings and switch to the player's
// language (the device's on a first start), load the global data and the
// store records, and check the connection. At exit: write the global data
// and the settings now, so that a change made in the last half second (the
// debounce) is not lost, and make the preference store durable.
#pragma once

#include <string>

namespace game {

class GameStartup {
 public:
  // The parts that serve the whole run (the missions, the store events),
  // registered before any scene loads.
  static void InstallParts();
  static void UninstallParts();
  static void Start();
  static void Shutdown();
  // True when `name` is the scene name of one of the game's stores.
  static bool IsStore(const std::string& name);
};

}  // namespace game
