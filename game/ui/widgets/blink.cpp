// Blinking.
#include "game/ui/widgets/blink.h"

#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "game/ui/register_hud.h"

namespace game {

void Blink::Update() { Step(engine::Time::DeltaTime()); }

// With a duration of 1 s the image is off until 0.5 s and on until time passes 1 s, when the count
// restarts from 0 and drops any excess. A duration of 0 keeps it shown.
void Blink::Step(float dt) {
  time += dt;
  if (engine::Image* img = image.Get()) img->SetEnabled(time >= duration * 0.5f);
  if (time > duration) time = 0.0f;
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindBlink() {
  using engine::Registry;
  Registry::Component<Blink>("Blink").Field("image", &Blink::image).Field("duration", &Blink::duration);
}

}  // namespace game
