// Fill geometry of images: radial and linear.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"

using engine::FillMethod;
using engine::Vec2;

namespace {

// Checks the polygons that image fills produce in a unit square: a centre point followed by the
// outline of the filled part. Both tests pass their results here, where points must match in
// order. The size is asserted first because the loop indexes both lists; a mismatch leaves this
// helper but not the calling test, so later cases still run.
void ExpectPolygon(const std::vector<Vec2>& got, const std::vector<Vec2>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << what << " point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << what << " point " << i;
  }
}

TEST(FillTest, RadialFanCoversTheSweptCorners) {
  const Vec2 c(0.5f);
  struct Case {
    const char* name;
    // For the radial fill, 0 starts at the middle of the bottom edge, 1 right, 2 top, 3 left.
    int origin;
    bool clockwise;
    // 0.25 sweeps 90°: from (0.5, 0) clockwise past the corner (0, 0) to (0, 0.5). At 0.125 the
    // sweep ends on a corner, which is listed once.
    float amount;
    std::vector<Vec2> fan;
  } cases[] = {
      {"nothing", 0, true, 0.0f, {}},
      {"quarter from the bottom, clockwise", 0, true, 0.25f, {c, {0.5f, 0}, {0, 0}, {0, 0.5f}}},
      {"quarter from the bottom, counter-clockwise", 0, false, 0.25f, {c, {0.5f, 0}, {1, 0}, {1, 0.5f}}},
      {"half from the top, clockwise", 2, true, 0.5f, {c, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
      {"eighth from the right, counter-clockwise", 1, false, 0.125f, {c, {1, 0.5f}, {1, 1}}},
      {"whole from the left", 3, true, 1.0f, {c, {0, 0.5f}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 0.5f}}},
      {"over one is whole", 3, true, 1.7f, {c, {0, 0.5f}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 0.5f}}},
  };
  for (const Case& k : cases)
    ExpectPolygon(engine::FillPolygon(FillMethod::Radial360, k.origin, k.amount, k.clockwise), k.fan, k.name);
}

TEST(FillTest, LinearFillGrowsFromItsOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Vec2 mn, mx;
  } cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {0, 0}, {0.25f, 1}}, {FillMethod::Horizontal, 1, 0.25f, {0.75f, 0}, {1, 1}},
      {FillMethod::Horizontal, 0, 0.5f, {0, 0}, {0.5f, 1}},   {FillMethod::Vertical, 0, 1.0f, {0, 0}, {1, 1}},
      {FillMethod::Vertical, 1, 0.5f, {0, 0.5f}, {1, 1}},
  };
  for (const Case& k : cases) {
    auto fan = engine::FillPolygon(k.method, k.origin, k.amount, true);
    // Corners run counter-clockwise from the lower left, which is repeated to close the outline.
    // For 0.25 from origin 1 the centre is (0.875, 0.5).
    ExpectPolygon(fan, {(k.mn + k.mx) * 0.5f, k.mn, {k.mx.x, k.mn.y}, k.mx, {k.mn.x, k.mx.y}, k.mn}, "linear");
  }
  EXPECT_TRUE(engine::FillPolygon(FillMethod::Vertical, 0, 0.0f, true).empty());
}

}  // namespace
