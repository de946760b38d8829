// Self-opening elements and the world map's balloons.
#include "game/map/ui_balloon.h"

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/data/global_data.h"
#include "game/data/stage_profile.h"
#include "game/map/register_map.h"
#include "game/map/world_map_stage_cell.h"

namespace game {

// --- UiAbstract ---

UiAbstract::UiAbstract(const UiAbstract& other)
    : Component(other), panel(other.panel), openDelayMinMax(other.openDelayMinMax) {}

// At scale 0 the panel is invisible until Open pops it in.
void UiAbstract::Awake() {
  if (engine::RectTransform* p = panel.Get()) p->transform().SetLocalScale(0.0f);
}

void UiAbstract::OnEnable() {
  // With a range of 1 to 3 s, a draw of 2.4 becomes 1.2 on an ordinary visit. A draw of exactly
  // 1.0 is kept.
  float delay = engine::Random::Game().Range(openDelayMinMax.x, openDelayMinMax.y);
  // Only the visit after a store clear waits for the zoom-out in full.
  if (!GlobalData::I()->WorldmapSequence() && delay > 1.0f) delay *= 0.5f;
  engine::Ref<UiAbstract> self = this;
  delay_.Kill();
  delay_ = engine::tween::DelayedCall(
      delay,
      [self] {
        if (UiAbstract* a = self.Get()) a->Open();
      },
      true);
}

// Stopping the delay keeps an element that was switched off while waiting from opening later.
void UiAbstract::OnDisable() {
  delay_.Kill();
  _tween.Kill();
}

void UiAbstract::OnDestroy() {
  delay_.Kill();
  _tween.Kill();
}

void UiAbstract::Open() {
  engine::RectTransform* p = panel.Get();
  if (!p) return;
  // Close leaves the panel inactive, so it has to be switched on again before it can grow.
  p->gameObject().SetActive(true);
  p->transform().SetLocalScale(0.0f);
  _tween.Kill();
  engine::Ref<UiAbstract> self = this;
  _tween = engine::tween::Scale(p->transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack).OnComplete([self] {
    if (UiAbstract* a = self.Get()) a->OnOpened();
  });
}

void UiAbstract::Close() {
  engine::RectTransform* p = panel.Get();
  if (!p) return;
  // Closing starts from a visible panel at full size, whatever state it was in, so the whole
  // shrink plays even if the pop was cut short.
  p->gameObject().SetActive(true);
  p->transform().SetLocalScale(1.0f);
  _tween.Kill();
  engine::Ref<UiAbstract> self = this;
  // The panel has its own Ref so that it is still switched off if a listener of OnClosed destroys
  // this component. Listeners run while the panel is still active.
  engine::Ref<engine::RectTransform> pr = p;
  _tween = engine::tween::Scale(p->transform(), 0.0f, kPopSeconds).SetEase(engine::Ease::InBack).OnComplete([self, pr] {
    if (UiAbstract* a = self.Get()) a->OnClosed();
    if (engine::RectTransform* r = pr.Get()) r->gameObject().SetActive(false);
  });
}

// --- UiBalloon ---

UiBalloon::UiBalloon(const UiBalloon& other)
    : ComponentT(other), offset(other.offset), icon(other.icon), button(other.button) {}

void UiBalloon::SetCell(WorldMapStageCell* cell) {
  engine::Image* image = icon.Get();
  // Without an icon the cell is not remembered either. A null cell is logged and leaves the
  // previous one in place, while a cell without a profile is remembered but keeps the old picture.
  if (!image) return;
  if (!cell) {
    engine::log::Error("UiBalloon", "UiBallon ] Cell Error");
    return;
  }
  _cell = cell;
  if (const StageProfile* p = cell->Profile()) image->SetSprite(p->stageicon);
}

// The Ref gives null when no cell was set or the cell is gone, so listeners must be ready for
// null.
void UiBalloon::OnClick() { eventClicked.Raise(_cell.Get()); }

void UiBalloon::OnEnable() {
  UiAbstract::OnEnable();
  // Cleared before binding, so that switching the balloon on again does not leave two handlers on
  // one tap.
  buttons_.Clear();
  engine::Ref<UiBalloon> self = this;
  buttons_.Bind(button, [self] {
    if (UiBalloon* b = self.Get()) b->OnClick();
  });
}

void UiBalloon::OnDisable() {
  buttons_.Clear();
  UiAbstract::OnDisable();
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindUiBalloon() {
  // UiAbstract has pure virtual methods and cannot be created itself, so its two fields are
  // registered here with the concrete class.
  engine::Registry::Component<UiBalloon>("UiBalloon")
      .Field("panel", &UiAbstract::panel)
      .Field("openDelayMinMax", &UiAbstract::openDelayMinMax)
      .Field("offset", &UiBalloon::offset)
      .Field("icon", &UiBalloon::icon)
      .Field("button", &UiBalloon::button);
}

}  // namespace game
