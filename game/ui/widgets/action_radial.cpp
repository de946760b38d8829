// The radial countdown.
#include "game/ui/widgets/action_radial.h"

#include <algorithm>
#include <utility>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/ui/register_hud.h"

namespace game {

// Starts over from a full ring, even in the middle of a countdown; the earlier callback is then
// replaced without being run. The object's active state is left alone, although Step switches it
// off at the end.
void ActionRadial::Begin(std::function<void()> cb) {
  fire = true;
  time = 0.0f;
  rate = 1.0f;
  if (engine::Image* img = image.Get()) img->fillAmount = 1.0f;
  callback = std::move(cb);
}

void ActionRadial::Update() { Step(engine::Time::DeltaTime()); }

void ActionRadial::Step(float dt) {
  if (!fire) return;
  time += dt;
  // The share still left: with a duration of 2 s, 0.5 s gives 0.75. A duration of 0 or less gives
  // 0, so the countdown ends on its first step.
  rate = duration > 0.0f ? 1.0f - time / duration : 0.0f;
  if (engine::Image* img = image.Get()) img->fillAmount = std::max(0.0f, rate);
  if (rate > 0.0f) return;
  // Cleared before the callback runs, so that a Begin made inside it is not undone.
  fire = false;
  gameObject().SetActive(false);
  // Taken first: the callback may start the countdown again.
  std::function<void()> cb = std::exchange(callback, nullptr);
  if (cb) cb();
}

// The callback is kept but not run, and the ring stays at its present fill. The image swells to
// 1.1 and returns to 1.0 within 0.2 s; a pop still running is ended first.
void ActionRadial::Stop() {
  fire = false;
  engine::Image* img = image.Get();
  if (!img) return;
  pop_.Kill();
  pop_ = engine::tween::NewSequence();
  pop_.Append(engine::tween::Scale(img->transform(), 1.1f, 0.1f))
      .Append(engine::tween::Scale(img->transform(), 1.0f, 0.1f));
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindActionRadial() {
  using engine::Registry;
  Registry::Component<ActionRadial>("ActionRadial")
      .Field("duration", &ActionRadial::duration)
      .Field("image", &ActionRadial::image);
}

}  // namespace game
