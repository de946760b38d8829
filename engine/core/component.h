// Components: the behaviour attached to a GameObject, with the lifecycle the
// Runtime drives (Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate,
// OnDisable, OnDestroy, trigger contacts) and routines owned by it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// Old → new identities while a tree is copied, so that references inside the
// copy point into the copy.
class RefRemap {
 public:
  void Add(ObjectId from, ObjectId to) { map_[Key(from)] = to; }
  ObjectId Map(ObjectId id) const {
    auto it = map_.find(Key(id));
    return it == map_.end() ? id : it->second;
  }
  template <class T>
  void Apply(Ref<T>& r) const {
    r = Ref<T>::FromId(Map(r.Id()));
  }

 private:
  static uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
  std::unordered_map<uint64_t, ObjectId> map_;
};

class Component : public Object {
 public:
  Component() = default;
  // Copies the enabled flag only; the copy starts its own lifecycle.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True between OnEnable and OnDisable.
  bool IsActiveAndEnabled() const { return enabledCalled_; }
  bool IsDestroyed() const { return destroyed_; }

  template <class T>
  T* GetComponent() const;

  // Runs `routine` under this component; its first step has already run.
  // Returns an empty id when the routine is already finished or this
  // component is not active and enabled (the routine is then dropped).
  RoutineId StartCoroutine(Routine&& routine);
  void StopCoroutine(RoutineId& id);
  void StopAllCoroutines();

  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // A copy for Instantiate; ComponentT provides it.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Points references into a copied tree at the copies. The default remaps
  // the reference fields the component registry (engine/scene) knows for
  // this type; an override should call Component::RemapRefs as well.
  virtual void RemapRefs(const RefRemap& map);

  // Set by the component registry; does the default remapping above.
  using RefRemapHook = void (*)(Component& component, const RefRemap& map);
  static void SetRefRemapHook(RefRemapHook hook);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component that keeps one of these three as it is has nothing to do in
  // that phase: the first call marks it, and the frame loop passes it by
  // from then on (most of a store's thousands of parts never update).
  virtual void FixedUpdate() { idlePhases_ |= kIdleFixedUpdate; }
  virtual void Update() { idlePhases_ |= kIdleUpdate; }
  virtual void LateUpdate() { idlePhases_ |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;
  bool started_ = false;
  static constexpr uint8_t kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
  uint8_t idlePhases_ = 0;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  int updateSlot_ = -1;
};

// Base for concrete components: provides Clone through the copy constructor.
//   class Spinner : public ComponentT<Spinner> { ... };
//   class Player : public ComponentT<Player, MovingCharacter> { ... };
template <class Derived, class Base = Component>
class ComponentT : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
