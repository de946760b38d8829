// Exact point sweeps against rounded convex polygons, and the slide loop.
#include "engine/physics/planar.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// Positive when b lies to the left of the direction o → a: o (0,0), a (1,0), b (0,1) gives 1.
// ConvexHull relies on this sign to recognise counter-clockwise turns.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Outward normal of the edge a → b of a counter-clockwise polygon.
Vec2 EdgeNormal(Vec2 a, Vec2 b) {
  // A clockwise quarter turn of the edge points out of a counter-clockwise polygon: edge (1,0)
  // gives normal (0,-1). A zero-length edge gets a fixed unit vector instead of a division by
  // zero.
  Vec2 e = b - a;
  float len = glm::length(e);
  return len > 0 ? Vec2(e.y, -e.x) / len : Vec2(1, 0);
}

float PointSegmentDist(Vec2 p, Vec2 a, Vec2 b, Vec2& closest) {
  Vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  closest = a + ab * t;
  return glm::length(p - closest);
}

// Edges of the polygon with their outward normals; a segment has both sides.
template <class F>
void ForEachEdge(const RoundedPolygon& c, F&& f) {
  if (c.count == 2) {
    f(c.v[0], c.v[1], EdgeNormal(c.v[0], c.v[1]));
    f(c.v[1], c.v[0], EdgeNormal(c.v[1], c.v[0]));
    return;
  }
  // A single vertex has no edges; SweepPoint covers it with its corner circles.
  if (c.count < 3) return;
  for (int i = 0; i < c.count; ++i) {
    Vec2 a = c.v[i], b = c.v[(i + 1) % c.count];
    f(a, b, EdgeNormal(a, b));
  }
}

// Moves toward a surface only when the motion has a real component into it.
constexpr float kParallel = 1e-5f;

}  // namespace

void ConvexHull(const Vec2* points, int n, RoundedPolygon& out) {
  std::array<Vec2, 64> p;
  n = std::min(n, 64);
  std::copy(points, points + n, p.begin());
  // The chain below needs this order, and it also lets the duplicate scan stop early.
  std::sort(p.begin(), p.begin() + n, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Drop points that coincide within a micrometre.
  int m = 0;
  // Compacts the kept points in place. Going back from m - 1 the x gap only grows, so the scan can
  // end once it reaches the tolerance.
  for (int i = 0; i < n; ++i) {
    bool dup = false;
    for (int j = m - 1; j >= 0 && p[i].x - p[j].x < 1e-6f && !dup; --j) dup = std::fabs(p[j].y - p[i].y) < 1e-6f;
    if (!dup) p[m++] = p[i];
  }
  if (m <= 2) {
    out.count = m;
    for (int i = 0; i < m; ++i) out.v[i] = p[i];
    return;
  }
  // Andrew's monotone chain; nearly collinear corners are dropped.
  std::array<Vec2, 130> h;
  int k = 0;
  auto keep = [&](Vec2 q) {
    while (k >= 2) {
      Vec2 a = h[k - 2], b = h[k - 1];
      float c = Cross(a, b, q);
      // Scaling by both edge lengths turns the test into a bound on the sine of the turn, so it
      // does not depend on the polygon's size.
      if (c > 1e-5f * glm::length(b - a) * glm::length(q - b)) break;
      --k;
    }
    h[k++] = q;
  };
  for (int i = 0; i < m; ++i) keep(p[i]);
  // Keeps the return pass from popping the rightmost point: with three points on the lower chain,
  // popping starts only once there are four.
  int lower = k + 1;
  for (int i = m - 2; i >= 0; --i) {
    while (k >= lower) {
      Vec2 a = h[k - 2], b = h[k - 1];
      if (Cross(a, b, p[i]) > 1e-5f * glm::length(b - a) * glm::length(p[i] - b)) break;
      --k;
    }
    h[k++] = p[i];
  }
  --k;  // the first point closes the chain
  out.count = std::min(std::max(k, 1), RoundedPolygon::kMaxVertices);
  for (int i = 0; i < out.count; ++i) out.v[i] = h[i];
}

void Footprint(const WorldShape& s, RoundedPolygon& out) {
  if (s.kind == ShapeKind::Box) {
    Vec2 pts[8];
    // The three low bits of i pick the sign along each box axis: i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
      Vec3 c = s.center + s.axes[0] * ((i & 1) ? s.half.x : -s.half.x) + s.axes[1] * ((i & 2) ? s.half.y : -s.half.y) +
               s.axes[2] * ((i & 4) ? s.half.z : -s.half.z);
      pts[i] = Vec2(c.x, c.z);
    }
    ConvexHull(pts, 8, out);
    out.radius = 0;
    return;
  }
  // When p0 and p1 differ only in height, ConvexHull merges them into one vertex and the footprint
  // is a disc.
  Vec2 pts[2] = {Vec2(s.p0.x, s.p0.z), Vec2(s.p1.x, s.p1.z)};
  ConvexHull(pts, 2, out);
  out.radius = s.radius;
}

