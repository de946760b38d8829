// The notice and guide lines, the speech bubble and its texts, the compass
// and the idle camera zoom.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/characters/player_whereabouts.h"
#include "game/core/port.h"
#include "game/hub/global_event.h"
#include "game/hub/localization.h"
#include "game/signs/build_sign.h"
#include "game/stage/zoom_request.h"
#include "game/world/hud_widgets.h"
#include "hud/hud_fixture.h"

namespace {

using hud_testing::HudTest;

// The stage's zoom request and the player's walking, as the idle zoom reads
// them: pending until cleared (or for good with keepPending).
struct IdleStore : game::ZoomRequest, game::PlayerWhereabouts {
  bool pending = true, keepPending = false, moving = false;
  int cleared = 0;
  bool IsZoomPending() const override { return pending; }
  // Counts the zooms, as the tests read them. By default the flag drops and a second zoom has
  // nothing to start it; with keepPending it stays up.
  void ClearZoomPending() override {
    pending = keepPending;
    ++cleared;
  }
  bool IsPlayerMoving() const override { return moving; }
};

class GuidanceTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeHud();
  }
};

// The first notice is due to hide at 2.0 s and the second comes at 1.5 s. The line is still there
// at 1.95 s and gone at 2.05 s, so the newer notice does not extend the time.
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

// Unlike the notices, a new bubble replaces the older one's time. The first would end at 2.5 s,
// the second starts at 1.5 s and ends at 4.0 s: it is still up at 3.0 s and gone at 4.1 s.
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
  struct Strings : game::Localization {
    std::string Localize(const std::string& table, const std::string& key) const override { return table + ":" + key; }
  } strings;
  auto registration = game::Port<game::Localization>::Register(strings);
  EXPECT_EQ(game::UIManager::SpeechText(3), "ui:sp-03");
  game::Port<game::HudWidgets>::Get().OnSpeechFor(14, 2.5f);
  EXPECT_EQ(ui->speechUI->txt->text, "ui:sp-14");
  registration.Reset();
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
  // The target is set on the manager but read and cleared through the port, so both must work on
  // the same state.
  game::HudWidgets& widgets = game::Port<game::HudWidgets>::Get();
  ASSERT_NE(widgets.CompassTarget(), nullptr);
  EXPECT_EQ(widgets.CompassTarget()->GetComponent<game::BuildSign>(), sign);
  widgets.ClearCompassTarget();
  EXPECT_EQ(ui->GetDestination(), nullptr);
  EXPECT_EQ(widgets.CompassTarget(), nullptr);
}

TEST_F(GuidanceTest, IdleZoomRunsOnceAfterThreeStillSecondsUnlessAPanelIsOpen) {
  IdleStore store;
  auto zoom = game::Port<game::ZoomRequest>::Register(store);
  auto player = game::Port<game::PlayerWhereabouts>::Register(store);
  const int& cleared = store.cleared;

  // Had the four seconds under the open panel counted, the zoom would come as soon as the panel
  // closes. Instead nothing happens 2.9 s after closing, and it runs by 3.1 s.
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
  IdleStore store;
  // The flag stays up here, so only the walking can hold the zoom back.
  store.keepPending = true;
  store.moving = true;
  auto zoom = game::Port<game::ZoomRequest>::Register(store);
  auto player = game::Port<game::PlayerWhereabouts>::Register(store);
  const int& cleared = store.cleared;
  // A reference, so changing it changes what the registered store answers.
  bool& moving = store.moving;
  RunFor(5);
  EXPECT_EQ(cleared, 0);
  moving = false;
  // Just past the three seconds and too short for a second round, so the count must be exactly one
  // although the flag is still pending.
  RunFor(3.1);
  EXPECT_EQ(cleared, 1);
}

}  // namespace
