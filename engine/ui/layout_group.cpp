// Row, column and grid placement.
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"

namespace engine {

// Places active children by writing their anchors, size and position. Each Arrange measures the
// children, stores content_, lets Fit resize the group's own rect, and then reads that rect again
// before calling Put. That order matters, because alignment and stretching depend on the fitted
// size. Offsets run down from the top left until Put converts them.
std::vector<RectTransform*> LayoutGroup::Children(RectTransform& self) const {
  std::vector<RectTransform*> out;
  for (Transform* t : self.transform().Children())
    if (t->gameObject().ActiveSelf())
      if (auto* rt = t->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

void LayoutGroup::Put(RectTransform& c, Vec2 topLeft, Vec2 size) {
  c.anchorMin = c.anchorMax = Vec2(0, 1);
  c.sizeDelta = size;
  // Anchored at the parent's top left with y up, so the downward offset is negated and the pivot
  // added: top left (10, 20), size (100, 40) and a centred pivot give (60, -40).
  c.anchoredPosition = Vec2(topLeft.x + c.pivot.x * size.x, -(topLeft.y + (1.0f - c.pivot.y) * size.y));
}

void LayoutGroup::Fit(RectTransform& self, bool vertical) {
  if (!fitContent) return;
  UiRect r = self.Rect();
  // The rect's size is its anchored span plus sizeDelta; grow only sizeDelta.
  if (vertical) {
    // Adds the difference, so it works for stretched anchors and can also shrink: height 300 with
    // sizeDelta.y -20 and content 500 gives 180.
    self.sizeDelta.y += content_.y - r.height;
  } else {
    self.sizeDelta.x += content_.x - r.width;
  }
  self.Replace();
}

void HorizontalLayoutGroup::Arrange(RectTransform& self) {
  auto kids = Children(self);
  Vec2 area = self.Rect().Size();
  float total = padding.left + padding.right, tallest = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    total += kids[i]->sizeDelta.x + (i ? spacing.x : 0);
    tallest = std::max(tallest, kids[i]->sizeDelta.y);
  }
  content_ = {total, tallest + padding.top + padding.bottom};
  Fit(self, false);
  area = self.Rect().Size();
  // Spare room shifts the whole row: area 500, total 300 and alignment 0.5 add 100. If the
  // children overflow, the row starts at the padding.
  float x = padding.left + std::max(0.0f, area.x - total) * alongAlignment;
  float inner = area.y - padding.top - padding.bottom;
  for (RectTransform* k : kids) {
    Vec2 size = k->sizeDelta;
    // Put stores this in sizeDelta, so the next Arrange measures the stretched height.
    if (controlHeight) size.y = inner;
    float y = padding.top + std::max(0.0f, inner - size.y) * acrossAlignment;
    Put(*k, {x, y}, size);
    x += size.x + spacing.x;
  }
}

void VerticalLayoutGroup::Arrange(RectTransform& self) {
  auto kids = Children(self);
  Vec2 area = self.Rect().Size();
  float total = padding.top + padding.bottom, widest = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    total += kids[i]->sizeDelta.y + (i ? spacing.y : 0);
    widest = std::max(widest, kids[i]->sizeDelta.x);
  }
  content_ = {widest + padding.left + padding.right, total};
  Fit(self, true);
  area = self.Rect().Size();
  float y = padding.top + std::max(0.0f, area.y - total) * alongAlignment;
  float inner = area.x - padding.left - padding.right;
  for (RectTransform* k : kids) {
    Vec2 size = k->sizeDelta;
    // As with the row's height, the stretched width replaces the child's own and is what later
    // passes measure.
    if (controlWidth) size.x = inner;
    float x = padding.left + std::max(0.0f, inner - size.x) * acrossAlignment;
    Put(*k, {x, y}, size);
    y += size.y + spacing.y;
  }
}

int GridLayoutGroup::ColumnsFor(float width) const {
  if (columns > 0) return columns;
  float inner = width - padding.left - padding.right;
  // n cells have n - 1 gaps, so one extra gap is added before dividing: inner 320, cells of 100
  // and spacing 10 give 330 / 110 = 3. The minimum of 1 keeps Arrange from dividing by zero.
  return std::max(1, int(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
}

void GridLayoutGroup::Arrange(RectTransform& self) {
  auto kids = Children(self);
  int cols = ColumnsFor(self.Rect().width);
  // Rounds up, so 7 children in 3 columns take 3 rows.
  int rows = kids.empty() ? 0 : (int(kids.size()) + cols - 1) / cols;
  content_ = {padding.left + padding.right + float(cols) * cellSize.x + float(std::max(0, cols - 1)) * spacing.x,
              padding.top + padding.bottom + float(rows) * cellSize.y + float(std::max(0, rows - 1)) * spacing.y};
  Fit(self, true);
  // Fit changed the height, so spare width remains to be shared out; it moves all columns
  // together, and a short last row still starts at the first column.
  float free = std::max(0.0f, self.Rect().width - content_.x);
  for (size_t i = 0; i < kids.size(); ++i) {
    // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1.
    int c = int(i) % cols, r = int(i) / cols;
    Put(*kids[i],
        {padding.left + free * acrossAlignment + float(c) * (cellSize.x + spacing.x),
         padding.top + float(r) * (cellSize.y + spacing.y)},
        cellSize);
  }
}

}  // namespace engine
