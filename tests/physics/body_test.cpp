// The player's body: it stops at walls and slides along them, never steps
// through a thin wall at top speed, handles corners, round pillars, the
// floor, being caught inside a wall, and its constraints.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

constexpr float kTopSpeed = 9.0f;
constexpr float kRadius = 0.3f;
constexpr float kSlop = 2e-3f;

// Asks its body for a position each fixed step the way the joystick
// steering does: MovePosition to where the speed takes it, velocity zero.
class Walker : public ComponentT<Walker> {
 public:
  Vec3 direction{0.0f};
  float speed = kTopSpeed;

 protected:
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody>();
    rb->MovePosition(rb->Position() + direction * speed * Time::FixedDeltaTime());
    rb->SetVelocity(Vec3(0));
  }
};

class Body : public PhysicsTest {
 protected:
  GameObject* Player(const Vec3& pos, const Vec3& direction = Vec3(0)) {
    GameObject* p = Object("player", pos, 8);
    p->AddComponent<Rigidbody>();
    Capsule(p, kRadius, 1.7f, false)->center = Vec3(0, 0.85f, 0);
    p->AddComponent<Walker>()->direction = direction;
    return p;
  }
  // A wall standing on the floor, turned by `yaw` degrees about y.
  GameObject* Wall(const Vec3& pos, const Vec3& size, float yaw = 0) {
    GameObject* w = Object("wall", pos + Vec3(0, size.y * 0.5f, 0), 0);
    w->transform().SetEulerAngles(Vec3(0, yaw, 0));
    Box(w, size, false);
    return w;
  }
  static Vec3 Dir(float degreesFromX) {
    float a = degreesFromX * kDeg2Rad;
    return Vec3(std::cos(a), 0, std::sin(a));
  }
};

TEST_F(Body, NeverStepsThroughAWallAtTopSpeedAndSlidesAlongIt) {
  struct Case {
    float thickness;
    float angle;  // between the walking direction and the wall's normal
  };
  const Case cases[] = {{0.1f, 0},   {0.1f, 30}, {0.1f, 60}, {0.1f, 85},  {0.02f, 0},
                        {0.02f, 45}, {1.0f, 0},  {1.0f, 70}, {0.001f, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "thickness " << c.thickness << ", angle " << c.angle);
    const float face = 2.0f - c.thickness * 0.5f;  // the wall's near face at x = face
    GameObject* wall = Wall(Vec3(2, 0, 0), Vec3(c.thickness, 2.5f, 40));
    // Half a unit short of the wall, so every angle reaches it within the second.
    GameObject* p = Player(Vec3(face - kRadius - 0.5f, 0, 0), Dir(c.angle));
    float maxX = -1e9f;
    for (int i = 0; i < 50; ++i) {  // one second: 9 units of walking
      Step();
      Vec3 pos = p->transform().Position();
      maxX = std::max(maxX, pos.x);
      ASSERT_LE(pos.x, face - kRadius + kSlop) << "step " << i;
      ASSERT_NEAR(pos.y, 0, 1e-5f) << "the height is kept";
    }
    EXPECT_NEAR(maxX, face - kRadius, 0.01f) << "it reached the wall";
    // Along the wall it keeps the share of its speed that points along it.
    float along = p->transform().Position().z;
    float expected = kTopSpeed * std::sin(c.angle * kDeg2Rad);
    EXPECT_NEAR(along, expected, std::max(0.2f, expected * 0.05f));
    GameObject::DestroyImmediate(wall);
    GameObject::DestroyImmediate(p);
  }
}

