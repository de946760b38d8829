// Movement on the floor plane. Figures walk in x/z, so a body's sweep
// against the walls is solved in 2D: every shape's footprint is a convex
// polygon grown by a radius, and the body against an obstacle becomes one
// point (the body's position) against their Minkowski difference. A point
// against a rounded polygon is swept exactly, so no wall is thin enough to
// be stepped through.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/physics/geometry.h"

namespace engine::physics {

// A convex polygon grown by `radius`: one vertex is a disc, two a stadium,
// more are counter-clockwise corners of a rounded polygon.
struct RoundedPolygon {
  static constexpr int kMaxVertices = 16;
  std::array<Vec2, kMaxVertices> v{};
  int count = 0;
  float radius = 0.0f;
};

// Convex hull of up to 64 points, counter-clockwise, without duplicate or
// collinear points. The radius of `out` is left as it is.
void ConvexHull(const Vec2* points, int n, RoundedPolygon& out);

// The shape seen from above, (x, z) → (x, y) of the result.
void Footprint(const WorldShape& shape, RoundedPolygon& out);

// The positions p at which `body` (vertices relative to p) meets
// `obstacle`.
void ConfigurationObstacle(const RoundedPolygon& obstacle, const RoundedPolygon& body, RoundedPolygon& out);

// Distance from p to the rounded polygon's outline, negative inside, and the
// outward direction of the nearest part of the outline.
float SignedDistance(const RoundedPolygon& c, Vec2 p, Vec2& normal);

// Earliest t in [0, 1] at which o + t·d reaches the outline coming from
// outside (or from within kContactSlop of it), with the outline's normal there.
bool SweepPoint(const RoundedPolygon& c, Vec2 o, Vec2 d, float& t, Vec2& normal);

// Depth of overlap that still counts as touching the surface.
inline constexpr float kContactSlop = 1e-3f;

// Moves p by delta against the obstacles: stops at the first contact and
// slides along it, up to four contacts per move. A point that starts inside
// an obstacle is first pushed out, at most `maxPush` along the way out, and
// may then move only away from or along that obstacle's surface.
Vec2 SlideMove(const RoundedPolygon* obstacles, int n, Vec2 p, Vec2 delta, float maxPush);

}  // namespace engine::physics
