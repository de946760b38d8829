// NavMesh: building the tiled mesh, keeping it current, and the queries.
#include "engine/nav/navmesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/nav/navmesh_impl.h"
#include "engine/nav/tile_builder.h"

namespace engine {

namespace {

// Turns the registered surfaces and obstacles into a tiled Detour mesh, keeps it current and
// answers queries on it. Each registered component has an entry caching what was last read from
// it. A change marks the tiles under its old and new bounds in a shared dirty set, which is worked
// off before the queries and at the start of a fixed step. Build must have made a mesh before
// tiles can be marked or queries can succeed. Mesh, query and crowd live and die together, and
// agents lose their crowd index when they go.
constexpr int kMaxPath = 256;
constexpr int kQueryNodes = 2048;

// Rounds down rather than toward zero, so tiles left of the origin get their own index: -3 with
// size 10 gives -1, where a plain cast would give 0.
int FloorDiv(float v, float size) { return static_cast<int>(std::floor(v / size)); }

// The largest single displacement between two carves, not a sum: a corner moved by 0.1 and a
// radius changed by 0.3 give 0.3. Shapes that cannot be compared point by point give FLT_MAX, so
// that they count as changed.
float CarveDifference(const NavCarve& a, const NavCarve& b) {
  if (a.kind != b.kind || a.footprint.size() != b.footprint.size()) return FLT_MAX;
  float d = std::max(glm::length(a.bounds.min - b.bounds.min), glm::length(a.bounds.max - b.bounds.max));
  for (size_t i = 0; i < a.footprint.size(); ++i) d = std::max(d, glm::length(a.footprint[i] - b.footprint[i]));
  d = std::max(d, glm::length(a.base - b.base));
  return std::max(d, std::fabs(a.radius - b.radius));
}

// Boxes are a public field, and editing them need not touch the transform version, so they are
// compared by value and in order.
bool SameBoxes(const std::vector<NavBox>& a, const std::vector<NavBox>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].center != b[i].center || a[i].size != b[i].size) return false;
  return true;
}

NavBounds TriangleBounds(const NavTriangle& t) {
  NavBounds b = NavBounds::Of(t.a);
  b.Add(t.b);
  b.Add(t.c);
  return b;
}

}  // namespace

float NavMeshPath::Length() const {
  float len = 0;
  for (size_t i = 1; i < corners.size(); ++i) len += glm::length(corners[i] - corners[i - 1]);
  return len;
}

// ---------------------------------------------------------------- service

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {
  // Only polygons carrying this flag can be searched. The tile builder writes the same bit on
  // walkable polygons, so the two constants must stay equal.
  impl_->filter.setIncludeFlags(kNavWalkFlag);
  impl_->filter.setExcludeFlags(0);
  Runtime::Current().AddSystem(this);
}

// impl_ is destroyed after this body, and its DestroyMesh writes to the same agents again, so
// every agent still listed must be alive here.
NavMesh::~NavMesh() {
  if (Runtime::HasCurrent()) Runtime::Current().RemoveSystem(this);
  for (NavMeshAgent* a : impl_->agents) a->NavState() = NavMeshAgent::State();
}

NavMesh& NavMesh::Get() { return Runtime::Current().Get<NavMesh>(); }
NavMesh* NavMesh::Find() { return Runtime::HasCurrent() ? Runtime::Current().Find<NavMesh>() : nullptr; }

const NavMeshSettings& NavMesh::Settings() const { return impl_->settings; }
void NavMesh::SetSettings(const NavMeshSettings& s) { impl_->settings = s; }
bool NavMesh::IsBuilt() const { return impl_->mesh != nullptr; }
int NavMesh::TilesRebuilt() const { return impl_->tilesRebuilt; }
uint32_t NavMesh::Revision() const { return impl_->revision; }

int NavMesh::TileCount() const {
  if (!impl_->mesh) return 0;
  int n = 0;
  // The const pointer picks Detour's public getTile overload; the non-const one is private.
  const dtNavMesh* m = impl_->mesh;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (t && t->header && t->dataSize > 0) ++n;
  }
  return n;
}

NavMesh::Impl::~Impl() { DestroyMesh(); }

// Can be called with nothing or only part of the mesh made, which the failure exits of Build rely
// on. Crowd and query hold pointers to the mesh and are therefore freed before it. The dirty set
// goes too, since its coordinates belong to the old tile grid.
void NavMesh::Impl::DestroyMesh() {
  for (NavMeshAgent* a : agents) {
    NavMeshAgent::State& st = a->NavState();
    st.crowdIndex = -1;
    st.targetSent = false;
    st.offMesh = false;
    st.velocity = Vec3(0.0f);
  }
  if (crowd) dtFreeCrowd(crowd);
  if (query) dtFreeNavMeshQuery(query);
  if (mesh) dtFreeNavMesh(mesh);
  crowd = nullptr;
  query = nullptr;
  mesh = nullptr;
  crowdCapacity = 0;
  dirty.clear();
}

