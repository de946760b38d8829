// A line of text the HUD keeps over a world object (an event's countdown, the
// count of clothes it still asks for). The stations set the words; the HUD's
// markers draw them.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

class WorldLabel : public engine::Component {
 public:
  virtual void SetLabel(const std::string& words) = 0;
};

}  // namespace game
