// The toast queue and its messages.
#include "game/ui/ui_popup_toast.h"

#include <utility>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/popup_fields.h"
#include "game/ui/register_hud.h"
#include "game/ui/widgets/ui_space.h"

namespace game {

// --- UiToastMessage ---

std::string UiToastMessage::Value() const {
  engine::Text* t = message.Get();
  return t ? t->text : std::string();
}

// Does nothing without a label, and Value then reads as an empty string, so a template with no
// text component still runs through its whole life.
void UiToastMessage::SetValue(const std::string& text) {
  if (engine::Text* t = message.Get()) t->SetText(text);
}

// Puts the message at its starting state: invisible, and above the screen until Follow pulls it to
// its slot. The anchors and pivot are set before the position, because anchoredPosition is
// measured from them. The bottom-centre pivot matches the one show gives the slot, so the two line
// up.
void UiToastMessage::Awake() {
  _rect = GetComponent<engine::RectTransform>();
  transform().SetLocalScale(1.0f);
  if (engine::RectTransform* r = _rect.Get()) {
    r->anchorMin = r->anchorMax = engine::Vec2(0.5f);
    r->pivot = {0.5f, 0.0f};
    r->anchoredPosition = {0.0f, ui_space::CanvasHeight(*r) + kStartAboveScreen};
    _anchorpos = r->anchoredPosition;
  }
  SetAlpha(0.0f);
}

// Must run before Start, which builds its sequence from lifeTime; show therefore calls it before
// activating the copy. The timer is the fallback that Update counts down.
void UiToastMessage::Set(engine::RectTransform* slot, const std::string& msg, float duration) {
  SetValue(msg);
  slotrect = slot;
  lifeTime = duration;
  timer = duration + 1.0f;
}

void UiToastMessage::SetAlpha(float a) {
  if (engine::CanvasGroup* g = canvas.Get()) g->alpha = a;
}

// Opens at once and closes after the fade-in plus the life time, so the fade-in is over before the
// closing fade begins. With a duration of 3 s, Close comes 3.2 s in, while the fallback timer,
// started at 4 s, runs out later. The callbacks hold a Ref and check it, as the message may be
// gone by then.
void UiToastMessage::Start() {
  life_.Kill();
  engine::Ref<UiToastMessage> self = this;
  life_ = engine::tween::NewSequence();
  life_
      .AppendCallback([self] {
        if (UiToastMessage* m = self.Get()) m->Open();
      })
      .AppendInterval(kOpenSeconds + lifeTime)
      .AppendCallback([self] {
        if (UiToastMessage* m = self.Get()) m->Close();
      });
}

// Fades from the present alpha, which Awake set to 0, up to 1. Without a canvas group there is
// nothing to fade and the message is simply left as it is.
void UiToastMessage::Open() {
  engine::CanvasGroup* g = canvas.Get();
  if (!g) return;
  engine::Ref<engine::CanvasGroup> ref = g;
  engine::tween::To(
      *g, [ref] { return ref ? ref->alpha : 0.0f; },
      [ref](float a) {
        if (engine::CanvasGroup* c = ref.Get()) c->alpha = a;
      },
      1.0f, kOpenSeconds)
      .SetEase(engine::Ease::OutSine);
}

void UiToastMessage::Update() {
  const float dt = engine::Time::DeltaTime();
  // Following stops once the message closes, because the closing tween then writes the same
  // anchoredPosition.y and the two would pull against each other.
  if (!closing_) Follow(dt);
  // A timer at 0 or below is idle, so the fallback fires once at most, and a message that never
  // went through Set has none.
  if (timer > 0.0f) {
    timer -= dt;
    if (timer <= 0.0f) Close();
  }
}

void UiToastMessage::Follow(float dt) {
  engine::RectTransform* r = _rect.Get();
  engine::RectTransform* slot = slotrect.Get();
  if (!r || !slot) return;
  // Worked out afresh each frame, since the slot moves whenever a newer slot is put above it. The
  // slot has another parent, so its pivot is first taken to canvas space and then into this
  // message's anchored space.
  const engine::Vec2 goal = ui_space::AnchoredFor(*r, ui_space::PivotOnCanvas(*slot));
  // _velocity is carried from frame to frame by the damping; clearing it between frames would make
  // the motion stutter.
  _anchorpos = ui_space::SmoothDamp(r->anchoredPosition, goal, _velocity, smoothTime, dt);
  r->anchoredPosition = _anchorpos;
}

void UiToastMessage::Close() {
  // The normal close and the fallback one second later must not both run.
  if (closing_) return;
  closing_ = true;
  // When the fallback timer closes the message, the life sequence may still be pending, so it is
  // ended here.
  life_.Kill();
  engine::Ref<UiToastMessage> self = this;
  engine::Ref<engine::RectTransform> slot = slotrect;
  close_ = engine::tween::NewSequence();
  if (engine::CanvasGroup* g = canvas.Get()) {
    engine::Ref<engine::CanvasGroup> ref = g;
    // The fade and the drop are both inserted at time 0 and so run side by side: the message is
    // invisible after 0.25 s and finishes dropping at 0.5 s.
    close_.Insert(0.0f, engine::tween::To(
                            *g, [ref] { return ref ? ref->alpha : 0.0f; },
                            [ref](float a) {
                              if (engine::CanvasGroup* c = ref.Get()) c->alpha = a;
                            },
                            0.0f, kCloseFadeSeconds)
                            .SetEase(engine::Ease::InQuad));
  }
  if (engine::RectTransform* r = _rect.Get()) {
    engine::Ref<engine::RectTransform> rr = r;
    close_.Insert(0.0f, engine::tween::To(
                            *r, [rr] { return rr ? rr->anchoredPosition.y : 0.0f; },
                            [rr](float y) {
                              if (engine::RectTransform* x = rr.Get()) x->anchoredPosition.y = y;
                            },
                            r->anchoredPosition.y - kCloseDrop, kCloseDropSeconds)
                            .SetEase(engine::Ease::InFlash));
  }
  // Appended after the longer tween, so it runs once both have ended. Until then the slot keeps
  // its place in the list and the older messages do not move up. The slot is captured on its own,
  // so it can be removed even if the message has already gone.
  close_.AppendCallback([self, slot] {
    if (engine::RectTransform* s = slot.Get()) engine::GameObject::Destroy(&s->gameObject());
    if (UiToastMessage* m = self.Get()) engine::GameObject::Destroy(&m->gameObject());
  });
}

void UiToastMessage::OnDestroy() {
  life_.Kill();
  close_.Kill();
}

// --- UiPopup_Toast ---

void UiPopup_Toast::OnOpened(const PopupArgs& objs) {
  // Activated before Toast is reached, because Toast starts a routine on this object and that
  // routine stops with the popup.
  if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
  UiPopup::OnOpened(objs);
  // A missing first argument becomes an empty string, which is logged but still queued. A missing
  // second one gives the default 3 s.
  const std::string msg = PopupArgString(objs, 0).value_or("");
  if (msg.empty()) engine::log::Warn("UiPopup", "UiPopup_Toast ] string ERROR");
  Toast(msg, PopupArgFloat(objs, 1).value_or(kDefaultSeconds));
}

void UiPopup_Toast::Toast(const std::string& msg, float duration) {
  que.push_back(msg);
  // While a routine is draining the queue it will pick up the new entry itself; a second one would
  // break the spacing between toasts.
  if (isProcessingQueue) return;
  StopAllCoroutines();
  StartCoroutine(ProcessQueue(duration));
}

// Shows one message per pass and waits the gap after each, the last included. Three messages
// queued together appear about 0.05 s apart, and the flag clears one gap after the third, when the
// queue is found empty. A request made during that last gap is thus still spaced from the one
// before.
engine::Routine UiPopup_Toast::ProcessQueue(float duration) {
  isProcessingQueue = true;
  while (true) {
    if (que.empty()) {
      isProcessingQueue = false;
      co_return;
    }
    std::string msg = std::move(que.front());
    que.pop_front();
    show(msg, duration);
    co_await engine::WaitForSeconds(kQueueGap);
  }
}

void UiPopup_Toast::show(const std::string& msg, float duration) {
  engine::RectTransform* root = layoutroot.Get();
  UiToastMessage* tpl = uitoast.Get();
  if (!root || !tpl) {
    // The message has already left the queue, so it is dropped and draining goes on with the next
    // one.
    engine::log::Error("UiPopup", "UiPopup_Toast ] {} ERROR", root ? "uitoast" : "layoutroot");
    return;
  }
  engine::GameObject* slotGo = engine::GameObject::Create("slot", &root->transform());
  auto* slot = slotGo->AddComponent<engine::RectTransform>();
  slot->transform().SetLocalScale(1.0f);
  // A slot as tall as a message, its pivot where the message stands on it.
  slot->sizeDelta = {0.0f, tpl->GetComponent<engine::RectTransform>()
                               ? tpl->GetComponent<engine::RectTransform>()->sizeDelta.y
                               : 100.0f};
  slot->pivot = {0.5f, 0.0f};
  // First in the vertical list means the top place, which pushes the older slots down.
  slot->transform().SetAsFirstSibling();

  // The copy goes under the popup and not under the list, so the list arranges only the empty
  // slots and each message glides after its own.
  engine::GameObject* copy = engine::GameObject::Instantiate(tpl->gameObject(), &transform());
  UiToastMessage* m = copy->GetComponent<UiToastMessage>();
  m->Set(slot, msg, duration);
  copy->SetActive(true);
}

void UiPopup_Toast::OnDisable() {
  UiPopup::OnDisable();
  // The draining routine stops with the popup; the next request starts it
  // again rather than waiting on a routine that no longer runs.
  isProcessingQueue = false;
}

}  // namespace game

// ---- scene file binding

namespace game {

// Only the references come from the scene; the queue and its flag are run-time state.
void BindUiPopupToast() {
  PopupFields<UiPopup_Toast>("UiPopup_Toast")
      .Field("layoutroot", &UiPopup_Toast::layoutroot)
      .Field("uitoast", &UiPopup_Toast::uitoast);
}

// lifeTime can be set in the scene, but Set overwrites it for each toast that show creates.
void BindUiToastMessage() {
  using engine::Registry;
  Registry::Component<UiToastMessage>("UiToastMessage")
      .Field("canvas", &UiToastMessage::canvas)
      .Field("message", &UiToastMessage::message)
      .Field("smoothTime", &UiToastMessage::smoothTime)
      .Field("lifeTime", &UiToastMessage::lifeTime);
}

}  // namespace game
