// The registry entries of the walking figures, the player, the camera rig and the touch input.
#include "engine/scene/registry.h"
#include "game/core/register_game.h"

namespace game {

void RegisterCharacterComponents() {}

}  // namespace game
