// Blinks an image: hidden for the first half of each period, shown for the
// second.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}

namespace game {

class Blink : public engine::ComponentT<Blink> {
 public:
  engine::Ref<engine::Image> image;
  float duration = 1.0f;
  float time = 0.0f;

  void Step(float dt);

 protected:
  void Update() override;
};

}  // namespace game
