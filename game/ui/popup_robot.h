// Popup_Robot: the cleaning robot's panel. It has no contents yet; the
// component only names the panel for the screen files.
#pragma once

#include "engine/core/component.h"

namespace game {

class Popup_Robot : public engine::ComponentT<Popup_Robot> {};

}  // namespace game
