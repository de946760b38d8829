// The level-point bar follows the store's points through GameInfo.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/point_ui.h"
#include "hud/hud_fixture.h"

namespace {

// Feeds points to the bar through GameInfo and reads back its text, fill and opacity. SetPoint
// updates the bar at once, while IncreasePoint plays the gain out over time, so the tests step the
// clock around it. The tutorial number decides whether the bar rests visible or hidden in the
// first store.
class PointBarTest : public hud_testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeHud();
    engine::RectTransform* bar = Element("PointBar", &ui->transform());
    // Switched off until the fills and the text are wired, so the component wakes with its parts
    // in place.
    bar->gameObject().SetActive(false);
    group = bar->gameObject().AddComponent<engine::CanvasGroup>();
    point = bar->gameObject().AddComponent<game::PointUI>();
    point->canvasGroup = group;
    for (int s = 0; s < 2; ++s)
      point->fillImage.push_back(Element("Fill", &bar->transform())->gameObject().AddComponent<engine::Image>());
    point->pointTxt = TextOn(&bar->transform());
    bar->gameObject().SetActive(true);
    ui->pointUI = point;
  }
  engine::CanvasGroup* group = nullptr;
  game::PointUI* point = nullptr;
};

TEST_F(PointBarTest, ShowsThePointsAndFillsUpWhenPointsAreGained) {
  EXPECT_FLOAT_EQ(group->alpha, 0) << "hidden until the store sets it up";
  game::GameInfo& gi = Start();
  gi.SetTutorialNumber(100);  // past the step that shows the bar in the first store
  RunFrames(1);

  gi.SetPoint(30);  // the lvTable's top level ends at 100 points
  EXPECT_EQ(point->pointTxt->text, "30 / 100");
  engine::Image* fill = point->fillImage[0].Get();
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.3f);
  EXPECT_TRUE(fill->gameObject().ActiveSelf());
  EXPECT_FALSE(point->fillImage[1]->gameObject().ActiveSelf()) << "only the current store's fill shows";
  EXPECT_FLOAT_EQ(group->alpha, 1);

  gi.IncreasePoint(70);
  // At 0.9 s the fill still shows the old 30 of 100; by 1.6 s it has reached (30 + 70) / 100 = 1.
  RunFor(0.9);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.3f) << "the bar fills a second after the gain";
  RunFor(0.7);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
  EXPECT_EQ(point->pointTxt->text, "MAX");
}

TEST_F(PointBarTest, FirstStoreHidesTheBarEarlyInTheTutorial) {
  game::GameInfo& gi = Start();
  gi.SetTutorialNumber(0);
  RunFrames(1);
  // Setting the points updates them without revealing the bar; only the gain below does that.
  gi.SetPoint(10);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  gi.IncreasePoint(5);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(group->alpha, 1) << "a gain shows the bar for a while";
  RunFor(7.0);
  EXPECT_FLOAT_EQ(group->alpha, 0) << "and it fades again";
}

}  // namespace
