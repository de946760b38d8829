// Position, rotation and scale of a GameObject, and its place in the
// hierarchy. World values are derived from the parent chain and cached.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Whoever sets a transform's local values later than it decided them (an
// Animator holding back a pose nobody has looked at yet). The transform asks
// it to set them before they are read or written, so that a held pose reads
// exactly as one set at once.
class DeferredPose {
 public:
  virtual void ApplyDeferredPose() = 0;

 protected:
  ~DeferredPose() = default;
};

class Transform final : public Object {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *gameObject_; }

  // Local values, relative to the parent.
  const Vec3& LocalPosition() const {
    Settle();
    return localPosition_;
  }
  void SetLocalPosition(const Vec3& p);
  const Quat& LocalRotation() const {
    Settle();
    return localRotation_;
  }
  void SetLocalRotation(const Quat& q);
  Vec3 LocalEulerAngles() const { return QuatToEuler(LocalRotation()); }
  void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(EulerToQuat(e)); }
  const Vec3& LocalScale() const {
    Settle();
    return localScale_;
  }
  void SetLocalScale(const Vec3& s);
  void SetLocalScale(float s) { SetLocalScale(Vec3(s)); }

  // World values.
  Vec3 Position() const;
  void SetPosition(const Vec3& p);
  Quat Rotation() const;
  void SetRotation(const Quat& q);
  Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
  void SetEulerAngles(const Vec3& e) { SetRotation(EulerToQuat(e)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  // World scale, exact when no parent rotates a non-uniform scale.
  Vec3 LossyScale() const;

  const Mat4& LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const;

  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  void SetForward(const Vec3& f) { SetRotation(LookRotation(f)); }

  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }
  Vec3 TransformVector(const Vec3& v) const;

  void Translate(const Vec3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  // With worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& Children() const { return children_; }
  // Finds a descendant by a path of names ("Body/Head").
  Transform* Find(std::string_view path) const;
  Transform* Root();
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Path of names from the root, "Root/Child/Leaf".
  std::string Path() const;

  // Bumped on every change of this transform or of an ancestor.
  uint32_t Version() const;

  // The one who may hold back this transform's local values (null: none).
  // It calls Invalidate() when it holds a new pose back, so that a read of
  // any descendant's world values comes up through this transform.
  DeferredPose* HeldBy() const { return heldBy_; }
  void SetHeldBy(DeferredPose* source) { heldBy_ = source; }
  void Invalidate() { MarkDirty(); }

 private:
  friend class GameObject;
  friend class Runtime;
  void MarkDirty();
  void UpdateWorld() const;
  void Settle() const {
    if (heldBy_) heldBy_->ApplyDeferredPose();
  }

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = QuatIdentity();
  Vec3 localScale_{1.0f};

  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_ = QuatIdentity();
  mutable bool dirty_ = true;
  mutable uint32_t version_ = 1;
  DeferredPose* heldBy_ = nullptr;
};

}  // namespace engine
