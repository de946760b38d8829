// The popup framework: one opening however often a popup is opened, a close
// that cuts an opening short, the confirm callback, and the two-line popup's
// arguments.
#include <gtest/gtest.h>

#include <any>

#include "engine/core/log.h"
#include "popups/popup_fixture.h"

namespace {

using namespace popup_testing;

// Follows the two-line popup through opening, closing and confirming by advancing simulated time
// and reading the panel's alpha and scale. The animations overlap on purpose: a second Open or a
// Close arrives before the previous step has ended, and the tests check which one wins. Closing
// has stages in a fixed order, with the closed event first, then the hiding of the panel, then the
// end of the dimmer's fade. The waits are chosen to land between those stages, so changing an
// animation time can mean changing them too.
class UiPopupTest : public PopupTest {
 protected:
  // Needs a panel with a CanvasGroup, so it cannot be used on a popup made with MakeCommon(false).
  float Alpha(game::UiPopup* p) { return p->panel->gameObject().GetComponent<engine::CanvasGroup>()->alpha; }
  float Scale(game::UiPopup* p) { return p->panel->transform().LocalScale().x; }
};

TEST_F(UiPopupTest, OpeningTwiceRefreshesWithoutReplayingTheAnimation) {
  game::UiPopup_Common* p = MakeCommon();
  int first = 0, second = 0;
  p->Open({std::string("Shop"), std::string("Buy it?")}, [&] { ++first; });
  EXPECT_TRUE(p->_isopened);
  EXPECT_TRUE(Shown(p->panel.Get()));
  EXPECT_TRUE(p->dimmer->gameObject().ActiveSelf());
  // Stops partway through the opening, so the second Open meets a running animation.
  RunFor(0.1);
  const float alphaBefore = Alpha(p);
  EXPECT_GT(alphaBefore, 0.2f);

  // A repeated Open still takes the new texts and the new callback; only the animation is left
  // alone.
  p->Open({std::string("Shop"), std::string("Really?")}, [&] { ++second; });
  EXPECT_EQ(p->subtitle->text, "Really?");
  // A replay would have dropped the panel back to half size and clear.
  EXPECT_GE(Alpha(p), alphaBefore);
  EXPECT_GT(Scale(p), 0.5f);
  // This makes 0.25 s since the first Open but only 0.15 s since the second, so full alpha here
  // fits one uninterrupted opening.
  RunFor(0.15);
  EXPECT_FLOAT_EQ(Alpha(p), 1.0f);
  EXPECT_FLOAT_EQ(Scale(p), 1.0f);
  EXPECT_NEAR(p->dimmer->image->color.w, p->dimmer->alpha, 1e-4f);

  p->OnConfirm();
  // The second callback replaced the first rather than joining it.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(UiPopupTest, ClosingWhileOpeningCutsTheOpeningShortAndHides) {
  game::UiPopup_Common* p = MakeCommon();
  int closed = 0;
  p->eventClosed.Subscribe([&] { ++closed; });
  p->Open({std::string("a"), std::string("b")});
  RunFor(0.05);
  // Kept as the mark to compare with: if the opening fade went on after Close, alpha would rise
  // above this value.
  const float alphaAtClose = Alpha(p);
  p->Close();
  // The event fires inside Close, well before the panel is hidden.
  EXPECT_EQ(closed, 1);
  // Close sets the scale straight to full size, although the opening was only 0.05 s old.
  EXPECT_FLOAT_EQ(Scale(p), 1.0f);
  RunFor(0.1);
  EXPECT_LT(Alpha(p), alphaAtClose) << "the opening fade must not go on";
  EXPECT_TRUE(p->_isopened) << "open until the hide step";
  // Now 0.35 s after Close, past the hide step.
  RunFor(0.25);
  EXPECT_FALSE(p->_isopened);
  EXPECT_FALSE(Shown(p->panel.Get()));
  EXPECT_FLOAT_EQ(Alpha(p), 0.0f);
  // The dimmer takes longer than the panel, so it is checked only 0.75 s after Close.
  RunFor(0.4);
  EXPECT_FALSE(p->dimmer->gameObject().ActiveSelf());
}

TEST_F(UiPopupTest, OpeningWhileClosingBringsThePopupBack) {
  game::UiPopup_Common* p = MakeCommon();
  p->Open({std::string("a"), std::string("b")});
  RunFor(0.3);
  p->Close();
  RunFor(0.27);  // past the dimmer's fade-out start, before the hide step
  p->Open({std::string("again"), std::string("b")});
  // Long enough for a leftover hide step or dimmer fade from the first closing to do its damage.
  // If reopening failed to cancel them, the panel or the dimmer would be off by now.
  RunFor(1.0);
  EXPECT_TRUE(p->_isopened);
  EXPECT_TRUE(Shown(p->panel.Get()));
  EXPECT_FLOAT_EQ(Alpha(p), 1.0f);
  EXPECT_TRUE(p->dimmer->gameObject().ActiveSelf());
  EXPECT_NEAR(p->dimmer->image->color.w, p->dimmer->alpha, 1e-4f);
  EXPECT_EQ(p->title->text, "again");
}

TEST_F(UiPopupTest, ConfirmRunsTheCallbackOnceThroughTheOkButton) {
  game::UiPopup_Common* p = MakeCommon();
  int ok = 0;
  p->Open({std::string("a"), std::string("b")}, [&] { ++ok; });
  RunFor(0.3);
  Click(p->btnConfirm.Get());
  Click(p->btnConfirm.Get());  // a second tap while it closes
  EXPECT_EQ(ok, 1);
  // Confirming empties the stored callback, which is why the second tap adds nothing.
  EXPECT_FALSE(p->onconfirmed);
  RunFor(0.4);
  EXPECT_FALSE(Shown(p->panel.Get()));

  // The close button closes without confirming.
  p->Open({std::string("a"), std::string("b")}, [&] { ++ok; });
  RunFor(0.3);
  Click(p->btnClose.front().Get());
  RunFor(0.4);
  EXPECT_FALSE(Shown(p->panel.Get()));
  EXPECT_EQ(ok, 1);
}

TEST_F(UiPopupTest, ConfirmThatOpensTheSamePopupAgainLeavesItShown) {
  game::UiPopup_Common* p = MakeCommon();
  // The inner Open runs while the confirm is still being handled. The closing that belongs to the
  // confirm must not then hide the popup that was just reopened.
  p->Open({std::string("Buy?"), std::string("100")}, [&] { p->Open({std::string("Thanks"), std::string("Bought")}); });
  RunFor(0.3);
  Click(p->btnConfirm.Get());
  RunFor(1.0);
  EXPECT_TRUE(Shown(p->panel.Get()));
  EXPECT_EQ(p->title->text, "Thanks");
}

TEST_F(UiPopupTest, APanelWithoutCanvasGroupOpensButCloseHidesNothing) {
  engine::log::Capture log;
  game::UiPopup_Common* p = MakeCommon(false);
  // The message is already logged by the time MakeCommon returns, so the check happens on waking
  // and not on opening.
  EXPECT_TRUE(log.Contains("UiPopup - CanvasGroup Error"));
  p->Open({std::string("a"), std::string("b")});
  RunFor(0.3);
  EXPECT_TRUE(Shown(p->panel.Get()));
  p->Close();
  RunFor(0.5);
  // Without a group to fade, the panel stays shown after Close. This pins the present behaviour,
  // so a change to it will fail here.
  EXPECT_TRUE(Shown(p->panel.Get()));
}

TEST_F(UiPopupTest, TwoLinePopupReadsItsArgumentsByPosition) {
  struct Case {
    const char* name;
    game::PopupArgs args;
    std::string title, subtitle;
    bool titleError, subtitleError;
  };
  // An argument may hold a std::string or a C string. A missing, empty or wrongly typed one leaves
  // its line blank and logs an error for that line only: 5 as a title blanks the title while the
  // subtitle still reads Buy?.
  const Case cases[] = {
      {"both texts", {std::string("Notice"), std::string("Buy?")}, "Notice", "Buy?", false, false},
      {"C strings", {"Notice", "Buy?"}, "Notice", "Buy?", false, false},
      {"no subtitle", {std::string("Notice")}, "Notice", "", false, true},
      {"a number for a title", {5, std::string("Buy?")}, "", "Buy?", true, false},
      {"empty title", {std::string(""), std::string("Buy?")}, "", "Buy?", true, false},
      {"nothing", {}, "", "", true, true},
  };
  game::UiPopup_Common* p = MakeCommon();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Old text is planted so that a line which was skipped can be told from one that was cleared.
    p->title->text = "old";
    p->subtitle->text = "old";
    // A new capture for each row keeps one row's errors from counting in the next.
    engine::log::Capture log;
    // The popup is never closed between rows, so this relies on a repeated Open refreshing the
    // texts.
    p->Open(c.args);
    EXPECT_EQ(p->title->text, c.title);
    EXPECT_EQ(p->subtitle->text, c.subtitle);
    EXPECT_EQ(log.Contains("UiPopup_Common ] Title ERROR"), c.titleError);
    EXPECT_EQ(log.Contains("UiPopup_Common ] SubTitle ERROR"), c.subtitleError);
  }
}

}  // namespace
