// Single tweens: what each kind writes, start values, loops, kill against
// complete, time scale, delayed calls, targets that die, links, stale handles
// and callbacks that change the tween engine while it runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Gives each test a new object at the origin with scale 1, to be used as the target of its tweens.
class TweenTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    obj = GameObject::Create("obj");
  }
  Transform& tr() { return obj->transform(); }
  GameObject* obj = nullptr;
};

// Compares axis by axis, so a failure names the component. The failing line reported is in here,
// which is why callers in a loop set a SCOPED_TRACE first.
void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TweenTest, EachKindWritesItsPropertyAndEndsExactly) {
  // `make` starts the tween, `read` fetches the property it should write, in world or local space
  // to suit the tween, and `end` is the value expected once it is over.
  struct Case {
    const char* name;
    std::function<Tween(Transform&)> make;
    std::function<Vec3(Transform&)> read;
    Vec3 end;
  };
  const Case cases[] = {
      {"Move",
       [](Transform& t) {
         return tween::Move(t, {1, 2, 3}, 0.5f);
       },
       [](Transform& t) { return t.Position(); },
       {1, 2, 3}},
      // An axis move leaves the other components alone.
      {"MoveY",
       [](Transform& t) { return tween::MoveY(t, 5, 0.5f); },
       [](Transform& t) { return t.Position(); },
       {10, 5, 0}},
      // A local move under a parent at x = 10 ends 10 to the right in the world.
      {"LocalMove",
       [](Transform& t) {
         return tween::LocalMove(t, {1, 0, 0}, 0.5f);
       },
       [](Transform& t) { return t.LocalPosition(); },
       {1, 0, 0}},
      {"LocalMoveZ",
       [](Transform& t) { return tween::LocalMoveZ(t, -2, 0.5f); },
       [](Transform& t) { return t.LocalPosition(); },
       {0, 0, -2}},
      {"Scale",
       [](Transform& t) { return tween::Scale(t, 3.0f, 0.5f); },
       [](Transform& t) { return t.LocalScale(); },
       {3, 3, 3}},
      {"ScaleX",
       [](Transform& t) { return tween::ScaleX(t, 2.0f, 0.5f); },
       [](Transform& t) { return t.LocalScale(); },
       {2, 1, 1}},
      {"LocalRotate",
       [](Transform& t) {
         return tween::LocalRotate(t, {0, 90, 0}, 0.5f);
       },
       [](Transform& t) { return t.LocalEulerAngles(); },
       {0, 90, 0}},
      {"Jump",
       [](Transform& t) {
         // The arguments are the landing point, a height of 2, one hop and the duration; the hop
         // adds nothing to y at the end.
         return tween::Jump(t, {4, 0, 0}, 2, 1, 0.5f);
       },
       [](Transform& t) { return t.Position(); },
       {4, 0, 0}},
      // Punches and shakes come back to where they started.
      {"PunchScale",
       [](Transform& t) { return tween::PunchScale(t, Vec3(0.25f), 0.5f); },
       [](Transform& t) { return t.LocalScale(); },
       {1, 1, 1}},
      {"ShakeScale",
       [](Transform& t) { return tween::ShakeScale(t, 0.5f, 1.0f); },
       [](Transform& t) { return t.LocalScale(); },
       {1, 1, 1}},
      {"PunchRotation",
       [](Transform& t) { return tween::PunchRotation(t, {0, 0, 30}, 0.5f); },
       [](Transform& t) { return t.LocalEulerAngles(); },
       {0, 0, 0}},
      {"BlendableLocalRotateBy",
       [](Transform& t) { return tween::BlendableLocalRotateBy(t, {0, 90, 0}, 0.5f); },
       [](Transform& t) { return t.LocalEulerAngles(); },
       {0, 90, 0}},
  };
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The child starts at local zero under a parent at x = 10. That is why the world-space MoveY
    // case ends at {10, 5, 0}, while LocalMoveZ, read in local space, ends at {0, 0, -2}.
    GameObject* g = GameObject::Create(c.name, &parent->transform());
    Vec3 before = c.read(g->transform());
    Tween t = c.make(g->transform());
    RunFor(0.25);
    // The end value alone proves little for punches and shakes, which finish where they began: a
    // tween that never wrote anything would pass. The half-way reading shows that the property
    // really changed.
    Vec3 mid = c.read(g->transform());
    EXPECT_GT(glm::length(mid - before), 1e-3f) << "nothing moved half-way";
    RunFor(0.3);
    EXPECT_FALSE(t.IsActive());
    ExpectVec(c.read(g->transform()), c.end, 1e-4f);
  }
}

