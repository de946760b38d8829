// Makes the game's components and enumerations known to scene and prefab
// files. Call once at start-up after engine::Bootstrap(); calling it again is
// harmless. Each subsystem keeps its own list beside its code.
#pragma once

namespace game {

void RegisterGameComponents();

// The lists of the subsystems (RegisterGameComponents calls them all).
void RegisterGameEnums();            // game/core/register_enums.cpp
void RegisterStageComponents();      // game/stage/register_stage.cpp
void RegisterStationComponents();    // game/stations/register_stations.cpp
void RegisterCharacterComponents();  // game/characters/register_characters.cpp
void RegisterHudComponents();        // game/ui/register_hud.cpp

}  // namespace game
