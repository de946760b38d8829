// --open NAME: a screen opened once the store has started, for screenshots
// and tests. Each name has the plain function that opens its screen; a name
// whose screen this build does not have yet only says so in the log.
//   coastique --stage Stage1 --open Office --screenshot office.png --at 3
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace game {

struct OpenScreen {
  struct Entry {
    const char* name;
    std::function<void()> open;  // empty: not in this build
  };

  // Every name --open takes, with its opener, in the order the help lists them.
  static const std::vector<Entry>& Table();
  static bool IsKnown(const std::string& name);
  // "Skin, Office, Shop, ..." for messages.
  static std::string Names();
  // Opens the screen now; false when the name is unknown or its screen is
  // not in this build (both logged).
  static bool Open(const std::string& name);
  // Opens `name` once, as soon as a store is playing.
  static void AfterStoreStart(const std::string& name);

  // The office: the scene "3.Office" in place of the store.
  static void OpenOffice();
  // The settings popup of the persistent UI root.
  static void OpenSettings();
};

// Waits for a playing store, then opens its screen and goes.
class OpenScreenWatch : public engine::Service, public engine::System {
 public:
  OpenScreenWatch();
  ~OpenScreenWatch() override;
  std::string name;
  void Update(float dt, float unscaledDt) override;

 private:
  engine::Runtime* runtime_;
  bool done_ = false;
};

}  // namespace game
