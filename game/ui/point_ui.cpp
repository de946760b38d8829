// The level-point bar.
#include "game/ui/point_ui.h"

#include <string>

#include "engine/core/gameobject.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/game_info.h"
#include "game/ui/hud_text.h"
#include "game/ui/register_hud.h"
#include "game/ui/ui_manager.h"
#include "game/world/tutorial_steps.h"

namespace game {

namespace {
// Draws the store's points as icons, a fill image and a text. Read takes the figures and the
// tutorial state from GameInfo, and Share and PointText turn them into the fill and the label.
// SetPointInit picks the icons and sets the bar at once, while Open animates the image in
// myFillImage, which SetIcons chooses. The bar starts at alpha 0 until one of the two brings it
// into view. Running tweens are held in members, so that a later call or a disable can stop them.
void ShowOnlyChild(engine::GameObject* parent, int index) {
  if (!parent) return;
  engine::Transform& t = parent->transform();
  for (int i = 0; i < t.ChildCount(); ++i) t.GetChild(i)->gameObject().SetActive(i == index);
}
}  // namespace

// The tween members are left out and start empty. A new scene field has to be added to this list,
// or copies get its default value.
PointUI::PointUI(const PointUI& other)
    : ComponentT(other),
      IconCur(other.IconCur),
      IconNext(other.IconNext),
      fillImage(other.fillImage),
      pointTxt(other.pointTxt),
      myFillImage(other.myFillImage),
      canvasGroup(other.canvasGroup) {}

float PointUI::Share(int point, int max) {
  // A maximum of 0, as Read gives without a GameInfo, means an empty bar and no division by zero.
  // 12 of 40 gives 0.3; 50 of 40 is clamped to 1.
  if (max <= 0) return 0;
  return engine::Clamp01(static_cast<float>(point) / static_cast<float>(max));
}

std::string PointUI::PointText(int point, int max) {
  // Testing max > 0 keeps 0 of 0 from reading as the maximum reached.
  if (max > 0 && point >= max) return hud::Text("ui", "max");
  return std::to_string(point) + " / " + std::to_string(max);
}

PointUI::Figures PointUI::Read() {
  Figures f;
  f.stage = GameInfo::StageNumber();
  if (GameInfo* gi = GameInfo::Instance()) {
    f.point = gi->GetPoint();
    f.max = gi->GetStageLevel_max(gi->Property().MaxStageLevel);
    f.hiddenByTutorial = f.stage == 1 && gi->GetTutorialNumber() < TutorialSteps::ForStage(f.stage).GetAdsInterNumber();
  }
  return f;
}

void PointUI::Awake() { SetAlpha(0); }

void PointUI::OnDisable() {
  alphaSeq_.Kill();
  fillTween_.Kill();
  // The delayed popup is cancelled too, so it does not appear after the bar is switched off.
  clearGemCall_.Kill();
}

void PointUI::SetAlpha(float a) {
  if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = a;
}

float PointUI::Alpha() const {
  const engine::CanvasGroup* g = canvasGroup.Get();
  return g ? g->alpha : 1.0f;
}

void PointUI::SetIcons() {
  const int stage = GameInfo::StageNumber();
  ShowOnlyChild(IconCur.Get(), stage - 1);
  // Children count from 0, so in stage 2 the current icon is child 1 and the next is child 2.
  // Where no child has that index, none is shown.
  ShowOnlyChild(IconNext.Get(), stage);
  // Cleared first, so a store without a fill image does not go on filling the previous store's.
  myFillImage = nullptr;
  for (size_t i = 0; i < fillImage.size(); ++i) {
    engine::Image* img = fillImage[i].Get();
    if (!img) continue;
    const bool current = static_cast<int>(i) == stage - 1;
    img->gameObject().SetActive(current);
    if (current) myFillImage = img;
  }
}

void PointUI::SetPointInit() {
  const Figures f = Read();
  SetIcons();
  const float share = Share(f.point, f.max);
  // Stopped before the fill is set, or a running tween would write over the new value.
  fillTween_.Kill();
  if (engine::Image* img = myFillImage.Get()) img->fillAmount = share;
  if (engine::Text* t = pointTxt.Get()) t->SetText(PointText(f.point, f.max));
  // 32 of 40 points is just enough, at a share of 0.8. The pending call is replaced below, so
  // repeated calls within the two seconds lead to one popup.
  if (f.stage == 1 && share >= kClearGemShare && GameInfo::IsGetClearJewel() == 0) {
    clearGemCall_.Kill();
    clearGemCall_ = engine::tween::DelayedCall(2.0f, [] {
      if (UIManager* ui = UIManager::Instance()) ui->OnClearGemPopup_2();
    });
  }
  alphaSeq_.Kill();
  SetAlpha(f.hiddenByTutorial ? 0.0f : 1.0f);
}

void PointUI::Open() {
  const Figures f = Read();
  alphaSeq_.Kill();
  fillTween_.Kill();
  const float share = Share(f.point, f.max);
  engine::Ref<PointUI> self = this;
  // In seconds: fade in from 0 to 0.5, new text and fill from 1 to 1.5 and, where the tutorial
  // still hides the bar, fade out from 7 to 7.5.
  alphaSeq_ = engine::tween::NewSequence();
  alphaSeq_
      .Insert(0, engine::tween::To(
                     *this, [self] { return self ? self->Alpha() : 1.0f; },
                     [self](float a) {
                       if (self) self->SetAlpha(a);
                     },
                     1.0f, 0.5f))
      .InsertCallback(1.0f, [self, share, f] {
        // `share` and `f` are copies from when Open was called; another Open replaces the sequence
        // with newer figures.
        if (!self) return;
        if (engine::Image* img = self->myFillImage.Get())
          self->fillTween_ = engine::tween::To(
              *img, [img] { return img->fillAmount; }, [img](float v) { img->fillAmount = v; }, share, 0.5f);
        if (engine::Text* t = self->pointTxt.Get()) t->SetText(PointText(f.point, f.max));
      });
  if (f.hiddenByTutorial)
    alphaSeq_.Insert(7.0f, engine::tween::To(
                               *this, [self] { return self ? self->Alpha() : 0.0f; },
                               [self](float a) {
                                 if (self) self->SetAlpha(a);
                               },
                               0.0f, 0.5f));
  alphaSeq_.SetLink(gameObject());
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindPointUI() {
  using engine::Registry;
  Registry::Component<PointUI>("PointUI")
      .Field("IconCur", &PointUI::IconCur)
      .Field("IconNext", &PointUI::IconNext)
      .Field("fillImage", &PointUI::fillImage)
      .Field("pointTxt", &PointUI::pointTxt)
      .Field("myFillImage", &PointUI::myFillImage)
      .Field("canvasGroup", &PointUI::canvasGroup);
}

}  // namespace game
