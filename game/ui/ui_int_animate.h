// An animated number counter: the main text counts from the last value to
// the new one in a second and then settles on the short form ("1.5K"); a
// second text pops up with the change ("+500") for three seconds.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Text;
}

namespace game {

class UiIntAnimate : public engine::ComponentT<UiIntAnimate> {
 public:
  static constexpr float kCountSeconds = 1.0f;
  static constexpr float kChangeShowSeconds = 3.0f;

  engine::Ref<engine::Text> tmvalue;
  engine::Ref<engine::Text> tmvalueAdded;
  int _coinlast = 0;
  int _coincur = 0;
  int _coinresult = 0;
  int _coindelta = 0;

  // Shows `to` without a change label.
  void Set(int to, std::function<void()> oncomplete = {});
  // Counts to `to` and shows the change.
  void To(int to, std::function<void()> oncomplete = {});

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Animate(std::function<void()> oncomplete);

  engine::Tween _tween;
  engine::Sequence _seq;
};

}  // namespace game
