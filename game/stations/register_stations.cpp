// The registry entries of goods piles, goods items, money piles, machines and the clothes stand.
#include "engine/scene/registry.h"
#include "game/core/register_game.h"

namespace game {

void RegisterStationComponents() {}

}  // namespace game
