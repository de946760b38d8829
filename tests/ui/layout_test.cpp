// Rect layout maths, canvas scaling and point conversion.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "ui_fixture.h"

using engine::Vec2;

namespace {

void ExpectVec(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

class LayoutTest : public ui_test::UiTest {};

TEST_F(LayoutTest, AnchorsPivotsAndOffsetsPlaceTheRect) {
  struct Case {
    const char* name;
    Vec2 aMin, aMax, pivot, size, pos;
    Vec2 canvasMin, canvasMax;  // expected corners on the 720 × 1280 canvas
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {310, 615}, {410, 665}},
      {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {88, 88}, {-20, -30}, {612, 1162}, {700, 1250}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100}, {0, 10}, {20, 60}, {700, 1240}},
      {"bottom strip, pivot at bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 0}, {0, 0}, {720, 200}},
      {"pivot at lower left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, {5, 5}, {365, 645}, {375, 655}},
  };
  for (const Case& c : cases) {
    auto* rt = Add(c.name, nullptr, c.aMin, c.aMax, c.pivot, c.size, c.pos);
    engine::UiWorld::Get().Layout();
    engine::UiRect r = rt->CanvasRect();
    ExpectVec(r.Min(), c.canvasMin, c.name);
    ExpectVec(r.Max(), c.canvasMax, c.name);
  }
}

TEST_F(LayoutTest, OffsetsRoundTripAndChildrenFollowParentScale) {
  auto* parent = Add("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
  parent->SetOffsetMin({-150, -50});
  parent->SetOffsetMax({50, 150});
  ExpectVec(parent->sizeDelta, {200, 200}, "size from offsets");
  ExpectVec(parent->anchoredPosition, {-50, 50}, "position from offsets");
  ExpectVec(parent->OffsetMin(), {-150, -50}, "offset min");

  // A child on the parent's right edge moves and grows with the parent's scale.
  auto* child = Add("Child", &parent->transform(), {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {20, 20}, {0, 0});
  parent->transform().SetLocalScale(engine::Vec3(2, 2, 1));
  engine::UiWorld::Get().Layout();
  // Parent pivot at (310, 690); its right edge is 100 units out, doubled.
  ExpectVec(child->CanvasRect().Center(), {510, 690}, "child centre");
  EXPECT_NEAR(child->CanvasRect().width, 40, 1e-3f);
}

TEST_F(LayoutTest, CanvasScalesToOtherScreens) {
  struct Case {
    int w, h;
    float match;
    float scale;
    Vec2 size;
  } cases[] = {
      {720, 1280, 0, 1.0f, {720, 1280}},
      {540, 960, 0, 0.75f, {720, 1280}},
      {1080, 2400, 0, 1.5f, {720, 1600}},  // a tall phone gains height
      {1080, 2400, 1, 1.875f, {576, 1280}},
      {1280, 720, 0.5f, 1.0f, {1280, 720}},  // landscape: the two ratios cancel in log space
      {1440, 1280, 0.5f, 1.41421f, {1018.234f, 905.097f}},
  };
  for (const Case& c : cases) {
    engine::Screen::Get().SetSize(c.w, c.h);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
    ExpectVec(canvas->Size(), c.size, "canvas size");
  }
  // A button anchored to the bottom-right stays in the corner on the tall phone.
  engine::Screen::Get().SetSize(1080, 2400);
  canvas->matchWidthOrHeight = 0;
  auto* rt = Add("Corner", nullptr, {1, 0}, {1, 0}, {1, 0}, {100, 100}, {0, 0});
  engine::UiWorld::Get().Layout();
  ExpectVec(rt->CanvasRect().Max(), {720, 100}, "corner");
  Vec2 local;
  ASSERT_TRUE(engine::ScreenPointToLocalPointInRectangle(*rt, Vec2(1080 - 75, 2400 - 75), local));
  ExpectVec(local, {-50, 50}, "screen to local");
}

}  // namespace
