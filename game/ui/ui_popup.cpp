// Opening and closing of the framework popups and their backdrop.
#include "game/ui/ui_popup.h"

#include <exception>
#include <utility>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/popup_fields.h"
#include "game/ui/register_hud.h"

namespace game {

// The stored type must match exactly: a std::string or a const char* is read, anything else counts
// as absent. A null C string is absent too, while an empty std::string comes back as a value. With
// {std::string("Title")}, index 1 gives nullopt.
std::optional<std::string> PopupArgString(const PopupArgs& objs, size_t index) {
  if (index >= objs.size()) return std::nullopt;
  const std::any& a = objs[index];
  if (const auto* s = std::any_cast<std::string>(&a)) return *s;
  if (const auto* c = std::any_cast<const char*>(&a); c && *c) return std::string(*c);
  return std::nullopt;
}

// An integer is not converted: an argument passed as 3 gives nullopt, 3.0f or 3.0 gives 3.
std::optional<float> PopupArgFloat(const PopupArgs& objs, size_t index) {
  if (index >= objs.size()) return std::nullopt;
  const std::any& a = objs[index];
  if (const auto* f = std::any_cast<float>(&a)) return *f;
  if (const auto* d = std::any_cast<double>(&a)) return static_cast<float>(*d);
  return std::nullopt;
}

// --- UiDimmer ---

void UiDimmer::FadeTo(float to, float duration, engine::Ease ease, std::function<void()> oncomplete) {
  // Two fades must not write the same alpha, so the running one ends first.
  _tween.Kill();
  engine::Image* img = image.Get();
  // Without an image there is nothing to animate, but the callback still runs, at once, so steps
  // chained on the end of the fade are not lost.
  if (!img) {
    if (oncomplete) oncomplete();
    return;
  }
  // The tween may outlive the image, so its lambdas hold a Ref and check it at each step.
  engine::Ref<engine::Image> ref = img;
  _tween = engine::tween::To(
               *img, [ref] { return ref ? ref->color.w : 0.0f; },
               [ref](float a) {
                 if (engine::Image* i = ref.Get()) i->color.w = a;
               },
               to, duration)
               .SetEase(ease)
               .OnComplete([done = std::move(oncomplete)] {
                 if (done) done();
               });
}

void UiDimmer::FadeIn(std::function<void()> oncomplete) { FadeTo(alpha, durationIn, easeIn, std::move(oncomplete)); }

void UiDimmer::FadeOut(std::function<void()> oncomplete) { FadeTo(0.0f, durationOut, easeOut, std::move(oncomplete)); }

// --- UiPopup ---

namespace {

// Logs whatever f throws and swallows it. Steps finished before the throw stay done: if OnClosed
// throws in Close, PlayClose is skipped and the popup stays up.
template <class F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine::log::Error("UiPopup", "UiPopup - {} failed: {}", what, e.what());
  } catch (...) {
    engine::log::Error("UiPopup", "UiPopup - {} failed", what);
  }
}

}  // namespace

// The CanvasGroup is taken from the panel's object, not the popup's own. Without it the popup can
// still open, but Close raises its event and plays no animation.
void UiPopup::Awake() {
  if (engine::RectTransform* p = panel.Get()) _canvas = p->gameObject().GetComponent<engine::CanvasGroup>();
  if (!_canvas) engine::log::Error("UiPopup", "UiPopup - CanvasGroup Error");
}

void UiPopup::OnEnable() {
  buttons_.Clear();
  engine::Ref<UiPopup> self = this;
  // Closing first lets the confirm callback open this very popup again.
  buttons_.Bind(btnConfirm, [self] {
    if (UiPopup* p = self.Get()) {
      p->Close();
      // Looked up again because Close runs eventClosed listeners, which may have destroyed the
      // popup.
      if (UiPopup* q = self.Get()) q->OnConfirm();
    }
  });
  for (const auto& b : btnClose)
    buttons_.Bind(b, [self] {
      if (UiPopup* p = self.Get()) p->Close();
    });
}

void UiPopup::OnDisable() { buttons_.Clear(); }

void UiPopup::OnDestroy() { _seq.Kill(); }

void UiPopup::Open(PopupArgs objs, std::function<void()> confirm) {
  Guarded("Open", [&] {
    onconfirmed = std::move(confirm);
    // A popup on its way out comes back: the caller wants it shown.
    if (!_isopened || closing_) PlayOpen();
    // Runs after PlayOpen, so the panel is already active when a derived popup fills it in, and
    // also when an open popup is merely refreshed.
    OnOpened(objs);
  });
}

