// The game's part of the component registry.
#include "game/core/register_game.h"

#include "engine/scene/registry.h"
#include "game/core/pool_manager.h"
#include "game/data/game_info.h"

namespace game {

void RegisterGameComponents() {
  RegisterGameEnums();
  // The store's state and its pools sit on the store scene's "Game" object;
  // neither has fields a file sets.
  engine::Registry::Component<GameInfo>("GameInfo");
  engine::Registry::Component<PoolManager>("PoolManager");
  RegisterStationComponents();
  RegisterStageComponents();
  RegisterCharacterComponents();
  RegisterHudComponents();
}

}  // namespace game
