// Row recycling.
#include "engine/ui/recycling_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

// Shows a long list with a small pool of cells. SetCount and Refresh only note that data changed;
// Arrange then sizes the content, finds the rows in view, gives cells that left that range to rows
// that entered it, and binds and positions them. Cells stay in the pool when switched off.
void RecyclingList::SetCount(int n) {
  count_ = std::max(0, n);
  rebind_ = true;
}

void RecyclingList::Refresh() { rebind_ = true; }

int RecyclingList::IndexOf(const GameObject& cell) const {
  for (const Cell& c : cells_)
    if (c.object.Get() == &cell) return c.index;
  return -1;
}

void RecyclingList::Arrange(RectTransform& self) {
  RectTransform* view = self.ParentRect();
  GameObject* tmpl = cellTemplate.Get();
  if (!view || !tmpl) return;
  // The content's height is the whole list.
  float step = cellHeight + spacing;
  // Spacing lies only between rows: three rows of 120 with spacing 10 and paddings of 10 give 20 +
  // 390 − 10 = 400.
  float total = paddingTop + paddingBottom + (count_ > 0 ? float(count_) * step - spacing : 0);
  // Adding the difference, not assigning the total, gives the right height even when the anchors
  // already contribute some.
  self.sizeDelta.y += total - self.Rect().height;
  self.Replace();

  // What the viewport shows, in content space measured down from its top.
  UiRect vr = view->CanvasRect(), cr = self.CanvasRect();
  float viewTop = (cr.y + cr.height) - (vr.y + vr.height);
  int first = std::clamp(int(std::floor((viewTop - paddingTop) / step)), 0, std::max(0, count_ - 1));
  int needed = int(std::ceil(vr.height / step)) + 2;
  // Near the end the window moves back to stay full: with 100 rows and 12 needed, first is at most
  // 88.
  first = std::max(0, std::min(first, count_ - needed));
  shown_ = std::min(needed, count_ - first);
  first_ = first;

  while (int(cells_.size()) < needed && int(cells_.size()) < count_) {
    GameObject* go = GameObject::Instantiate(*tmpl, &self.transform());
    go->SetActive(true);
    cells_.push_back({go, -1});
  }
  // Cells keep their index while it stays in range, so scrolling by one row
  // rebinds one cell.
  std::vector<bool> taken(size_t(std::max(0, shown_)), false);
  std::vector<Cell*> free;
  for (Cell& c : cells_) {
    if (!c.object) continue;
    int k = c.index - first;
    // The taken check lets one cell keep a row; a second with the same index is freed.
    if (c.index >= 0 && k >= 0 && k < shown_ && !taken[size_t(k)]) {
      taken[size_t(k)] = true;
    } else {
      // Cells still at −1 after the hand-out below are deactivated.
      c.index = -1;
      free.push_back(&c);
    }
  }
  size_t nextFree = 0;
  for (int k = 0; k < shown_; ++k) {
    if (taken[size_t(k)] || nextFree >= free.size()) continue;
    Cell* c = free[nextFree++];
    c->index = first + k;
    if (bind) bind(*c->object, c->index);
  }
  for (Cell& c : cells_) {
    GameObject* go = c.object.Get();
    if (!go) continue;
    bool on = c.index >= 0;
    if (go->ActiveSelf() != on) go->SetActive(on);
    if (!on) continue;
    if (rebind_ && bind) bind(*go, c.index);
    if (auto* rt = go->GetComponent<RectTransform>()) {
      rt->anchorMin = Vec2(0, 1);
      rt->anchorMax = Vec2(1, 1);
      rt->pivot = Vec2(0.5f, 1);
      rt->sizeDelta = Vec2(rt->sizeDelta.x, cellHeight);
      rt->anchoredPosition = Vec2(0, -PositionOf(c.index));
    }
  }
  rebind_ = false;
}

}  // namespace engine
