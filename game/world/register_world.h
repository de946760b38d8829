// The registry entries of the store's waypoints.
#pragma once

namespace game {

void RegisterWorldComponents();

}  // namespace game
