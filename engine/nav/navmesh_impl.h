// Inside of NavMesh, shared by its source files (not part of the module's
// interface: it brings in the Detour headers).
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navmesh.h"

namespace engine {

constexpr unsigned short kNavWalkFlag = 1;

struct NavMesh::Impl {
  struct SurfaceEntry {
    NavSurface* surface = nullptr;
    std::vector<NavTriangle> triangles;
    NavBounds bounds;
    uint32_t version = 0;
    std::vector<NavBox> boxes;  // as last read
  };
  struct ObstacleEntry {
    NavObstacle* obstacle = nullptr;
    NavCarve carve;  // what the mesh currently has carved
    uint32_t version = 0;
    NavObstacleShape shape = NavObstacleShape::Box;
    Vec3 center{0.0f}, size{0.0f};
    float radius = 0, height = 0;
  };

  ~Impl();

  NavMeshSettings settings;
  NavMeshSettings built;  // the settings of the mesh that exists
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  int crowdCapacity = 0;
  dtQueryFilter filter;

  std::vector<SurfaceEntry> surfaces;
  std::vector<ObstacleEntry> obstacles;
  std::vector<NavMeshAgent*> agents;  // enabled agents, in the order they were enabled
  std::set<std::pair<int, int>> dirty;
  uint32_t revision = 1;
  int tilesRebuilt = 0;
  int64_t step = 0;

  // --- the mesh ---
  void DestroyMesh();
  bool RebuildTile(int tx, int ty);
  void MarkDirty(const NavBounds& bounds);
  void ScanChanges();
  int ApplyChanges();
  static void ReadSurface(SurfaceEntry& e, float maxSlope);
  static void ReadObstacleFields(ObstacleEntry& e);
  // The nearest mesh point within a box of half extents `ext`; 0 when none.
  dtPolyRef Nearest(const Vec3& p, const Vec3& ext, Vec3& out) const;
  Vec3 PlacementExtents() const;
  Vec3 DestinationExtents() const;
  // Whether a path ending at `end` counts as getting to `requested`: a point
  // in the band the mesh keeps clear along walls does; one farther off the
  // mesh does not (the path is partial).
  bool Reaches(const Vec3& end, const Vec3& requested) const;

  // --- the crowd ---
  bool CreateCrowd(int capacity);
  bool GrowCrowd();
  dtCrowdAgentParams ParamsFor(const NavMeshAgent& agent, float maxSpeed) const;
  const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
  dtCrowdAgent* EditableCrowdAgent(NavMeshAgent& agent);
  // Puts the agent on the mesh near `at`; logs once when it cannot.
  bool Place(NavMeshAgent& agent, const Vec3& at);
  void Unplace(NavMeshAgent& agent);
  bool SendTarget(NavMeshAgent& agent);
  void Halt(NavMeshAgent& agent);
  void DropTarget(NavMeshAgent& agent);
  void PreStep(NavMeshAgent& agent);
  void PostStep(NavMeshAgent& agent, float dt);
  void WritePosition(NavMeshAgent& agent, const Vec3& p);
  float Remaining(const NavMeshAgent& agent) const;
  bool Pending(const NavMeshAgent& agent) const;
};

}  // namespace engine
