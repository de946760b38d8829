// The registry entries of the colliders and the rigid body, kept here so that
// the physics module does not depend on scene files.
#include "engine/bootstrap/bootstrap.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/registry.h"

namespace engine {

namespace {

// Every collider shares the base fields, written first.
template <class C>
Binder<C> ColliderFields(const char* name) {
  Binder<C> b = Registry::Component<C>(name);
  b.Field("isTrigger", &C::isTrigger).Field("center", &C::center).Field("includeLayers", &C::includeLayers);
  return b;
}

}  // namespace

void RegisterPhysicsComponents() {
  ColliderFields<BoxCollider>("BoxCollider").Field("size", &BoxCollider::size);
  ColliderFields<SphereCollider>("SphereCollider").Field("radius", &SphereCollider::radius);
  ColliderFields<CapsuleCollider>("CapsuleCollider")
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
  Registry::Component<Rigidbody>("Rigidbody")
      .Field("constraints", &Rigidbody::constraints)
      .Field("maxDepenetrationVelocity", &Rigidbody::maxDepenetrationVelocity);
}

}  // namespace engine
