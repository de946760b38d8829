// The developer tools: the console and the ads mediation's debugger. The
// settings hand them the build type when they apply (a dev build enables
// the console, a production build removes the tools); the hub toggles them.
// Nothing implements it yet; without it every call does nothing.
#pragma once

#include "game/core/enums.h"

namespace game {

class DeveloperTools {
 public:
  static constexpr const char* kPortName = "developer tools";
  virtual ~DeveloperTools() = default;

  virtual void Apply(BuildType /*buildType*/) {}
  virtual void ToggleConsole() {}
  virtual void ToggleMediationDebugger() {}
};

}  // namespace game
