// NavMesh: the walkable floor of the current world as a tiled Recast/Detour
// navigation mesh, and the crowd that moves every NavMeshAgent on it.
//
// Build() makes the whole mesh from the active NavSurface and NavObstacle
// components (a scene calls it once it is loaded). After that the mesh keeps
// itself current: a surface or obstacle that is enabled, disabled or moved
// marks the tiles it touches, and only those are rebuilt, at the start of the
// next fixed step (or of the next query).
//
// Agents move in the fixed step (0.02 s), after the components' FixedUpdate
// and before later systems, so a run with the same inputs takes the same
// paths whatever the frame rate.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_settings.h"

namespace engine {

class NavSurface;
class NavObstacle;
class NavMeshAgent;

enum class NavPathStatus {
  Complete,  // reaches the destination
  Partial,   // ends at the reachable point closest to the destination
  Invalid,   // no path
};

struct NavMeshPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec3> corners;  // start, turning points, end
  float Length() const;
};

struct NavMeshHit {
  Vec3 position{0.0f};
  Vec3 normal{0.0f};  // Raycast: the wall that was hit
  float distance = 0;
  bool hit = false;
};

class NavMesh final : public Service, public System {
 public:
  NavMesh();
  ~NavMesh() override;

  // The navigation mesh of the current Runtime, made on first use.
  static NavMesh& Get();
  // Null when the current Runtime has none (or there is no Runtime).
  static NavMesh* Find();

  const NavMeshSettings& Settings() const;
  // Takes effect at the next Build().
  void SetSettings(const NavMeshSettings& settings);

  // Builds the whole mesh from every active surface and obstacle and puts
  // the enabled agents on it. False (with a log line) when nothing walkable
  // came out.
  bool Build();
  // Drops the mesh; agents leave it and wait for the next Build().
  void Clear();
  bool IsBuilt() const;
  // Rebuilds the tiles touched by surfaces and obstacles that appeared,
  // moved or vanished since the last call; returns how many were rebuilt.
  // Runs by itself at every fixed step and before every query.
  int UpdateChangedTiles();

  int TileCount() const;
  // Tiles rebuilt one by one since the last Build() (not counting it).
  int TilesRebuilt() const;
  // Changes with every rebuild of any part of the mesh.
  uint32_t Revision() const;

  // The point of the mesh nearest to `position`, if one lies within
  // `maxDistance`.
  bool SamplePosition(const Vec3& position, float maxDistance, NavMeshHit& hit);
  // The path an agent would take, as corners. False when either end is off
  // the mesh (status Invalid); a destination that cannot be reached gives a
  // Partial path to the closest reachable point.
  bool CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path);
  // Walks the mesh surface from `from` toward `to`; true when an edge of the
  // walkable area stops it (hit says where). `from` must be on the mesh.
  bool Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit);

  int Order() const override { return -10; }
  void FixedStep(float dt) override;

  // --- used by the components ---
  void AddSurface(NavSurface* surface);
  void RemoveSurface(NavSurface* surface);
  void AddObstacle(NavObstacle* obstacle);
  void RemoveObstacle(NavObstacle* obstacle);
  void AddAgent(NavMeshAgent* agent);
  void RemoveAgent(NavMeshAgent* agent);

  struct Impl;
  // The detour state, for the agents.
  Impl& Detour() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