void NavMesh::Clear() {
  if (!impl_->mesh) return;
  impl_->DestroyMesh();
  ++impl_->revision;
}

bool NavMesh::Build() {
  Impl& im = *impl_;
  im.DestroyMesh();
  ++im.revision;
  // Tiles rebuilt later must use the cell and tile sizes of the existing grid, so the settings are
  // copied here and later SetSettings calls do not reach them.
  im.built = im.settings;
  const NavMeshSettings& s = im.built;
  if (s.cellSize <= 0 || s.cellHeight <= 0 || s.tileSize < 8 || s.agentHeight <= 0) {
    log::Error("nav", "NavMesh: unusable build settings (cell {} x {}, tile {} cells, agent height {})", s.cellSize,
               s.cellHeight, s.tileSize, s.agentHeight);
    return false;
  }
  // Everything is read afresh: the slope limit may differ from the one the cached triangles were
  // made with, and an obstacle may have drifted by less than its threshold.
  for (auto& e : im.surfaces) Impl::ReadSurface(e, s.maxSlope);
  for (auto& e : im.obstacles) {
    Impl::ReadObstacleFields(e);
    e.carve = e.obstacle->WorldCarve();
  }
  bool any = false;
  NavBounds all;
  for (auto& e : im.surfaces) {
    // An empty surface has only a point as bounds, which would stretch the grid without adding
    // floor.
    if (e.triangles.empty()) continue;
    if (!any) all = e.bounds;
    all.Add(e.bounds.min);
    all.Add(e.bounds.max);
    any = true;
  }
  if (!any) {
    log::Warn("nav", "NavMesh: nothing to build, no active NavSurface");
    return false;
  }
  const float tw = TileWorldSize(s);
  // Both ends are inclusive: with tiles of 10, floor from -3 to 25 covers tiles -1 to 2, four in a
  // row.
  const int tx0 = FloorDiv(all.min.x, tw), tx1 = FloorDiv(all.max.x, tw);
  const int ty0 = FloorDiv(all.min.z, tw), ty1 = FloorDiv(all.max.z, tw);
  const int count = (tx1 - tx0 + 1) * (ty1 - ty0 + 1);
  // Room for four times the tiles of the first build (sections added
  // later); the bits left over number the polygons of a tile.
  const int tileBits = std::clamp(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(count * 4)))), 8, 14);
  dtNavMeshParams params{};
  params.orig[0] = params.orig[1] = params.orig[2] = 0.0f;
  params.tileWidth = tw;
  params.tileHeight = tw;
  // Tile and polygon bits add up to 22, leaving the 10 salt bits Detour demands of a 32-bit
  // reference. For 200 tiles, 800 rounds up to 1024, so 10 bits for tiles and 12 for polygons
  // (4096 per tile); for 10 tiles the lower clamp gives 256 tiles of 16384 polygons.
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  im.mesh = dtAllocNavMesh();
  if (!im.mesh || dtStatusFailed(im.mesh->init(&params))) {
    log::Error("nav", "NavMesh: could not make a mesh of {} tiles", params.maxTiles);
    im.DestroyMesh();
    return false;
  }
  im.query = dtAllocNavMeshQuery();
  if (!im.query || dtStatusFailed(im.query->init(im.mesh, kQueryNodes))) {
    log::Error("nav", "NavMesh: could not make the path query");
    im.DestroyMesh();
    return false;
  }
  for (int ty = ty0; ty <= ty1; ++ty)
    for (int tx = tx0; tx <= tx1; ++tx) im.RebuildTile(tx, ty);
  // The mesh is kept even when it has no tiles, so a surface added later can still fill it,
  // although Build returns false.
  if (TileCount() == 0) {
    log::Warn("nav", "NavMesh: the surfaces leave nothing walkable for agents of radius {} and height {}",
              s.agentRadius, s.agentHeight);
  }
  if (!im.CreateCrowd(std::max<int>(s.crowdCapacity, static_cast<int>(im.agents.size()) + 1))) {
    im.DestroyMesh();
    return false;
  }
  im.tilesRebuilt = 0;
  // Agents are placed last because they need both the tiles and the crowd.
  for (NavMeshAgent* a : im.agents) im.Place(*a, a->transform().Position());
  return TileCount() > 0;
}

