// Layout groups place their active children in a row, a column or a grid,
// from the top left, with padding and spacing; they may stretch the children
// across (child control) and grow their own rect to fit what they hold, as a
// scroll view's content needs.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component, public LayoutArranger {
 public:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;
  Padding padding;
  Vec2 spacing{0};
  // Children are placed along the main axis from this side: 0 start
  // (left / top), 0.5 centre, 1 end; and across it likewise.
  float alongAlignment = 0, acrossAlignment = 0;
  bool fitContent = false;  // grow this rect along the main axis to its content

  // The content's size after the last Arrange.
  Vec2 ContentSize() const { return content_; }

 protected:
  std::vector<RectTransform*> Children(RectTransform& self) const;
  // Puts a child's top-left corner at `topLeft` (from this rect's top left,
  // y down) with size `size`.
  static void Put(RectTransform& child, Vec2 topLeft, Vec2 size);
  // Grows this rect to the content when asked.
  void Fit(RectTransform& self, bool vertical);
  Vec2 content_{0};
};

class HorizontalLayoutGroup : public ComponentT<HorizontalLayoutGroup, LayoutGroup> {
 public:
  bool controlHeight = false;  // children fill the height
  void Arrange(RectTransform& self) override;
};

class VerticalLayoutGroup : public ComponentT<VerticalLayoutGroup, LayoutGroup> {
 public:
  bool controlWidth = true;  // children fill the width
  void Arrange(RectTransform& self) override;
};

class GridLayoutGroup : public ComponentT<GridLayoutGroup, LayoutGroup> {
 public:
  Vec2 cellSize{100, 100};
  int columns = 0;  // 0 fits as many as the width holds
  void Arrange(RectTransform& self) override;
  int ColumnsFor(float width) const;
};

}  // namespace engine
