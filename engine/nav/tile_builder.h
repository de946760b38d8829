// Builds the Detour data of one navigation-mesh tile with Recast: rasterise
// the floor triangles around the tile, carve the obstacles, erode by the
// agent radius and turn what is left into polygons.
#pragma once

#include <vector>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_settings.h"

namespace engine {

// The grid of tiles starts at the world origin.
inline float TileWorldSize(const NavMeshSettings& s) { return static_cast<float>(s.tileSize) * s.cellSize; }
// Bounds on the ground plane that a tile's build reads (the tile plus the
// border that its erosion needs).
NavBounds TileReadBounds(const NavMeshSettings& s, int tx, int ty);

struct TileData {
  unsigned char* data = nullptr;  // Detour allocation; free with dtFree unless the mesh took it
  int size = 0;
  bool failed = false;  // a Recast step failed (logged); an empty tile is not a failure
};

TileData BuildTile(const NavMeshSettings& s, int tx, int ty, const std::vector<const NavTriangle*>& triangles,
                   const std::vector<const NavCarve*>& carves);

}  // namespace engine
