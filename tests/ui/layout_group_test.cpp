// Layout groups: rows, columns and grids, padding, spacing, fitting.
#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

using namespace engine;

namespace {

// Puts children into a container of known place and size, runs the layout and compares where they
// land on the canvas. Children start centred, so the expected positions can only come from the
// group. Components and children are added first and Layout is called after each change, since the
// checks read its results. Canvas y points up, so rows further down have smaller y.
class LayoutGroupTest : public ui_test::UiTest {
 protected:
  // A 400 × 300 container with its top-left corner at canvas (100, 900).
  RectTransform* Container() { return Add("Box", nullptr, {0, 0}, {0, 0}, {0, 1}, {400, 300}, {100, 900}); }
  std::vector<RectTransform*> Kids(RectTransform* box, std::vector<Vec2> sizes) {
    std::vector<RectTransform*> out;
    for (Vec2 s : sizes)
      out.push_back(Add("Kid", &box->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, s, {0, 0}));
    return out;
  }
  // CanvasRect holds the lower-left corner, so the top edge is y + height.
  static void ExpectTopLeft(RectTransform* r, Vec2 p, const char* what) {
    UiRect c = r->CanvasRect();
    EXPECT_NEAR(c.x, p.x, 1e-3f) << what;
    EXPECT_NEAR(c.y + c.height, p.y, 1e-3f) << what;
  }
};

TEST_F(LayoutGroupTest, RowsAndColumnsStackWithPaddingAndSpacing) {
  RectTransform* row = Container();
  auto* h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom: the first child starts at 100 + 10 and 900 - 20.
  h->padding = {10, 10, 20, 20};
  h->spacing = {5, 0};
  auto kids = Kids(row, {{50, 40}, {60, 40}, {70, 80}});
  UiWorld::Get().Layout();
  ExpectTopLeft(kids[0], {110, 880}, "first in row");
  // 110 + 50 wide + 5 spacing = 165; the next starts at 165 + 60 + 5 = 230.
  ExpectTopLeft(kids[1], {165, 880}, "second in row");
  ExpectTopLeft(kids[2], {230, 880}, "third in row");
  EXPECT_FLOAT_EQ(h->ContentSize().x, 10 + 50 + 5 + 60 + 5 + 70 + 10);

  RectTransform* col = Container();
  auto* v = col->gameObject().AddComponent<VerticalLayoutGroup>();
  v->padding = {8, 8, 4, 0};
  v->spacing = {0, 10};
  v->fitContent = true;
  auto rows = Kids(col, {{10, 100}, {10, 100}, {10, 100}, {10, 100}});
  // The hidden row takes no spacing either: the next one starts at 896 - 100 - 10 = 786.
  rows[1]->gameObject().SetActive(false);  // inactive children take no room
  UiWorld::Get().Layout();
  ExpectTopLeft(rows[0], {108, 896}, "first row");
  ExpectTopLeft(rows[2], {108, 786}, "second shown row");
  ExpectTopLeft(rows[3], {108, 676}, "last row");
  EXPECT_FLOAT_EQ(rows[0]->CanvasRect().width, 384) << "rows fill the width";
  // Three shown rows and two gaps of 10. The pivot is at the top, so the box grows downwards from
  // 300 to 324 and the rows keep their places.
  EXPECT_FLOAT_EQ(col->Rect().height, 4 + 300 + 20) << "the column grows to its content";
}

TEST_F(LayoutGroupTest, GridFillsRowsOfCells) {
  RectTransform* box = Container();
  auto* g = box->gameObject().AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {20, 10};
  g->padding = {10, 10, 10, 10};
  // The kids are 1 × 1, so the width of 100 checked below must come from cellSize.
  auto kids = Kids(box, std::vector<Vec2>(7, Vec2(1)));
  UiWorld::Get().Layout();
  // (400 − 20 + 20) / 120 → 3 columns.
  EXPECT_EQ(g->ColumnsFor(400), 3);
  ExpectTopLeft(kids[0], {110, 890}, "cell 0");
  ExpectTopLeft(kids[2], {350, 890}, "cell 2");
  // Each row is 50 + 10 lower: 890, 830, 770.
  ExpectTopLeft(kids[3], {110, 830}, "cell 3 starts row 2");
  ExpectTopLeft(kids[6], {110, 770}, "cell 6 starts row 3");
  EXPECT_FLOAT_EQ(kids[6]->CanvasRect().width, 100);
  // A set count replaces the 3 that would fit, so cell 2 moves to the start of the second row.
  g->columns = 2;
  UiWorld::Get().Layout();
  ExpectTopLeft(kids[2], {110, 830}, "two columns");
}

}  // namespace
