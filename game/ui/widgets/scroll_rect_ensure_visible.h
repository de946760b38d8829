// Brings an item of a scroll list to the middle of its view at once (the
// current store in a list of stores). A list whose content fits its view
// does not move.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class ScrollRectEnsureVisible : public engine::ComponentT<ScrollRectEnsureVisible> {
 public:
  engine::Ref<engine::RectTransform> maskTransform;  // the view; found among the children when empty
  engine::Ref<engine::ScrollRect> mScrollRect;
  engine::Ref<engine::RectTransform> mScrollTransform;
  engine::Ref<engine::RectTransform> mContent;

  void CenterOnItem(engine::RectTransform* target);

  // The widget's centre on the canvas: its pivot point moved to the middle
  // of its rect (the width padded by 10).
  static engine::Vec2 WidgetCenter(const engine::RectTransform& rt);

 protected:
  void OnEnable() override;
};

}  // namespace game
