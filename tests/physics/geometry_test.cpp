// The exact tests under the physics world: shape overlaps (including the
// cases where bounds meet and shapes do not), rays, point sweeps on the
// floor plane, and the grid broad phase against brute force.
#include "engine/physics/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/physics/broadphase.h"
#include "engine/physics/planar.h"

using namespace engine;
using namespace engine::physics;

namespace {

// Checks shape overlaps, rays and planar sweeps against tables of hand-worked answers, and the
// grid against a plain loop over the same boxes. The tests share no state. The ray and sweep
// functions return whether they hit and hand back how far and the normal through their last two
// arguments. A grid is built first and queried after, and answers for the boxes of its latest
// Build. Cube takes half an edge, so its default is 2 units wide.
WorldShape Cube(const Vec3& c, const Vec3& eulerDegrees, float half = 1) {
  return WorldShape::Box(c, glm::mat3_cast(EulerToQuat(eulerDegrees)), Vec3(half));
}

}  // namespace

TEST(Geometry, ShapesOverlapExactly) {
  // One component of a unit diagonal: 1 + 0.4 * s in x and y is a point 0.4 out from the cube's
  // edge at (1, 1). A capsule of radius 0.5 reaches the edge from there, but not from 0.6 out.
  const float s = std::sqrt(0.5f);
  struct Case {
    const char* what;
    WorldShape a, b;
    bool overlap;
  };
  // The pairs sit close to the limit. A cube turned 45° reaches 1.414 towards the other, so
  // crossed edges meet at 2.828: 2.8 overlaps, 2.9 does not. The sphere at 1.3 is 0.3 * 1.414 =
  // 0.42 from the edge, within its 0.5; at 1.4 it is 0.57 away.
  const Case cases[] = {
      {"boxes face to face", Cube(Vec3(0), Vec3(0)), Cube(Vec3(1.99f, 0, 0), Vec3(0)), true},
      {"boxes apart", Cube(Vec3(0), Vec3(0)), Cube(Vec3(2.01f, 0, 0), Vec3(0)), false},
      // Crossed edges: only the axis across both edges separates them.
      {"crossed edges apart", Cube(Vec3(0), Vec3(45, 0, 0)), Cube(Vec3(0, 2.9f, 0), Vec3(0, 0, 45)), false},
      {"crossed edges touching", Cube(Vec3(0), Vec3(45, 0, 0)), Cube(Vec3(0, 2.8f, 0), Vec3(0, 0, 45)), true},
      {"sphere at a box edge", Cube(Vec3(0), Vec3(0)), WorldShape::Sphere(Vec3(1.3f, 1.3f, 0), 0.5f), true},
      {"sphere off a box edge", Cube(Vec3(0), Vec3(0)), WorldShape::Sphere(Vec3(1.4f, 1.4f, 0), 0.5f), false},
      // A capsule crossing outside a box edge, its ends far from the box.
      {"capsule across an edge, near", Cube(Vec3(0), Vec3(0)),
       WorldShape::Capsule(Vec3(1 + 0.4f * s + 2, 1 + 0.4f * s - 2, 0), Vec3(1 + 0.4f * s - 2, 1 + 0.4f * s + 2, 0),
                           0.5f),
       true},
      {"capsule across an edge, clear", Cube(Vec3(0), Vec3(0)),
       WorldShape::Capsule(Vec3(1 + 0.6f * s + 2, 1 + 0.6f * s - 2, 0), Vec3(1 + 0.6f * s - 2, 1 + 0.6f * s + 2, 0),
                           0.5f),
       false},
      {"crossed capsules near", WorldShape::Capsule(Vec3(-2, 0, 0), Vec3(2, 0, 0), 0.5f),
       WorldShape::Capsule(Vec3(0, 0.9f, -2), Vec3(0, 0.9f, 2), 0.5f), true},
      {"crossed capsules clear", WorldShape::Capsule(Vec3(-2, 0, 0), Vec3(2, 0, 0), 0.5f),
       WorldShape::Capsule(Vec3(0, 1.1f, -2), Vec3(0, 1.1f, 2), 0.5f), false},
      {"parallel capsules near", WorldShape::Capsule(Vec3(-2, 0, 0), Vec3(2, 0, 0), 0.5f),
       WorldShape::Capsule(Vec3(-1, 0, 0.99f), Vec3(5, 0, 0.99f), 0.5f), true},
      {"capsule end past a sphere", WorldShape::Capsule(Vec3(-2, 0, 0), Vec3(2, 0, 0), 0.5f),
       WorldShape::Sphere(Vec3(3.05f, 0, 0), 0.5f), false},
      {"spheres", WorldShape::Sphere(Vec3(0), 1), WorldShape::Sphere(Vec3(0, 1.99f, 0), 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << "either order";
  }
}

TEST(Geometry, RayNormalsFaceTheRay) {
  // The quarter turn keeps the cube's outline but swaps its local x and z axes, so a normal left
  // in local space fails the check below.
  WorldShape box = Cube(Vec3(0), Vec3(0, 90, 0), 0.5f);
  const Vec3 dirs[] = {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
  for (const Vec3& d : dirs) {
    SCOPED_TRACE(::testing::Message() << d.x << " " << d.y << " " << d.z);
    float t;
    Vec3 n;
    // Starting 3 from the centre with the face at 0.5, the ray hits after 2.5.
    ASSERT_TRUE(RaycastShape(box, -d * 3.0f, d, 10, t, n));
    EXPECT_NEAR(t, 2.5f, 1e-5f);
    EXPECT_NEAR(glm::distance(n, -d), 0, 1e-5f);
    EXPECT_FALSE(RaycastShape(box, -d * 3.0f, d, 2.4f, t, n)) << "beyond the reach";
    EXPECT_FALSE(RaycastShape(box, -d * 3.0f, -d, 10, t, n)) << "pointing away";
  }
}

TEST(Planar, PointSweepsMeetTheRoundedOutline) {
  // The unit square grown by 0.5.
  RoundedPolygon sq;
  const Vec2 corners[] = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
  ConvexHull(corners, 4, sq);
  sq.radius = 0.5f;
  ASSERT_EQ(sq.count, 4);
  const float s = std::sqrt(0.5f);
  struct Case {
    const char* what;
    Vec2 o, d;
    bool hit;
    // A fraction of d, not a distance: from x = -2 by 4, the side at -0.5 is met after 1.5 / 4 =
    // 0.375.
    float t;
    Vec2 n;
  };
  // The misses are narrow: y = -0.55 passes 0.05 below the grown square, and a sweep of 1.4 ends
  // at x = -0.6, 0.1 before the side. A start on the outline is a hit at 0 when d points inwards
  // but no hit otherwise, so a point resting there can still slide or leave.
  const Case cases[] = {
      {"onto a side", Vec2(-2, 0.5f), Vec2(4, 0), true, 0.375f, Vec2(-1, 0)},
      {"onto a rounded corner", Vec2(-1, -1), Vec2(2, 2), true, (std::sqrt(2.0f) - 0.5f) / std::sqrt(8.0f),
       Vec2(-s, -s)},
      {"past a corner", Vec2(-2, -0.55f), Vec2(4, 0), false, 0, Vec2(0)},
      {"short of the side", Vec2(-2, 0.5f), Vec2(1.4f, 0), false, 0, Vec2(0)},
      {"from the surface inwards", Vec2(-0.5f, 0.5f), Vec2(1, 0.2f), true, 0, Vec2(-1, 0)},
      {"from the surface outwards", Vec2(-0.5f, 0.5f), Vec2(-1, 0.2f), false, 0, Vec2(0)},
      {"along the surface", Vec2(-0.5f, 0.5f), Vec2(0, 1), false, 0, Vec2(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float t = -1;
    Vec2 n(0);
    ASSERT_EQ(SweepPoint(sq, c.o, c.d, t, n), c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(t, c.t, 1e-5f);
    EXPECT_NEAR(glm::distance(n, c.n), 0, 1e-4f);
  }
}

TEST(BroadPhase, GridQueriesFindExactlyTheOverlappingBoxesOnce) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-20, 20), size(0.1f, 3.0f);
  // Kept across both rounds, so anything left over from the 400 boxes would show in the answers
  // for 150.
  UniformGrid grid;
  for (int n : {400, 150}) {  // a rebuild with fewer boxes reuses the arrays
    SCOPED_TRACE(n);
    std::vector<Aabb> boxes;
    for (int i = 0; i < n; ++i) {
      Vec3 c(pos(rng), pos(rng) * 0.1f, pos(rng));
      Vec3 h(size(rng), size(rng), size(rng));
      // Fifteen units at a cell size of 2 span many cells, where a box could easily be reported
      // more than once.
      if (i % 50 == 0) h.x = h.z = 15;  // a few floors and store-wide zones
      boxes.push_back({c - h * 0.5f, c + h * 0.5f});
    }
    grid.Build(boxes, 2.0f);
    std::vector<Aabb> queries = boxes;
    for (int q = 0; q < 20; ++q) {
      Vec3 c(pos(rng) * 1.5f, 0, pos(rng) * 1.5f);  // some reach past the grid
      queries.push_back({c - Vec3(2.5f), c + Vec3(2.5f)});
    }
    for (const Aabb& box : queries) {
      std::vector<int> hits;
      // Hits go into a list, not a set, so a box reported twice fails the comparison.
      grid.Query(box, [&](int i) { hits.push_back(i); });
      std::vector<int> want;
      for (int i = 0; i < n; ++i)
        if (boxes[static_cast<size_t>(i)].Overlaps(box)) want.push_back(i);
      std::sort(hits.begin(), hits.end());
      ASSERT_EQ(hits, want) << "each overlapping box once";
    }
  }
}

TEST(BroadPhase, GridIsKeptOnlyWhileItsBoxesStayTheSame) {
  std::vector<Aabb> boxes;
  for (int i = 0; i < 60; ++i) {
    // Ten columns by six rows, 3 apart, with gaps of 2 between the boxes.
    Vec3 c(static_cast<float>(i % 10) * 3.0f, 0, static_cast<float>(i / 10) * 3.0f);
    boxes.push_back({c - Vec3(0.5f), c + Vec3(0.5f)});
  }
  auto hitsOf = [](UniformGrid& g, const Aabb& q) {
    std::vector<int> hits;
    g.Query(q, [&](int i) { hits.push_back(i); });
    std::sort(hits.begin(), hits.end());
    return hits;
  };
  struct Change {
    const char* what;
    float cellSize;
    void (*edit)(std::vector<Aabb>&);
    bool rebuilt;
  };
  const Change changes[] = {
      {"nothing moved", 2.0f, [](std::vector<Aabb>&) {}, false},
      {"one box moved a little", 2.0f, [](std::vector<Aabb>& b) { b[7].max.x += 0.01f; }, true},
      {"one box moved across the store", 2.0f,
       [](std::vector<Aabb>& b) {
         // Box 3 goes from (9, 0, 0) to (29, 0, 12), past the last column, which ends at x = 27.5.
         b[3].min += Vec3(20, 0, 12);
         b[3].max += Vec3(20, 0, 12);
       },
       true},
      {"a box went away", 2.0f, [](std::vector<Aabb>& b) { b.pop_back(); }, true},
      {"another cell size", 4.0f, [](std::vector<Aabb>&) {}, true},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    UniformGrid grid;
    grid.Build(boxes, 2.0f);
    std::vector<Aabb> next = boxes;
    c.edit(next);
    const uint64_t before = grid.Rebuilds();
    grid.Build(next, c.cellSize);
    EXPECT_EQ(grid.Rebuilds() - before, c.rebuilt ? 1u : 0u);
    // Whether kept or sorted again, the grid answers for the new boxes.
    for (const Aabb& q : boxes) {
      std::vector<int> want;
      for (size_t i = 0; i < next.size(); ++i)
        if (next[i].Overlaps(q)) want.push_back(static_cast<int>(i));
      ASSERT_EQ(hitsOf(grid, q), want);
    }
    // The moved box lies clear of the old places, so the loop above shows only that it left; this
    // query shows it is found where it went.
    const Aabb atNew = next[std::min<size_t>(3, next.size() - 1)];
    EXPECT_FALSE(hitsOf(grid, atNew).empty());
  }
}
