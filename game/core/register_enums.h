// Every enumeration of the game by its value names, for the scene files.
#pragma once

namespace game {

void RegisterGameEnums();

}  // namespace game
