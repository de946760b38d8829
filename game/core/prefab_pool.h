// A pool of copies of one template: inactive instances kept on a stack (the
// most recently returned is handed out first) up to a retention limit, and
// parented under a home object while they wait. Making copies is left to
// the owner, which knows how its instances are set up.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"

namespace game {

class PrefabPool {
 public:
  enum class ReturnResult { Kept, Discarded, AlreadyInPool };

  PrefabPool(const engine::GameObject& prefab, int maxSize, engine::Transform* home);

  const engine::GameObject* Prefab() const { return prefab_.Get(); }
  // The template's name, kept when the template itself is gone.
  const std::string& Name() const { return name_; }
  int MaxSize() const { return maxSize_; }
  engine::Transform* Home() const { return home_.Get(); }

  // The most recently returned instance that still exists, or null. The
  // instance stays inactive; the caller activates it.
  engine::GameObject* TakeInactive();
  // Counts a copy the owner made for this pool.
  void NoteCreated() { ++created_; }
  // Parents the instance under the home object and deactivates it, or
  // destroys it when the pool already keeps MaxSize() instances. An instance
  // that is already in the pool is an error: it is logged and nothing
  // changes.
  ReturnResult Return(engine::GameObject& instance);
  // Destroys the waiting instances.
  void Clear();

  bool Contains(const engine::GameObject& instance) const;
  int CountInactive() const;
  // Copies made for this pool since it was created.
  int CountAll() const { return created_; }

 private:
  void DropStale();

  engine::Ref<const engine::GameObject> prefab_;
  std::string name_;
  int maxSize_;
  engine::Ref<engine::Transform> home_;
  std::vector<engine::Ref<engine::GameObject>> inactive_;
  int created_ = 0;
};

}  // namespace game
