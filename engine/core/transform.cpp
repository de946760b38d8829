// Transform maths and hierarchy changes. Invariant of the cache: when a
// transform is dirty, so is every descendant, so marking can stop early.
#include "engine/core/transform.h"

#include <algorithm>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"

namespace engine {

// Keeps the local values as the source and derives world values from them when read. A local
// setter stores its value and marks the subtree out of date; the next world read goes up the
// parent chain through UpdateWorld and recomputes only what is dirty. World setters convert into
// the parent's space and end in the local ones. A change of parent goes through the Runtime, which
// is then asked to refresh the active state.
void Transform::MarkDirty() {
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  // A held pose marked this transform dirty; it is set before it counts.
  Settle();
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  if (parent_) {
    world_ = parent_->LocalToWorldMatrix() * local;
    // Kept as a product of rotations instead of being taken from world_, where scale is mixed in;
    // normalising keeps rounding errors from piling up down the chain.
    worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
  ++version_;
}

// Counts recomputations, not single changes: two moves between calls raise it by one. Updating
// first makes a pending change show.
uint32_t Transform::Version() const {
  UpdateWorld();
  return version_;
}

// A transform whose world matrix is out of date has only out-of-date
// descendants (a world matrix is brought up to date after its parent's), so
// a change to one already out of date has nothing more to mark: an animated
// rig sets every bone each frame and is walked once, not once per bone.
void Transform::SetLocalPosition(const Vec3& p) {
  // Lets a held pose be applied first, so that it does not land later on top of the new position.
  Settle();
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
  Settle();
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
  Settle();
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::LocalToWorldMatrix() const {
  UpdateWorld();
  return world_;
}
Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vec3 Transform::Position() const {
  const Mat4& m = LocalToWorldMatrix();
  return Vec3(m[3]);
}

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}

// World rotation is parent times local, so the parent's is undone on the left: parent yaw 90 and
// wanted yaw 120 give local yaw 30.
void Transform::SetRotation(const Quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::LossyScale() const {
  // Remove the world rotation from the world matrix; the diagonal is the scale.
  Mat3 m = Mat3(LocalToWorldMatrix());
  // Scale 3 under an unrotated parent of scale 2 leaves 6 on the diagonal; any shear lies off it
  // and is dropped.
  Mat3 unrot = glm::mat3_cast(glm::inverse(Rotation())) * m;
  return Vec3(unrot[0][0], unrot[1][1], unrot[2][2]);
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorldMatrix() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  return Vec3(glm::inverse(LocalToWorldMatrix()) * Vec4(p, 1.0f));
}

Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(LocalToWorldMatrix() * Vec4(v, 0.0f)); }

// A Self delta is turned but not scaled: (0, 0, 1) moves one world unit forward even at scale 2.
void Transform::Translate(const Vec3& delta, Space relativeTo) {
  if (relativeTo == Space::World)
    SetPosition(Position() + delta);
  else
    SetPosition(Position() + TransformDirection(delta));
}

// Multiplying on the right turns about the transform's own axes, on the left about the world's.
void Transform::Rotate(const Vec3& euler, Space relativeTo) {
  Quat r = EulerToQuat(euler);
  if (relativeTo == Space::Self)
    SetLocalRotation(LocalRotation() * r);
  else
    SetRotation(r * Rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat r = glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
  SetPosition(point + r * (Position() - point));
  SetRotation(r * Rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  Vec3 d = target - Position();
  if (glm::length(d) < 1e-6f) return;
  SetRotation(LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // no cycles
  // Read before Reparent, because the world pose depends on the old parent.
  Vec3 wp = Position();
  Quat wr = Rotation();
  Vec3 ws = LossyScale();
  Runtime::Current().Reparent(*gameObject_, parent);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(wp);
      localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * wr);
      Vec3 ps = parent_->LossyScale();
      // World scale 6 under parent scale 2 gives 3; an axis the parent scales to 0 gets 0 instead
      // of a division by zero.
      localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // Cleared so that MarkDirty cannot take its early return, and the descendants are marked along
  // with this transform.
  dirty_ = false;
  MarkDirty();
  Runtime::Current().RefreshActive(*gameObject_);
}

// An empty path gives this transform. Each level takes the first child with the name and does not
// go back to try a namesake, unlike Scene::Find among roots.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->gameObject().Name() == name) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return Runtime::Current().RootSiblingIndex(*gameObject_);
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    Runtime::Current().SetRootSiblingIndex(*gameObject_, index);
    return;
  }
  auto& v = parent_->children_;
  std::erase(v, this);
  // Clamped after the removal: of four children three are left in the list, so 3 is the last place
  // and larger values end there too.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

std::string Transform::Path() const {
  std::string p = gameObject_->Name();
  for (const Transform* t = parent_; t; t = t->parent_) p = t->gameObject().Name() + "/" + p;
  return p;
}

}  // namespace engine
