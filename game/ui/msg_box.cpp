// The modal yes/no box.
#include "game/ui/msg_box.h"

#include <utility>

#include "engine/core/gameobject.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/register_hud.h"

namespace game {

// Runs a yes/no box whose answers are stored by Show and taken out by the buttons. Both answers
// end in CloseAnimation, which queues what is to follow in afterClose_ and plays one pop;
// FinishClose then hides the panel and runs the queue. closing_ is set while that pop plays, so a
// new Show can settle the old close first. Disabling the object drops the queue without running
// it.
void MsgBox::OnEnable() {
  buttons_.Clear();
  engine::Ref<MsgBox> self = this;
  buttons_.Bind(btnYes, [self] {
    if (MsgBox* m = self.Get()) m->OnYes();
  });
  buttons_.Bind(btnNo, [self] {
    if (MsgBox* m = self.Get()) m->OnNo();
  });
}

void MsgBox::OnDisable() {
  buttons_.Clear();
  _seq.Kill();
  closing_ = false;
  afterClose_.clear();
}

bool MsgBox::IsShowing() const { return panel && panel->ActiveSelf(); }

void MsgBox::Show() {
  if (engine::GameObject* p = panel.Get()) p->SetActive(true);
  ShowAnimation();
}

void MsgBox::Show(const std::string& msg, std::function<void()> yes, std::function<void()> no) {
  if (engine::Text* t = text.Get()) t->SetText(msg);
  onYes = std::move(yes);
  onNo = std::move(no);
  Show();
}

void MsgBox::Show(const std::string& title, const std::string& msg, std::function<void()> yes,
                  std::function<void()> no) {
  if (engine::Text* t = textTitle.Get()) t->SetText(title);
  Show(msg, std::move(yes), std::move(no));
}

void MsgBox::Show(const std::string& msg, float fSize, const std::string& tYes, const std::string& tNo,
                  std::function<void()> yes, std::function<void()> no) {
  // These changes stay on the labels: a later Show that gives no size or button words keeps them.
  if (engine::Text* t = text.Get(); t && fSize > 0.0f) t->fontSize = fSize;
  if (engine::Text* t = textYes.Get(); t && !tYes.empty()) t->SetText(tYes);
  if (engine::Text* t = textNo.Get(); t && !tNo.empty()) t->SetText(tNo);
  Show(msg, std::move(yes), std::move(no));
}

void MsgBox::OnYes() {
  // Taken now, so that a second tap while the box closes answers nothing.
  std::function<void()> yes = std::exchange(onYes, nullptr);
  CloseAnimation([yes = std::move(yes)] {
    if (yes) yes();
  });
}

void MsgBox::OnNo() {
  std::function<void()> no = std::exchange(onNo, nullptr);
  if (no) no();
  CloseAnimation({});
}

// Closes without taking either answer; onYes and onNo stay stored.
void MsgBox::OnClose(std::function<void()> callback) { CloseAnimation(std::move(callback)); }

void MsgBox::Pop(std::function<void()> then) {
  _seq.Kill();
  engine::Image* b = box.Get();
  // With no picture to animate, the continuation runs at once, so a close still hides the panel
  // and gives its answer.
  if (!b) {
    if (then) then();
    return;
  }
  _seq = engine::tween::NewSequence();
  // Up to 1.1 in 0.1 s and back to 1 in another 0.1 s; `then` follows both, so a close takes about
  // 0.2 s.
  _seq.Append(engine::tween::Scale(b->transform(), kPopScale, kPopSeconds))
      .Append(engine::tween::Scale(b->transform(), 1.0f, kPopSeconds));
  if (then) _seq.AppendCallback(std::move(then));
}

void MsgBox::ShowAnimation() {
  // Shown again while closing: the answer already given still runs.
  if (closing_) FinishClose(false);
  if (box) Pop({});
}

void MsgBox::CloseAnimation(std::function<void()> callback) {
  if (callback) afterClose_.push_back(std::move(callback));
  if (closing_) return;
  closing_ = true;
  engine::Ref<MsgBox> self = this;
  Pop([self] {
    if (MsgBox* m = self.Get()) m->FinishClose(true);
  });
}

void MsgBox::FinishClose(bool hide) {
  closing_ = false;
  _seq.Kill();
  // `hide` is false when a new Show has just switched the panel on; hiding it here would undo
  // that.
  if (engine::GameObject* g = panel.Get(); g && hide) g->SetActive(false);
  // The queue is moved out before it runs, so a callback that closes the box again adds to a fresh
  // queue and not to the list being walked.
  std::vector<std::function<void()>> done;
  done.swap(afterClose_);
  for (auto& cb : done) cb();
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindMsgBox() {
  using engine::Registry;
  Registry::Component<MsgBox>("MsgBox")
      .Field("panel", &MsgBox::panel)
      .Field("text", &MsgBox::text)
      .Field("textTitle", &MsgBox::textTitle)
      .Field("textYes", &MsgBox::textYes)
      .Field("textNo", &MsgBox::textNo)
      .Field("box", &MsgBox::box)
      .Field("btnYes", &MsgBox::btnYes)
      .Field("btnNo", &MsgBox::btnNo);
}

}  // namespace game