// ---------------------------------------------------------------- tiles

void NavMesh::Impl::ReadSurface(SurfaceEntry& e, float maxSlope) {
  e.triangles.clear();
  e.surface->AppendTriangles(maxSlope, e.triangles);
  e.boxes = e.surface->boxes;
  e.version = e.surface->transform().Version();
  if (e.triangles.empty()) {
    // With no triangles there is no extent to take, so the bounds shrink to the object's position.
    e.bounds = NavBounds::Of(e.surface->transform().Position());
    return;
  }
  e.bounds = TriangleBounds(e.triangles[0]);
  for (const NavTriangle& t : e.triangles) {
    NavBounds b = TriangleBounds(t);
    e.bounds.Add(b.min);
    e.bounds.Add(b.max);
  }
}

// Leaves e.carve alone: it has to describe the hole that is in the mesh, which may lag behind
// these fields.
void NavMesh::Impl::ReadObstacleFields(ObstacleEntry& e) {
  const NavObstacle& o = *e.obstacle;
  e.version = o.transform().Version();
  e.shape = o.shape;
  e.center = o.center;
  e.size = o.size;
  e.radius = o.radius;
  e.height = o.height;
}

void NavMesh::Impl::MarkDirty(const NavBounds& b) {
  if (!mesh) return;
  const float tw = TileWorldSize(built);
  // A tile reads geometry a border beyond its own edges.
  const float border = TileReadBounds(built, 0, 0).max.x - tw;
  // Widening by the border catches neighbours that read this geometry for their erosion. With
  // tiles of 10 and a border of 1, bounds from 9.5 to 9.8 become 8.5 to 10.8 and mark tiles 0 and
  // 1.
  const int tx0 = FloorDiv(b.min.x - border, tw), tx1 = FloorDiv(b.max.x + border, tw);
  const int ty0 = FloorDiv(b.min.z - border, tw), ty1 = FloorDiv(b.max.z + border, tw);
  for (int ty = ty0; ty <= ty1; ++ty)
    for (int tx = tx0; tx <= tx1; ++tx) dirty.insert({tx, ty});
}

void NavMesh::Impl::ScanChanges() {
  for (auto& e : surfaces) {
    if (e.surface->transform().Version() == e.version && SameBoxes(e.surface->boxes, e.boxes)) continue;
    // The old bounds must be marked before ReadSurface overwrites them, or the floor would stay
    // behind where the surface used to be.
    MarkDirty(e.bounds);
    ReadSurface(e, built.maxSlope);
    MarkDirty(e.bounds);
  }
  for (auto& e : obstacles) {
    const NavObstacle& o = *e.obstacle;
    if (o.transform().Version() == e.version && o.shape == e.shape && o.center == e.center && o.size == e.size &&
        o.radius == e.radius && o.height == e.height)
      continue;
    ReadObstacleFields(e);
    NavCarve now = o.WorldCarve();
    // Compares with the carved shape, not the last position, so small moves add up: with a
    // threshold of 0.1, a first move of 0.06 is skipped and a second one, now 0.12 away, rebuilds.
    // A negative threshold counts as 0.
    if (CarveDifference(now, e.carve) <= std::max(0.0f, o.moveThreshold)) continue;
    MarkDirty(e.carve.bounds);
    MarkDirty(now.bounds);
    e.carve = std::move(now);
  }
}

int NavMesh::Impl::ApplyChanges() {
  if (!mesh) return 0;
  ScanChanges();
  if (dirty.empty()) return 0;
  if (surfaces.empty()) {
    // Every floor is gone (the scene is unloading): drop the tiles instead of
    // rebuilding each one to nothing.
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
      const dtMeshTile* t = static_cast<const dtNavMesh*>(mesh)->getTile(i);
      // Tiles were added with DT_TILE_FREE_DATA, so Detour frees their data and no pointer is
      // asked back.
      if (t && t->header) mesh->removeTile(mesh->getTileRef(t), nullptr, nullptr);
    }
    dirty.clear();
    ++revision;
    return 0;
  }
  int n = 0;
  // The set holds each tile once, however many changes touched it, and yields them in a fixed
  // order, which keeps runs repeatable.
  for (auto [tx, ty] : dirty) {
    RebuildTile(tx, ty);
    ++n;
  }
  dirty.clear();
  tilesRebuilt += n;
  ++revision;
  return n;
}

