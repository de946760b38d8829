// Advances every enabled Animator once per frame, after the components'
// Update (so poses follow this frame's parameters) and before LateUpdate.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

class Animator;

class AnimatorSystem : public Service, public System {
 public:
  AnimatorSystem();
  ~AnimatorSystem() override;

  int Order() const override { return 100; }
  void Update(float dt, float unscaledDt) override;

  void Add(Animator* a);
  void Remove(Animator* a);
  size_t Count() const;

 private:
  std::vector<Animator*> animators_;  // null where one left during a frame
  bool updating_ = false;
};

}  // namespace engine
