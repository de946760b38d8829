// Collider registration, shape caching and the three shapes.
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics::WorldShape;

namespace {

bool FiniteVec(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

constexpr const char* kNotANumber = "a field is not a finite number; it meets nothing";

// Climbs from the collider's own object towards the root and returns the first active, enabled
// body. A disabled body is passed over, so one higher up can take its place; null when the chain
// holds none.
Rigidbody* FindBody(const Transform& from) {
  for (const Transform* t = &from; t; t = t->Parent())
    for (auto& c : t->gameObject().Components())
      if (auto* rb = ComponentCast<Rigidbody>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

}  // namespace

// Only the settings are copied. Registration and the cached shape and body keep their defaults, so
// the copy does not pass for registered under the original's serial.
Collider::Collider(const Collider& o)
    : Component(o), isTrigger(o.isTrigger), center(o.center), includeLayers(o.includeLayers) {}

Collider::~Collider() {
  if (world_ && serial_) world_->Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Register(*this); }

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Destroyed(*this);
}

void Collider::Refresh() const {
  const Transform& t = transform();
  uint32_t version = t.Version();
  std::array<float, 8> params = ShapeParams();
  // NaN never equals itself, so a NaN field makes this test true on each call and the shape is
  // built again each time.
  if (!shapeCached_ || version != shapeVersion_ || params != shapeParams_) {
    const char* problem = nullptr;
    shape_ = BuildShape(t, problem);
    shapeValid_ = FiniteVec(shape_.bounds.min) && FiniteVec(shape_.bounds.max);
    if (!shapeValid_ && !problem) problem = "its transform is not a finite number; it meets nothing";
    // Comparing with the last problem keeps those repeated builds from repeating the warning. A
    // build without a problem resets it to null, so a fault that comes back is logged again.
    if (problem && problem != loggedProblem_)
      log::Warn("Physics", "{} on '{}': {}", TypeName(), gameObject().Name(), problem);
    loggedProblem_ = problem;
    shapeCached_ = true;
    ++shapeRevision_;
    shapeVersion_ = version;
    shapeParams_ = params;
  }
  // The body depends only on the chain of ancestors and on which bodies are
  // enabled (the world's epoch); moving does not change it.
  uint64_t chain = 0;
  // Folds the ancestors' addresses into one number that depends on their order, so reparenting at
  // any level changes it and triggers a new search.
  for (const Transform* p = &t; p; p = p->Parent()) chain = chain * 1000003u ^ reinterpret_cast<uintptr_t>(p);
  uint32_t epoch = world_ ? world_->BodyEpoch() : 0;
  // Without a world there is no epoch to show that a body was switched on or off, so the search
  // runs each time.
  if (chain != bodyChain_ || epoch != bodyEpoch_ || !world_) {
    body_ = FindBody(t);
    bodyChain_ = chain;
    bodyEpoch_ = epoch;
  }
}

// The reference is to the cached member, which a later refresh may overwrite in place.
const WorldShape& Collider::Shape() const {
  Refresh();
  return shape_;
}

bool Collider::HasValidShape() const {
  Refresh();
  return shapeValid_;
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (!IsRegistered()) return FindBody(transform());
  Refresh();
  return body_;
}

// ---------------------------------------------------------------- shapes

WorldShape BoxCollider::BuildShape(const Transform& t, const char*& problem) const {
  if (!FiniteVec(center) || !FiniteVec(size))
    problem = kNotANumber;
  else if (size.x < 0 || size.y < 0 || size.z < 0)
    problem = "a negative size is read as its absolute value";
  Vec3 c = t.TransformPoint(center);
  Vec3 half = glm::abs(size) * glm::abs(t.LossyScale()) * 0.5f;
  return WorldShape::Box(c, glm::mat3_cast(t.Rotation()), half);
}

// Each field BuildShape reads must appear here, or editing it would leave the old shape in the
// cache. Unused slots stay 0.
std::array<float, 8> BoxCollider::ShapeParams() const {
  return {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0};
}

WorldShape SphereCollider::BuildShape(const Transform& t, const char*& problem) const {
  if (!FiniteVec(center) || !std::isfinite(radius))
    problem = kNotANumber;
  else if (radius < 0)
    problem = "a negative radius is read as its absolute value";
  Vec3 s = glm::abs(t.LossyScale());
  // A sphere cannot become an ellipsoid, so the largest axis scale wins: radius 0.5 under scale
  // (1, 2, 3) gives 1.5.
  return WorldShape::Sphere(t.TransformPoint(center), std::fabs(radius) * std::max({s.x, s.y, s.z}));
}

std::array<float, 8> SphereCollider::ShapeParams() const { return {center.x, center.y, center.z, radius, 0, 0, 0, 0}; }

WorldShape CapsuleCollider::BuildShape(const Transform& t, const char*& problem) const {
  int axis = direction;
  if (!FiniteVec(center) || !std::isfinite(radius) || !std::isfinite(height))
    problem = kNotANumber;
  else if (radius < 0 || height < 0)
    problem = "a negative radius or height is read as its absolute value";
  // Must come before axis is used as an index below; an earlier problem keeps its message.
  if (axis < 0 || axis > 2) {
    if (!problem) problem = "direction must be 0 (x), 1 (y) or 2 (z); it is read as 1";
    axis = 1;
  }
  Vec3 s = glm::abs(t.LossyScale());
  float r = std::fabs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  // Height includes both caps. At unit scale, radius 0.5 and height 2 give 1 - 0.5 = 0.5 each way
  // from the centre; height 0.6 gives 0.3 - 0.5, held at 0, which leaves a sphere.
  float halfSegment = std::max(0.0f, std::fabs(height) * s[axis] * 0.5f - r);
  Vec3 c = t.TransformPoint(center);
  Vec3 dir = glm::mat3_cast(t.Rotation())[axis];
  return WorldShape::Capsule(c - dir * halfSegment, c + dir * halfSegment, r);
}

std::array<float, 8> CapsuleCollider::ShapeParams() const {
  return {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0, 0};
}

}  // namespace engine
