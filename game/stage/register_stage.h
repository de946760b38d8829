// The registry entries of the stage manager, the store root and the game controller.
#pragma once

namespace game {

void RegisterStageComponents();

}  // namespace game
