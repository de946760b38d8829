// Elements that open themselves: each time one is enabled it waits a short
// random moment (real time, so a paused game still shows it) and pops in;
// Close pops it out and hides it. UiBalloon is the one over a store on the
// world map: it shows the store's icon and reports taps with its cell.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class UiAbstract : public engine::Component {
 public:
  static constexpr float kPopSeconds = 0.25f;

  UiAbstract() = default;
  UiAbstract(const UiAbstract& o) : Component(o), panel(o.panel), openDelayMinMax(o.openDelayMinMax) {}

  engine::Ref<engine::RectTransform> panel;
  engine::Vec2 openDelayMinMax{0.0f, 0.25f};

  void Open();
  void Close();

 protected:
  virtual void OnOpened() = 0;
  virtual void OnClosed() = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override { _tween.Kill(); }

  engine::Tween _tween;

 private:
  engine::Routine OpenAfterIE(float delay);
};

class UiBalloon : public engine::ComponentT<UiBalloon, UiAbstract> {
 public:
  engine::Vec2 offset{0.0f};
  engine::Ref<engine::Image> icon;
  // Called with the cell the balloon was set to.
  std::function<void(engine::Component* cell)> eventClicked;
  engine::Ref<engine::Component> _cell;
  engine::Event<> eventOpened;
  engine::Event<> eventClosed;

  // Remembers the store's cell and shows its stage icon (a sprite name).
  void SetCell(engine::Component* cell, const std::string& stageicon);
  void OnClick();

 protected:
  void OnOpened() override { eventOpened.Raise(); }
  void OnClosed() override { eventClosed.Raise(); }
};

}  // namespace game
