// The registry entries of the store's waypoints.
#include "game/world/register_world.h"

namespace game {

void RegisterWorldComponents() { BindStageTransforms(); }

}  // namespace game
