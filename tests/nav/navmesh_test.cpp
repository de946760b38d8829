// The navigation mesh: building it, the queries, and obstacles and floors
// that change it after it was built.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "nav_fixture.h"

using namespace engine;
using nav_test::NavTest;

namespace {

// Does the segment a-b pass through the rectangle [min, max] on the ground
// plane (grown by `grow`)?
bool CrossesRect(const Vec3& a, const Vec3& b, const Vec3& min, const Vec3& max, float grow) {
  for (int i = 0; i <= 100; ++i) {
    Vec3 p = a + (b - a) * (static_cast<float>(i) / 100.0f);
    if (p.x > min.x - grow && p.x < max.x + grow && p.z > min.z - grow && p.z < max.z + grow) return true;
  }
  return false;
}

bool PathCrossesRect(const NavMeshPath& path, const Vec3& min, const Vec3& max, float grow) {
  for (size_t i = 1; i < path.corners.size(); ++i)
    if (CrossesRect(path.corners[i - 1], path.corners[i], min, max, grow)) return true;
  return false;
}

}  // namespace

TEST_F(NavTest, BuildNeedsAWalkableSurfaceAndSaneSettings) {
  {
    log::Capture cap;
    EXPECT_FALSE(nav().Build());
    EXPECT_TRUE(cap.Contains("no active NavSurface"));
    EXPECT_FALSE(nav().IsBuilt());
  }
  Floor(Vec3(0), 20, 20);
  NavMeshSettings bad;
  bad.cellSize = 0;
  nav().SetSettings(bad);
  {
    log::Capture cap;
    EXPECT_FALSE(nav().Build());
    EXPECT_TRUE(cap.Contains("unusable build settings"));
  }
  nav().SetSettings(NavMeshSettings{});
  EXPECT_TRUE(nav().Build());
  // Tiles of 4.8 from the origin; the floor (±10) shrunk by the agents'
  // radius (±9.6) fills tiles -2 … 1 on each axis.
  EXPECT_EQ(nav().TileCount(), 16);

  // A floor too narrow for an agent leaves nothing walkable.
  rt_.reset();
  rt_ = std::make_unique<Runtime>();
  Floor(Vec3(0), 0.6f, 10);
  log::Capture cap;
  EXPECT_FALSE(nav().Build());
  EXPECT_TRUE(cap.Contains("nothing walkable"));
}