void ConfigurationObstacle(const RoundedPolygon& obstacle, const RoundedPolygon& body, RoundedPolygon& out) {
  std::array<Vec2, 64> pts;
  int n = 0;
  // Contact means p + body vertex = obstacle vertex, hence the differences: an obstacle corner at
  // 5 and a body corner at 0.5 meet when p is 4.5.
  for (int j = 0; j < obstacle.count; ++j)
    for (int i = 0; i < body.count && n < 64; ++i) pts[n++] = obstacle.v[j] - body.v[i];
  ConvexHull(pts.data(), n, out);
  out.radius = obstacle.radius + body.radius;
}

float SignedDistance(const RoundedPolygon& c, Vec2 p, Vec2& normal) {
  if (c.count == 0) {
    normal = Vec2(1, 0);
    return 1e30f;
  }
  if (c.count >= 3) {
    float maxE = -1e30f;
    Vec2 maxN(1, 0);
    for (int i = 0; i < c.count; ++i) {
      Vec2 a = c.v[i], b = c.v[(i + 1) % c.count];
      Vec2 n = EdgeNormal(a, b);
      float e = glm::dot(p - a, n);
      if (e > maxE) {
        maxE = e;
        maxN = n;
      }
    }
    // Behind every edge, so the largest value belongs to the nearest one: of -0.3 and -0.1 the way
    // out is 0.1, and a radius of 0.2 makes the result -0.3.
    if (maxE <= 0) {
      normal = maxN;
      return maxE - c.radius;
    }
  }
  // Outside the polygon (or it has no inside): nearest point of its outline.
  float best = 1e30f;
  Vec2 bestPoint = c.v[0];
  // With one vertex the modulo makes a and b the same point, and the segment distance becomes a
  // point distance.
  int edges = c.count == 1 ? 1 : (c.count == 2 ? 1 : c.count);
  for (int i = 0; i < edges; ++i) {
    Vec2 a = c.v[i], b = c.v[(i + 1) % c.count];
    Vec2 q;
    float d = PointSegmentDist(p, a, b, q);
    if (d < best) {
      best = d;
      bestPoint = q;
    }
  }
  if (best > 1e-7f) {
    normal = (p - bestPoint) / best;
  } else {
    normal = c.count == 2 ? EdgeNormal(c.v[0], c.v[1]) : Vec2(1, 0);
  }
  return best - c.radius;
}

