// The shared behaviour of the game's popups: a dimmed backdrop that fades in
// behind them, a fade and a scale pop when they open, a shrink and fade when
// they close, positional arguments handed to them as they open, and a
// confirm callback that their OK button runs.
//
//   popup->Open({std::string("Title"), std::string("Line")}, [] { Buy(); });
//
// Opening a popup that is already open only refreshes it with the new
// arguments (and takes the new confirm callback); closing it while it still
// opens cuts the opening short.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/ui/button_bindings.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// The arguments of an opening, read by position.
using PopupArgs = std::vector<std::any>;

// The text at `index`, when there is one there (a std::string or a C string).
std::optional<std::string> PopupArgString(const PopupArgs& objs, size_t index);
// The floating-point number at `index` (a float or a double), when there is one.
std::optional<float> PopupArgFloat(const PopupArgs& objs, size_t index);

// The full-screen backdrop behind a popup.
class UiDimmer : public engine::ComponentT<UiDimmer> {
 public:
  engine::Ref<engine::Image> image;
  float alpha = 0.9f;  // the dimmed opacity
  float durationIn = 0.15f;
  engine::Ease easeIn = engine::Ease::OutSine;
  float durationOut = 0.35f;
  engine::Ease easeOut = engine::Ease::InQuad;

  // Each replaces a fade still running; `oncomplete` runs at the end.
  void FadeIn(std::function<void()> oncomplete = {});
  void FadeOut(std::function<void()> oncomplete = {});

 protected:
  void OnDisable() override { _tween.Kill(); }
  void OnDestroy() override { _tween.Kill(); }

 private:
  void FadeTo(float to, float duration, engine::Ease ease, std::function<void()> oncomplete);
  engine::Tween _tween;
};

// Which of the shared popups a class is; GlobalUi looks its popups up by it.
// A class derived from one of them keeps its kind.
enum class PopupKind { Other, Common, Toast, Setting, Shop, Currency };

class UiPopup : public engine::ComponentT<UiPopup> {
 public:
  static constexpr float kOpenFadeSeconds = 0.2f;
  static constexpr float kOpenPopSeconds = 0.15f;
  static constexpr float kCloseFadeSeconds = 0.15f;
  static constexpr float kCloseShrinkSeconds = 0.25f;
  static constexpr float kCloseDimmerAt = 0.25f;
  static constexpr float kCloseHideAt = 0.3f;

  engine::Ref<UiDimmer> dimmer;              // optional
  engine::Ref<engine::RectTransform> panel;  // the visual root; carries the CanvasGroup
  engine::Event<> eventOpened;
  engine::Event<> eventClosed;
  std::function<void()> onconfirmed;  // the confirm callback of the last Open
  bool _isopened = false;             // from the start of an opening to the end of a closing

  // The popup's own buttons: the confirm button closes the popup and then
  // confirms; the close buttons only close it.
  engine::Ref<engine::Button> btnConfirm;
  std::vector<engine::Ref<engine::Button>> btnClose;

  void Open(PopupArgs objs = {}, std::function<void()> confirm = {});
  void Close();
  // Runs the confirm callback once: it is cleared before it runs, so a second
  // tap while the popup closes cannot confirm twice.
  virtual void OnConfirm();
  virtual PopupKind Kind() const { return PopupKind::Other; }

  // True while the close animation runs.
  bool IsClosing() const { return closing_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Derived popups read their arguments here; call the base first.
  virtual void OnOpened(const PopupArgs& objs);
  virtual void OnClosed();

  engine::Sequence _seq;  // the running open or close animation
  engine::Ref<engine::CanvasGroup> _canvas;

 private:
  void PlayOpen();
  void PlayClose();
  bool closing_ = false;
  ButtonBindings buttons_;
};

}  // namespace game
