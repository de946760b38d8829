// The registry entries of the stations, goods piles and money piles.
#pragma once

namespace game {

void RegisterStationComponents();

}  // namespace game
