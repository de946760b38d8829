// A radial countdown: a ring that empties over `duration` seconds and then
// hides itself and runs its callback. Stop halts it with a small pop.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
}

namespace game {

class ActionRadial : public engine::ComponentT<ActionRadial> {
 public:
  float duration = 1.0f;
  float time = 0.0f;
  float rate = 1.0f;                 // the part still left, 1 … 0
  bool fire = false;                 // counting down
  engine::Ref<engine::Image> image;  // radially filled
  std::function<void()> callback;

  void Begin(std::function<void()> cb);
  void Stop();
  void Step(float dt);

 protected:
  void Update() override;
  void OnDisable() override { pop_.Kill(); }

 private:
  engine::Sequence pop_;
};

}  // namespace game
