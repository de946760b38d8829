// The scene's object pools: one pool per template, instances taken with
// Spawn and given back with Despawn instead of being created and destroyed
// during play. One manager per scene, made on first use; it and its pools go
// with the scene.
//
//   GameObject* bill = PoolManager::I()->Spawn(stage.OP_Money.Get(), pos, rot, pile);
//   ...
//   PoolManager::I()->Despawn(bill);
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "game/core/prefab_pool.h"
#include "game/core/singletons.h"

namespace game {

class PoolManager : public engine::ComponentT<PoolManager, BehaviourSingleton<PoolManager>> {
 public:
  // Pools made by Spawn for a template without one keep this many.
  static constexpr int kDefaultPoolSize = 10;

  PoolManager() = default;
  // A copy starts with no pools.
  PoolManager(const PoolManager& other) : ComponentT(other) {}

  // Makes the pool of `prefab`, keeping at most `size` waiting instances.
  // A second pool for the same template is an error: logged, and the
  // existing pool stays as it is.
  bool WarmPool(const engine::GameObject& prefab, int size);

  // An instance of `prefab` at the origin, under this manager's object.
  engine::GameObject* Spawn(const engine::GameObject* prefab);
  // An instance of `prefab` at a world pose, attached to `parent` (this
  // manager's object when null) keeping that pose. Null for a null template.
  engine::GameObject* Spawn(const engine::GameObject* prefab, const engine::Vec3& position,
                            const engine::Quat& rotation, engine::Transform* parent = nullptr);
  template <class T>
  T* Spawn(const engine::GameObject* prefab, const engine::Vec3& position, const engine::Quat& rotation,
           engine::Transform* parent = nullptr) {
    engine::GameObject* g = Spawn(prefab, position, rotation, parent);
    return g ? g->GetComponent<T>() : nullptr;
  }

  // Gives an instance back: it goes under this manager's object and waits,
  // inactive, or is destroyed when its pool is full. An object this manager
  // did not hand out (or has already taken back) only logs a warning.
  void Despawn(engine::GameObject* instance);
  void Despawn(engine::Component* c) { Despawn(c ? &c->gameObject() : nullptr); }

  // Destroys the waiting instances of every pool; handed-out ones stay.
  void ClearPool();
  // One developer log line per pool.
  void PrintStatus() const;

  bool HasPool(const engine::GameObject& prefab) const { return FindPool(prefab) != nullptr; }
  // True for an instance handed out and not yet given back.
  bool IsSpawned(const engine::GameObject& instance) const;
  // Waiting instances of the template's pool (0 without a pool).
  int CountInactive(const engine::GameObject& prefab) const;
  // Handed-out instances of the template that still exist.
  int CountActive(const engine::GameObject& prefab) const;
  // Every pool's instances together: handed out (and still existing) and
  // waiting. A figure that is never given back shows as a growing total.
  struct Totals {
    int handedOut = 0;
    int waiting = 0;
  };
  Totals CountAll() const;

 protected:
  bool IsDontdestroy() override { return false; }

 private:
  // instance → pool for every handed-out instance, indexed by the object's
  // registry slot, so that a spawn/despawn cycle allocates nothing once the
  // slots have been seen.
  struct Lookup {
    uint32_t generation = 0;
    PrefabPool* pool = nullptr;
  };

  PrefabPool* FindPool(const engine::GameObject& prefab) const;
  PrefabPool* PoolOf(const engine::GameObject& instance) const;
  int CountActive(const PrefabPool& pool) const;

  static uint64_t Key(engine::ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

  std::vector<std::unique_ptr<PrefabPool>> pools_;          // in creation order
  std::unordered_map<uint64_t, PrefabPool*> prefabLookup_;  // template identity → pool
  std::vector<Lookup> instanceLookup_;
};

}  // namespace game