void UiPopup::PlayOpen() {
  _isopened = true;
  closing_ = false;
  // Drops the hide step of a closing in progress. Reopened 0.2 s into a close, the popup would
  // otherwise be switched off 0.1 s later.
  _seq.Kill();
  UiDimmer* dim = dimmer.Get();
  engine::RectTransform* p = panel.Get();
  engine::CanvasGroup* group = _canvas.Get();
  if (dim) dim->gameObject().SetActive(true);
  if (p) {
    p->gameObject().SetActive(true);
    p->transform().SetLocalScale(0.5f);
  }
  if (group) group->alpha = 0.0f;

  _seq = engine::tween::NewSequence();
  if (group) {
    engine::Ref<engine::CanvasGroup> g = group;
    _seq.Insert(0.0f, engine::tween::To(
                          *group, [g] { return g ? g->alpha : 0.0f; },
                          [g](float a) {
                            if (engine::CanvasGroup* c = g.Get()) c->alpha = a;
                          },
                          1.0f, kOpenFadeSeconds)
                          .SetEase(engine::Ease::OutSine));
  }
  // Started with the sequence, so it also replaces a fade-out still running.
  if (dim) dim->FadeIn();
  if (p) _seq.Insert(0.0f, engine::tween::Scale(p->transform(), 1.0f, kOpenPopSeconds).SetEase(engine::Ease::OutFlash));
}

void UiPopup::Close() {
  Guarded("Close", [&] {
    OnClosed();
    if (_canvas) PlayClose();
  });
}

// Needs a live _canvas, which is dereferenced below; Close checks it after OnClosed has run.
void UiPopup::PlayClose() {
  closing_ = true;
  _seq.Kill();
  engine::RectTransform* p = panel.Get();
  engine::CanvasGroup* group = _canvas.Get();
  engine::Ref<engine::CanvasGroup> g = group;
  engine::Ref<engine::RectTransform> pr = p;
  engine::Ref<UiDimmer> d = dimmer;
  engine::Ref<UiPopup> self = this;
  // An opening cut short may have left the panel between 0.5 and 1, so the shrink starts from full
  // size.
  if (p) p->transform().SetLocalScale(1.0f);

  _seq = engine::tween::NewSequence();
  _seq.Insert(0.0f, engine::tween::To(
                        *group, [g] { return g ? g->alpha : 0.0f; },
                        [g](float a) {
                          if (engine::CanvasGroup* c = g.Get()) c->alpha = a;
                        },
                        0.0f, kCloseFadeSeconds)
                        .SetEase(engine::Ease::InSine));
  if (p)
    _seq.Insert(0.0f, engine::tween::Scale(p->transform(), 0.9f, kCloseShrinkSeconds).SetEase(engine::Ease::InSine));
  // The backdrop fades in its own tween, outside _seq. With the default durationOut it runs from
  // 0.25 s to about 0.6 s, outlasting the panel, and its object is switched off only then.
  _seq.InsertCallback(kCloseDimmerAt, [d] {
    if (UiDimmer* x = d.Get())
      x->FadeOut([d] {
        if (UiDimmer* y = d.Get()) y->gameObject().SetActive(false);
      });
  });
  // Both panel tweens are over by 0.3 s. Until this step _isopened stays true, and Open relies on
  // closing_ to know it must replay the opening.
  _seq.InsertCallback(kCloseHideAt, [self, g, pr] {
    if (UiPopup* s = self.Get()) {
      s->_isopened = false;
      s->closing_ = false;
    }
    if (engine::CanvasGroup* c = g.Get()) c->alpha = 0.0f;
    if (engine::RectTransform* r = pr.Get()) r->gameObject().SetActive(false);
  });
}

void UiPopup::OnConfirm() {
  // Emptied before the call, not after, so a callback that reopens this popup with a new confirm
  // does not have that one wiped.
  std::function<void()> confirm = std::exchange(onconfirmed, nullptr);
  if (confirm) confirm();
}

void UiPopup::OnOpened(const PopupArgs&) { eventOpened.Raise(); }

void UiPopup::OnClosed() { eventClosed.Raise(); }

}  // namespace game

// ---- scene file binding

namespace game {

void BindUiDimmer() {
  using engine::Registry;
  // The strings are the names used by the scene binding, so a member can be renamed freely as long
  // as its string stays.
  Registry::Component<UiDimmer>("UiDimmer")
      .Field("image", &UiDimmer::image)
      .Field("alpha", &UiDimmer::alpha)
      .Field("durationIn", &UiDimmer::durationIn)
      .Field("easeIn", &UiDimmer::easeIn)
      .Field("durationOut", &UiDimmer::durationOut)
      .Field("easeOut", &UiDimmer::easeOut);
}

void BindUiPopup() { PopupFields<UiPopup>("UiPopup"); }

}  // namespace game
