// Queries: rays and overlap tests with layer masks, triggers, switched-off
// colliders and bad input; shapes following the transform.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "physics_fixture.h"

using namespace physics_test;

namespace {

// A set makes the order of the results irrelevant. It also folds equal names together, so the
// objects in a scene need distinct names for a check to tell them apart.
std::set<std::string> Names(const std::vector<Collider*>& cs) {
  std::set<std::string> out;
  for (Collider* c : cs) out.insert(c->gameObject().Name());
  return out;
}

}  // namespace

TEST_F(PhysicsTest, RaycastFindsTheNearestHitThatTheMaskAndTriggerRuleAllow) {
  // Along +x: a trigger at 2, a solid box on layer 12 at 4, a solid sphere at 6.
  Box(Object("zone", Vec3(2, 0, 0)), Vec3(1), true);
  Box(Object("crate", Vec3(4, 0, 0), 12), Vec3(1), false);
  Sphere(Object("ball", Vec3(6, 0, 0)), 0.5f, false);
  // Both switched-off boxes stand nearer to the origin than the zone, one through its component
  // and one through its object. A ray that ignored either switch would stop at them first.
  GameObject* off = Object("off", Vec3(1, 0, 0));
  Box(off, Vec3(0.5f), false)->SetEnabled(false);
  GameObject* hidden = Object("hidden", Vec3(1.2f, 0, 0));
  Box(hidden, Vec3(0.5f), false);
  hidden->SetActive(false);

  struct Case {
    const char* what;
    uint32_t mask;
    QueryTriggers triggers;
    float maxDistance;
    const char* hit;  // null: nothing
    float distance;
    Vec3 normal;
  };
  // Distances run to the near surface: 2 - 0.5 = 1.5 for the zone, 4 - 0.5 = 3.5 for the crate and
  // 6 - 0.5 = 5.5 for the ball. The last case stops at 3.4, just before the crate.
  const Case cases[] = {
      {"everything", kAllLayers, QueryTriggers::Collide, PhysicsWorld::kInfinity, "zone", 1.5f, Vec3(-1, 0, 0)},
      {"triggers ignored", kAllLayers, QueryTriggers::Ignore, PhysicsWorld::kInfinity, "crate", 3.5f, Vec3(-1, 0, 0)},
      {"layer 12 masked out", ~LayerBit(12), QueryTriggers::Ignore, PhysicsWorld::kInfinity, "ball", 5.5f,
       Vec3(-1, 0, 0)},
      {"too short", kAllLayers, QueryTriggers::Ignore, 3.4f, nullptr, 0, Vec3(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    // The direction has length 2 on purpose: the distances and the reach are still in world units,
    // so the zone is reported at 1.5 and not at 0.75.
    bool got = World().Raycast(Vec3(0), Vec3(2, 0, 0), hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(got, c.hit != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject().Name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.point, Vec3(c.distance, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 1e-4f);
  }

  // From inside the zone the ray does not hit the zone itself.
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast(Vec3(2, 0, 0), Vec3(1, 0, 0), hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "crate");
  // A ray down onto a turned box and a capsule's round side.
  GameObject* ramp = Object("ramp", Vec3(0, 0, 10));
  // Turned 45° about z, the unit box stands on an edge and its top edge is half a diagonal, 0.707,
  // above the centre. The ray from height 5 therefore travels 4.293.
  ramp->transform().SetEulerAngles(Vec3(0, 0, 45));
  Box(ramp, Vec3(1), false);
  ASSERT_TRUE(World().Raycast(Vec3(0, 5, 10), Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.distance, 5 - std::sqrt(0.5f), 1e-4f) << "on the top edge of the diamond";
  // The height of 3 includes both caps, so the post ends 1.5 above its centre and its straight
  // side ends at 1.0. The level ray at 0.5 meets that side after 3 - 0.5 = 2.5, and the ray from
  // above meets the cap after 5 - 1.5 = 3.5.
  Capsule(Object("post", Vec3(0, 0, 20)), 0.5f, 3, false);
  ASSERT_TRUE(World().Raycast(Vec3(-3, 0.5f, 20), Vec3(1, 0, 0), hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  ASSERT_TRUE(World().Raycast(Vec3(0, 5, 20), Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f) << "the top cap";
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
}

TEST_F(PhysicsTest, OverlapQueriesHonourMasksTriggersAndSwitchedOffColliders) {
  Box(Object("stand", Vec3(1, 0, 0)), Vec3(1), true);
  Sphere(Object("customer", Vec3(-1, 0, 0), 10), 0.3f, false);
  Capsule(Object("pillar", Vec3(0, 0, 1.2f)), 0.3f, 2, false);
  Box(Object("far", Vec3(5, 0, 0)), Vec3(1), false);
  GameObject* off = Object("off", Vec3(0));
  Box(off, Vec3(0.2f), false)->SetEnabled(false);

  using Set = std::set<std::string>;
  // From the origin the stand's face is 0.5 away, the customer's surface 0.7 and the pillar's 0.9,
  // all within 1; the far box begins at 4.5.
  EXPECT_EQ(Names(World().OverlapSphere(Vec3(0), 1)), (Set{"customer", "pillar", "stand"}));
  EXPECT_EQ(Names(World().OverlapSphere(Vec3(0), 1, ~LayerBit(10), QueryTriggers::Ignore)), (Set{"pillar"}));
  EXPECT_EQ(Names(World().OverlapSphere(Vec3(0), 0.5f)), (Set{"stand"})) << "0.5 just reaches the stand's face";
  off->GetComponent<Collider>()->SetEnabled(true);
  EXPECT_EQ(Names(World().OverlapSphere(Vec3(0), 0.1f)), (Set{"off"})) << "seen at once, no step needed";

  // A thin box turned 45°: its bounds cover the stand's corner, it does not.
  Quat turn = EulerToQuat(Vec3(0, 45, 0));
  // The slab reaches 1 either way along the diagonal of x and z, so its bounds extend about 0.74
  // in x and cover the stand's corner at (0.5, 0.5). The slab itself passes that corner at about
  // 0.85. The second query is centred on the stand's opposite corner and does meet it.
  EXPECT_EQ(Names(World().OverlapBox(Vec3(0, 0, 1.2f), Vec3(0.05f, 1, 1), turn)), (Set{"pillar"}));
  EXPECT_EQ(Names(World().OverlapBox(Vec3(0.5f, 0, -0.5f), Vec3(0.05f, 1, 0.5f), turn)), (Set{"stand"}));

  log::Capture cap;
  // Bad input gives an empty result and one logged message per call: the negative radius and the
  // centre that is no number make two, the ray without a direction makes one.
  EXPECT_TRUE(World().OverlapSphere(Vec3(0), -1).empty());
  EXPECT_TRUE(World().OverlapBox(Vec3(NAN, 0, 0), Vec3(1)).empty());
  RaycastHit hit;
  EXPECT_FALSE(World().Raycast(Vec3(0), Vec3(0), hit));
  EXPECT_EQ(cap.Count("it finds nothing"), 2);
  EXPECT_EQ(cap.Count("not a valid ray"), 1);
}

TEST_F(PhysicsTest, ShapesFollowRotationAndLossyScaleAndBadFieldsAreReported) {
  struct Case {
    const char* what;
    Vec3 probe;  // a point that must be inside, just
    Vec3 outside;
  };
  // A parent scaled 2 and turned 90° about y holds one collider of each kind.
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalScale(Vec3(2, 1, 1));
  parent->transform().SetEulerAngles(Vec3(0, 90, 0));
  // Object sets a world position after parenting, so the parent's turn and scale don't move these
  // three objects; they only affect the shapes.
  GameObject* box = Object("box", Vec3(0), 0, &parent->transform());
  // The centre lands at world z = -2 and the half length 0.5 doubles to 1, so the box spans z from
  // -3 to -1. Its world x comes from local z, which is unscaled, and keeps its half of 0.5.
  Box(box, Vec3(1, 1, 1), false)->center = Vec3(1, 0, 0);  // local x → world -z, scaled 2
  GameObject* ball = Object("ball", Vec3(0, 0, 10), 0, &parent->transform());
  Sphere(ball, 0.5f, false);  // radius × the largest scale: 1
  GameObject* rod = Object("rod", Vec3(0, 0, 20), 0, &parent->transform());
  CapsuleCollider* rc = Capsule(rod, 0.25f, 2, false);
  // Height 2 doubles to 4, so the tip is at z = 22. The radius takes the scale of the two axes
  // across the rod, both 1, and stays 0.25.
  rc->direction = 0;  // along local x: world z, length 4
  const Case cases[] = {
      {"box centre moved and scaled", Vec3(0, 0, -2.95f), Vec3(0, 0, -3.05f)},
      {"box keeps its unscaled depth", Vec3(0.45f, 0, -2), Vec3(0.55f, 0, -2)},
      {"sphere radius scaled", Vec3(0.95f, 0, 10), Vec3(1.05f, 0, 10)},
      {"capsule length scaled", Vec3(0, 0, 21.95f), Vec3(0, 0, 22.05f)},
      {"capsule radius by the other axes", Vec3(0.2f, 0, 20), Vec3(0.3f, 0, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A radius of 0 is valid and turns the query into a point test. The size check also shows that
    // no second shape reaches the probe.
    EXPECT_EQ(World().OverlapSphere(c.probe, 0).size(), 1u);
    EXPECT_TRUE(World().OverlapSphere(c.outside, 0).empty());
  }

  log::Capture cap;
  rc->radius = -0.25f;
  EXPECT_EQ(World().OverlapSphere(Vec3(0.2f, 0, 20), 0).size(), 1u) << "a negative radius is read as positive";
  rc->radius = NAN;
  EXPECT_TRUE(World().OverlapSphere(Vec3(0, 0, 20), 0.1f).empty()) << "a field that is no number meets nothing";
  // The field is still no number here, so each of the three steps meets it again, and the count of
  // 1 shows that the report isn't repeated. The negative radius was already replaced and could
  // only be reported by the earlier query.
  Step(3);
  EXPECT_EQ(cap.Count("CapsuleCollider on 'rod': a negative radius"), 1);
  EXPECT_EQ(cap.Count("CapsuleCollider on 'rod': a field is not a finite number"), 1) << "said once";
  rc->radius = 0.25f;
  EXPECT_EQ(World().OverlapSphere(Vec3(0.2f, 0, 20), 0).size(), 1u) << "and it recovers";
}
