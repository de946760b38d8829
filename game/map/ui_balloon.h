// Self-opening screen elements: each time one is switched on it waits a
// random moment and then pops in. The world map's balloons are the ones: a
// balloon over a store shows the store's picture and, tapped, hands its cell
// to whoever listens.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/ui/button_bindings.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class WorldMapStageCell;

// Pops its panel in (scale 0 → 1, out-back) after a random delay each time
// it is enabled; on an ordinary map visit a delay above 1 s is halved.
class UiAbstract : public engine::Component {
 public:
  static constexpr float kPopSeconds = 0.25f;

  engine::Ref<engine::RectTransform> panel;
  engine::Vec2 openDelayMinMax{0.0f, 0.25f};  // seconds of unscaled time

  UiAbstract() = default;
  // A copy waits for its own enabling.
  UiAbstract(const UiAbstract& other);

  void Open();
  void Close();

 protected:
  virtual void OnOpened() = 0;
  virtual void OnClosed() = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  engine::Tween _tween;  // the running pop

 private:
  engine::Tween delay_;
};

class UiBalloon : public engine::ComponentT<UiBalloon, UiAbstract> {
 public:
  engine::Vec2 offset{0.0f, 0.0f};     // its own place over the cell's slot
  engine::Ref<engine::Image> icon;     // the store's picture
  engine::Ref<engine::Button> button;  // the tap target; the balloon's own object
  engine::Event<WorldMapStageCell*> eventClicked;
  engine::Event<> eventOpened;
  engine::Event<> eventClosed;

  UiBalloon() = default;
  // A copy has no listeners and no cell.
  UiBalloon(const UiBalloon& other);

  // Shows the cell's store picture and remembers the cell.
  void SetCell(WorldMapStageCell* cell);
  WorldMapStageCell* Cell() const { return _cell.Get(); }
  void OnClick();

 protected:
  void OnOpened() override { eventOpened.Raise(); }
  void OnClosed() override { eventClosed.Raise(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<WorldMapStageCell> _cell;
  ButtonBindings buttons_;
};

}  // namespace game
