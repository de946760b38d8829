// Toasts: short messages that slide in from the top, stay a few seconds and
// slide away by themselves. Requests queue up and are shown 0.05 s apart;
// the newest takes the top slot of a vertical list and pushes the older
// ones down.
//   toast->Open({std::string("Saved!"), 3.0f});
#pragma once

#include <deque>
#include <string>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/ui/ui_popup.h"

namespace engine {
class Text;
}

namespace game {

// One message on screen. It follows its slot in the list and, after its
// life time, fades out while dropping away; then it removes itself and its
// slot.
class UiToastMessage : public engine::ComponentT<UiToastMessage> {
 public:
  static constexpr float kOpenSeconds = 0.2f;
  static constexpr float kCloseFadeSeconds = 0.25f;
  static constexpr float kCloseDropSeconds = 0.5f;
  static constexpr float kCloseDrop = 500.0f;
  // A message waits this far above the screen before it first moves.
  static constexpr float kStartAboveScreen = 100.0f;

  engine::Ref<engine::CanvasGroup> canvas;
  engine::Ref<engine::Text> message;
  engine::Ref<engine::RectTransform> slotrect;  // the slot it follows
  float smoothTime = 0.1f;
  float lifeTime = 3.0f;
  float timer = 0.0f;  // a fallback close one second after the normal one
  engine::Ref<engine::RectTransform> _rect;
  engine::Vec2 _velocity{0.0f};
  engine::Vec2 _anchorpos{0.0f};

  std::string Value() const;
  void SetValue(const std::string& text);

  void Set(engine::RectTransform* slot, const std::string& msg, float duration);
  void Open();
  void Close();
  bool IsClosing() const { return closing_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetAlpha(float a);
  void Follow(float dt);
  engine::Sequence life_;
  engine::Sequence close_;
  bool closing_ = false;
};

class UiPopup_Toast : public engine::ComponentT<UiPopup_Toast, UiPopup> {
 public:
  static constexpr float kDefaultSeconds = 3.0f;
  static constexpr float kQueueGap = 0.05f;

  engine::Ref<engine::RectTransform> layoutroot;  // a vertical list of slots
  engine::Ref<UiToastMessage> uitoast;            // the message template (kept inactive)
  std::deque<std::string> que;
  bool isProcessingQueue = false;

  PopupKind Kind() const override { return PopupKind::Toast; }

  // Queues `msg`; the queue is drained with the duration of the call that
  // started the draining.
  void Toast(const std::string& msg, float duration);

 protected:
  void OnOpened(const PopupArgs& objs) override;
  void OnDisable() override;

 private:
  engine::Routine ProcessQueue(float duration);
  void show(const std::string& msg, float duration);
};

}  // namespace game
