// Squash-and-stretch click feedback.
#include "game/ui/widgets/click_event.h"

#include "engine/core/gameobject.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "game/ui/register_hud.h"

namespace game {

// The size is read once, before any squash, and serves as the fixed reference for every later tap.
void ClickEvent::Awake() {
  if (!target) target = &transform();
  origin = target->LocalScale();
}

// The scales are worked out from origin, not from the present size, so rapid taps cannot add up.
// Each tap ends the sequence before it, so only the last one raises Clicked, 0.1 + 0.1 + 0.025 =
// 0.225 s after it.
void ClickEvent::Click() {
  engine::Transform* t = target.Get();
  if (!t) return;
  _seq.Kill();
  engine::Ref<ClickEvent> self = this;
  _seq = engine::tween::NewSequence();
  _seq.Append(engine::tween::ScaleY(*t, origin.y * 0.9f, kSquashSeconds))
      .Join(engine::tween::ScaleX(*t, origin.x * 1.1f, kSquashSeconds))
      .Append(engine::tween::Scale(*t, origin, kSquashSeconds))
      .AppendInterval(kSettleSeconds)
      .AppendCallback([self] {
        if (ClickEvent* c = self.Get()) c->Clicked.Raise();
      });
}

void ClickEvent::OnDisable() {
  // A tap cut short leaves the element at its own size.
  if (_seq.IsActive())
    if (engine::Transform* t = target.Get()) t->SetLocalScale(origin);
  // Comes after the IsActive test, which would otherwise find nothing to restore. A tap cut short
  // here never raises Clicked.
  _seq.Kill();
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindClickEvent() {
  using engine::Registry;
  Registry::Component<ClickEvent>("ClickEvent").Field("target", &ClickEvent::target);
}

}  // namespace game
