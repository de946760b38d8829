// Start-up of the engine's modules: makes every engine component known to
// scene files, reads scenes from assets/scenes/, and builds the navigation
// mesh whenever a loaded scene brings floors or obstacles.
//
// Call Bootstrap() once at start-up, before the first scene load; calling it
// again is harmless. A Runtime that is current at the call is hooked at once;
// one made later is hooked by its first scene-file load (scenes built in code
// are covered once either has happened).
//
// Navigation after a load (Single or Additive): when the new scene holds an
// active NavSurface or NavObstacle, the whole mesh is built again from every
// loaded scene and agents already walking are put back on it with their
// destinations kept. A scene without any (a map or menu loaded on top of a
// store) leaves the mesh and the agents alone.
#pragma once

namespace engine {

void Bootstrap();

// The registry entries of each module (Bootstrap calls them all).
void RegisterPhysicsComponents();
void RegisterNavComponents();
void RegisterAudioComponents();
void RegisterRenderComponents();
void RegisterTestRoomComponents();

// Builds the navigation mesh after every scene load of the current Runtime;
// subscribes once per Runtime, however often it is called.
void HookSceneLoads();

}  // namespace engine
