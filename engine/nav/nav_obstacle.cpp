// NavObstacle registration and its world footprint.
#include "engine/nav/nav_obstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/nav/navmesh.h"

namespace engine {

NavCarve NavObstacle::WorldCarve() const {
  const Transform& t = transform();
  NavCarve c;
  if (shape == NavObstacleShape::Cylinder) {
    const Vec3 s = glm::abs(t.LossyScale());
    // The cylinder stays upright whatever the rotation, and the larger horizontal scale sets its
    // radius: 0.5 under a scale of (2, 1, 3) becomes 1.5.
    const float r = std::fabs(radius) * std::max(s.x, s.z);
    const float h = std::fabs(height) * s.y;
    const Vec3 mid = t.TransformPoint(center);
    c.kind = NavCarve::Kind::Cylinder;
    c.base = mid - Vec3(0, h * 0.5f, 0);
    c.radius = r;
    c.minY = c.base.y;
    c.maxY = c.base.y + h;
    c.bounds = {Vec3(mid.x - r, c.minY, mid.z - r), Vec3(mid.x + r, c.maxY, mid.z + r)};
    return c;
  }
  const Mat4& m = t.LocalToWorldMatrix();
  const Vec3 h = glm::abs(size) * 0.5f;
  std::vector<Vec3> corners;
  // The three low bits of i pick the signs of x, y and z, so i = 5 is (+, -, +).
  for (int i = 0; i < 8; ++i) {
    Vec3 local = center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    corners.push_back(Vec3(m * Vec4(local, 1.0f)));
  }
  c.kind = NavCarve::Kind::Polygon;
  c.bounds = NavBounds::Of(corners[0]);
  for (const Vec3& p : corners) c.bounds.Add(p);
  c.minY = c.bounds.min.y;
  c.maxY = c.bounds.max.y;
  // All eight corners go in, so a tilted box carves its whole shadow; the hull drops the corners
  // that coincide in an upright one.
  c.footprint = ConvexHullXZ(corners);
  return c;
}

void NavObstacle::OnEnable() { NavMesh::Get().AddObstacle(this); }

void NavObstacle::OnDisable() {
  // With no mesh found there is nothing to unregister from.
  if (NavMesh* nav = NavMesh::Find()) nav->RemoveObstacle(this);
}

}  // namespace engine
