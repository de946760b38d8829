// The screen flash.
#include "game/ui/widgets/effect_flash.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "game/ui/register_hud.h"

namespace game {

// A new flash replaces the one under way, so that two routines never write the alpha together. A
// duration of 0 or less just clears the screen.
void EffectFlash::Show(float duration) {
  flashDuration = duration;
  time = 0.0f;
  StopAllCoroutines();
  if (flashDuration <= 0.0f) {
    SetAlpha(0.0f);
    return;
  }
  StartCoroutine(FlashIE());
}

float EffectFlash::Alpha() const {
  engine::Image* img = panel.Get();
  return img ? img->color.w : 0.0f;
}

void EffectFlash::SetAlpha(float a) {
  if (engine::Image* img = panel.Get()) img->color = engine::Vec4(1.0f, 1.0f, 1.0f, a);
}

// Half the flash brightens to full white, the other half fades back.
engine::Routine EffectFlash::FlashIE() {
  const float half = flashDuration * 0.5f;
  bool first = true;
  while (panel && Alpha() < 1.0f) {
    // The first pass adds no time and so starts at alpha 0. With a flash of 0.4 s and steps of
    // 0.02 s, half is 0.2 s and white is reached after ten further steps. If the panel is already
    // fully white, this loop is skipped and only the fade runs.
    if (!first) time += engine::Time::FixedDeltaTime();
    first = false;
    SetAlpha(std::min(1.0f, time / half));
    co_await engine::WaitForFixedUpdate();
  }
  // Drops any overshoot from the last brightening step, so the fade starts from exactly full
  // white.
  time = half;
  while (panel && Alpha() > 0.0f) {
    time -= engine::Time::FixedDeltaTime();
    SetAlpha(std::max(0.0f, time / half));
    co_await engine::WaitForFixedUpdate();
  }
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindEffectFlash() {
  using engine::Registry;
  Registry::Component<EffectFlash>("EffectFlash").Field("panel", &EffectFlash::panel);
}

}  // namespace game
