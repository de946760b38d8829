// The toast queue: messages drained 0.05 s apart with the newest on top,
// each shown for its duration and then dropped away while fading.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/tween/ease.h"
#include "popups/popup_fixture.h"

namespace {

using namespace popup_testing;

// Sends messages through the toast popup's Open and watches the live message objects as time
// advances. The first message of a burst appears inside the call, while later ones wait in a queue
// that a timed routine empties. Each message owns a slot in the layout list and moves toward it,
// and both are gone once the message has closed. The helper collects the messages again on each
// call, because the set changes as time runs.
class ToastTest : public PopupTest {
 protected:
  // The live messages (the template excluded), oldest first.
  std::vector<game::UiToastMessage*> Messages(game::UiPopup_Toast* t) {
    std::vector<game::UiToastMessage*> all, live;
    t->gameObject().GetComponentsInChildren(all);
    // A message whose destruction is queued still exists until the frame ends, so it is filtered
    // out along with inactive ones.
    for (auto* m : all)
      if (m->gameObject().ActiveInHierarchy() && !m->gameObject().IsDestroyQueued()) live.push_back(m);
    return live;
  }
  static std::string Text(game::UiToastMessage* m) { return m->Value(); }
};

TEST_F(ToastTest, ToastsOfOneFrameAppearAGapApartNewestOnTop) {
  game::UiPopup_Toast* t = MakeToast();
  t->Open({std::string("one"), 2.0f});
  t->Open({std::string("two"), 5.0f});
  t->Open({std::string("three")});
  // No frame has run yet: the first message was created inside Open and the other two are waiting.
  ASSERT_EQ(Messages(t).size(), 1u);
  EXPECT_EQ(Text(Messages(t)[0]), "one");
  EXPECT_TRUE(t->isProcessingQueue);

  // The checks fall at 0.03, 0.07, 0.12 and 0.17 s. With a gap of 0.05 s the second message is due
  // at 0.05 and the third at 0.10, and the queue is found idle by the last check.
  RunFor(0.03);
  EXPECT_EQ(Messages(t).size(), 1u);
  RunFor(0.04);
  EXPECT_EQ(Messages(t).size(), 2u);
  RunFor(0.05);
  EXPECT_EQ(Messages(t).size(), 3u);
  RunFor(0.05);
  EXPECT_FALSE(t->isProcessingQueue);

  // Queued messages keep the duration of the call that started the draining.
  for (auto* m : Messages(t)) EXPECT_FLOAT_EQ(m->lifeTime, 2.0f) << Text(m);

  // Each follows its own slot; the newest slot is the list's first, so the
  // newest message stands highest.
  RunFor(1.0);
  auto ms = Messages(t);
  ASSERT_EQ(ms.size(), 3u);
  EXPECT_EQ(t->layoutroot->transform().GetChild(0), &ms[2]->slotrect->transform());
  EXPECT_GT(ms[2]->_rect->anchoredPosition.y, ms[1]->_rect->anchoredPosition.y);
  EXPECT_GT(ms[1]->_rect->anchoredPosition.y, ms[0]->_rect->anchoredPosition.y);
  // A message and its slot have different parents, so their own positions do not compare; both
  // centres are converted to canvas space first.
  const engine::Vec2 goalCanvas = ms[0]->slotrect->LocalToCanvas(Vec2(0));
  EXPECT_NEAR(ms[0]->_rect->LocalToCanvas(Vec2(0)).y, goalCanvas.y, 1.0f);
  for (auto* m : ms) EXPECT_FLOAT_EQ(m->canvas->alpha, 1.0f);
}

TEST_F(ToastTest, AMessageStaysForItsDurationThenDropsAwayFading) {
  struct Case {
    const char* name;
    game::PopupArgs args;
    float life;
  };
  // A float or a double is taken as seconds. A missing duration or one of another type falls back
  // to 3 s, so the text 5 is not parsed as a number.
  const Case cases[] = {
      {"given in seconds", {std::string("hi"), 1.5f}, 1.5f},
      {"a double", {std::string("hi"), 4.0}, 4.0f},
      {"absent", {std::string("hi")}, 3.0f},
      {"not a number", {std::string("hi"), std::string("5")}, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::UiPopup_Toast* t = MakeToast();
    t->Open(c.args);
    ASSERT_EQ(Messages(t).size(), 1u);
    game::UiToastMessage* m = Messages(t)[0];
    EXPECT_FLOAT_EQ(m->lifeTime, c.life);
    // This reference turns empty when its object is destroyed, which makes the slot's removal
    // testable without touching a dead pointer.
    engine::Ref<engine::RectTransform> slot = m->slotrect;

    // For a life of 1.5 s this stops at 1.65 s, when the message must still be standing. The next
    // check, at 1.95 s, must find it closing.
    RunFor(0.2 + c.life - 0.05);
    ASSERT_EQ(Messages(t).size(), 1u);
    EXPECT_FALSE(m->IsClosing());
    const float y = m->_rect->anchoredPosition.y;
    RunFor(0.3);
    EXPECT_TRUE(m->IsClosing());
    EXPECT_LT(m->canvas->alpha, 1.0f);
    EXPECT_LT(m->_rect->anchoredPosition.y, y);
    RunFor(0.5);
    EXPECT_TRUE(Messages(t).empty());
    EXPECT_FALSE(slot) << "the slot goes with its message";
    // Removes the popup with all its children, so the next row counts only its own message.
    GameObject::DestroyImmediate(&t->gameObject());
  }
}

TEST_F(ToastTest, DropsFiveHundredUnitsOnClose) {
  game::UiPopup_Toast* t = MakeToast();
  t->Open({std::string("hi"), 1.0f});
  game::UiToastMessage* m = Messages(t)[0];
  // Short enough that the message has not begun to close by itself, so the drop starts at the call
  // below.
  RunFor(1.0);
  m->Close();
  const float y = m->_rect->anchoredPosition.y;
  const int frames = 27;  // 0.45 s of the 0.5 s drop
  RunFrames(frames);
  // 27 frames at 60 per second are 0.45 s, or 0.9 of the 0.5 s drop. The expected distance is the
  // full drop scaled by the easing value at that point.
  const float along = engine::EvaluateEase(engine::Ease::InFlash, frames / 60.0f / 0.5f);
  EXPECT_NEAR(m->_rect->anchoredPosition.y, y - game::UiToastMessage::kCloseDrop * along, 2.0f);
  // The fade is already complete although the drop still has 0.05 s to go.
  EXPECT_FLOAT_EQ(m->canvas->alpha, 0.0f);
}

TEST_F(ToastTest, AnEmptyMessageIsLoggedAndStillShown) {
  game::UiPopup_Toast* t = MakeToast();
  engine::log::Capture log;
  t->Open({});
  EXPECT_TRUE(log.Contains("UiPopup_Toast ] string ERROR"));
  ASSERT_EQ(Messages(t).size(), 1u);
  // A missing text does not stop the toast: it appears with the default duration.
  EXPECT_FLOAT_EQ(Messages(t)[0]->lifeTime, 3.0f);
}

TEST_F(ToastTest, ASwitchedOffToastPopupStillTakesToastsAfterwards) {
  game::UiPopup_Toast* t = MakeToast();
  t->Open({std::string("one")});
  t->Open({std::string("two")});
  t->gameObject().SetActive(false);  // mid-queue: its routine stops
  RunFor(0.2);
  t->Open({std::string("three")});
  // Open switches the object back on by itself.
  EXPECT_TRUE(t->gameObject().ActiveSelf());
  RunFor(0.2);
  std::vector<std::string> shown;
  for (auto* m : Messages(t)) shown.push_back(Text(m));
  // The message still queued when the popup went off is kept and shown before the new one, so
  // order survives the interruption.
  EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three"}));
  // A flag left set by the stopped routine would leave the queue looking busy; it has to be clear
  // once everything is shown.
  EXPECT_FALSE(t->isProcessingQueue);
}

}  // namespace
