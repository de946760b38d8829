// Sequences: where Append, Join, Insert and Prepend place things, the order
// of callbacks whatever the frame length, loops of a timeline, relative
// scales that must not drift, nested and killed members, and sequences
// larger than the pools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Gives each test one object to animate, and helpers whose callbacks write to a log, so that a
// test can check order by comparing one list of strings.
class SequenceTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    obj = GameObject::Create("obj");
  }
  Transform& tr() { return obj->transform(); }
  // A tween of `seconds` that logs its start and end.
  Tween Logged(Log& log, const std::string& name, float seconds) {
    // The log is captured by reference and the name by value, so the log has to outlive the tween
    // while the name may be a temporary. "A+" marks the start of A and "A-" its completion.
    return tween::Empty(seconds).OnStart([&log, name] { log.push_back(name + "+"); }).OnComplete([&log, name] {
      log.push_back(name + "-");
    });
  }
  std::function<void()> Say(Log& log, const std::string& text) {
    return [&log, text] { log.push_back(text); };
  }
  GameObject* obj = nullptr;
};

TEST_F(SequenceTest, CallbacksRunInTimelineOrderWhateverTheFrameLength) {
  // Timeline (seconds):      0    0.1  0.2  0.3  0.4  0.5  0.6
  //   "first" (prepended)    *
  //   PrependInterval 0.1 pushes everything below back by 0.1
  //   A 0.2                       [---------]
  //   B joined with A             [----]
  //   "at 0.15" (inserted)            *
  //   "after A" (appended)                  *
  //   interval 0.1
  //   C 0.1                                      [----]
  //   "end"                                           *
  for (double frame : {1.0 / 60.0, 0.07, 0.3}) {
    SCOPED_TRACE(frame);
    Log log;
    Sequence s = tween::NewSequence();
    // InsertCallback places its entry at 0.05 on the timeline as it stands at that moment. The
    // later PrependInterval moves it to 0.15, after A and B start at 0.1 and before B ends at 0.2.
    s.Append(Logged(log, "A", 0.2f))
        .Join(Logged(log, "B", 0.1f))
        .InsertCallback(0.05f, Say(log, "at 0.15"))
        .AppendCallback(Say(log, "after A"))
        .AppendInterval(0.1f)
        .Append(Logged(log, "C", 0.1f))
        .AppendCallback(Say(log, "end"))
        .PrependInterval(0.1f)
        .PrependCallback(Say(log, "first"))
        .OnComplete(Say(log, "complete"));
    // A 0.2 + interval 0.1 + C 0.1 + prepended 0.1 = 0.5; B runs beside A, and callbacks take no
    // time.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    // With a frame of 0.3 one step crosses several entries at once, and they must still fire in
    // timeline order. Entries that share a time, such as "A-" and "after A" at 0.3, keep the order
    // in which they were added.
    RunFor(1.0, frame);
    EXPECT_EQ(log, (Log{"first", "A+", "B+", "at 0.15", "B-", "A-", "after A", "C+", "C-", "end", "complete"}));
  }
}

