// The registry entries of floor signs, unlock groups, the stage manager and the store root.
#include "engine/scene/registry.h"
#include "game/core/register_game.h"

namespace game {

void RegisterStageComponents() {}

}  // namespace game
