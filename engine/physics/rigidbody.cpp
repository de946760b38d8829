// Rigidbody registration and the moves it asks of the physics world.
#include "engine/physics/rigidbody.h"

#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Registration state and pending moves keep their defaults, so the copy is not mistaken for a
// registered body.
Rigidbody::Rigidbody(const Rigidbody& o)
    : ComponentT<Rigidbody>(o), constraints(o.constraints), maxDepenetrationVelocity(o.maxDepenetrationVelocity) {}

Rigidbody::~Rigidbody() {
  // The world holds raw pointers to its bodies, so one still registered must be taken out before
  // it goes.
  if (world_ && slot_ >= 0) world_->Unregister(*this);
}

void Rigidbody::MovePosition(const Vec3& position) {
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  moveRotation_ = glm::normalize(rotation);
  hasMoveRotation_ = true;
}

Vec3 Rigidbody::Position() const { return transform().Position(); }
Quat Rigidbody::Rotation() const { return transform().Rotation(); }

void Rigidbody::OnEnable() { PhysicsWorld::Get().Register(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(*this);
  // Drops unused requests, so a body enabled again does not head for an old target.
  hasMovePosition_ = hasMoveRotation_ = false;
}

}  // namespace engine
