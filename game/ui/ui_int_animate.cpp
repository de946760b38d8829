// The counting number and its change label.
#include "game/ui/ui_int_animate.h"

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/ui/enhanced_extensions.h"
#include "game/ui/register_hud.h"

namespace game {

// With all three numbers equal the tween runs from `to` to `to`: the text stands still and
// switches to the short form when the tween completes. The zero delta makes Animate stop before
// the label.
void UiIntAnimate::Set(int to, std::function<void()> oncomplete) {
  _coinlast = _coincur = _coinresult = to;
  _coindelta = 0;
  Animate(std::move(oncomplete));
}

// Set and To keep _coincur equal to _coinresult, so both end up at `to`, while _coinlast stays at
// the last settled number. From a settled 1000, To(1500) gives a diff of 500, counts from 1000 to
// 1500 and labels it "+500".
void UiIntAnimate::To(int to, std::function<void()> oncomplete) {
  const int diff = to - _coinresult;
  _coincur += diff;
  _coinresult = to;
  _coindelta = diff;
  Animate(std::move(oncomplete));
}

void UiIntAnimate::Animate(std::function<void()> oncomplete) {
  engine::Text* value = tmvalue.Get();
  engine::Text* added = tmvalueAdded.Get();
  // Both texts are required. With either one missing nothing animates and `oncomplete` does not
  // run, though Set or To has already stored the new numbers.
  if (!value || !added) {
    engine::log::Warn("UiIntAnimate", "UiCoins - Coin TextMesh ERROR");
    return;
  }
  const char* sign = _coindelta > 0 ? "+" : "";
  // Two counts must not write the same text at once. _coinlast moves only when a count completes,
  // so the count after an interrupted one starts from the last settled number.
  _tween.Kill();
  engine::Ref<engine::Text> valueRef = value;
  _tween = engine::tween::To(
               *value, [this] { return _coinlast; },
               [valueRef](int v) {
                 if (engine::Text* t = valueRef.Get()) t->SetText(engine::FormatNumber(v, "N0"));
               },
               _coincur, kCountSeconds)
               .SetEase(engine::Ease::InOutQuad)
               .OnComplete([this, valueRef, done = std::move(oncomplete)] {
                 _coinlast = _coinresult;
                 if (engine::Text* t = valueRef.Get()) t->SetText(EnhancedExtensions::ToStringKilo(_coinresult));
                 if (done) done();
               });

  // A zero change leaves the label alone, including one still showing from an earlier call.
  if (_coindelta == 0) return;
  engine::Transform& at = added->transform();
  at.SetLocalScale(engine::Vec3(0));
  _seq.Kill();
  const std::string label = sign + engine::FormatNumber(_coindelta, "N0");
  engine::Ref<engine::Text> addedRef = added;
  // The label takes 3.5 seconds in all: 0.25 growing, 3 standing, 0.25 shrinking. It is activated
  // inside the sequence, after its scale has been set to 0, so it grows from nothing.
  _seq = engine::tween::NewSequence();
  _seq.AppendCallback([addedRef, label] {
        if (engine::Text* t = addedRef.Get()) {
          t->gameObject().SetActive(true);
          t->SetText(label);
        }
      })
      .Append(engine::tween::Scale(at, 1.0f, 0.25f).SetEase(engine::Ease::OutBack))
      .AppendInterval(kChangeShowSeconds)
      .Append(engine::tween::Scale(at, 0.0f, 0.25f).SetEase(engine::Ease::InBack))
      .AppendCallback([addedRef] {
        if (engine::Text* t = addedRef.Get()) t->gameObject().SetActive(false);
      })
      .SetLink(gameObject());
}

void UiIntAnimate::OnEnable() {
  if (engine::Text* t = tmvalueAdded.Get()) t->gameObject().SetActive(false);
}

// A label cut off here never reaches its closing callback and stays active; the next OnEnable
// hides it.
void UiIntAnimate::OnDisable() {
  _tween.Kill();
  _seq.Kill();
}

}  // namespace game

// ---- scene file binding

namespace game {

// Only the two texts come from the scene file; the _coin numbers are running state and start at 0.
void BindUiIntAnimate() {
  using engine::Registry;
  Registry::Component<UiIntAnimate>("UiIntAnimate")
      .Field("tmvalue", &UiIntAnimate::tmvalue)
      .Field("tmvalueAdded", &UiIntAnimate::tmvalueAdded);
}

}  // namespace game
