// Self-opening elements and the world-map balloon.
#include "game/ui/widgets/ui_balloon.h"

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/data/global_data.h"
#include "game/ui/register_hud.h"

namespace game {

// Keeps a panel at zero scale until a random real-time delay after enabling has passed, then pops
// it in; closing pops it out and deactivates it. Open and Close share one tween and kill the
// running one first, so an interrupted pop does not go on to report its end. The balloon turns
// those ends into events and passes its stored cell to the click handler.
void UiAbstract::Awake() {
  if (engine::RectTransform* p = panel.Get()) p->transform().SetLocalScale(0.0f);
}

void UiAbstract::OnEnable() {
  float delay = engine::Random::Game().Range(openDelayMinMax.x, openDelayMinMax.y);
  // On an ordinary visit of the map the balloons do not keep the player waiting.
  const GlobalData* data = GlobalData::I();
  // Only delays above one second are halved: 1.6 becomes 0.8, while 1.0 stays, so a longer draw
  // can open sooner than a shorter one.
  if (data && !data->WorldmapSequence() && delay > 1.0f) delay *= 0.5f;
  StartCoroutine(OpenAfterIE(delay));
}

engine::Routine UiAbstract::OpenAfterIE(float delay) {
  co_await engine::WaitForSecondsRealtime(delay);
  Open();
}

void UiAbstract::Open() {
  engine::RectTransform* p = panel.Get();
  if (!p) return;
  p->gameObject().SetActive(true);
  // Restarts from nothing even if the panel was already open, so the pop plays in full.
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
  // The panel is made active and full size first, so closing a hidden or half-open one still shows
  // the whole pop-out.
  p->gameObject().SetActive(true);
  p->transform().SetLocalScale(1.0f);
  _tween.Kill();
  engine::Ref<UiAbstract> self = this;
  engine::Ref<engine::RectTransform> pr = p;
  _tween = engine::tween::Scale(p->transform(), 0.0f, kPopSeconds).SetEase(engine::Ease::InBack).OnComplete([self, pr] {
    // The closed hook runs while the panel is still active. It may destroy things, so the panel is
    // checked again through its own Ref.
    if (UiAbstract* a = self.Get()) a->OnClosed();
    if (engine::RectTransform* r = pr.Get()) r->gameObject().SetActive(false);
  });
}

// Without an icon image the cell is not stored either, and a null cell leaves the earlier cell and
// icon in place.
void UiBalloon::SetCell(engine::Component* cell, const std::string& stageicon) {
  engine::Image* img = icon.Get();
  if (!img) return;
  if (!cell) {
    engine::log::Error("UiPopup", "UiBallon ] Cell Error");
    return;
  }
  _cell = cell;
  img->SetSprite(stageicon);
}

void UiBalloon::OnClick() {
  // The handler gets null when no cell was set or the cell is gone, so it must check.
  if (eventClicked) eventClicked(_cell.Get());
}

}  // namespace game

// ---- scene file binding

namespace game {

// UiAbstract has pure virtual methods and cannot be created itself, so its fields are bound here
// with the balloon's own.
void BindUiBalloon() {
  using engine::Registry;
  Registry::Component<UiBalloon>("UiBalloon")
      .Field("panel", &UiAbstract::panel)
      .Field("openDelayMinMax", &UiAbstract::openDelayMinMax)
      .Field("offset", &UiBalloon::offset)
      .Field("icon", &UiBalloon::icon);
}

}  // namespace game
