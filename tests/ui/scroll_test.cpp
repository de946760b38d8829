// Scroll views: bounds, rubber-banding, elastic return, inertia, snapping;
// the recycling list with a thousand rows; the drop-down list.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class ScrollTest : public ui_test::UiTest {
 protected:
  // A 400 × 600 viewport at canvas (160, 340)…(560, 940) with content of
  // `height` anchored at its top.
  void Build(float height) {
    RectTransform* view = Add("Scroll", nullptr, {0, 0}, {0, 0}, {0, 0}, {400, 600}, {160, 340});
    view->gameObject().AddComponent<Image>();
    view->gameObject().AddComponent<RectMask>();
    content = Add("Content", &view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, height}, {0, 0});
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    RunFrames(1);
  }
  void Frame(std::initializer_list<std::pair<PointerPhase, Vec2>> events) {
    Input::Get().BeginFrame();
    for (auto& [phase, p] : events) Input::Get().PushPointer(phase, Window(p));
    RunFrames(1);
  }
  // A drag from `from` by `by` over `frames` frames, released at the end.
  void Drag(Vec2 from, Vec2 by, int frames) {
    Frame({{PointerPhase::Down, from}});
    for (int i = 1; i <= frames; ++i) Frame({{PointerPhase::Drag, from + by * (float(i) / float(frames))}});
    Frame({{PointerPhase::Up, from + by}});
  }
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, BoundsKeepTheContentInTheView) {
  Build(2000);
  struct Case {
    float y;  // content anchored y (0: top at the view's top)
    float offset;
  } cases[] = {{0, 0}, {700, 0}, {1400, 0}, {1500, -100}, {-50, 50}};
  for (const Case& c : cases) {
    content->anchoredPosition.y = c.y;
    UiWorld::Get().Layout();
    EXPECT_NEAR(scroll->Offset().y, c.offset, 1e-3f) << c.y;
  }
  EXPECT_NEAR(ScrollRect::RubberDelta(100, 600), (1 - 1 / (55.0f / 600 + 1)) * 600, 1e-3f);
  EXPECT_LT(ScrollRect::RubberDelta(1000, 600), 600 * 0.5f) << "a long pull shows much less";
  // Content shorter than the view rests at its top.
  content->sizeDelta.y = 300;
  content->anchoredPosition.y = 120;
  UiWorld::Get().Layout();
  EXPECT_NEAR(scroll->Offset().y, -120, 1e-3f);
}

TEST_F(ScrollTest, PullPastTheEndStretchesThenSpringsBack) {
  Build(2000);
  // Pull down from the top by 300: the content lags the finger.
  Frame({{PointerPhase::Down, {360, 600}}});
  for (int i = 1; i <= 10; ++i) Frame({{PointerPhase::Drag, {360, 600 - 30.0f * float(i)}}});
  float stretched = content->anchoredPosition.y;
  EXPECT_LT(stretched, -10.0f);
  EXPECT_GT(stretched, -300.0f * 0.5f);
  Frame({{PointerPhase::Up, {360, 300}}});
  RunFor(1.0);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.05f) << "back at the top";
  EXPECT_EQ(scroll->Offset(), Vec2(0));
}

TEST_F(ScrollTest, FlickGlidesAndStopsInsideTheBounds) {
  Build(5000);
  Drag({360, 400}, {0, 300}, 5);  // a fast flick up
  float released = content->anchoredPosition.y;
  EXPECT_GT(scroll->Velocity().y, 1000.0f);
  RunFor(0.2);
  EXPECT_GT(content->anchoredPosition.y, released + 100) << "it keeps going";
  RunFor(4.0);
  EXPECT_EQ(scroll->Velocity(), Vec2(0));
  EXPECT_EQ(scroll->Offset(), Vec2(0));
  // Flung far past the end, it comes to rest at the end.
  for (int i = 0; i < 6; ++i) Drag({360, 350}, {0, 550}, 3);
  RunFor(5.0);
  EXPECT_NEAR(content->anchoredPosition.y, 5000 - 600, 0.05f);
}

TEST_F(ScrollTest, SnappingRestsOnWholeSteps) {
  Build(3000);
  scroll->snapStep = {0, 150};
  scroll->inertia = false;
  Drag({360, 400}, {0, 200}, 10);
  RunFor(2.0);
  EXPECT_NEAR(content->anchoredPosition.y, 150, 0.01f);
  Drag({360, 400}, {0, 100}, 10);
  RunFor(2.0);
  EXPECT_NEAR(content->anchoredPosition.y, 300, 0.01f);
}