TEST_F(SequenceTest, BuildTimelineShowsThingsAtTheirTimes) {
  // The appear animation of a new section: shown at scale 0, grown to 1 from
  // 0.3 s to 0.6 s with an out-back ease, an effect shown at 0.3 s, the
  // follow-up at 0.6 s and the effect put away at 0.9 s.
  Log log;
  std::vector<double> times;
  // Builds a callback that records its label and the game time together, so log[i] and times[i]
  // describe the same event.
  auto at = [&](const std::string& what) {
    return [&, what] {
      log.push_back(what);
      times.push_back(Time::GameTime());
    };
  };
  tween::NewSequence()
      .AppendCallback([&] { tr().SetLocalScale(0.0f); })
      .AppendCallback(at("shown"))
      .Insert(0.3f, tween::Scale(tr(), 1.0f, 0.3f).SetEase(Ease::OutBack))
      .InsertCallback(0.3f, at("effect"))
      .InsertCallback(0.6f, at("init"))
      .InsertCallback(0.9f, at("effect away"));
  RunFor(0.45);
  // At 0.45 s the growth is half done, where OutBack is already near 1.088, so 0.5 is a loose
  // lower bound.
  EXPECT_GT(tr().LocalScale().x, 0.5f);
  RunFor(1);
  EXPECT_EQ(log, (Log{"shown", "effect", "init", "effect away"}));
  // The callback at time 0 runs during the first step, when the clock already reads one frame,
  // hence 1/60 and not 0. The others may come up to a frame away from their mark.
  const double expected[] = {1.0 / 60.0, 0.3, 0.6, 0.9};
  ASSERT_EQ(times.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(times[i], expected[i], 1.0 / 60.0 + 1e-6) << i;
  EXPECT_FLOAT_EQ(tr().LocalScale().x, 1.0f);
}

TEST_F(SequenceTest, JoinAndInsertStartTweensAtTheirPlaceOnTheTimeline) {
  tr().SetLocalPosition(Vec3(0));
  Sequence s = tween::NewSequence()
                   .Append(tween::LocalMoveX(tr(), 1, 0.5f).SetEase(Ease::Linear))
                   .Append(tween::LocalMoveY(tr(), 1, 0.5f).SetEase(Ease::Linear))
                   .Join(tween::LocalMoveZ(tr(), 1, 1.0f).SetEase(Ease::Linear))  // starts with the y move
                   .Insert(0.25f, tween::Scale(tr(), 2.0f, 0.5f).SetEase(Ease::Linear));
  // x runs 0 to 0.5, y 0.5 to 1.0, z 0.5 to 1.5 and the scale 0.25 to 0.75, so the joined z move,
  // not the last append, sets the length.
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  RunFor(0.5);
  EXPECT_NEAR(tr().LocalPosition().x, 1.0f, 1e-5f);
  EXPECT_NEAR(tr().LocalPosition().z, 0.0f, 1e-5f);
  // The scale is half-way from 1 to 2 at 0.5 s. Values read in mid-flight get a wider tolerance
  // than finished ones, because a frame need not land exactly on the time asked for.
  EXPECT_NEAR(tr().LocalScale().x, 1.5f, 0.05f);
  RunFor(0.5);
  EXPECT_NEAR(tr().LocalPosition().y, 1.0f, 1e-5f);
  EXPECT_NEAR(tr().LocalPosition().z, 0.5f, 0.05f);
  RunFor(0.6);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(tr().LocalPosition(), Vec3(1, 1, 1));
}

TEST_F(SequenceTest, PrependPushesTheTimelineBackAndJoinFollowsIt) {
  std::vector<std::pair<std::string, double>> starts;
  auto timed = [&](const std::string& name, float seconds) {
    return tween::Empty(seconds).OnStart([&starts, name] { starts.emplace_back(name, Time::GameTime()); });
  };
  // Join goes with the entry placed last, which is B at the front and not A at the end. B and C
  // therefore start at 0 and A moves to 0.2, giving 0.2 + 0.3 = 0.5 in all.
  Sequence s = tween::NewSequence().Append(timed("A", 0.3f)).Prepend(timed("B", 0.2f)).Join(timed("C", 0.1f));
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  RunFor(0.6, 0.01);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0].first, "B");
  EXPECT_EQ(starts[1].first, "C");
  EXPECT_EQ(starts[2].first, "A");
  // Both starts fall in the same step and so read the same game time; A's start below may be off
  // by one 0.01 frame.
  EXPECT_NEAR(starts[0].second, starts[1].second, 1e-9);
  EXPECT_NEAR(starts[2].second - starts[0].second, 0.2, 0.011);
}

TEST_F(SequenceTest, ATimelineRunsEvenlyUnlessGivenAnEase) {
  for (Ease ease : {Ease::Unset, Ease::InQuad}) {
    SCOPED_TRACE(static_cast<int>(ease));
    tr().SetLocalPosition(Vec3(0));
    Sequence s = tween::NewSequence().Append(tween::LocalMoveX(tr(), 1, 1.0f).SetEase(Ease::Linear));
    // A sequence's own ease bends the time of the whole timeline: InQuad turns 0.5 into 0.25, and
    // the linear move inside then stands at 0.25. Left unset, a sequence runs linearly, whereas a
    // single tween falls back to OutQuad.
    if (ease != Ease::Unset) s.SetEase(ease);
    RunFor(0.5);
    EXPECT_NEAR(tr().LocalPosition().x, ease == Ease::Unset ? 0.5f : 0.25f, 0.02f);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(tr().LocalPosition().x, 1.0f);
  }
}