bool SweepPoint(const RoundedPolygon& c, Vec2 o, Vec2 d, float& tOut, Vec2& normalOut) {
  float len = glm::length(d);
  if (len <= 0 || c.count == 0) return false;
  // Accepted hits have t of at most 1, so a value still above 1 at the end means no hit.
  float best = 2.0f;
  Vec2 bestN(0.0f);
  ForEachEdge(c, [&](Vec2 a, Vec2 b, Vec2 n) {
    float den = glm::dot(d, n);
    // Motion along the surface must not count as a hit, or the slide in Sweep would stop again on
    // the wall it is following.
    if (den >= -kParallel * len) return;
    float dist = glm::dot(o - a, n) - c.radius;
    if (dist < -kContactSlop) return;  // behind this side: the way in is elsewhere
    float t = std::max(0.0f, -dist / den);
    if (t > 1.0f || t >= best) return;
    Vec2 e = b - a;
    float elen = glm::length(e);
    // Beyond the edge's ends the outline is a corner arc, which the circle pass below handles.
    float u = glm::dot(o + d * t - a, e / elen);
    if (u < -1e-5f || u > elen + 1e-5f) return;
    best = t;
    bestN = n;
  });
  if (c.radius > 0) {
    float dd = glm::dot(d, d);
    for (int i = 0; i < c.count; ++i) {
      Vec2 m = o - c.v[i];
      float b = glm::dot(m, d);
      if (b >= -kParallel * len * glm::length(m)) continue;  // not heading for this corner
      // Solves |m + t·d| = radius, with b as half the linear coefficient, and takes the smaller
      // root as the entry. For m (-3,0), d (4,0), radius 1: b = -12, cc = 8, disc = 16, t = 0.5.
      float cc = glm::dot(m, m) - c.radius * c.radius;
      float t;
      if (cc <= 0) {
        t = 0;  // already on the rim
      } else {
        float disc = b * b - dd * cc;
        if (disc <= 0) continue;
        t = (-b - std::sqrt(disc)) / dd;
      }
      if (t < 0 || t > 1.0f || t >= best) continue;
      Vec2 h = o + d * t - c.v[i];
      float hl = glm::length(h);
      best = t;
      bestN = hl > 0 ? h / hl : -d / len;
    }
  }
  if (best > 1.0f) return false;
  tOut = best;
  normalOut = bestN;
  return true;
}

namespace {

Vec2 Sweep(const RoundedPolygon* obs, int n, Vec2 p, Vec2 d) {
  Vec2 prevN(0.0f);
  bool hadHit = false;
  for (int iter = 0; iter < 4; ++iter) {
    float len = glm::length(d);
    if (len < 1e-7f) break;
    float tmin = 1.0f;
    Vec2 hitN(0.0f);
    bool hit = false;
    for (int i = 0; i < n; ++i) {
      Vec2 nrm;
      float sd = SignedDistance(obs[i], p, nrm);
      // Tested before SweepPoint, which ignores an edge the point is already behind by more than
      // the slop.
      if (sd < -kContactSlop) {
        // Still inside after the push-out: only the way in is closed.
        if (glm::dot(d, nrm) < -kParallel * len) {
          tmin = 0;
          hitN = nrm;
          hit = true;
        }
        continue;
      }
      float t;
      // The !hit test lets a contact at exactly t = 1 count, since tmin starts there.
      if (SweepPoint(obs[i], p, d, t, nrm) && (!hit || t < tmin)) {
        tmin = t;
        hitN = nrm;
        hit = true;
      }
    }
    p += d * tmin;
    if (!hit) break;
    // Keeps the unused part of the move, then removes its component along the normal: d (4,-2)
    // stopped at 0.5 by normal (0,1) leaves (2,-1), which becomes (2,0).
    d *= 1.0f - tmin;
    d -= hitN * glm::dot(d, hitN);
    // In a wedge between two surfaces no direction in the plane is free.
    if (hadHit && glm::dot(d, prevN) < -kParallel * glm::length(d)) break;
    prevN = hitN;
    hadHit = true;
  }
  return p;
}

}  // namespace

Vec2 SlideMove(const RoundedPolygon* obstacles, int n, Vec2 p, Vec2 delta, float maxPush) {
  Vec2 push(0.0f);
  for (int i = 0; i < n; ++i) {
    Vec2 nrm;
    float sd = SignedDistance(obstacles[i], p, nrm);
    if (sd < -kContactSlop) push += nrm * (-sd);
  }
  float pl = glm::length(push);
  // The cap applies to the summed push, not to each obstacle's share.
  if (pl > maxPush && pl > 0) push *= maxPush / pl;
  // The push is swept too, so leaving one obstacle cannot carry the point through another. The
  // requested move then starts from wherever the push ended.
  if (pl > 0) p = Sweep(obstacles, n, p, push);
  return Sweep(obstacles, n, p, delta);
}

}  // namespace engine::physics
