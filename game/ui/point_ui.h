// The store's level-point bar: the current and next store icons, the fill
// of points towards the store's maximum and the "12 / 40" text. It stays
// hidden in the first store until the tutorial is far enough along.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class GameInfo;

class PointUI : public engine::ComponentT<PointUI> {
 public:
  static constexpr float kClearGemShare = 0.8f;

  PointUI() = default;
  // A copy starts with no running tweens.
  PointUI(const PointUI& other);

  engine::Ref<engine::GameObject> IconCur;
  engine::Ref<engine::GameObject> IconNext;
  std::vector<engine::Ref<engine::Image>> fillImage;  // one per store
  engine::Ref<engine::Text> pointTxt;
  engine::Ref<engine::Image> myFillImage;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  // Shows the current store's icons and fill image.
  void SetIcons();
  // The bar as it stands, without animation.
  void SetPointInit();
  // After a point is gained: fade in, then fill up and fade out again where
  // the bar is still hidden.
  void Open();

  // The share of the maximum the bar is to show.
  static float Share(int point, int max);
  // "12 / 40", or the "max" text once the maximum is reached.
  static std::string PointText(int point, int max);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  struct Figures {
    int point = 0, max = 0, stage = 1;
    bool hiddenByTutorial = false;
  };
  static Figures Read();
  void SetAlpha(float a);
  float Alpha() const;

  engine::Sequence alphaSeq_;
  engine::Tween fillTween_;
  engine::Tween clearGemCall_;
};

}  // namespace game