TEST_F(Body, CornersStopItInsideAndLetItRoundOutside) {
  struct Case {
    const char* what;
    float yaw;      // of the whole layout
    float heading;  // walking direction, degrees from the layout's x
  };
  const Case cases[] = {{"into the corner", 0, 45},
                        {"into the corner, turned", 30, 45},
                        {"along one wall", 0, 80},
                        {"along one wall, turned", -60, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An inside corner: thin walls at x = 2 and z = 2 of the layout frame.
    Quat frame = glm::angleAxis(c.yaw * kDeg2Rad, Vec3(0, 1, 0));
    GameObject* a = Wall(frame * Vec3(2, 0, 0), Vec3(0.1f, 2.5f, 6), c.yaw);
    GameObject* b = Wall(frame * Vec3(0, 0, 2), Vec3(6, 2.5f, 0.1f), c.yaw);
    GameObject* p = Player(Vec3(0), frame * Dir(c.heading));
    for (int i = 0; i < 100; ++i) {
      Step();
      Vec3 local = glm::inverse(frame) * p->transform().Position();
      ASSERT_LE(local.x, 1.95f - kRadius + kSlop) << "step " << i;
      ASSERT_LE(local.z, 1.95f - kRadius + kSlop) << "step " << i;
    }
    Vec3 local = glm::inverse(frame) * p->transform().Position();
    EXPECT_NEAR(local.x, 1.95f - kRadius, 0.01f);
    EXPECT_NEAR(local.z, 1.95f - kRadius, 0.01f) << "wedged in the corner";
    GameObject::DestroyImmediate(a);
    GameObject::DestroyImmediate(b);
    GameObject::DestroyImmediate(p);
  }

  // An outside corner: walking along a wall past its end, it goes on.
  Wall(Vec3(1, 0, 0), Vec3(0.1f, 2.5f, 2));  // x = 0.95 … 1.05, z = -1 … 1
  GameObject* p = Player(Vec3(0.6f, 0, -0.5f), Dir(80));
  Step(100);
  Vec3 pos = p->transform().Position();
  EXPECT_GT(pos.z, 5.0f) << "it slid past the end";
  EXPECT_GT(pos.x, 1.05f) << "and turned round the corner";
}

TEST_F(Body, RoundPillarsBenchesAndOtherBodiesKeepTheirDistance) {
  GameObject* pillar = Object("pillar", Vec3(2, 1, 0.1f));
  Capsule(pillar, 0.5f, 2.0f, false);
  GameObject* p = Player(Vec3(0), Dir(0));
  float minDist = 1e9f;
  for (int i = 0; i < 60; ++i) {
    Step();
    Vec3 d = p->transform().Position() - pillar->transform().Position();
    minDist = std::min(minDist, std::hypot(d.x, d.z));
  }
  EXPECT_GE(minDist, 0.8f - kSlop) << "radius 0.3 and 0.5";
  EXPECT_LT(minDist, 0.81f);
  EXPECT_GT(p->transform().Position().x, 2.5f) << "it slid round the pillar";

  // A lying capsule (a bench) is a wall in the plane too.
  GameObject* bench = Object("bench", Vec3(0, 0.3f, 5));
  CapsuleCollider* bc = Capsule(bench, 0.3f, 4.0f, false);
  bc->direction = 0;
  GameObject* q = Player(Vec3(0, 0, 3), Dir(90));
  Step(40);
  EXPECT_NEAR(q->transform().Position().z, 5 - 0.6f, 0.01f);

  // Two bodies walking into each other; one wears its capsule on a child.
  GameObject* a = Player(Vec3(10, 0, -10), Dir(0));
  GameObject* b = Object("other", Vec3(12, 0, -10), 8);
  b->AddComponent<Rigidbody>();
  Capsule(Object("shape", Vec3(12, 0, -10), 8, &b->transform()), kRadius, 1.7f, false)->center = Vec3(0, 0.85f, 0);
  b->AddComponent<Walker>()->direction = Dir(180);
  Sphere(Object("bubble", Vec3(12, 0.85f, -10), 8, &b->transform()), 0.5f, true);
  Take();
  for (int i = 0; i < 30; ++i) {
    Step();
    ASSERT_GE(glm::distance(a->transform().Position(), b->transform().Position()), 2 * kRadius - kSlop);
  }
  EXPECT_NEAR(glm::distance(a->transform().Position(), b->transform().Position()), 2 * kRadius, 0.01f);
  Events got = Take();
  EXPECT_EQ(std::count(got.begin(), got.end(), "player:Enter:bubble"), 1) << "bodies' triggers meet each other";
}

TEST_F(Body, OnlyWhatShareItsHeightAndLayersStopsIt) {
  struct Case {
    const char* what;
    Vec3 pos, size;
    int layer;
    bool stops;
  };
  const Case cases[] = {
      {"the floor under its feet", Vec3(0, -0.5f, 0), Vec3(40, 1, 40), 0, false},
      {"a shelf just above its head", Vec3(2, 2.3f, 0), Vec3(1, 1, 4), 0, false},
      {"a low kerb", Vec3(2, 0.1f, 0), Vec3(1, 0.2f, 4), 0, true},
      {"a wall on a layer it does not meet", Vec3(2, 1, 0), Vec3(1, 2, 4), 12, false},
  };
  World().Layers().SetCollision(8, 12, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* o = Object("o", c.pos, c.layer);
    Box(o, c.size, false);
    GameObject* p = Player(Vec3(0), Dir(0));
    Step(25);
    Vec3 pos = p->transform().Position();
    Vec3 expected(c.stops ? 1.5f - kRadius : kTopSpeed * 0.5f, 0, 0);
    EXPECT_NEAR(glm::distance(pos, expected), 0, c.stops ? 0.01f : 1e-3f) << pos.x << " " << pos.z;
    GameObject::DestroyImmediate(o);
    GameObject::DestroyImmediate(p);
  }
}

TEST_F(Body, CaughtInsideAWallItIsPushedOutAndNeverDeeper) {
  GameObject* p = Player(Vec3(0));
  p->GetComponent<Rigidbody>()->maxDepenetrationVelocity = 5;
  // A station's collider switches on over the player, 0.2 inside it.
  GameObject* w = Wall(Vec3(0.6f, 0, 0), Vec3(1, 2.5f, 4));  // near face at x = 0.1
  w->GetComponent<Collider>()->SetEnabled(false);
  Step();
  w->GetComponent<Collider>()->SetEnabled(true);
  // The player even keeps walking into it.
  p->GetComponent<Walker>()->direction = Dir(0);
  p->GetComponent<Walker>()->speed = 1;
  float prev = 0;
  for (int i = 0; i < 10; ++i) {
    Step();
    float x = p->transform().Position().x;
    EXPECT_LE(x, prev + 1e-5f) << "never deeper, step " << i;
    EXPECT_GE(x, prev - 5 * 0.02f - 1e-4f) << "pushed at most 5 units per second";
    prev = x;
  }
  EXPECT_NEAR(prev, 0.1f - kRadius, 0.01f) << "out and resting against the face";
}

TEST_F(Body, VelocityObeysConstraintsAndMovesAreObeyedAsAsked) {
  namespace RC = RigidbodyConstraints;
  struct Case {
    uint32_t constraints;
    Vec3 expectedPos;
    float expectedYaw;
  };
  // One second at velocity (1, 1, 2) and a turn of 90° per second about y.
  const Case cases[] = {
      {RC::None, Vec3(1, 1, 2), 90},
      {RC::FreezePositionX, Vec3(0, 1, 2), 90},
      {RC::FreezePositionY | RC::FreezeRotationY, Vec3(1, 0, 2), 0},
      {RC::FreezeAll, Vec3(0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.constraints);
    GameObject* g = GameObject::Create("g");
    auto* rb = g->AddComponent<Rigidbody>();
    rb->constraints = c.constraints;
    rb->SetVelocity(Vec3(1, 1, 2));
    rb->SetAngularVelocity(Vec3(0, 90 * kDeg2Rad, 0));
    Step(50);
    Vec3 pos = g->transform().Position();
    EXPECT_NEAR(glm::distance(pos, c.expectedPos), 0, 1e-3f) << pos.x << " " << pos.y << " " << pos.z;
    EXPECT_NEAR(g->transform().EulerAngles().y, c.expectedYaw, 0.05f);
    GameObject::DestroyImmediate(g);
  }

  // MovePosition and MoveRotation take effect at the next fixed step.
  GameObject* g = GameObject::Create("g");
  auto* rb = g->AddComponent<Rigidbody>();
  rb->constraints = RC::FreezeAll;
  rb->MovePosition(Vec3(3, 0.5f, -1));
  rb->MoveRotation(EulerToQuat(Vec3(0, 30, 0)));
  EXPECT_EQ(g->transform().Position(), Vec3(0));
  Step();
  EXPECT_NEAR(glm::distance(g->transform().Position(), Vec3(3, 0.5f, -1)), 0, 1e-5f);
  EXPECT_NEAR(g->transform().EulerAngles().y, 30, 0.01f);
  Step();
  EXPECT_NEAR(glm::distance(g->transform().Position(), Vec3(3, 0.5f, -1)), 0, 1e-5f) << "a move is used once";
}

}  // namespace
