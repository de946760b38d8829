// The registry entries of the HUD and its manager.
#pragma once

namespace game {

void RegisterHudComponents();

}  // namespace game
