// Grid placement of zr::UIList.
#include "game/core/ui_list.h"

#include <cmath>

namespace zr {

// Cell positions are computed first and the cells are then created from them. x is measured from
// the content's centre and y runs downwards from its top. MakeList sets its flag last, so a call
// without a template can be repeated later.
UIListLayout UIList::Layout(int count, float w, float h) {
  UIListLayout l;
  l.paddingLeft = kPadding;
  l.paddingRight = kPadding;
  l.paddingTop = kPadding;
  l.paddingBottom = h;
  // Width left after three cells and both paddings, split over two gaps: for w = 180, (640 − 540 −
  // 68) / 2 = 16.
  float c = (kContentWidth - kColumns * w - 2 * kPadding) / 2;
  l.gap = c;
  if (count < 0) count = 0;
  l.cells.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    float x = (w + c) * static_cast<float>(i % kColumns) + (kPadding - kContentWidth / 2);
    float y = -(c + h) * static_cast<float>(i / kColumns) - kPadding;
    l.cells.emplace_back(x, y);
  }
  // Rounds up, so 4 cells take (4 + 2) / 3 = 2 rows.
  int rows = (count + kColumns - 1) / kColumns;
  // An empty list has no gaps between rows: just the top and bottom padding.
  l.contentHeight = c * static_cast<float>(rows > 0 ? rows - 1 : 0) + h * static_cast<float>(rows) + kPadding + h;
  return l;
}

void UIList::MakeList(int count) {
  if (bMakeList) return;
  const engine::GameObject* tpl = prefab.Get();
  if (!tpl) return;
  engine::Transform* parent = content ? content.Get() : &transform();
  UIListLayout l = Layout(count, cellSize.x, cellSize.y);
  paddingLeft = l.paddingLeft;
  paddingRight = l.paddingRight;
  paddingTop = l.paddingTop;
  paddingBottom = l.paddingBottom;
  for (size_t i = 0; i < l.cells.size(); ++i) {
    engine::GameObject* cell = engine::GameObject::Instantiate(*tpl, parent);
    cell->transform().SetLocalPosition(engine::Vec3(l.cells[i], 0.0f));
    cells_.emplace_back(cell);
    // The cell is already placed and stored when the hook runs.
    OnInstantiateNode(static_cast<int>(i) + 1, *cell);
  }
  contentHeight = l.contentHeight;
  bMakeList = true;
}

}  // namespace zr
