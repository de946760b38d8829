// zr::UIList: the three-column grid's cell positions and content height,
// and the component that builds it once.
#include "game/core/ui_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/runtime_fixture.h"

using namespace engine;

namespace {

// A derived list that remembers the numbers its cells were given.
class NumberedList : public ComponentT<NumberedList, zr::UIList> {
 public:
  // Kept in call order, so the check also shows that the cells are made from first to last.
  std::vector<int> numbers;

 protected:
  void OnInstantiateNode(int number, GameObject&) override { numbers.push_back(number); }
};

class UIListTest : public testing_support::RuntimeTest {};

TEST(UIListLayout, FourCellsInTwoRows) {
  // 180 × 200 cells leave a gap of (640 − 540 − 68) / 2 = 16.
  zr::UIListLayout l = zr::UIList::Layout(4, 180, 200);
  EXPECT_FLOAT_EQ(l.gap, 16);
  // The first x is -640 / 2 + 34 = -286. Columns lie 180 + 16 = 196 apart and rows 200 + 16 = 216,
  // with y going down: -286 + 196 = -90, and -34 - 216 = -250.
  const std::vector<Vec2> expected = {{-286, -34}, {-90, -34}, {106, -34}, {-286, -250}};
  ASSERT_EQ(l.cells.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_FLOAT_EQ(l.cells[i].x, expected[i].x) << "cell " << i;
    EXPECT_FLOAT_EQ(l.cells[i].y, expected[i].y) << "cell " << i;
  }
  EXPECT_FLOAT_EQ(l.contentHeight, 16 + 2 * 200 + 34 + 200) << "two rows, one gap, top padding and a cell's bottom";
  EXPECT_FLOAT_EQ(l.paddingBottom, 200);

  struct Rows {
    int count;
    float height;
  };
  // Rows are the count divided by three, rounded up, with gaps only between them: 3 cells give
  // 434, 7 cells give three rows and two gaps, 866, and an empty list keeps the 234 of padding.
  for (const Rows& r : std::vector<Rows>{{3, 200 + 34 + 200}, {7, 2 * 16 + 3 * 200 + 34 + 200}, {0, 34 + 200}})
    EXPECT_FLOAT_EQ(zr::UIList::Layout(r.count, 180, 200).contentHeight, r.height) << r.count << " cells";
}

TEST_F(UIListTest, MakeListBuildsOnce) {
  GameObject* cellTpl = GameObject::Create("Cell", rt().Scenes().Templates());
  GameObject* content = GameObject::Create("Content");
  auto* list = GameObject::Create("List")->AddComponent<NumberedList>();
  list->content = &content->transform();
  list->cellSize = Vec2(180, 200);

  // The failed call must leave bMakeList false, or the second try, with the template set, would be
  // turned away.
  list->MakeList(4);
  EXPECT_FALSE(list->bMakeList) << "without a template nothing is built";
  EXPECT_EQ(content->transform().ChildCount(), 0);

  list->prefab = cellTpl;
  list->MakeList(4);
  ASSERT_EQ(content->transform().ChildCount(), 4);
  EXPECT_EQ(content->transform().GetChild(3)->LocalPosition(), Vec3(-286, -250, 0));
  EXPECT_EQ(list->numbers, (std::vector<int>{1, 2, 3, 4}));
  // The same four cells of 180 by 200 as in the layout test: 16 + 400 + 34 + 200.
  EXPECT_FLOAT_EQ(list->contentHeight, 650);
  EXPECT_FLOAT_EQ(list->paddingBottom, 200);
  EXPECT_TRUE(list->bMakeList);

  // Nine cells would need three rows, so a rebuild would show in both the child count and the
  // height.
  list->MakeList(9);
  EXPECT_EQ(content->transform().ChildCount(), 4) << "a built list is not built again";
  EXPECT_FLOAT_EQ(list->contentHeight, 650);
}

}  // namespace
