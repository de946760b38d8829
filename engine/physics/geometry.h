// World-space collision shapes and the exact tests between them: overlap of
// boxes, spheres and capsules, rays against each, and the footprint of a
// shape on the floor plane that the body sweeps use.
#pragma once

#include "engine/core/math.h"

namespace engine::physics {

struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
  Aabb Expanded(float by) const { return {min - Vec3(by), max + Vec3(by)}; }
  Aabb Moved(const Vec3& d) const { return {min + d, max + d}; }
};

enum class ShapeKind : uint8_t { Box, Round };

// A box (centre, unit axes, half extents) or a round shape: the points within
// `radius` of the segment p0–p1 (a sphere when p0 == p1, else a capsule).
struct WorldShape {
  ShapeKind kind = ShapeKind::Round;
  Vec3 center{0.0f};
  Mat3 axes{1.0f};  // box: columns are the unit axes
  Vec3 half{0.0f};  // box: half extents
  Vec3 p0{0.0f}, p1{0.0f};
  float radius = 0.0f;
  Aabb bounds;

  static WorldShape Box(const Vec3& center, const Mat3& axes, const Vec3& half);
  static WorldShape Sphere(const Vec3& center, float radius);
  static WorldShape Capsule(const Vec3& p0, const Vec3& p1, float radius);
};

// True when the shapes share at least one point (touching counts).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
bool ContainsPoint(const WorldShape& s, const Vec3& p);

// First hit of the ray origin + t·dir (dir of unit length) with 0 ≤ t ≤
// maxDistance. A ray that starts inside the shape does not hit it.
bool RaycastShape(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDistance, float& t, Vec3& normal);

// Squared distances between primitives.
float PointSegmentDistSq(const Vec3& p, const Vec3& a, const Vec3& b);
float SegmentSegmentDistSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2);
float SegmentBoxDistSq(const WorldShape& box, const Vec3& a, const Vec3& b);
Vec3 ClosestPointOnBox(const WorldShape& box, const Vec3& p);

}  // namespace engine::physics
