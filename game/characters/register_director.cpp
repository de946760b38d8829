// The registry entry of the director: its spawners, its intervals and the
// effects it plays over the figures.
#include "engine/scene/registry.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer_spawner.h"
#include "game/characters/employee_spawner.h"

namespace game {

void RegisterDirectorComponents() {
  using engine::Registry;
  // The figures' lists are filled at run time; a scene sets the templates
  // and may set the flags.
  Registry::Component<AIManager>("AIManager")
      .Field("customerSpawner", &AIManager::customerSpawner)
      .Field("employeeSpawner", &AIManager::employeeSpawner)
      .Field("intervalWork", &AIManager::intervalWork)
      .Field("intervalCar", &AIManager::intervalCar)
      .Field("intervalCustomer", &AIManager::intervalCustomer)
      .Field("OP_fx_emoji_cool", &AIManager::OP_fx_emoji_cool)
      .Field("OP_fx_emoji_thumbs", &AIManager::OP_fx_emoji_thumbs)
      .Field("OP_fx_emoji_kiss", &AIManager::OP_fx_emoji_kiss)
      .Field("OP_fx_sleep", &AIManager::OP_fx_sleep)
      .Field("OP_fx_angry", &AIManager::OP_fx_angry)
      .Field("OP_fx_utuberLike", &AIManager::OP_fx_utuberLike)
      .Field("OP_fx_appear", &AIManager::OP_fx_appear)
      .Field("isAngryTime", &AIManager::isAngryTime)
      .Field("isFirstMachineGo", &AIManager::isFirstMachineGo)
      .Field("isFittingRoomDirty", &AIManager::isFittingRoomDirty);
}

}  // namespace game