TEST_F(SequenceTest, LoopingIntervalCallsOnceAtOnceThenEveryIntervalOfGameTime) {
  // A callback, then a wait, without end: the first call is immediate.
  int calls = 0;
  Sequence loop = tween::NewSequence().AppendCallback([&] { ++calls; }).AppendInterval(1.5f).SetLoops(-1);
  RunFrames(1);
  EXPECT_EQ(calls, 1);
  // The next call would be due at 10.5 s, so the frame already run plus these 10 s stay clear of
  // it.
  RunFor(10);
  EXPECT_EQ(calls, 7);  // 0, 1.5, … 9
  Time::SetTimeScale(0);
  // Five seconds span several intervals, so a loop that ignored the time scale would raise the
  // count.
  RunFor(5);
  EXPECT_EQ(calls, 7);
  Time::SetTimeScale(1);
  loop.Kill();
  RunFor(5);
  EXPECT_EQ(calls, 7);
  EXPECT_FALSE(loop.IsActive());
}

TEST_F(SequenceTest, RelativeLoopingScaleComesBackWithoutDrift) {
  // Grow by 0.3 and shrink by 0.3, looped: every loop must end on the
  // original scale, at any frame length.
  for (double frame : {1.0 / 60.0, 0.037, 0.11}) {
    SCOPED_TRACE(frame);
    tr().SetLocalScale(Vec3(1.1f, 0.7f, 1.3f));
    const Vec3 original = tr().LocalScale();
    float worst = 0;
    // A relative tween ends at its start plus the amount. Starts read afresh in each loop from a
    // rounded scale would let small errors add up, which the tight limit on `worst` would show.
    Sequence bounce = tween::NewSequence()
                          .Append(tween::Scale(tr(), Vec3(0.3f), 0.25f).SetRelative())
                          .Append(tween::Scale(tr(), Vec3(-0.3f), 0.25f).SetRelative())
                          .SetLoops(-1);
    // Measured in the step callback because frames of 0.037 or 0.11 s step over the loop end; the
    // scale must be back at the original when the callback runs.
    bounce.OnStepComplete([&] { worst = std::max(worst, glm::length(tr().LocalScale() - original)); });
    RunFor(60, frame);
    // A loop takes 0.5 s, so 60 s hold about 120 of them; 100 makes sure the drift check saw many.
    EXPECT_GE(bounce.CompletedLoops(), 100);
    EXPECT_LT(worst, 1e-6f);
    // The highest point never creeps up either.
    bounce.Goto(0.25f);
    // 0.25 s is where growing turns into shrinking, so the scale there is the original plus 0.3 on
    // each axis.
    EXPECT_LT(glm::length(tr().LocalScale() - (original + Vec3(0.3f))), 1e-5f);
    // The loop has no end and its callback refers to `worst`, a local of this iteration, so it
    // must be killed before the iteration ends.
    bounce.Kill();
  }
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwardsAndNestedSequencesFollow) {
  tr().SetLocalPosition(Vec3(0));
  Log log;
  Sequence inner =
      tween::NewSequence().Append(tween::LocalMoveX(tr(), 2, 0.5f)).InsertCallback(0.25f, Say(log, "inner"));
  // One pass is 0.25 of waiting plus 0.5 of the inner sequence; two passes make the 1.5 checked
  // below. The second pass runs back from 0.75 to 0, so x returns to 0.
  Sequence outer = tween::NewSequence().AppendInterval(0.25f).Append(inner).SetLoops(2, LoopType::Yoyo);
  outer.OnStepComplete(Say(log, "step"));
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  RunFor(0.75);
  EXPECT_NEAR(tr().LocalPosition().x, 2.0f, 1e-5f);
  RunFor(0.8);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_NEAR(tr().LocalPosition().x, 0.0f, 1e-5f);
  // The inner callback is crossed going forwards and again going back; the
  // end where the timeline turns is not crossed twice.
  EXPECT_EQ(log, (Log{"inner", "step", "inner", "step"}));
}

