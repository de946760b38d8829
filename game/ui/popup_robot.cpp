// The cleaning robot's panel.
#include "game/ui/popup_robot.h"

#include "engine/scene/registry.h"
#include "game/ui/register_hud.h"

// ---- scene file binding

namespace game {

void BindPopupRobot() { engine::Registry::Component<Popup_Robot>("Popup_Robot"); }

}  // namespace game
