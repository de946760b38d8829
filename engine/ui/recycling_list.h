// A list view for long lists: rows of one height in a scroll view's
// content, but only as many row objects as the viewport shows (plus one
// spare at each end). As the content moves, rows that leave one end are
// moved to the other and bound to their new index, so a list of a thousand
// entries keeps a dozen objects.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class RecyclingList : public ComponentT<RecyclingList>, public LayoutArranger {
 public:
  // Lives on the scroll view's content; the viewport is its parent.
  Ref<GameObject> cellTemplate;  // inactive; copied for each cell
  float cellHeight = 120;
  float spacing = 10;
  float paddingTop = 10, paddingBottom = 10;
  // Fills a cell for a data index.
  std::function<void(GameObject& cell, int index)> bind;

  void SetCount(int n);
  int Count() const { return count_; }
  // Rebinds every shown cell (the data changed).
  void Refresh();
  int CellCount() const { return int(cells_.size()); }
  // The data index a cell shows, or −1.
  int IndexOf(const GameObject& cell) const;
  // First and one-past-last index shown.
  int FirstShown() const { return first_; }
  int EndShown() const { return first_ + shown_; }
  // The content position (anchored y) that puts row `index` at the top.
  float PositionOf(int index) const { return paddingTop + float(index) * (cellHeight + spacing); }

  void Arrange(RectTransform& self) override;

 private:
  struct Cell {
    Ref<GameObject> object;
    int index = -1;
  };
  std::vector<Cell> cells_;
  int count_ = 0;
  int first_ = 0, shown_ = 0;
  bool rebind_ = false;
};

}  // namespace engine