TEST_F(NavTest, SamplePositionFindsTheNearestWalkablePoint) {
  Floor(Vec3(0), 20, 20);  // walkable to 9.6 after the agents' radius of 0.4
  ASSERT_TRUE(nav().Build());
  struct Case {
    Vec3 at;
    float range;
    bool found;
    Vec3 expected;
  } cases[] = {
      {Vec3(2, 0, 3), 0.5f, true, Vec3(2, 0, 3)},
      {Vec3(2, 0.3f, 3), 0.5f, true, Vec3(2, 0, 3)},   // dropped onto the floor
      {Vec3(11, 0, 0), 2.0f, true, Vec3(9.6f, 0, 0)},  // outside: the edge
      {Vec3(13, 0, 0), 2.0f, false, Vec3(0)},
      {Vec3(0, 3, 0), 1.0f, false, Vec3(0)},  // too high above it
      {Vec3(0, 3, 0), 3.5f, true, Vec3(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y << "," << c.at.z << " range " << c.range);
    NavMeshHit hit;
    ASSERT_EQ(nav().SamplePosition(c.at, c.range, hit), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.12f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.12f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.12f);
    EXPECT_NEAR(hit.distance, glm::length(hit.position - c.at), 1e-4f);
  }
}

TEST_F(NavTest, RaycastStopsAtTheEdgeOfTheWalkableArea) {
  Floor(Vec3(0), 20, 20);
  Block(Vec3(0, 0, 5), Vec3(2, 1, 2));  // carved to x, z in ±1.4 around (0, 5)
  ASSERT_TRUE(nav().Build());
  struct Case {
    Vec3 from, to;
    bool blocked;
    Vec3 at;
    Vec3 normal;
  } cases[] = {
      {Vec3(0, 0, 0), Vec3(8, 0, 0), false, Vec3(8, 0, 0), Vec3(0)},
      {Vec3(0, 0, 0), Vec3(15, 0, 0), true, Vec3(9.6f, 0, 0), Vec3(-1, 0, 0)},
      {Vec3(0, 0, 0), Vec3(0, 0, 8), true, Vec3(0, 0, 3.6f), Vec3(0, 0, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.to.x << "," << c.to.z);
    NavMeshHit hit;
    EXPECT_EQ(nav().Raycast(c.from, c.to, hit), c.blocked);
    EXPECT_EQ(hit.hit, c.blocked);
    EXPECT_NEAR(hit.position.x, c.at.x, 0.15f);
    EXPECT_NEAR(hit.position.z, c.at.z, 0.15f);
    if (c.blocked) {
      EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.0f, 0.05f);
      EXPECT_NEAR(hit.distance, glm::length(hit.position - c.from), 0.05f);
    }
  }
  NavMeshHit hit;
  EXPECT_FALSE(nav().Raycast(Vec3(40, 0, 0), Vec3(0), hit)) << "a ray must start on the mesh";
  EXPECT_FALSE(hit.hit);
}

TEST_F(NavTest, AnObstacleBuiltLaterReroutesThePathAndItsRemovalRestoresIt) {
  Floor(Vec3(0), 20, 20);
  // A wall across the room with gaps at both ends, built later.
  NavObstacle* wall = Block(Vec3(0), Vec3(1, 2, 14), "Wall");
  wall->gameObject().SetActive(false);
  ASSERT_TRUE(nav().Build());
  const int tiles = nav().TileCount();
  const Vec3 from(-6, 0, 0), to(6, 0, 0);
  const Vec3 wallMin(-0.5f, 0, -7), wallMax(0.5f, 0, 7);

  NavMeshPath direct;
  ASSERT_TRUE(nav().CalculatePath(from, to, direct));
  EXPECT_EQ(direct.status, NavPathStatus::Complete);
  EXPECT_EQ(direct.corners.size(), 2u);
  EXPECT_NEAR(direct.Length(), 12.0f, 0.05f);

  wall->gameObject().SetActive(true);
  Steps(1);  // the next fixed step re-carves the touched tiles
  const int rebuilt = nav().TilesRebuilt();
  EXPECT_GT(rebuilt, 0);
  EXPECT_LT(rebuilt, tiles) << "only the tiles the wall touches are rebuilt";
  NavMeshPath around;
  ASSERT_TRUE(nav().CalculatePath(from, to, around));
  EXPECT_EQ(around.status, NavPathStatus::Complete);
  EXPECT_GT(around.corners.size(), 2u);
  // Around an end of the wall: at least up to z = ±7.4 and back.
  EXPECT_GT(around.Length(), 2.0f * glm::length(Vec2(6.0f, 7.4f)) - 0.1f);
  EXPECT_FALSE(PathCrossesRect(around, wallMin, wallMax, 0.25f)) << "the path keeps the agents' radius from the wall";

  // A nudge below the move threshold leaves the mesh alone; a real move
  // re-carves.
  wall->transform().SetPosition(wall->transform().Position() + Vec3(0.05f, 0, 0));
  Steps(1);
  EXPECT_EQ(nav().TilesRebuilt(), rebuilt);
  wall->transform().SetPosition(Vec3(0, 1, -9));  // now it blocks only z < -2
  Steps(1);
  EXPECT_GT(nav().TilesRebuilt(), rebuilt);
  NavMeshPath moved;
  ASSERT_TRUE(nav().CalculatePath(from, to, moved));
  EXPECT_NEAR(moved.Length(), 12.0f, 0.05f) << "the old place of the wall is walkable again";

  GameObject::Destroy(&wall->gameObject());
  Steps(2);
  NavMeshPath restored;
  ASSERT_TRUE(nav().CalculatePath(from, Vec3(6, 0, 6), restored));
  EXPECT_EQ(restored.corners.size(), 2u);
  EXPECT_NEAR(restored.Length(), glm::length(Vec3(12, 0, 6)), 0.05f);
}

TEST_F(NavTest, CylinderObstaclesCarveARoundHole) {
  Floor(Vec3(0), 20, 20);
  auto* post = Block(Vec3(0), Vec3(1));
  post->shape = NavObstacleShape::Cylinder;
  post->radius = 1.0f;
  post->height = 2.0f;
  ASSERT_TRUE(nav().Build());
  struct Case {
    Vec3 at;
    bool walkable;
  } cases[] = {{Vec3(0), false},
               {Vec3(1.1f, 0, 0), false},
               {Vec3(0.9f, 0, 0.9f), false},
               {Vec3(1.3f, 0, 1.3f), true},
               {Vec3(1.7f, 0, 0), true}};
  for (const Case& c : cases) {
    NavMeshHit hit;
    ASSERT_TRUE(nav().SamplePosition(c.at, 2.0f, hit));
    EXPECT_EQ(Flat(hit.position, c.at) < 0.05f, c.walkable) << c.at.x << "," << c.at.z;
    if (!c.walkable) {
      EXPECT_NEAR(glm::length(Vec2(hit.position.x, hit.position.z)), 1.4f, 0.2f);
    }
  }
}

TEST_F(NavTest, AFloorOpenedLaterJoinsTheMesh) {
  Floor(Vec3(0), 20, 20, "Store");
  NavSurface* annex = Floor(Vec3(15, 0, 0), 10, 4, "Annex");  // touches the store's east wall
  annex->gameObject().SetActive(false);
  ASSERT_TRUE(nav().Build());
  const Vec3 inside(0, 0, 0), far(14, 0, 0);

  NavMeshPath before;
  ASSERT_TRUE(nav().CalculatePath(inside, far, before));
  EXPECT_EQ(before.status, NavPathStatus::Partial) << "ends at the store's edge, short of where it was asked to";
  EXPECT_NEAR(before.corners.back().x, 9.6f, 0.15f);

  annex->gameObject().SetActive(true);
  NavMeshPath after;
  ASSERT_TRUE(nav().CalculatePath(inside, far, after)) << "queries see the change without waiting for a step";
  EXPECT_EQ(after.status, NavPathStatus::Complete);
  EXPECT_NEAR(after.corners.back().x, 14.0f, 0.05f);
  EXPECT_NEAR(after.Length(), 14.0f, 0.05f);

  annex->gameObject().SetActive(false);
  NavMeshHit hit;
  EXPECT_FALSE(nav().SamplePosition(far, 1.0f, hit)) << "closing the floor again takes it off the mesh";

  // With every floor gone nothing is walkable; a floor back is walkable again.
  GameObject* store = GameObject::Find("Store");
  store->SetActive(false);
  EXPECT_FALSE(nav().SamplePosition(inside, 1.0f, hit));
  EXPECT_EQ(nav().TileCount(), 0);
  store->SetActive(true);
  EXPECT_TRUE(nav().SamplePosition(inside, 1.0f, hit));
}
