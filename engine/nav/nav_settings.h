// How the navigation mesh is built and how far off it agents may stand.
#pragma once

namespace engine {

struct NavMeshSettings {
  // The figure the floor is shaped for: the mesh keeps `agentRadius` away
  // from walls and obstacles, needs `agentHeight` of clearance and steps up
  // ledges of at most `agentClimb`.
  float agentRadius = 0.4f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float maxSlope = 45.0f;  // degrees
  // Voxel size of the build; finer is more exact and slower.
  float cellSize = 0.1f;
  float cellHeight = 0.1f;
  // Cells along a tile's side; an obstacle change rebuilds the tiles it
  // touches.
  int tileSize = 48;
  // An agent, a warp or a sampled point this far (horizontally) from the
  // mesh snaps onto it; farther is "off the mesh".
  float placementRange = 2.0f;
  // A destination this far from the mesh still resolves to its nearest point.
  float destinationRange = 5.0f;
  // Agents the crowd holds before it grows.
  int crowdCapacity = 64;
  // The largest agent radius the crowd's neighbour grid is tuned for.
  float maxAgentRadius = 1.0f;
};

}  // namespace engine