TEST_F(ScrollTest, RecyclingListKeepsAFixedNumberOfCells) {
  Build(0);
  GameObject* tmpl = GameObject::Create("Row");
  tmpl->AddComponent<RectTransform>()->sizeDelta = {0, 100};
  tmpl->AddComponent<Image>();
  tmpl->SetActive(false);
  auto* list = content->gameObject().AddComponent<RecyclingList>();
  list->cellTemplate = tmpl;
  list->cellHeight = 100;
  list->spacing = 20;
  list->paddingTop = list->paddingBottom = 0;
  std::map<const GameObject*, int> bound;
  int binds = 0;
  list->bind = [&](GameObject& cell, int index) {
    bound[&cell] = index;
    ++binds;
  };
  list->SetCount(1000);
  RunFrames(1);
  const int cells = list->CellCount();
  EXPECT_EQ(cells, 7);  // 600 / 120 rounded up, and one spare each end
  EXPECT_NEAR(content->Rect().height, 1000 * 120 - 20, 1e-2f);
  scroll->StopMovement();

  struct Case {
    float normalized;
    int first;
  } cases[] = {{1.0f, 0}, {0.5f, 497}, {0.0f, 993}, {0.999f, 0}};
  for (const Case& c : cases) {
    scroll->SetVerticalNormalizedPosition(c.normalized);
    RunFrames(1);
    EXPECT_EQ(list->CellCount(), cells) << c.normalized;
    EXPECT_EQ(list->FirstShown(), c.first) << c.normalized;
    EXPECT_EQ(list->EndShown(), std::min(1000, c.first + cells));
    // Every shown index is bound to exactly one cell.
    std::set<int> shown;
    for (auto& [cell, index] : bound)
      if (cell->ActiveSelf() && list->IndexOf(*cell) == index) shown.insert(index);
    EXPECT_EQ(int(shown.size()), list->EndShown() - list->FirstShown()) << c.normalized;
    EXPECT_EQ(*shown.begin(), list->FirstShown());
  }
  // Scrolling by one row rebinds one cell, not all of them.
  scroll->SetVerticalNormalizedPosition(1.0f);
  RunFrames(1);
  binds = 0;
  content->anchoredPosition.y += 120;
  RunFrames(1);
  EXPECT_EQ(binds, 1);
  EXPECT_EQ(list->CellCount(), cells);
}

TEST_F(ScrollTest, DropdownOpensChoosesAndCloses) {
  RectTransform* rt = Add("Language", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 80}, {360, 900});
  rt->gameObject().AddComponent<Image>();
  auto* dd = rt->gameObject().AddComponent<Dropdown>();
  GameObject* cap = GameObject::Create("Caption", &rt->transform());
  cap->AddComponent<RectTransform>()->Stretch();
  dd->caption = cap->AddComponent<Text>();
  dd->options = {"English", "Français", "Deutsch"};
  dd->itemHeight = 80;
  dd->SetValue(0, false);
  std::vector<int> changes;
  dd->onValueChanged.Subscribe([&](int v) { changes.push_back(v); });
  auto tap = [&](Vec2 p) {
    Frame({{PointerPhase::Down, p}});
    Frame({{PointerPhase::Up, p}});
  };
  tap({360, 900});
  ASSERT_TRUE(dd->IsOpen());
  ASSERT_EQ(dd->Items().size(), 3u);
  // The list hangs under the control: item 2's centre is 8 + 2.5 rows down.
  tap({360, 860 - 4 - 8 - 80 * 2.5f});
  EXPECT_FALSE(dd->IsOpen());
  EXPECT_EQ(dd->Value(), 2);
  EXPECT_EQ(dd->caption->text, "Deutsch");
  tap({360, 900});
  ASSERT_TRUE(dd->IsOpen());
  tap({100, 200});  // outside: closes, keeps the value
  EXPECT_FALSE(dd->IsOpen());
  EXPECT_EQ(changes, std::vector<int>{2});
  dd->SetValue(99);
  EXPECT_EQ(dd->Value(), 2) << "clamped to the last option";
}

}  // namespace