bool NavMesh::Impl::RebuildTile(int tx, int ty) {
  // The pointers gathered below lead into the surface and obstacle entries, so those lists must
  // not change until BuildTile returns.
  const NavBounds read = TileReadBounds(built, tx, ty);
  std::vector<const NavTriangle*> tris;
  for (const auto& e : surfaces) {
    if (!e.bounds.OverlapsXZ(read)) continue;
    for (const NavTriangle& t : e.triangles)
      if (TriangleBounds(t).OverlapsXZ(read)) tris.push_back(&t);
  }
  std::vector<const NavCarve*> carves;
  for (const auto& e : obstacles)
    if (e.carve.bounds.OverlapsXZ(read)) carves.push_back(&e.carve);

  TileData data = BuildTile(built, tx, ty, tris, carves);
  if (data.failed) return false;  // the old tile stays
  // Detour refuses a tile where one already sits, so the old one goes first, and only once its
  // replacement has been built.
  if (dtTileRef old = mesh->getTileRefAt(tx, ty, 0)) mesh->removeTile(old, nullptr, nullptr);
  // No data without a failure means nothing walkable is left here; the place stays empty.
  if (!data.data) return true;
  if (dtStatusFailed(mesh->addTile(data.data, data.size, DT_TILE_FREE_DATA, 0, nullptr))) {
    // The mesh owns the data only if addTile succeeded.
    dtFree(data.data);
    log::Error("nav", "NavMesh: no room for tile ({}, {}); the mesh holds {} tiles", tx, ty, mesh->getMaxTiles());
    return false;
  }
  return true;
}

int NavMesh::UpdateChangedTiles() { return impl_->ApplyChanges(); }

void NavMesh::AddSurface(NavSurface* s) {
  Impl::SurfaceEntry e;
  e.surface = s;
  // With a mesh in place, the slope limit it was built with applies, so new floor matches the old.
  Impl::ReadSurface(e, impl_->mesh ? impl_->built.maxSlope : impl_->settings.maxSlope);
  impl_->MarkDirty(e.bounds);
  impl_->surfaces.push_back(std::move(e));
}

void NavMesh::RemoveSurface(NavSurface* s) {
  auto& v = impl_->surfaces;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it->surface != s) continue;
    // Uses the cached bounds, which tell where the floor lies in the mesh whatever the component
    // looks like now.
    impl_->MarkDirty(it->bounds);
    v.erase(it);
    return;
  }
}

void NavMesh::AddObstacle(NavObstacle* o) {
  Impl::ObstacleEntry e;
  e.obstacle = o;
  Impl::ReadObstacleFields(e);
  e.carve = o->WorldCarve();
  impl_->MarkDirty(e.carve.bounds);
  impl_->obstacles.push_back(std::move(e));
}

void NavMesh::RemoveObstacle(NavObstacle* o) {
  auto& v = impl_->obstacles;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it->obstacle != o) continue;
    // The hole is where the obstacle was last carved, which can differ from its present position
    // by up to the move threshold.
    impl_->MarkDirty(it->carve.bounds);
    v.erase(it);
    return;
  }
}

// ---------------------------------------------------------------- the step

void NavMesh::FixedStep(float dt) {
  Impl& im = *impl_;
  ++im.step;
  if (!im.mesh) return;
  // Tiles are brought up to date before the crowd moves, so agents steer on the current floor. All
  // agents then prepare before the single crowd update, and results are read back after it.
  im.ApplyChanges();
  if (!im.crowd) return;
  for (size_t i = 0; i < im.agents.size(); ++i) im.PreStep(*im.agents[i]);
  im.crowd->update(dt, nullptr);
  for (size_t i = 0; i < im.agents.size(); ++i) im.PostStep(*im.agents[i], dt);
}

// ---------------------------------------------------------------- queries

Vec3 NavMesh::Impl::PlacementExtents() const {
  const NavMeshSettings& s = mesh ? built : settings;
  // Half extents of the search box. The height is at least an agent's: range 0.5 and height 2 give
  // (0.5, 2, 0.5).
  return Vec3(s.placementRange, std::max(s.agentHeight, s.placementRange), s.placementRange);
}

Vec3 NavMesh::Impl::DestinationExtents() const {
  const NavMeshSettings& s = mesh ? built : settings;
  return Vec3(s.destinationRange, std::max(s.agentHeight, s.destinationRange), s.destinationRange);
}

bool NavMesh::Impl::Reaches(const Vec3& end, const Vec3& requested) const {
  const NavMeshSettings& s = mesh ? built : settings;
  // Height is ignored. Erosion rounds the radius up to whole cells, hence the extra cell: radius
  // 0.5 with cells of 0.2 clears 0.6, within the 0.7 allowed here, so a destination right at a
  // wall still counts as reached.
  return glm::length(Vec2(end.x - requested.x, end.z - requested.z)) <= s.agentRadius + s.cellSize;
}

