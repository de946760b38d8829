// Transform maths: world and local values through a parent chain.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {
// Checks world and local values through parent chains, conversion between Euler angles and
// quaternions, and lookup by path. Results of the maths are compared per component within a small
// tolerance, because rotation and inversion leave float rounding, while object lookups are
// compared as exact pointers.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
class Transforms : public testing_support::RuntimeTest {};

TEST_F(Transforms, WorldValuesFollowTheParentChain) {
  GameObject* p = GameObject::Create("p");
  p->transform().SetLocalPosition({10, 0, 0});
  p->transform().SetLocalEulerAngles({0, 90, 0});
  p->transform().SetLocalScale(2.0f);
  GameObject* c = GameObject::Create("c", &p->transform());
  c->transform().SetLocalPosition({0, 0, 1});
  // The child's offset is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then moved to (12,
  // 0, 0).
  ExpectNear(c->transform().Position(), p->transform().TransformPoint({0, 0, 1}));
  ExpectNear(c->transform().LossyScale(), {2, 2, 2});
  // Sets a world position, from which the local one is worked out: here (0, 0, -5).
  c->transform().SetPosition({0, 0, 0});
  ExpectNear(c->transform().Position(), {0, 0, 0});
  ExpectNear(p->transform().InverseTransformPoint(c->transform().Position()), c->transform().LocalPosition());
  // Moving the parent moves the child (the cache is refreshed).
  p->transform().SetLocalPosition({0, 5, 0});
  // The yaw moves the child's offset only within the XZ plane, so its height is exactly the
  // parent's.
  EXPECT_NEAR(c->transform().Position().y, 5.0f, 1e-4f);
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  GameObject* p = GameObject::Create("p");
  p->transform().SetLocalPosition({1, 2, 3});
  p->transform().SetLocalScale(Vec3(2, 4, 8));
  GameObject* a = GameObject::Create("a");
  a->transform().SetLocalPosition({5, 5, 5});
  a->transform().SetParent(&p->transform(), true);
  ExpectNear(a->transform().Position(), {5, 5, 5});
  // To keep world scale 1 under a parent of (2, 4, 8), the local scale becomes (1/2, 1/4, 1/8).
  ExpectNear(a->transform().LossyScale(), {1, 1, 1});
  GameObject* b = GameObject::Create("b");
  b->transform().SetLocalPosition({1, 1, 1});
  b->transform().SetParent(&p->transform(), false);
  // The local values stay, so the world position is (1 + 2, 2 + 4, 3 + 8).
  ExpectNear(b->transform().Position(), {3, 6, 11});
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {270, 10, 90}, {0, 180, 0}, {10, 350, 200}};
  for (const Vec3& e : cases) {
    Quat q = EulerToQuat(e);
    Quat back = EulerToQuat(QuatToEuler(q));
    // Compares rotations, not angles, since different angles can describe the same rotation. The
    // absolute value is needed because q and -q are also the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
  // Yaw 90 turns forward (+Z) to +X.
  ExpectNear(EulerToQuat({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
}

TEST_F(Transforms, FindByPathAndSiblingOrder) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* b = GameObject::Create("b", &a->transform());
  GameObject::Create("c", &root->transform());
  EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
  // A path whose last part is missing gives null, not the deepest object that matched.
  EXPECT_EQ(root->transform().Find("a/x"), nullptr);
  EXPECT_EQ(b->transform().Path(), "root/a/b");
  a->transform().SetAsLastSibling();
  // The order goes from a, c to c, a, so index 1 now holds a.
  EXPECT_EQ(root->transform().GetChild(1), &a->transform());
  EXPECT_EQ(GameObject::Find("root/a/b"), b);
}

}  // namespace
