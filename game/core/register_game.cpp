// The game's part of the component registry.
#include "game/core/register_game.h"

namespace game {

void RegisterGameComponents() {
  RegisterGameEnums();
  RegisterStationComponents();
  RegisterStageComponents();
  RegisterCharacterComponents();
  RegisterHudComponents();
}

}  // namespace game