TEST_F(TweenTest, JumpPeaksAtItsPowerHalfWayAndHopsTheGivenNumberOfTimes) {
  std::vector<float> heights;
  tween::Jump(tr(), {2, 0, 0}, 1.5f, 2, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    heights.push_back(tr().Position().y);
  });
  // Steps of 0.125 s put heights[i] at (i + 1) × 0.125 s: index 1 is 0.25 s, 3 is 0.5 s, 5 is 0.75
  // s and 7 is 1.0 s. The linear ease keeps the peaks on these samples.
  RunFor(1.1, 0.125);
  // Linear over 1 s, two hops: peaks at 0.25 s and 0.75 s, down between.
  ASSERT_GE(heights.size(), 8u);
  EXPECT_NEAR(heights[1], 1.5f, 1e-5f);
  EXPECT_NEAR(heights[3], 0.0f, 1e-5f);
  EXPECT_NEAR(heights[5], 1.5f, 1e-5f);
  EXPECT_NEAR(heights[7], 0.0f, 1e-5f);
}

TEST_F(TweenTest, BlendableRotationsAddUpAndKeepTurningWhenLooped) {
  // Two turns of 90° at once make 180°, where tweens that set the rotation
  // would fight and leave 90°.
  tween::BlendableLocalRotateBy(tr(), {0, 90, 0}, 0.5f);
  // The second turn is shorter, so the two overlap for 0.3 s and then one goes on alone; each must
  // add only its own share to whatever the rotation is.
  tween::BlendableLocalRotateBy(tr(), {0, 90, 0}, 0.3f);
  RunFor(0.6);
  EXPECT_NEAR(tr().LocalEulerAngles().y, 180.0f, 1e-3f);
  // A spinner: half a turn a loop, restarted without end, keeps going round.
  tr().SetLocalRotation(QuatIdentity());
  tween::BlendableLocalRotateBy(tr(), {0, 180, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
  // 0.75 s is one and a half loops: 180° from the first and 90° from half of the second make 270°.
  // If a restart put the rotation back to its start, this would read 90°.
  RunFor(0.75);
  EXPECT_NEAR(tr().LocalEulerAngles().y, 270.0f, 3.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  float v = 0;
  Tween t = tween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  RunFor(0.25);
  v = 4;  // changed while the tween waits
  // The first 0.25 s use up the delay and the next 0.5 s are half of the tween, so v is 4 + (10 −
  // 4) × 0.5 = 7. A start read at creation would give 5.
  RunFor(0.25 + 0.5);
  EXPECT_NEAR(v, 7.0f, 0.2f);  // half-way from 4 to 10
  // Relative: the end is the start read then plus the amount.
  float r = 1;
  tween::To([&] { return r; }, [&](float x) { r = x; }, 2.0f, 0.5f).SetRelative().SetDelay(0.2f);
  RunFor(0.1);
  // Changed before the 0.2 s delay is over, so the relative tween goes from 5 to 5 + 2 = 7 and not
  // from 1 to 3.
  r = 5;
  RunFor(1.0);
  EXPECT_FLOAT_EQ(r, 7.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ValueKindsFollowTheGettersType) {
  int coins = 1000;
  std::vector<int> seen;
  // The getter returns an int, so the setter receives whole numbers, and the end must be hit
  // exactly. Vec4 and Vec2 go through the same call below.
  tween::To([&] { return coins; },
            [&](int c) {
              coins = c;
              seen.push_back(c);
            },
            1500, 1.0f)
      .SetEase(Ease::InOutQuad);
  Vec4 colour(1, 1, 1, 1);
  tween::To([&] { return colour; }, [&](Vec4 c) { colour = c; }, Vec4(1, 0, 0, 0), 1.0f);
  Vec2 anchor(0);
  tween::To([&] { return anchor; }, [&](Vec2 a) { anchor = a; }, Vec2(3, -3), 1.0f);
  RunFor(1.1);
  EXPECT_EQ(coins, 1500);
  // Equal neighbours are allowed because, where the ease is slow, consecutive frames can give the
  // same whole number; a step back is not.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_EQ(colour, Vec4(1, 0, 0, 0));
  EXPECT_EQ(anchor, Vec2(3, -3));
}

TEST_F(TweenTest, LoopTypesEndWhereTheyShould) {
  struct Case {
    LoopType type;
    int loops;
    float end;
  };
  const Case cases[] = {
      {LoopType::Restart, 3, 10},      // each loop 0 → 10
      {LoopType::Yoyo, 2, 0},          // 0 → 10 → 0
      {LoopType::Yoyo, 3, 10},         // … → 10
      {LoopType::Incremental, 3, 30},  // 0 → 10 → 20 → 30
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    SCOPED_TRACE(c.loops);
    float v = 0;
    int steps = 0;
    bool completed = false;
    tween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 0.2f)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { completed = true; });
    // The extra 0.1 s carries the run past the last loop, so a tween that went round once too
    // often would show in the step count.
    RunFor(0.2 * c.loops + 0.1);
    EXPECT_FLOAT_EQ(v, c.end);
    // The last loop counts as a step as well, so OnStepComplete runs once per loop and not only
    // between loops.
    EXPECT_EQ(steps, c.loops);
    EXPECT_TRUE(completed);
  }
}

TEST_F(TweenTest, EndlessLoopsKeepGoing) {
  float v = 0;
  int steps = 0;
  bool completed = false;
  Tween t = tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f)
                .SetLoops(-1, LoopType::Yoyo)
                .OnStepComplete([&] { ++steps; })
                .OnComplete([&] { completed = true; });
  // 100 loops of 0.1 s plus half a loop, which keeps the check away from a loop boundary; rounding
  // may still shift the count by one.
  RunFor(10.05);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_NEAR(steps, 100, 1);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(std::isinf(t.Duration()));
  // One frame spanning many loops counts each of them.
  rt().Step(1.0);  // longer than the longest frame the simulation takes (1/3 s)
  // The step is held to 1/3 s, which takes the time from 10.05 to about 10.38 s and so adds three
  // loops, not ten.
  EXPECT_NEAR(steps, 103, 1);
  // Completing an endless tween ends its current loop.
  t.Complete();
  // An endless tween never reaches OnComplete by playing; Complete() still runs it, and the tween
  // is then gone.
  EXPECT_TRUE(completed);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillSkipsCompletionWhileCompleteRunsIt) {
  // `stop` is one way of ending the tween in mid-flight, and `completes` tells whether that way
  // should run the remaining steps and OnComplete before OnKill.
  struct Case {
    const char* name;
    std::function<void(Tween&)> stop;
    bool completes;
  };
  const Case cases[] = {
      {"Kill", [](Tween& t) { t.Kill(); }, false},
      {"Kill(complete)", [](Tween& t) { t.Kill(true); }, true},
      {"Complete", [](Tween& t) { t.Complete(); }, true},
      {"tween::Kill(target)", [this](Tween&) { EXPECT_EQ(tween::Kill(tr()), 1); }, false},
      {"tween::Kill(target, complete)", [this](Tween&) { tween::Kill(tr(), true); }, true},
      {"KillAll", [](Tween&) { EXPECT_EQ(tween::KillAll(), 1); }, false},
      {"KillAll(complete)", [](Tween&) { tween::KillAll(true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case leaves x at 10 or part-way, and the range check for a plain kill needs a
    // start at 0.
    tr().SetLocalPosition(Vec3(0));
    std::vector<std::string> log;
    Tween t = tween::LocalMoveX(tr(), 10, 1.0f)
                  .SetLoops(2)
                  .OnStepComplete([&] { log.push_back("step"); })
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    RunFor(0.5);
    c.stop(t);
    // Two more frames give a late or repeated callback the chance to appear in the log.
    RunFrames(2);
    EXPECT_FALSE(t.IsActive());
    if (c.completes) {
      // Stopped at 0.5 s, the tween is inside the first of two 1 s loops. Completing it still has
      // to report both loop ends, hence two steps, then the completion and last the kill.
      EXPECT_EQ(log, (std::vector<std::string>{"step", "step", "complete", "kill"}));
      EXPECT_FLOAT_EQ(tr().LocalPosition().x, 10.0f);
    } else {
      EXPECT_EQ(log, std::vector<std::string>{"kill"});
      // A plain kill leaves the property where the last frame put it: neither back at 0 nor moved
      // on to 10.
      EXPECT_GT(tr().LocalPosition().x, 0.0f);
      EXPECT_LT(tr().LocalPosition().x, 10.0f);
    }
  }
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroAndUnscaledOnesRun) {
  float scaled = 0, unscaled = 0;
  bool scaledCall = false, unscaledCall = false;
  tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on unscaled time, as the last argument does for the second
  // delayed call.
  tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  tween::DelayedCall(0.5f, [&] { scaledCall = true; });
  tween::DelayedCall(
      0.5f, [&] { unscaledCall = true; }, true);
  RunFor(0.25);
  Time::SetTimeScale(0);
  float held = scaled;
  // Two seconds are enough for the unscaled pair to finish, while the scaled pair stays at 0.25 s
  // of its own time.
  RunFor(2);
  EXPECT_FLOAT_EQ(scaled, held);
  EXPECT_FALSE(scaledCall);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_TRUE(unscaledCall);
  Time::SetTimeScale(1);
  // Scaled time goes on from 0.25 to 0.55 s, past the 0.5 s call, and the linear tween stands at
  // about 0.55.
  RunFor(0.3);
  EXPECT_TRUE(scaledCall);
  EXPECT_NEAR(scaled, 0.55f, 0.02f);
}

TEST_F(TweenTest, DelayedCallFiresOnceOnTimeAndNeverAfterBeingKilled) {
  int fired = 0, killedFired = 0;
  double firedAt = -1;
  tween::DelayedCall(0.5f, [&] {
    ++fired;
    firedAt = Time::GameTime();
  });
  Tween cancelled = tween::DelayedCall(0.5f, [&] { ++killedFired; });
  RunFor(0.4);
  // Killed 0.1 s before it is due; the run that follows goes well past 0.5 s, so a call that was
  // still scheduled would fire.
  cancelled.Kill();
  RunFor(1.0);
  EXPECT_EQ(fired, 1);
  EXPECT_NEAR(firedAt, 0.5, kFrame + 1e-6);
  EXPECT_EQ(killedFired, 0);
  // Nothing to call: nothing scheduled.
  EXPECT_FALSE(tween::DelayedCall(1, nullptr).IsActive());
  // The call that fired released itself, the killed one is gone, and the null one never took a
  // place.
  EXPECT_EQ(tween::TotalActive(), 0);
}

// A component holding plain values for a tween to write through a getter and setter; `writes`
// counts the setter's calls.
class Fader : public ComponentT<Fader> {
 public:
  float alpha = 1;
  int writes = 0;
};

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesWithoutTouchingIt) {
  Fader* fader = obj->AddComponent<Fader>();
  bool killed = false, completed = false;
  int* writes = &fader->writes;
  // The setter writes into the component: after destruction that would be a
  // use after free (AddressSanitizer reports it).
  Tween fade = tween::To(
                   *fader, [fader] { return fader->alpha; },
                   [fader](float a) {
                     fader->alpha = a;
                     ++fader->writes;
                   },
                   0.0f, 1.0f)
                   .OnKill([&] { killed = true; })
                   .OnComplete([&] { completed = true; });
  GameObject* mover = GameObject::Create("mover");
  Tween move = tween::Move(mover->transform(), {5, 0, 0}, 1.0f);
  Sequence seq = tween::NewSequence().Append(tween::Scale(mover->transform(), 2.0f, 1.0f));
  RunFor(0.2);
  // Must be read before the Destroy calls below, since `writes` points into the component.
  EXPECT_GT(*writes, 0);
  GameObject::Destroy(obj);
  GameObject::Destroy(mover);
  // Gives the engine a few frames in which to notice the dead targets and end their tweens.
  RunFrames(3);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(move.IsActive());
  // Losing the target counts as a kill and not as a completion: OnKill runs and OnComplete does
  // not.
  EXPECT_TRUE(killed);
  EXPECT_FALSE(completed);
  // The sequence itself has no target: it plays on, skipping the dead tween.
  EXPECT_TRUE(seq.IsActive());
  RunFor(1);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(tween::TotalActive(), 0);
}

TEST_F(TweenTest, LinksKillOrHoldWithTheirObject) {
  // What should be true while the linked object is inactive: `aliveWhileInactive` says the tween
  // still exists, `movesWhileInactive` that it still writes its value.
  struct Case {
    LinkBehaviour behaviour;
    bool aliveWhileInactive;
    bool movesWhileInactive;
  };
  const Case cases[] = {
      {LinkBehaviour::KillOnDestroy, true, true},
      {LinkBehaviour::KillOnDisable, false, false},
      {LinkBehaviour::PauseOnDisable, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.behaviour));
    GameObject* owner = GameObject::Create("owner");
    float v = 0;
    Tween t = tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetLink(*owner, c.behaviour);
    RunFor(0.2);
    // The object is only switched off here, not destroyed, so KillOnDestroy must let the tween run
    // on.
    owner->SetActive(false);
    float before = v;
    RunFor(0.2);
    EXPECT_EQ(t.IsActive(), c.aliveWhileInactive);
    EXPECT_EQ(v > before, c.movesWhileInactive);
    owner->SetActive(true);
    // Destroying the object ends the tween in the remaining cases, whatever the behaviour; with
    // KillOnDisable it is already dead. The tween refers to the local `v`, so it must not live
    // into the next iteration.
    GameObject::Destroy(owner);
    RunFrames(2);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, StaleHandlesAreIgnoredAfterTheirSlotIsReused) {
  Tween old = tween::Scale(tr(), 2.0f, 0.1f);
  RunFor(0.2);
  ASSERT_FALSE(old.IsActive());
  // The pool hands the same slot out again; the old handle must not reach it.
  bool killed = false;
  Tween fresh = tween::LocalMoveX(tr(), 1, 1.0f).OnKill([&] { killed = true; });
  // The four statements from here on go through the old handle. Had they reached the new tween,
  // the checks below would find it killed, finished or paused.
  old.Kill();
  old.Complete();
  old.Pause();
  old.SetLoops(-1).SetDelay(5);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_FALSE(killed);
  EXPECT_FALSE(Tween().IsActive());
  Tween().Kill();  // an empty handle is safe too
  RunFor(1.1);
  EXPECT_FLOAT_EQ(tr().LocalPosition().x, 1.0f);
}

TEST_F(TweenTest, PauseRestartAndGoto) {
  float v = 0;
  int completes = 0;
  Tween t = tween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
                .SetEase(Ease::Linear)
                .SetAutoKill(false)
                .OnComplete([&] { ++completes; });
  RunFor(0.5);
  t.Pause();
  float held = v;
  RunFor(0.5);
  EXPECT_FLOAT_EQ(v, held);
  EXPECT_FALSE(t.IsPlaying());
  // Goto writes the value for that time at once, without waiting for a frame, and leaves a paused
  // tween paused; with true as second argument, as below, it plays on from there.
  t.Goto(0.25f);
  EXPECT_FLOAT_EQ(v, 2.5f);
  EXPECT_FALSE(t.IsPlaying());
  t.Goto(0.9f, true);
  // From 0.9 s only 0.1 s is left, so the tween reaches its end and completes for the first time.
  RunFor(0.2);
  EXPECT_FLOAT_EQ(v, 10.0f);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());  // kept: no auto-kill
  t.Restart();
  // Restart puts the start value back at once, before any frame has run, and playing through again
  // gives the second completion.
  EXPECT_FLOAT_EQ(v, 0.0f);
  RunFor(1.1);
  EXPECT_EQ(completes, 2);
  // Without auto-kill a finished tween stays until it is killed by hand.
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksMayCreateKillAndCompleteTweens) {
  std::vector<std::string> log;
  float a = 0, b = 0;
  Tween other = tween::To([&] { return b; }, [&](float x) { b = x; }, 1.0f, 5.0f).OnComplete([&] {
    log.push_back("other complete");
  });
  // Declared empty first and assigned afterwards, so that the callback can capture the handle by
  // reference and use it to kill its own tween.
  Tween self;
  self = tween::To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 1.0f).OnUpdate([&] {
    if (a < 0.5f) return;
    log.push_back("half");
    // The completion callback of `other` runs while this OnUpdate is still on the stack, so the
    // engine must stand being re-entered here.
    other.Complete();  // completes another tween from inside a callback
    self.Kill();       // and kills the tween whose callback is running
    tween::DelayedCall(0.1f, [&] { log.push_back("made in a callback"); });
  });
  RunFor(1.5);
  EXPECT_EQ(log, (std::vector<std::string>{"half", "other complete", "made in a callback"}));
  // `other` lasts 5 s, so after 1.5 s only the Complete call can have brought b to its end. a
  // stays below 1 because its tween was killed on the first frame at or above 0.5.
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_LT(a, 1.0f);
  // KillAll from inside a callback takes everything down, the caller too.
  int calls = 0;
  for (int i = 0; i < 5; ++i)
    tween::DelayedCall(0.1f * static_cast<float>(i + 1), [&] {
      ++calls;
      tween::KillAll();
    });
  // All five calls would be due by 0.5 s. The first, at 0.1 s, kills the other four and itself, so
  // the count stays at 1.
  RunFor(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tween::TotalActive(), 0);
}

TEST_F(TweenTest, KillByIdAndCountsOfWhatWasKilled) {
  for (int i = 0; i < 3; ++i) tween::DelayedCall(1, [] {}).SetId(7);
  tween::DelayedCall(1, [] {}).SetId(8);
  EXPECT_EQ(tween::TotalActive(), 4);
  EXPECT_EQ(tween::KillById(7), 3);
  EXPECT_EQ(tween::TotalActive(), 1);
  // Delayed calls have no target, so killing by the object's transform finds nothing, and the call
  // with id 8 is left alone.
  EXPECT_EQ(tween::Kill(tr()), 0);
}

TEST(TweenTeardown, DestroyingTheRuntimeWithLiveTweensCallsNothingBack) {
  // Shared and captured by value, so the counter is still valid in callbacks that would run while
  // the Runtime is torn down.
  auto called = std::make_shared<int>(0);
  {
    Runtime rt;
    GameObject* g = GameObject::Create("g");
    tween::Move(g->transform(), {1, 1, 1}, 5).OnKill([called] { ++*called; }).OnComplete([called] { ++*called; });
    tween::NewSequence().AppendInterval(1).AppendCallback([called] { ++*called; }).SetLoops(-1);
    tween::DelayedCall(3, [called] { ++*called; });
    // One step gets the tweens going, so the teardown meets running ones and not only freshly made
    // ones.
    rt.Step(0.1);
    // The move, the sequence and the delayed call; the interval and the callback inside the
    // sequence are not counted.
    EXPECT_EQ(tween::TotalActive(), 3);
  }
  EXPECT_EQ(*called, 0);
  // Without a Runtime, the free functions and handles do nothing.
  EXPECT_EQ(tween::KillAll(), 0);
  // The Runtime ended with the block above, so this asks for a count when no engine exists.
  EXPECT_EQ(tween::TotalActive(), 0);
}

}  // namespace
