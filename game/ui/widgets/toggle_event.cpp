// The sliding switch.
#include "game/ui/widgets/toggle_event.h"

#include "engine/core/gameobject.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/register_hud.h"

namespace game {

// Stores a switch's state and plays the change as one sequence: the knob's position and anchors,
// the track's colour and a delayed announcement. Clicks and Toggle go through SetIsOn, which
// updates the state before Changed reads it to pick the targets. Each change kills the previous
// sequence, and with it an announcement still pending, so quick taps report just the state they
// end on.
void ToggleEvent::SetIsOn(bool value) {
  ison = value;
  Changed();
}

void ToggleEvent::Toggle() { SetIsOn(!ison); }

void ToggleEvent::Changed() {
  engine::RectTransform* knob = rectHandle.Get();
  // Zero means not read yet. It must be read before the first slide moves the knob, as later
  // positions are no longer the resting inset.
  if (knob && originX == 0.0f) originX = knob->anchoredPosition.x;
  _seq.Kill();
  _seq = engine::tween::NewSequence();
  if (knob) {
    engine::Ref<engine::RectTransform> k = knob;
    // The inset changes sign because the anchors move to the opposite end: with an inset of 30 the
    // knob rests 30 right of the left end when off and 30 left of the right end when on.
    const float x = ison ? -originX : originX;
    const engine::Vec2 anchors = ison ? minmax1 : minmax0;
    // Position and both anchors start at 0 with the same duration and ease, so they arrive
    // together. The lambdas hold a Ref and check it, as the knob may be destroyed during the
    // slide.
    _seq.Insert(0.0f, engine::tween::To(
                          *knob, [k] { return k ? k->anchoredPosition.x : 0.0f; },
                          [k](float v) {
                            if (engine::RectTransform* r = k.Get()) r->anchoredPosition.x = v;
                          },
                          x, duration)
                          .SetEase(ease));
    _seq.Insert(0.0f, engine::tween::To(
                          *knob, [k] { return k ? k->anchorMin : engine::Vec2(0.0f); },
                          [k](engine::Vec2 v) {
                            if (engine::RectTransform* r = k.Get()) r->anchorMin = v;
                          },
                          anchors, duration)
                          .SetEase(ease));
    _seq.Insert(0.0f, engine::tween::To(
                          *knob, [k] { return k ? k->anchorMax : engine::Vec2(0.0f); },
                          [k](engine::Vec2 v) {
                            if (engine::RectTransform* r = k.Get()) r->anchorMax = v;
                          },
                          anchors, duration)
                          .SetEase(ease));
  }
  if (engine::RectTransform* bg = rectBg.Get())
    if (engine::Image* img = bg->gameObject().GetComponent<engine::Image>()) {
      engine::Ref<engine::Image> i = img;
      _seq.Insert(0.0f, engine::tween::To(
                            *img, [i] { return i ? i->color : engine::Vec4(1.0f); },
                            [i](engine::Vec4 c) {
                              if (engine::Image* x = i.Get()) x->color = c;
                            },
                            ison ? on : off, duration));
    }
  engine::Ref<ToggleEvent> self = this;
  // At twice the slide time, 0.4 seconds by default, the knob has been at rest for one more
  // duration. The callback sits in the sequence so that killing the slide cancels it too.
  _seq.InsertCallback(2.0f * duration, [self] {
    if (ToggleEvent* t = self.Get()) t->ontogglechanged.Raise(t->ison);
  });
}

}  // namespace game

// ---- scene file binding

namespace game {

// A nonzero `originX` from the scene file is used as it is, and the knob's position is then not
// read.
void BindToggleEvent() {
  using engine::Registry;
  Registry::Component<ToggleEvent>("ToggleEvent")
      .Field("rectBg", &ToggleEvent::rectBg)
      .Field("rectHandle", &ToggleEvent::rectHandle)
      .Field("duration", &ToggleEvent::duration)
      .Field("ease", &ToggleEvent::ease)
      .Field("on", &ToggleEvent::on)
      .Field("off", &ToggleEvent::off)
      .Field("minmax0", &ToggleEvent::minmax0)
      .Field("minmax1", &ToggleEvent::minmax1)
      .Field("ison", &ToggleEvent::ison)
      .Field("originX", &ToggleEvent::originX);
}

}  // namespace game
