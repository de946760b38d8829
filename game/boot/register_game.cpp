// The game's part of the component registry.
#include "game/boot/register_game.h"

#include "engine/scene/registry.h"
#include "game/audio/register_audio.h"
#include "game/characters/register_characters.h"
#include "game/core/pool_manager.h"
#include "game/core/register_enums.h"
#include "game/data/game_info.h"
#include "game/launch/register_launch.h"
#include "game/map/register_map.h"
#include "game/meta/register_meta.h"
#include "game/office/register_office.h"
#include "game/signs/register_signs.h"
#include "game/stage/register_stage.h"
#include "game/stations/register_stations.h"
#include "game/ui/register_hud.h"
#include "game/world/register_world.h"

namespace game {

void RegisterGameComponents() {
  RegisterGameEnums();
  // The store's state and its pools sit on the store scene's "Game" object;
  // neither has fields a file sets.
  engine::Registry::Component<GameInfo>("GameInfo");
  engine::Registry::Component<PoolManager>("PoolManager");
  RegisterSoundComponents();
  RegisterWorldComponents();
  RegisterSignComponents();
  RegisterStationComponents();
  RegisterStageComponents();
  RegisterMetaComponents();
  RegisterCharacterComponents();
  RegisterHudComponents();
  RegisterOfficeComponents();
  RegisterMapComponents();
  RegisterLaunchComponents();
}

}  // namespace game
