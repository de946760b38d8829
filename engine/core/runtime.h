// The Runtime drives one game world: it owns every object and scene, runs the
// frame (fixed steps, updates, routines, systems, deferred destruction) in a
// fixed order, and holds the services of the engine's modules.
//
// Order of one frame, Step(dt) (docs/runtime.md tells it in full):
//   pending Start calls
//   while a fixed step is due: FixedUpdate, systems' FixedStep, routines
//     waiting for the fixed step, pending Start calls
//   Update, routines (frames, seconds, conditions), systems' Update (tweens,
//   animation, …), LateUpdate, systems' LateUpdate, routines waiting for the
//   end of the frame, scene loads, destruction, systems' EndFrame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// The three phases in which the frame loop calls the behaviours, in the order
// they run: FixedUpdate in every fixed step, then Update and LateUpdate once
// a frame.
enum class BehaviourPhase : uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr size_t kBehaviourPhaseCount = 3;

// A module's per-frame work (physics, animation, tweens, rendering).
class System {
 public:
  virtual ~System() = default;
  // Lower runs first within each phase.
  virtual int Order() const { return 0; }
  virtual void FixedStep(float /*dt*/) {}
  virtual void Update(float /*dt*/, float /*unscaledDt*/) {}
  virtual void LateUpdate(float /*dt*/) {}
  virtual void EndFrame() {}
};

// Base of the services a Runtime holds one of, created on first use.
class Service {
 public:
  virtual ~Service() = default;
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  // Runs one frame that lasted `seconds` of real time.
  void Step(double seconds);

  TimeState& GetTime() { return time_; }
  SceneManager& Scenes() { return *scenes_; }
  RoutineScheduler& Routines() { return routines_; }

  // The one instance of a service type, made on first use (T needs a
  // default constructor and derives from Service). Each type has a slot
  // number of its own, the same in every runtime, so a look-up is an index
  // into this runtime's slots (cameras ask for the screen many times a
  // frame).
  template <class T>
  T& Get() {
    const size_t slot = ServiceSlot<T>();
    if (slot < services_.size() && services_[slot]) return static_cast<T&>(*services_[slot]);
    auto s = std::make_unique<T>();
    T& ref = *s;
    AddService(slot, std::move(s));
    return ref;
  }
  template <class T>
  T* Find() {
    const size_t slot = ServiceSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
  }

  void AddSystem(System* system);
  void RemoveSystem(System* system);

  // Counts for tests, benchmarks and the summary.
  size_t ObjectCount() const { return objects_.size(); }
  size_t ComponentCount() const;

  // Objects carrying `tag` (any but "Untagged"), live or not, in the order
  // they took it; null when none does.
  const std::vector<GameObject*>* Tagged(std::string_view tag) const;

  // --- used by GameObject, Transform, Component and SceneManager ---
  GameObject* NewObject(std::string name, Scene* scene, Transform* parent);
  void Retag(GameObject& obj, const std::string& from, const std::string& to);
  void Reparent(GameObject& obj, Transform* parent);
  void MoveToScene(GameObject& root, Scene* scene);
  // Recomputes the active-in-hierarchy state of a subtree and runs the
  // lifecycle calls that follow from it.
  void RefreshActive(GameObject& obj);
  void RefreshComponent(Component& c);
  void ComponentAdded(Component& c);
  void QueueDestroy(GameObject& obj);
  void QueueDestroy(Component& c);
  void DestroyNow(GameObject& obj);
  void DestroyNow(Component& c);
  int RootSiblingIndex(const GameObject& obj) const;
  void SetRootSiblingIndex(GameObject& obj, int index);

 private:
  void RunPendingStarts();
  template <class F>
  void ForEachBehaviour(BehaviourPhase phase, F&& f);
  void CollectDestroyed();
  void CompactBehaviours();
  void DestroyAll();
  void SetSceneOfSubtree(GameObject& obj, Scene* scene);
  static size_t NextServiceSlot();
  template <class T>
  static size_t ServiceSlot() {
    static const size_t slot = NextServiceSlot();
    return slot;
  }
  void AddService(size_t slot, std::unique_ptr<Service> service);

  TimeState time_;
  std::unique_ptr<SceneManager> scenes_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // Tagged objects by tag: finding by tag reads the few that carry it
  // instead of walking every object of the world.
  struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagged_;
  std::vector<Component*> behaviours_;  // creation order; null when gone
  // For each BehaviourPhase, the slots of the behaviours not yet found to do
  // nothing in it, in creation order: a component that keeps the engine's empty FixedUpdate, Update or LateUpdate
  // is dropped from that phase's list after its first call, so the frame loop
  // passes over only what does something (a few hundred of ~30,000 in the
  // fully built store).
  std::vector<uint32_t> running_[kBehaviourPhaseCount];
  std::vector<uint32_t>& Running(BehaviourPhase phase) { return running_[static_cast<size_t>(phase)]; }
  size_t deadBehaviours_ = 0;
  std::vector<Ref<Component>> pendingStart_;
  std::deque<std::vector<Ref<GameObject>>> refreshBuffers_;  // stable addresses
  size_t refreshDepth_ = 0;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<System*> systems_;
  std::vector<std::unique_ptr<Service>> services_;  // by slot; null when not made
  std::vector<size_t> serviceOrder_;                // slots in the order made
  Runtime* previous_ = nullptr;
};

}  // namespace engine
