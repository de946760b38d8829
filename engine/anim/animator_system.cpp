// The per-frame pass over the enabled Animators.
#include "engine/anim/animator_system.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace engine {

// Keeps a list of Animator pointers and advances them in one pass per Update, on scaled or
// unscaled time as each asks. Add and Remove may be called during that pass: a removal then leaves
// a null, swept once the loop is done, so positions never shift under it.
AnimatorSystem::AnimatorSystem() { Runtime::Current().AddSystem(this); }
AnimatorSystem::~AnimatorSystem() { Runtime::Current().RemoveSystem(this); }

void AnimatorSystem::Add(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
  auto it = std::find(animators_.begin(), animators_.end(), a);
  if (it == animators_.end()) return;
  if (updating_)
    *it = nullptr;
  else
    animators_.erase(it);
}

size_t AnimatorSystem::Count() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::Update(float dt, float unscaledDt) {
  updating_ = true;
  // Animators enabled by an event handler start in the next frame.
  size_t n = animators_.size();
  // Goes by index because Add may reallocate the vector in mid-pass; a null left by Remove is
  // skipped.
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Advance(a->unscaledTime ? unscaledDt : dt);
  updating_ = false;
  std::erase(animators_, nullptr);
}

}  // namespace engine
