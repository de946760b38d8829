// Timed fades for hints and highlights: FadeIn rises from clear, FadeOut
// sinks from opaque, FadeInOut rises, holds and sinks; each may repeat. The
// opacity goes to the element's CanvasGroup or graphic, or, for FadeInOut,
// to a billboard or a particle system.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

enum class RendererType : int32_t { CANVAS = 0, SPRITERENDERER = 1, PARTICLE_ALPHA_BLENDED = 2 };

class FadeIn : public engine::ComponentT<FadeIn> {
 public:
  float alpha = 0.0f;
  bool repeat = true;
  float duration = 1.0f;
  float time = 0.0f;

  // One frame of `dt` seconds (Update calls it with the frame time).
  void Step(float dt);

 protected:
  void Start() override;
  void Update() override;
};

class FadeOut : public engine::ComponentT<FadeOut> {
 public:
  float alpha = 1.0f;
  bool repeat = true;
  float duration = 1.0f;
  float time = 0.0f;

  void Step(float dt);

 protected:
  void Start() override;
  void Update() override;
};

class FadeInOut : public engine::ComponentT<FadeInOut> {
 public:
  RendererType rendererType = RendererType::CANVAS;
  float alpha = 0.0f;
  bool repeat = true;
  float duration = 1.0f;
  float time = 0.0f;

  void Step(float dt);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
