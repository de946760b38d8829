// Box triangulation and ground-plane hulls for the navigation mesh inputs.
#include "engine/nav/nav_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vec3 Apply(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1.0f)); }

// Two triangles of the quad a-b-c-d, wound to face `outward`.
void AppendQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward, float cosSlope,
                std::vector<NavTriangle>& out) {
  // The length is twice the area of a-b-c, so the check below drops a collapsed quad before the
  // division by len.
  Vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  if (len < 1e-12f) return;  // degenerate (a scale of 0)
  // Corner order is free, since the sign against outward decides the winding. The top of an
  // unrotated cube of side 2 gives (0, -4, 0) here and flips. Outward goes through the same
  // matrix, so a mirroring scale is handled too.
  bool flip = glm::dot(n, outward) < 0.0f;
  n /= len;
  if (flip) n = -n;
  // n.y is the cosine of the angle to straight up: 1 for a level floor, 0 for a wall, -1 for an
  // underside, against about 0.707 for a 45 degree limit.
  bool walkable = n.y > cosSlope;
  if (flip) {
    out.push_back({a, c, b, walkable});
    out.push_back({a, d, c, walkable});
  } else {
    out.push_back({a, b, c, walkable});
    out.push_back({a, c, d, walkable});
  }
}

}  // namespace

void AppendBoxTriangles(const Mat4& m, const Vec3& center, const Vec3& size, float maxSlopeDegrees,
                        std::vector<NavTriangle>& out) {
  const float cosSlope = std::cos(maxSlopeDegrees * kDeg2Rad);
  const Vec3 h = glm::abs(size) * 0.5f;
  auto corner = [&](float sx, float sy, float sz) { return Apply(m, center + Vec3(sx * h.x, sy * h.y, sz * h.z)); };
  const Vec3 worldCenter = Apply(m, center);
  // The outward direction of each face, in world space; a face of a flat box
  // points along the box's own up.
  auto outward = [&](const Vec3& localDir) { return Apply(m, center + localDir) - worldCenter; };

  // Top and bottom coincide here, so one face is enough. The up vector stays unscaled because
  // multiplying by h would make it zero.
  if (h.y <= 0.0f) {
    AppendQuad(corner(-1, 0, -1), corner(1, 0, -1), corner(1, 0, 1), corner(-1, 0, 1), outward(Vec3(0, 1, 0)), cosSlope,
               out);
    return;
  }
  struct Face {
    Vec3 dir;
    float c[4][3];
  };
  static const Face faces[6] = {
      {Vec3(0, 1, 0), {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}},
      {Vec3(0, -1, 0), {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},
      {Vec3(1, 0, 0), {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},
      {Vec3(-1, 0, 0), {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}}},
      {Vec3(0, 0, 1), {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},
      {Vec3(0, 0, -1), {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}},
  };
  for (const Face& f : faces) {
    Vec3 q[4];
    for (int i = 0; i < 4; ++i) q[i] = corner(f.c[i][0], f.c[i][1], f.c[i][2]);
    AppendQuad(q[0], q[1], q[2], q[3], outward(f.dir * h), cosSlope, out);
  }
}

std::vector<Vec3> ConvexHullXZ(std::vector<Vec3> pts) {
  if (pts.size() < 3) return pts;
  const float y = pts[0].y;
  std::sort(pts.begin(), pts.end(),
            [](const Vec3& a, const Vec3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  auto cross = [](const Vec3& o, const Vec3& a, const Vec3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
  };
  // Andrew's monotone chain.
  std::vector<Vec3> hull(pts.size() * 2);
  size_t k = 0;
  // A cross product of 0 pops as well, which removes duplicates and points along an edge: of x =
  // 0, 1, 2 on one line, 1 goes.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The way back skips the last point, already on the hull, and t stops it from popping the first
  // pass.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The way back ends on the starting point, so that repeated entry is cut.
  hull.resize(k > 1 ? k - 1 : k);
  for (Vec3& p : hull) p.y = y;
  return hull;
}

}  // namespace engine
