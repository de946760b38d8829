// The Recast pipeline for one tile.
#include "engine/nav/tile_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// Recast reports through its context; send that to the game log.
class LogContext : public rcContext {
 public:
  LogContext() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    std::string text(msg, static_cast<size_t>(len));
    if (category == RC_LOG_ERROR) {
      log::Error("nav", "Recast: {}", text);
    } else if (category == RC_LOG_WARNING) {
      log::Warn("nav", "Recast: {}", text);
    }
  }
};

struct FreeHeightfield {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

constexpr unsigned short kWalkFlag = 1;

int BorderCells(const NavMeshSettings& s) { return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3; }

TileData Fail(int tx, int ty, const char* step) {
  log::Error("nav", "navigation tile ({}, {}): {} failed", tx, ty, step);
  TileData d;
  d.failed = true;
  return d;
}

}  // namespace

NavBounds TileReadBounds(const NavMeshSettings& s, int tx, int ty) {
  const float tw = TileWorldSize(s);
  const float border = static_cast<float>(BorderCells(s)) * s.cellSize;
  NavBounds b;
  b.min = Vec3(static_cast<float>(tx) * tw - border, -1e30f, static_cast<float>(ty) * tw - border);
  b.max = Vec3(static_cast<float>(tx + 1) * tw + border, 1e30f, static_cast<float>(ty + 1) * tw + border);
  return b;
}

TileData BuildTile(const NavMeshSettings& s, int tx, int ty, const std::vector<const NavTriangle*>& triangles,
                   const std::vector<const NavCarve*>& carves) {
  if (triangles.empty()) return {};
  LogContext ctx;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = BorderCells(s);
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;

  const NavBounds read = TileReadBounds(s, tx, ty);
  float minY = 1e30f, maxY = -1e30f;
  for (const NavTriangle* t : triangles) {
    minY = std::min({minY, t->a.y, t->b.y, t->c.y});
    maxY = std::max({maxY, t->a.y, t->b.y, t->c.y});
  }
  cfg.bmin[0] = read.min.x;
  // A floor exactly at the top of a voxel layer keeps its height on the
  // mesh (a whole cell below would round it up by a cell).
  cfg.bmin[1] = minY - s.cellHeight * 0.99f;
  cfg.bmin[2] = read.min.z;
  cfg.bmax[0] = read.max.x;
  cfg.bmax[1] = maxY + s.agentHeight;
  cfg.bmax[2] = read.max.z;

  std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail(tx, ty, "heightfield");
  for (const NavTriangle* t : triangles) {
    const unsigned char area = t->walkable ? RC_WALKABLE_AREA : RC_NULL_AREA;
    if (!rcRasterizeTriangle(&ctx, &t->a.x, &t->b.x, &t->c.x, area, *solid, cfg.walkableClimb))
      return Fail(tx, ty, "rasterisation");
  }
  // No ledge filter: erosion already keeps the radius from any drop higher
  // than a step (such neighbours are not connected), and the filter would
  // take one more cell off every floor edge.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return Fail(tx, ty, "compact heightfield");
  solid.reset();

  // Carve before eroding, so that agents keep their radius from obstacles as
  // they do from walls. Floor within an agent's height under an obstacle is
  // blocked too: nobody walks under a shelf that low.
  for (const NavCarve* c : carves) {
    if (c->kind == NavCarve::Kind::Cylinder) {
      float base[3] = {c->base.x, c->minY - s.agentHeight, c->base.z};
      rcMarkCylinderArea(&ctx, base, c->radius, c->maxY - base[1], RC_NULL_AREA, *chf);
    } else if (c->footprint.size() >= 3) {
      rcMarkConvexPolyArea(&ctx, &c->footprint[0].x, static_cast<int>(c->footprint.size()), c->minY - s.agentHeight,
                           c->maxY, RC_NULL_AREA, *chf);
    }
  }
  if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(tx, ty, "erosion");
  // Layer partitioning: no distance field to build, and no overlapping
  // regions, at the cost of a few more polygons than watershed.
  if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) return Fail(tx, ty, "regions");

  std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return Fail(tx, ty, "contours");
  if (cset->nconts == 0) return {};

  std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return Fail(tx, ty, "polygon mesh");
  std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return Fail(tx, ty, "detail mesh");
  if (pmesh->npolys == 0) return {};
  if (pmesh->nverts >= 0xffff) return Fail(tx, ty, "vertex count");

  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.tileX = tx;
  params.tileY = ty;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  TileData out;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return Fail(tx, ty, "Detour tile data");
  return out;
}

}  // namespace engine
