// The registry entries of the stage manager, the store root and the game
// controller. Each component is bound at the end of its own .cpp;
// RegisterStageComponents calls them in turn.
#pragma once

namespace game {

void RegisterStageComponents();

void BindStagePrefab();     // stage_prefab.cpp
void BindStageManager();    // stage_manager.cpp
void BindGameController();  // game_controller.cpp

}  // namespace game