dtPolyRef NavMesh::Impl::Nearest(const Vec3& p, const Vec3& ext, Vec3& out) const {
  if (!query) return 0;
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success with a zero reference when the box holds no polygon, so both are
  // checked. `out` is written only when a polygon was found.
  if (dtStatusFailed(query->findNearestPoly(&p.x, &ext.x, &filter, &ref, nearest)) || !ref) return 0;
  out = Vec3(nearest[0], nearest[1], nearest[2]);
  return ref;
}

bool NavMesh::SamplePosition(const Vec3& position, float maxDistance, NavMeshHit& hit) {
  hit = NavMeshHit{};
  UpdateChangedTiles();
  if (maxDistance <= 0) return false;
  Vec3 p;
  if (!impl_->Nearest(position, Vec3(maxDistance), p)) return false;
  const float d = glm::length(p - position);
  // The search covers a box, whose corners lie beyond the radius: with maxDistance 1, a point
  // offset by 0.9 in both x and z is found but lies 1.27 away.
  if (d > maxDistance) return false;
  hit.position = p;
  hit.normal = Vec3(0, 1, 0);
  hit.distance = d;
  hit.hit = true;
  return true;
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) {
  path = NavMeshPath{};
  UpdateChangedTiles();
  Impl& im = *impl_;
  Vec3 start, end;
  const dtPolyRef startRef = im.Nearest(from, im.PlacementExtents(), start);
  const dtPolyRef endRef = im.Nearest(to, im.DestinationExtents(), end);
  if (!startRef || !endRef) return false;
  dtPolyRef polys[kMaxPath];
  int npolys = 0;
  dtStatus st = im.query->findPath(startRef, endRef, &start.x, &end.x, &im.filter, polys, &npolys, kMaxPath);
  if (dtStatusFailed(st) || npolys == 0) return false;
  // findPath still succeeds when the goal is cut off, ending at the polygon nearest to it. A route
  // longer than kMaxPath polygons is cut short and ends up here as well.
  bool partial = polys[npolys - 1] != endRef;
  if (partial) {
    float closest[3];
    // The end must lie on the last polygon of the corridor before corners are drawn through it.
    if (dtStatusFailed(im.query->closestPointOnPoly(polys[npolys - 1], &end.x, closest, nullptr))) return false;
    end = Vec3(closest[0], closest[1], closest[2]);
  }
  float pts[kMaxPath * 3];
  int npts = 0;
  if (dtStatusFailed(
          im.query->findStraightPath(&start.x, &end.x, polys, npolys, pts, nullptr, nullptr, &npts, kMaxPath)) ||
      npts == 0)
    return false;
  for (int i = 0; i < npts; ++i) path.corners.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
  // Even a full corridor is partial if snapping moved the end too far from the requested point.
  partial = partial || !im.Reaches(end, to);
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return true;
}

bool NavMesh::Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit) {
  hit = NavMeshHit{};
  UpdateChangedTiles();
  Impl& im = *impl_;
  Vec3 start;
  const dtPolyRef startRef = im.Nearest(from, im.PlacementExtents(), start);
  if (!startRef) return false;
  float t = 0;
  float normal[3] = {0, 0, 0};
  dtPolyRef polys[kMaxPath];
  int npolys = 0;
  if (dtStatusFailed(im.query->raycast(startRef, &start.x, &to.x, &im.filter, &t, normal, polys, &npolys, kMaxPath)))
    return false;
  // Detour's sign that nothing blocked the ray. Position and distance are filled in although the
  // result is false, and the height is that of `to`, not of the mesh.
  if (t == FLT_MAX) {
    hit.position = to;
    hit.distance = glm::length(Vec2(to.x - start.x, to.z - start.z));
    return false;
  }
  // t is the fraction of the way at which the wall was met: from x = 2 toward 10, 0.25 stops at 4.
  Vec3 p = start + (to - start) * t;
  if (npolys > 0) {
    float h = p.y;
    // The ray runs in the ground plane, so the height comes from the last polygon crossed; if that
    // lookup fails, the interpolated one stays.
    if (dtStatusSucceed(im.query->getPolyHeight(polys[npolys - 1], &p.x, &h))) p.y = h;
  }
  hit.position = p;
  hit.normal = Vec3(normal[0], normal[1], normal[2]);
  hit.distance = glm::length(Vec2(p.x - start.x, p.z - start.z));
  hit.hit = true;
  return true;
}

}  // namespace engine
