// World-space shapes the navigation mesh is built from: the triangles of the
// walkable floors and the footprints that obstacles carve out of them.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

struct NavBounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  bool Overlaps(const NavBounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  // Overlap on the ground plane only.
  bool OverlapsXZ(const NavBounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.z <= o.max.z && max.z >= o.min.z;
  }
  void Add(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  static NavBounds Of(const Vec3& p) { return NavBounds{p, p}; }
};

struct NavTriangle {
  Vec3 a, b, c;  // wound so that (b - a) × (c - a) points out of the solid
  bool walkable = false;
};

// What one obstacle takes away from the floor: a convex footprint on the
// ground plane (counter-clockwise seen from above) or a cylinder, between two
// heights.
struct NavCarve {
  enum class Kind { Polygon, Cylinder };
  Kind kind = Kind::Polygon;
  std::vector<Vec3> footprint;  // Polygon: corners, y unused
  Vec3 base{0.0f};              // Cylinder: centre of the bottom
  float radius = 0;             // Cylinder
  float minY = 0, maxY = 0;
  NavBounds bounds;
};

// The triangles of a box of `size` centred at `center` in the space of
// `localToWorld`. A box of height 0 is its top face alone.
void AppendBoxTriangles(const Mat4& localToWorld, const Vec3& center, const Vec3& size, float maxSlopeDegrees,
                        std::vector<NavTriangle>& out);

// Convex hull of points on the ground plane, counter-clockwise seen from
// above (+y). Returns the hull corners with the y of the first point.
std::vector<Vec3> ConvexHullXZ(std::vector<Vec3> points);

}  // namespace engine