TEST_F(SequenceTest, KillingATweenInsideASequenceOnlyTakesItOut) {
  GameObject* leaf = GameObject::Create("leaf");
  Log log;
  Sequence s = tween::NewSequence()
                   .Append(tween::LocalRotate(leaf->transform(), {0, 90, 0}, 0.3f))
                   .Join(tween::LocalMoveX(tr(), 1, 0.3f))
                   .AppendCallback(Say(log, "done"));
  RunFor(0.1);
  Vec3 turned = leaf->transform().LocalEulerAngles();
  // Kill by target matches the rotation alone: the x move has another target and the sequence is
  // not counted.
  EXPECT_EQ(tween::Kill(leaf->transform()), 1);
  RunFor(0.5);
  // The rotation stays where it was when killed, while the x move and the "done" callback show
  // that the rest of the timeline played on.
  EXPECT_EQ(leaf->transform().LocalEulerAngles(), turned);
  EXPECT_FLOAT_EQ(tr().LocalPosition().x, 1.0f);
  EXPECT_EQ(log, Log{"done"});
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompleteRunsTheRestOfTheTimelineAndKillDoesNot) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    Log log;
    Sequence s = tween::NewSequence()
                     .AppendInterval(1)
                     .AppendCallback(Say(log, "callback"))
                     .OnComplete(Say(log, "complete"))
                     .OnKill(Say(log, "kill"));
    RunFor(0.5);
    s.Kill(complete);
    // Runs past the 1 s mark where the callback stood, so a killed sequence that still fired it
    // would be caught.
    RunFor(1);
    EXPECT_EQ(log, complete ? (Log{"callback", "complete", "kill"}) : Log{"kill"});
  }
}

TEST_F(SequenceTest, MisuseIsLoggedAndChangesNothing) {
  log::Capture capture;
  Tween t = tween::LocalMoveX(tr(), 1, 0.5f);
  Sequence s = tween::NewSequence().Append(t);
  Sequence other = tween::NewSequence();
  other.Append(t);  // already in a sequence
  // Each of these calls is refused with its own message. The durations below show that neither the
  // self-append nor the negative interval changed s, and that t was not added to `other`.
  s.Append(s);      // itself
  t.Complete();     // run by its sequence
  s.AppendInterval(-1);
  EXPECT_TRUE(capture.Contains("already in a sequence"));
  EXPECT_TRUE(capture.Contains("cannot hold itself"));
  EXPECT_TRUE(capture.Contains("run by its sequence"));
  EXPECT_TRUE(capture.Contains("not valid"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(tr().LocalPosition().x, 1.0f);
}

TEST_F(SequenceTest, ASequenceLargerThanThePoolsStillPlaysInOrder) {
  // Both numbers are below the 600 tweens appended, so the pool runs out while the sequence is
  // still being built. That is logged a single time, and the members already placed must stay
  // valid.
  tween::SetCapacity(500, 312);
  log::Capture capture;
  constexpr int kCount = 600;
  std::vector<int> order;
  float value = 0;
  Sequence s = tween::NewSequence();
  for (int i = 0; i < kCount; ++i) {
    s.Append(tween::To([&] { return value; }, [&](float v) { value = v; }, static_cast<float>(i + 1), 0.01f)
                 .OnComplete([&order, i] { order.push_back(i); }));
  }
  // Tweens inside a sequence count as active too, so the total is 600 members plus the sequence
  // itself.
  EXPECT_EQ(tween::TotalActive(), kCount + 1);
  EXPECT_EQ(capture.Count("Tween pool of tweeners is full"), 1);
  EXPECT_NEAR(s.Duration(), 6.0f, 1e-3f);
  // A frame of 0.05 s covers about five tweens of 0.01 s, so several must start and complete
  // within one step, in order, each moving the value from i to i + 1.
  RunFor(6.5, 0.05);
  ASSERT_EQ(order.size(), static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(order[static_cast<size_t>(i)], i);
  EXPECT_FLOAT_EQ(value, static_cast<float>(kCount));
  EXPECT_EQ(tween::TotalActive(), 0);
}

}  // namespace
