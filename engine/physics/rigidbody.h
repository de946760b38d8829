// The player's rigid body: a kinematic-style body that the physics world
// moves once per fixed step, by the position asked with MovePosition plus
// its velocity, and that stops at the solid colliders and slides along them.
//
// Figures walk on the floor, so the body moves in x and z against the walls;
// its height is taken as asked and never changed by a contact. Solid
// colliders whose height range does not meet the body's (the floor under its
// feet) do not stop it. The sweep is continuous: at the top walking speed of
// 9 units per second no wall, however thin, is stepped through. A body that
// finds itself inside a solid collider (one switched on around it, say) is
// pushed out at up to maxDepenetrationVelocity.
//
// Its shape is its solid colliders: those on its own object and below it
// that have no nearer Rigidbody. Triggers on it move along and report to it.
// Setting the transform directly still teleports it, without a sweep.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Collider;
class PhysicsWorld;

// Axes the body's velocity and angular velocity may not move it along.
// MovePosition and MoveRotation are obeyed as asked.
namespace RigidbodyConstraints {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t FreezePositionX = 1u << 1;
inline constexpr uint32_t FreezePositionY = 1u << 2;
inline constexpr uint32_t FreezePositionZ = 1u << 3;
inline constexpr uint32_t FreezeRotationX = 1u << 4;
inline constexpr uint32_t FreezeRotationY = 1u << 5;
inline constexpr uint32_t FreezeRotationZ = 1u << 6;
inline constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody final : public ComponentT<Rigidbody> {
 public:
  // Set by scene files.
  uint32_t constraints = RigidbodyConstraints::None;
  float maxDepenetrationVelocity = 10.0f;

  Rigidbody() = default;
  // Copies the settings; the copy starts at rest.
  Rigidbody(const Rigidbody& o);
  ~Rigidbody() override;

  const Vec3& Velocity() const { return velocity_; }
  void SetVelocity(const Vec3& v) { velocity_ = v; }
  // Radians per second about the world axes.
  const Vec3& AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vec3& w) { angularVelocity_ = w; }

  // Where the next fixed step takes the body (through the walls' say).
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  Vec3 Position() const;
  Quat Rotation() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  Vec3 movePosition_{0.0f};
  Quat moveRotation_ = QuatIdentity();
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;

  PhysicsWorld* world_ = nullptr;
  int slot_ = -1;
  std::vector<int> solids_;  // proxies of its solid colliders, per step
  std::vector<int> all_;     // proxies of all its colliders, per step
};

}  // namespace engine
