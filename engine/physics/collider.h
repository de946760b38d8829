// Colliders: the box, sphere and capsule volumes of the physics world.
//
// A collider takes part while it is enabled on an active object; its shape
// follows the object's transform (position, rotation, lossy scale) and its
// own fields, re-read whenever either changes. A trigger collider reports
// contacts and stops nothing; a solid one (isTrigger false) is a wall to the
// rigid bodies and still reports contacts with triggers. See PhysicsWorld for
// when the trigger messages arrive.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/geometry.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  // Set by scene files.
  bool isTrigger = false;
  Vec3 center{0.0f};  // in the object's local space
  // The layers this collider meets. 0 leaves it to the layer matrix; any
  // other mask replaces the matrix row of the collider's layer for this
  // collider alone (a customer's queue sensor meets only customers). The
  // other collider's own row still has its say.
  uint32_t includeLayers = 0;

  Collider() = default;
  Collider(const Collider& o);
  ~Collider() override;

  // The world-space shape as of now.
  const physics::WorldShape& Shape() const;
  physics::Aabb Bounds() const { return Shape().bounds; }
  // False when a field or the transform is not a finite number; such a
  // collider meets nothing (and says so once in the log).
  bool HasValidShape() const;
  // The nearest enabled Rigidbody on this object or an ancestor, or null.
  Rigidbody* AttachedRigidbody() const;
  // True while the physics world counts this collider.
  bool IsRegistered() const { return serial_ != 0; }

  virtual const char* TypeName() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The shape from the transform. `problem` names a field that had to be
  // read leniently (or null).
  virtual physics::WorldShape BuildShape(const Transform& t, const char*& problem) const = 0;
  // The fields the shape depends on, so that edits are noticed.
  virtual std::array<float, 8> ShapeParams() const = 0;

 private:
  friend class PhysicsWorld;
  void Refresh() const;

  PhysicsWorld* world_ = nullptr;
  uint32_t serial_ = 0;  // 0 while not registered; new on every registration
  int slot_ = -1;

  mutable physics::WorldShape shape_;
  mutable std::array<float, 8> shapeParams_{};
  mutable uint32_t shapeVersion_ = 0;
  mutable bool shapeCached_ = false;
  mutable bool shapeValid_ = false;
  mutable const char* loggedProblem_ = nullptr;
  mutable Rigidbody* body_ = nullptr;
  mutable uint64_t bodyChain_ = 0;
  mutable uint32_t bodyEpoch_ = 0;
  mutable bool warnedLayer_ = false;
  mutable uint32_t shapeRevision_ = 0;  // bumped whenever the shape is rebuilt

  // What the world saw at its last step, to tell which colliders changed.
  struct Filter {
    bool trigger = false;
    int layer = 0;
    uint32_t include = 0;
    const Rigidbody* body = nullptr;
    bool operator==(const Filter&) const = default;
  };
  uint32_t stepRevision_ = 0;
  uint32_t stepSerial_ = 0;
  Filter stepFilter_;
  int proxy_ = -1;
};

class BoxCollider final : public ComponentT<BoxCollider, Collider> {
 public:
  Vec3 size{1.0f};

  const char* TypeName() const override { return "BoxCollider"; }

 protected:
  physics::WorldShape BuildShape(const Transform& t, const char*& problem) const override;
  std::array<float, 8> ShapeParams() const override;
};

class SphereCollider final : public ComponentT<SphereCollider, Collider> {
 public:
  float radius = 0.5f;

  const char* TypeName() const override { return "SphereCollider"; }

 protected:
  physics::WorldShape BuildShape(const Transform& t, const char*& problem) const override;
  std::array<float, 8> ShapeParams() const override;
};

// A capsule along one local axis (0 = x, 1 = y, 2 = z); `height` is the full
// length including both caps and is never less than the diameter.
class CapsuleCollider final : public ComponentT<CapsuleCollider, Collider> {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  const char* TypeName() const override { return "CapsuleCollider"; }

 protected:
  physics::WorldShape BuildShape(const Transform& t, const char*& problem) const override;
  std::array<float, 8> ShapeParams() const override;
};

}  // namespace engine
