// The HUD labels of the floor signs. Every open floor sign gets a label on
// the canvas over its place in the store, showing what the sign shows: the
// remaining price, a round gauge of what has been paid, and the hire or time
// icon of station signs. The set of signs is looked up a few times a second
// (signs open and close rarely); the labels follow the camera every frame.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class BuildSign;

// One label: the price text, the gauge and the two icons.
class SignLabel : public engine::ComponentT<SignLabel> {
 public:
  engine::Ref<engine::Text> price;
  engine::Ref<engine::Image> gauge;
  engine::Ref<engine::GameObject> employIcon;
  engine::Ref<engine::GameObject> timeIcon;

  // Copies what `sign` shows.
  void Show(const BuildSign& sign);
  // The sign the label stands for.
  engine::Ref<BuildSign> sign;
  // The label's own rect, looked up once.
  engine::RectTransform* Rect();

 private:
  engine::Ref<engine::RectTransform> rect_;
};

class SignLabels : public engine::ComponentT<SignLabels> {
 public:
  SignLabels() = default;
  // A copy starts with no labels of its own.
  SignLabels(const SignLabels& other);

  // The label made for each sign (kept inactive in the screen file).
  engine::Ref<engine::GameObject> labelTemplate;
  // The store camera; empty: the main camera.
  engine::Ref<engine::Camera> worldCamera;
  // Seconds between looks for opened and closed signs.
  float refreshInterval = 0.25f;
  // Where over the sign the label sits (world units above its origin).
  float height = 0.1f;

  // Looks for signs now (also done every refreshInterval).
  void Refresh();
  // The live label of `sign`, or null when it has none.
  SignLabel* LabelOf(const BuildSign* sign) const;

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  static bool Wanted(const BuildSign& sign);
  SignLabel* Take();
  void Release(SignLabel& label);
  void Follow();

  std::vector<engine::Ref<SignLabel>> live_;
  std::vector<engine::Ref<SignLabel>> spare_;
  float sinceRefresh_ = 0;
};

}  // namespace game
