// The notice and guide lines, the speech bubble and its texts, the compass
// and the idle camera zoom.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/hub/global_event.h"
#include "game/signs/build_sign.h"
#include "game/signs/sign_links.h"
#include "hud/hud_fixture.h"

namespace {

using hud_testing::HudTest;

class GuidanceTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeHud();
  }
};

TEST_F(GuidanceTest, EveryNoticeHidesTheLineTwoSecondsAfterItself) {
  ui->OnNoticeTxt("first");
  RunFor(1.5);
  ui->OnNoticeTxt("second");
  EXPECT_EQ(ui->noticeTxtObj_txt->text, "second");
  RunFor(0.45);
  EXPECT_TRUE(Shown(ui->noticeTxtObj));
  RunFor(0.1);
  EXPECT_FALSE(Shown(ui->noticeTxtObj)) << "the first notice's hide comes 0.5 s after the second shows";
}

TEST_F(GuidanceTest, GuideLineShowsChangesAndHides) {
  ui->OnGuideText("Build the door");
  EXPECT_TRUE(ui->IsGuideTextShown());
  ui->OffGuideText();
  ui->OnlyChangeGuideText("Collect money");
  EXPECT_FALSE(ui->IsGuideTextShown()) << "changing the text alone does not show the line";
  EXPECT_EQ(ui->GuideText(), "Collect money");
  EXPECT_EQ(ui->GuideTxt->text, "Collect money");
}

TEST_F(GuidanceTest, SpeechBubbleShowsItsLineAndLeavesAfterItsTime) {
  ui->OnSpeech(14, 2.5f);
  ASSERT_TRUE(ui->speechUI->gameObject().ActiveSelf());
  EXPECT_TRUE(ui->IsSpeech);
  EXPECT_EQ(ui->speechUI->txt->text, "I need money!") << "the English line of the string table";
  RunFor(1.5);
  ui->OnSpeech(2, 2.5f);
  RunFor(1.5);
  EXPECT_TRUE(ui->IsSpeech) << "a newer bubble keeps its own time";
  RunFor(1.1);
  EXPECT_FALSE(ui->IsSpeech);
  EXPECT_FALSE(ui->speechUI->gameObject().ActiveSelf());
}

TEST_F(GuidanceTest, TextsGoThroughTheLocaliserWhenThereIsOne) {
  game::GlobalEvent::I()->links.localize = [](const std::string& table, const std::string& key) {
    return table + ":" + key;
  };
  EXPECT_EQ(game::UIManager::SpeechText(3), "ui:sp-03");
  game::SignLinks::Get().onSpeech(14, 2.5f);
  EXPECT_EQ(ui->speechUI->txt->text, "ui:sp-14");
  game::GlobalEvent::I()->links.localize = nullptr;
  EXPECT_EQ(game::UIManager::SpeechText(99), "sp-99") << "no line in the table: the key";
}

TEST_F(GuidanceTest, CompassWithoutDestinationSaysSo) {
  ui->OnCompass();
  EXPECT_TRUE(Shown(ui->noticeTxtObj));
  EXPECT_EQ(ui->noticeTxtObj_txt->text, "Nothing to do right now.");
}

TEST_F(GuidanceTest, TheSignThatIsTheCompassTargetCanClearIt) {
  engine::GameObject* signObj = engine::GameObject::Create("Sign");
  auto* sign = signObj->AddComponent<game::BuildSign>();
  ui->SetDestination(signObj);
  game::SignLinks& links = game::SignLinks::Get();
  EXPECT_EQ(links.compassTarget(), sign);
  links.clearCompassTarget();
  EXPECT_EQ(ui->GetDestination(), nullptr);
  EXPECT_EQ(links.compassTarget(), nullptr);
}

TEST_F(GuidanceTest, IdleZoomRunsOnceAfterThreeStillSecondsUnlessAPanelIsOpen) {
  bool pending = true;
  int cleared = 0;
  ui->links.isZoomPending = [&] { return pending; };
  ui->links.clearZoomPending = [&] {
    pending = false;
    ++cleared;
  };
  ui->links.isPlayerMoving = [] { return false; };

  ui->OpenPopup_Upgrade(true);
  RunFor(4);
  EXPECT_EQ(cleared, 0) << "an open panel holds the timer";
  EXPECT_FALSE(ui->IsZoomOut());
  ui->OpenPopup_Upgrade(false);
  EXPECT_TRUE(ui->IsZoomOut());
  RunFor(2.9);
  EXPECT_EQ(cleared, 0);
  RunFor(0.2);
  EXPECT_EQ(cleared, 1);
  RunFor(4);
  EXPECT_EQ(cleared, 1) << "the zoom runs once per pending flag";
}

TEST_F(GuidanceTest, WalkingHoldsTheIdleTimer) {
  int cleared = 0;
  bool moving = true;
  ui->links.isZoomPending = [] { return true; };
  ui->links.clearZoomPending = [&] { ++cleared; };
  ui->links.isPlayerMoving = [&] { return moving; };
  RunFor(5);
  EXPECT_EQ(cleared, 0);
  moving = false;
  RunFor(3.1);
  EXPECT_EQ(cleared, 1);
}

}  // namespace
