// The pool of copies of one template.
#include "game/core/prefab_pool.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game {

using engine::GameObject;

PrefabPool::PrefabPool(const GameObject& prefab, int maxSize, engine::Transform* home)
    : prefab_(&prefab), name_(prefab.Name()), maxSize_(std::max(0, maxSize)), home_(home) {
  inactive_.reserve(static_cast<size_t>(std::min(maxSize_, 64)));
}

void PrefabPool::DropStale() {
  // Something else may have destroyed a waiting instance (its parent, a
  // scene unload); it must never be handed out.
  std::erase_if(inactive_, [](const engine::Ref<GameObject>& r) {
    GameObject* g = r.Get();
    return !g || g->IsDestroyQueued();
  });
}

GameObject* PrefabPool::TakeInactive() {
  while (!inactive_.empty()) {
    GameObject* g = inactive_.back().Get();
    inactive_.pop_back();
    if (g && !g->IsDestroyQueued()) return g;
  }
  return nullptr;
}

PrefabPool::ReturnResult PrefabPool::Return(GameObject& instance) {
  if (Contains(instance)) {
    engine::log::Error("Pool", "{} is already in its pool", instance.Name());
    return ReturnResult::AlreadyInPool;
  }
  if (engine::Transform* home = home_.Get()) instance.transform().SetParent(home, true);
  DropStale();
  // Deactivated first so that it runs no update before it goes.
  instance.SetActive(false);
  if (static_cast<int>(inactive_.size()) >= maxSize_) {
    GameObject::Destroy(&instance);
    return ReturnResult::Discarded;
  }
  inactive_.emplace_back(&instance);
  return ReturnResult::Kept;
}

void PrefabPool::Clear() {
  for (auto& r : inactive_) GameObject::Destroy(r.Get());
  inactive_.clear();
}

bool PrefabPool::Contains(const GameObject& instance) const {
  engine::ObjectId id = instance.Id();
  return std::any_of(inactive_.begin(), inactive_.end(),
                     [&](const engine::Ref<GameObject>& r) { return r.Id() == id; });
}

int PrefabPool::CountInactive() const {
  return static_cast<int>(std::count_if(inactive_.begin(), inactive_.end(), [](const engine::Ref<GameObject>& r) {
    GameObject* g = r.Get();
    return g && !g->IsDestroyQueued();
  }));
}

}  // namespace game
