// Makes the game's components and enumerations known to scene and prefab
// files. Call once at start-up after engine::Bootstrap(); calling it again is
// harmless. Each folder keeps its own list beside its code.
#pragma once

namespace game {

void RegisterGameComponents();

}  // namespace game
