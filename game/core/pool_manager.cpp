// The scene's object pools.
#include "game/core/pool_manager.h"

#include "engine/core/log.h"
#include "game/core/pool_behaviour.h"

namespace game {

using engine::GameObject;

// Lends instances by template and remembers which pool each one came from. Spawn finds or makes
// the template's PrefabPool, takes a waiting instance or creates one, and records it in
// instanceLookup_. Despawn reads that record, clears it and passes the instance to its pool. A
// pooled component reaches the same path through poolmgr, which Spawn sets when it creates the
// object.
void PoolBehaviour::Despawn() {
  if (PoolManager* mgr = poolmgr.Get()) {
    mgr->Despawn(&gameObject());
  } else {
    // Its manager went with its scene (or it was never pooled).
    engine::log::Warn("Pool", "No pool contains the object: {}", gameObject().Name());
  }
}

// Templates are told apart by identity, not name. Index 3 with generation 2 gives the key
// 0x0000000300000002.
PrefabPool* PoolManager::FindPool(const GameObject& prefab) const {
  auto it = prefabLookup_.find(Key(prefab.Id()));
  return it == prefabLookup_.end() ? nullptr : it->second;
}

PrefabPool* PoolManager::PoolOf(const GameObject& instance) const {
  engine::ObjectId id = instance.Id();
  if (id.index >= instanceLookup_.size()) return nullptr;
  const Lookup& l = instanceLookup_[id.index];
  // A slot can be reused by a later object. If generation 2 was recorded and the object now there
  // has generation 3, the record is not its own.
  return l.generation == id.generation ? l.pool : nullptr;
}

bool PoolManager::WarmPool(const GameObject& prefab, int size) {
  if (FindPool(prefab)) {
    engine::log::Error("Pool", "Pool for prefab {} has already been created", prefab.Name());
    return false;
  }
  pools_.push_back(std::make_unique<PrefabPool>(prefab, size, &transform()));
  // The map holds plain pointers. They stay valid when pools_ grows, because each pool is
  // allocated separately and ClearPool empties pools without removing them.
  prefabLookup_.emplace(Key(prefab.Id()), pools_.back().get());
  return true;
}

GameObject* PoolManager::Spawn(const GameObject* prefab) {
  return Spawn(prefab, engine::Vec3(0.0f), engine::QuatIdentity(), nullptr);
}

GameObject* PoolManager::Spawn(const GameObject* prefab, const engine::Vec3& position, const engine::Quat& rotation,
                               engine::Transform* parent) {
  if (!prefab) return nullptr;
  PrefabPool* pool = FindPool(*prefab);
  if (!pool) {
    WarmPool(*prefab, kDefaultPoolSize);
    pool = FindPool(*prefab);
  }
  GameObject* obj = pool->TakeInactive();
  if (!obj) {
    obj = GameObject::Instantiate(*prefab, position, rotation, &transform());
    pool->NoteCreated();
    std::vector<PoolBehaviour*> pooled;
    obj->GetComponents(pooled);
    // Needed only on creation; a reused instance still has its manager.
    for (PoolBehaviour* p : pooled) p->poolmgr = this;
  }
  obj->SetActive(true);
  obj->transform().SetPositionAndRotation(position, rotation);
  // The world pose is set first, and true keeps it under the new parent.
  obj->transform().SetParent(parent ? parent : &transform(), true);

  engine::ObjectId id = obj->Id();
  // Grows to at least double, so that rising slot numbers seldom reallocate: size 8 and index 8
  // give 16, while size 0 and index 5 give 6.
  if (id.index >= instanceLookup_.size())
    instanceLookup_.resize(std::max<size_t>(id.index + 1, instanceLookup_.size() * 2));
  instanceLookup_[id.index] = {id.generation, pool};
  return obj;
}

void PoolManager::Despawn(GameObject* instance) {
  if (!instance) return;
  PrefabPool* pool = PoolOf(*instance);
  if (!pool) {
    engine::log::Warn("Pool", "No pool contains the object: {}", instance->Name());
    return;
  }
  // Cleared before the return, so a second Despawn of the same object finds no pool and only
  // warns.
  instanceLookup_[instance->Id().index] = {};
  pool->Return(*instance);
}

void PoolManager::ClearPool() {
  for (auto& p : pools_) p->Clear();
}

bool PoolManager::IsSpawned(const GameObject& instance) const { return PoolOf(instance) != nullptr; }

// An instance destroyed without Despawn leaves its record behind, so the id is rebuilt from slot
// and generation and counted only if it still resolves.
int PoolManager::CountActive(const PrefabPool& pool) const {
  int n = 0;
  for (size_t i = 0; i < instanceLookup_.size(); ++i) {
    const Lookup& l = instanceLookup_[i];
    if (l.pool == &pool && engine::Object::Find({static_cast<uint32_t>(i), l.generation})) ++n;
  }
  return n;
}

int PoolManager::CountActive(const GameObject& prefab) const {
  const PrefabPool* pool = FindPool(prefab);
  return pool ? CountActive(*pool) : 0;
}

int PoolManager::CountInactive(const GameObject& prefab) const {
  const PrefabPool* pool = FindPool(prefab);
  return pool ? pool->CountInactive() : 0;
}

PoolManager::Totals PoolManager::CountAll() const {
  Totals t;
  for (size_t i = 0; i < instanceLookup_.size(); ++i) {
    const Lookup& l = instanceLookup_[i];
    if (l.pool && engine::Object::Find({static_cast<uint32_t>(i), l.generation})) ++t.handedOut;
  }
  for (auto& p : pools_) t.waiting += p->CountInactive();
  return t;
}

// Total counts copies ever made, so it can exceed the other two: 12 made, all returned to a pool
// of 10, shows 0 active, 10 inactive and 12 in total.
void PoolManager::PrintStatus() const {
  for (auto& p : pools_) {
    engine::log::Info("Pool", "<color=yellow>{0}  :  Active[{1}]   Inactive[{2}]   Total[{3}]</color>", p->Name(),
                      CountActive(*p), p->CountInactive(), p->CountAll());
  }
}

}  // namespace game
