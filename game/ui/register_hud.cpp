// The registry entries of the HUD and its manager.
#include "engine/scene/registry.h"
#include "game/core/register_game.h"

namespace game {

void RegisterHudComponents() {}

}  // namespace game
