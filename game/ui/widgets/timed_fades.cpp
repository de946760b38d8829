// Timed fades.
#include "game/ui/widgets/timed_fades.h"

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "game/ui/register_hud.h"

namespace game {

namespace {

// The element's own opacity: its CanvasGroup when it has one, else its graphic.
void ApplyCanvasAlpha(const engine::Component& self, float alpha) {
  if (auto* g = self.GetComponent<engine::CanvasGroup>()) {
    g->alpha = alpha;
  } else if (auto* gr = self.GetComponent<engine::Graphic>()) {
    // Only the opacity is written, so the graphic keeps its tint.
    gr->color.w = alpha;
  }
}

// An element without the component its type calls for is left as it is.
void ApplyAlpha(const engine::Component& self, RendererType type, float alpha) {
  switch (type) {
    case RendererType::CANVAS:
      ApplyCanvasAlpha(self, alpha);
      break;
    case RendererType::SPRITERENDERER:
      if (auto* b = self.GetComponent<engine::BillboardRenderer>()) b->color.w = alpha;
      break;
    case RendererType::PARTICLE_ALPHA_BLENDED:
      if (auto* p = self.GetComponent<engine::ParticleSystem>()) p->startColor.w = alpha;
      break;
  }
}

}  // namespace

// Shows the starting opacity before the first step changes it.
void FadeIn::Start() { ApplyCanvasAlpha(*this, alpha); }
void FadeIn::Update() { Step(engine::Time::DeltaTime()); }

void FadeIn::Step(float dt) {
  // `time` stays at or past `duration` once a single run ends, so later calls do nothing.
  if (!repeat && time >= duration) return;
  time += dt;
  if (time < duration) {
    // The rise is paced to take 40% of the duration: with a duration of 1, a 0.1 second frame adds
    // 0.25.
    alpha += dt / (0.4f * duration);
  } else {
    alpha = 0.0f;
    // The overshoot is dropped, not carried over: 1.03 of 1 second restarts at 0, not at 0.03.
    if (repeat) time = 0.0f;
  }
  ApplyCanvasAlpha(*this, alpha);
}

void FadeOut::Start() { ApplyCanvasAlpha(*this, alpha); }
void FadeOut::Update() { Step(engine::Time::DeltaTime()); }

void FadeOut::Step(float dt) {
  if (!repeat && time >= duration) return;
  time += dt;
  if (time < duration) {
    // The opacity falls over the whole duration: from 1, with a duration of 2, a 0.5 second frame
    // leaves 0.75.
    alpha -= dt / duration;
  } else {
    alpha = 0.0f;
    if (repeat) time = 0.0f;
  }
  ApplyCanvasAlpha(*this, alpha);
}

void FadeInOut::Start() { ApplyAlpha(*this, rendererType, alpha); }
void FadeInOut::Update() { Step(engine::Time::DeltaTime()); }

// Chooses the phase by the time after this frame is added. With a duration of 1 the opacity rises
// until 0.4, holds until 0.6 and sinks until 1. It is summed frame by frame, not computed from the
// time, so the levels reached depend on the starting `alpha`.
void FadeInOut::Step(float dt) {
  if (!repeat && time >= duration) return;
  time += dt;
  const float rise = 0.4f * duration;
  if (time < rise) {
    alpha += dt / rise;
  } else if (time < 0.6f * duration) {
    // holds at the top
  } else if (time < duration) {
    // The sinking phase, from 0.6 to 1 of the duration, is as long as the rise, so the same rate
    // brings the opacity back down.
    alpha -= dt / rise;
  } else {
    // Setting exactly zero clears what uneven frames left over, so a repeat does not build up
    // drift.
    alpha = 0.0f;
    if (repeat) time = 0.0f;
  }
  ApplyAlpha(*this, rendererType, alpha);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindFadeIn() {
  using engine::Registry;
  Registry::Component<FadeIn>("FadeIn")
      .Field("alpha", &FadeIn::alpha)
      .Field("repeat", &FadeIn::repeat)
      .Field("duration", &FadeIn::duration);
}

void BindFadeOut() {
  using engine::Registry;
  Registry::Component<FadeOut>("FadeOut")
      .Field("alpha", &FadeOut::alpha)
      .Field("repeat", &FadeOut::repeat)
      .Field("duration", &FadeOut::duration);
}

// `time` is not bound here, so a scene file cannot start the fade partway through.
void BindFadeInOut() {
  using engine::Registry;
  Registry::Component<FadeInOut>("FadeInOut")
      .Field("rendererType", &FadeInOut::rendererType)
      .Field("alpha", &FadeInOut::alpha)
      .Field("repeat", &FadeInOut::repeat)
      .Field("duration", &FadeInOut::duration);
}

}  // namespace game
