// Exact shape tests. Boxes use the separating-axis test; round shapes reduce
// to distances between segments (a sphere is a segment of length zero).
#include "engine/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {

namespace {

// Direction components and squared lengths below this count as zero, which keeps them out of the
// divisions.
constexpr float kEps = 1e-12f;

// Dot products with the axes undo the rotation only because the axes are unit length and
// perpendicular. Distances are therefore the same in box space.
Vec3 ToLocal(const WorldShape& box, const Vec3& p) {
  Vec3 d = p - box.center;
  return Vec3(glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2]));
}

// The box is centred on the origin with half extents h. Only the overshoot on each axis counts:
// (3, 0, 5) against h = (1, 1, 1) gives 4 + 16 = 20, and a point inside gives 0.
float PointAabbDistSq(const Vec3& p, const Vec3& h) {
  float d = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float v = std::fabs(p[i]) - h[i];
    if (v > 0) d += v * v;
  }
  return d;
}

// Narrows the part of the segment, t from 0 to 1, that lies between each pair of faces in turn.
// The segment misses as soon as nothing is left.
bool SegmentHitsAabb(const Vec3& a, const Vec3& b, const Vec3& h) {
  Vec3 d = b - a;
  float tmin = 0.0f, tmax = 1.0f;
  for (int i = 0; i < 3; ++i) {
    // Running parallel to these faces, the segment is between them for its whole length or not at
    // all.
    if (std::fabs(d[i]) < kEps) {
      if (a[i] < -h[i] || a[i] > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - a[i]) / d[i];
    float t2 = (h[i] - a[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  return true;
}

// Looks for a separating axis among 15 candidates: three of a, three of b and nine cross products.
// One gap proves the boxes apart. The comparisons are strict, so boxes that just touch overlap.
bool BoxBoxOverlap(const WorldShape& a, const WorldShape& b) {
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Expresses b's axes in a's frame; with t below, the rest of the test needs no world
      // coordinates.
      R[i][j] = glm::dot(a.axes[i], b.axes[j]);
      // The epsilon keeps near-parallel edges from producing a zero cross axis.
      AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  Vec3 d = b.center - a.center;
  float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const Vec3& ea = a.half;
  const Vec3& eb = b.half;
  float ra, rb;
  for (int i = 0; i < 3; ++i) {
    ra = ea[i];
    rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
    rb = eb[j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  // Cross products of an axis of a with an axis of b.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis of a that enters the cross product is perpendicular to the result, so only a's
      // other two extents add to its reach; the same holds for b. The cross product is not
      // normalised, but both sides of the comparison carry the same length factor.
      ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      float dist = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
      if (dist > ra + rb) return false;
    }
  }
  return true;
}

// First t ≥ 0 at which origin + t·dir enters the sphere, or -1.
float RaySphere(const Vec3& o, const Vec3& dir, const Vec3& c, float r) {
  Vec3 m = o - c;
  float b = glm::dot(m, dir);
  float cc = glm::dot(m, m) - r * r;
  // Starting outside and heading away, the ray cannot reach the sphere.
  if (cc > 0 && b > 0) return -1;
  float disc = b * b - cc;
  if (disc < 0) return -1;
  // The nearer root is the entry point. The formula leaves out the squared length of dir, so dir
  // must be a unit vector.
  float t = -b - std::sqrt(disc);
  return t >= 0 ? t : -1;
}

}  // namespace

WorldShape WorldShape::Box(const Vec3& center, const Mat3& axes, const Vec3& half) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  s.axes = axes;
  s.half = half;
  Vec3 ext(0.0f);
  // Each axis adds its share to the reach in x, y and z. A unit half-extent box turned 45 degrees
  // about y reaches about 1.414 in x and z, and still 1 in y.
  for (int i = 0; i < 3; ++i) ext += glm::abs(axes[i]) * half[i];
  s.bounds = {center - ext, center + ext};
  s.p0 = s.p1 = center;
  return s;
}

WorldShape WorldShape::Sphere(const Vec3& center, float radius) { return Capsule(center, center, radius); }

WorldShape WorldShape::Capsule(const Vec3& p0, const Vec3& p1, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Round;
  s.p0 = p0;
  s.p1 = p1;
  s.center = (p0 + p1) * 0.5f;
  s.radius = radius;
  s.bounds = {glm::min(p0, p1) - Vec3(radius), glm::max(p0, p1) + Vec3(radius)};
  return s;
}

float PointSegmentDistSq(const Vec3& p, const Vec3& a, const Vec3& b) {
  Vec3 ab = b - a;
  float len = glm::dot(ab, ab);
  // A segment of no length is treated as the point a, which avoids dividing by zero.
  float t = len > kEps ? std::clamp(glm::dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
  Vec3 d = p - (a + ab * t);
  return glm::dot(d, d);
}

// Finds the closest points p1 + s·d1 and p2 + t·d2. It solves for s, derives t, and if t falls off
// its segment, pins it to that end and solves s again. Either segment may be a single point.
float SegmentSegmentDistSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s, t;
  if (a <= kEps && e <= kEps) return glm::dot(r, r);
  if (a <= kEps) {
    s = 0.0f;
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = glm::dot(d1, r);
    if (e <= kEps) {
      t = 0.0f;
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // For parallel segments the denominator vanishes and s starts at 0. The threshold scales
      // with both squared lengths, so it measures the angle and not the size.
      s = denom > 1e-9f * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // For (0,0,0)–(2,0,0) and (3,1,0)–(3,5,0), s is cut from 1.5 to 1 and t comes out as -0.25.
      // With t pinned to 0, s stays 1 and the squared distance is 2.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  Vec3 d = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(d, d);
}

float SegmentBoxDistSq(const WorldShape& box, const Vec3& a, const Vec3& b) {
  Vec3 la = ToLocal(box, a), lb = ToLocal(box, b);
  const Vec3& h = box.half;
  if (glm::dot(lb - la, lb - la) <= kEps) return PointAabbDistSq(la, h);  // a sphere
  // Must come before the edge search. A segment from x = -2 to 2 through the middle of a box of
  // half extent 1 would otherwise get 1, the distance from its ends to the faces.
  if (SegmentHitsAabb(la, lb, h)) return 0.0f;
  // Apart: the closest points pair an end of the segment with the box, or
  // the segment with one of the box's twelve edges.
  float best = std::min(PointAabbDistSq(la, h), PointAabbDistSq(lb, h));
  for (int axis = 0; axis < 3; ++axis) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    // The two bits of k pick the sides along u and v, giving the four edges parallel to this axis.
    for (int k = 0; k < 4; ++k) {
      Vec3 e0, e1;
      e0[u] = e1[u] = (k & 1) ? h[u] : -h[u];
      e0[v] = e1[v] = (k & 2) ? h[v] : -h[v];
      e0[axis] = -h[axis];
      e1[axis] = h[axis];
      best = std::min(best, SegmentSegmentDistSq(la, lb, e0, e1));
    }
  }
  return best;
}

// A point inside the box comes back as itself, since clamping leaves it alone.
Vec3 ClosestPointOnBox(const WorldShape& box, const Vec3& p) {
  Vec3 l = glm::clamp(ToLocal(box, p), -box.half, box.half);
  return box.center + box.axes * l;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxBoxOverlap(a, b);
  // A round shape meets the box when its core segment comes within its radius; comparing squares
  // saves the root.
  if (a.kind == ShapeKind::Box) return SegmentBoxDistSq(a, b.p0, b.p1) <= b.radius * b.radius;
  if (b.kind == ShapeKind::Box) return SegmentBoxDistSq(b, a.p0, a.p1) <= a.radius * a.radius;
  float r = a.radius + b.radius;
  return SegmentSegmentDistSq(a.p0, a.p1, b.p0, b.p1) <= r * r;
}

bool ContainsPoint(const WorldShape& s, const Vec3& p) {
  if (s.kind == ShapeKind::Box) {
    Vec3 l = glm::abs(ToLocal(s, p));
    return l.x <= s.half.x && l.y <= s.half.y && l.z <= s.half.z;
  }
  return PointSegmentDistSq(p, s.p0, s.p1) <= s.radius * s.radius;
}

bool RaycastShape(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDistance, float& tOut,
                  Vec3& normal) {
  // With inside starts ruled out here, the code below needs to look only for entry points.
  if (ContainsPoint(s, origin)) return false;
  if (s.kind == ShapeKind::Box) {
    Vec3 o = ToLocal(s, origin);
    Vec3 d(glm::dot(dir, s.axes[0]), glm::dot(dir, s.axes[1]), glm::dot(dir, s.axes[2]));
    // The entry is not cut off at 0, so a box behind the origin shows up as a negative tEnter and
    // is refused after the loop.
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0;
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(d[i]) < kEps) {
        if (o[i] < -s.half[i] || o[i] > s.half[i]) return false;
        continue;
      }
      float t1 = (-s.half[i] - o[i]) / d[i];
      float t2 = (s.half[i] - o[i]) / d[i];
      float n = -1.0f;  // a ray going up the axis enters through the low face
      if (t1 > t2) {
        std::swap(t1, t2);
        n = 1.0f;
      }
      if (t1 > tEnter) {
        tEnter = t1;
        axis = i;
        side = n;
      }
      tExit = std::min(tExit, t2);
      if (tEnter > tExit) return false;
    }
    if (axis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
    tOut = tEnter;
    normal = s.axes[axis] * side;
    return true;
  }

  // A round shape without radius is never hit, and the side normal below can divide by the radius.
  if (s.radius <= 0) return false;
  float best = -1;
  Vec3 bestNormal(0.0f);
  auto consider = [&](float t, const Vec3& n) {
    if (t >= 0 && t <= maxDistance && (best < 0 || t < best)) {
      best = t;
      bestNormal = n;
    }
  };
  // A capsule is its two end spheres plus the side between them, and the nearest hit wins. For a
  // sphere both ends coincide, and the second changes nothing.
  for (const Vec3& c : {s.p0, s.p1}) {
    float t = RaySphere(origin, dir, c, s.radius);
    if (t >= 0) consider(t, glm::normalize(origin + dir * t - c));
  }
  Vec3 axisV = s.p1 - s.p0;
  float len = glm::length(axisV);
  if (len > 1e-6f) {
    Vec3 a = axisV / len;
    Vec3 m = origin - s.p0;
    float md = glm::dot(m, a), dd = glm::dot(dir, a);
    // Removing the parts along the axis turns the side test into a ray against a circle. A ray
    // parallel to the axis has nothing left here and can meet only the caps.
    Vec3 dPerp = dir - a * dd, mPerp = m - a * md;
    float A = glm::dot(dPerp, dPerp);
    if (A > kEps) {
      float B = glm::dot(mPerp, dPerp);
      float C = glm::dot(mPerp, mPerp) - s.radius * s.radius;
      float disc = B * B - A * C;
      if (disc >= 0) {
        float t = (-B - std::sqrt(disc)) / A;
        // Beyond either end of the segment the endless cylinder is not part of the capsule; the
        // spheres cover that region.
        float along = md + t * dd;
        if (t >= 0 && along >= 0 && along <= len) consider(t, (mPerp + dPerp * t) / s.radius);
      }
    }
  }
  if (best < 0) return false;
  tOut = best;
  normal = bestNormal;
  return true;
}

}  // namespace engine::physics
