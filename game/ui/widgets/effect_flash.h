// A white flash over the whole screen (a store opening, a big reward): it
// brightens for half the flash and fades for the other half, stepped with
// the physics so it looks the same at any frame rate.
#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/singletons.h"

namespace engine {
class Image;
}

namespace game {

class EffectFlash : public engine::ComponentT<EffectFlash, MonoSingleton<EffectFlash>> {
 public:
  engine::Ref<engine::Image> panel;  // a full-screen white image
  float time = 0.0f;
  float flashDuration = 0.0f;

  void Show(float duration);

 private:
  engine::Routine FlashIE();
  void SetAlpha(float a);
  float Alpha() const;
};

}  // namespace game
