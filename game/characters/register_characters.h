// The registry entries of the figures, the director, the camera rig and the touch input.
#pragma once

namespace game {

void RegisterCharacterComponents();

}  // namespace game
