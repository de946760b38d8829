// NavObstacle: a box or an upright cylinder that cuts its footprint (plus the
// agents' radius) out of the walkable floor. Enabling, disabling or moving it
// after the mesh was built rebuilds only the tiles it touches, so a station
// that appears when its sign is paid changes the walkable area at once.
#pragma once

#include "engine/core/component.h"
#include "engine/nav/nav_geometry.h"

namespace engine {

enum class NavObstacleShape { Box, Cylinder };

class NavObstacle : public ComponentT<NavObstacle> {
 public:
  NavObstacleShape shape = NavObstacleShape::Box;
  Vec3 center{0.0f};    // local space; for a cylinder, the middle of its axis
  Vec3 size{1.0f};      // Box
  float radius = 0.5f;  // Cylinder
  float height = 2.0f;  // Cylinder
  // A move shorter than this does not re-carve the floor (a jittering
  // obstacle would otherwise rebuild tiles every step).
  float moveThreshold = 0.1f;

  NavCarve WorldCarve() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
