// Routines: eager first step, the kinds of waits, nesting, and stopping with
// their owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

// Starts coroutines on a component and steps the runtime by hand to see when each one resumes and
// when it is dropped. The routines append to the log, or raise a counter, around their waits, so
// the log shows how far each has got. Starting a routine runs its body up to the first wait at
// once; from then on RunFrames or RunFor moves it along. The scheduler's Count falls back to zero
// once routines have finished or been stopped.
class Host : public ComponentT<Host> {
 public:
  std::vector<std::string> log;
  int ticks = 0;

  Routine Steps() {
    log.push_back("first");
    co_await WaitForSeconds(1.0f);
    log.push_back("after 1s");
    co_await NextFrame();
    log.push_back("next frame");
  }
  Routine Realtime(float s) {
    co_await WaitForSecondsRealtime(s);
    log.push_back("real");
  }
  Routine Scaled(float s) {
    co_await WaitForSeconds(s);
    log.push_back("scaled");
  }
  Routine Ticker() {
    while (true) {
      ++ticks;
      co_await NextFrame();
    }
  }
  Routine Child() {
    log.push_back("child start");
    co_await WaitForSeconds(0.5f);
    log.push_back("child end");
  }
  Routine Parent() {
    log.push_back("parent start");
    co_await Child();
    log.push_back("parent end");
  }
  Routine Fixed() {
    for (int i = 0; i < 3; ++i) {
      co_await WaitForFixedUpdate();
      log.push_back("fixed");
    }
  }
  bool flag = false;
  Routine Until() {
    co_await WaitUntil([this] { return flag; });
    log.push_back("until");
  }
};

class Routines : public testing_support::RuntimeTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    RuntimeTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
};

TEST_F(Routines, FirstStepRunsBeforeStartReturns) {
  host->StartCoroutine(host->Steps());
  EXPECT_EQ(host->log, (std::vector<std::string>{"first"}));
  RunFor(0.95);
  // Still waiting just short of one second. The loop below then goes frame by frame, up to 1.1 s
  // at most, so the test does not depend on the exact frame in which the wait ends.
  EXPECT_EQ(host->log.size(), 1u);
  while (host->log.size() < 2 && rt_->GetTime().time < 1.1) RunFrames(1);
  EXPECT_EQ(host->log.back(), "after 1s");
  EXPECT_GE(rt_->GetTime().time, 1.0);
  RunFrames(1);
  EXPECT_EQ(host->log.back(), "next frame");
  EXPECT_EQ(rt_->Routines().Count(), 0u);
}

TEST_F(Routines, UnscaledWaitsRunWhileTimeIsStoppedAndScaledOnesDoNot) {
  Time::SetTimeScale(0);
  host->StartCoroutine(host->Realtime(0.5f));
  host->StartCoroutine(host->Scaled(0.5f));
  RunFor(2.0);
  // Two real seconds cover the 0.5 s realtime wait, while the scaled wait has not advanced at all.
  EXPECT_EQ(host->log, (std::vector<std::string>{"real"}));
  Time::SetTimeScale(1);
  // The scaled wait still has its full 0.5 s to go, and 0.6 s covers it.
  RunFor(0.6);
  EXPECT_EQ(host->log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Routines, StopWhenTheOwnerIsDisabledDeactivatedOrDestroyed) {
  struct Case {
    const char* name;
    void (*stop)(Host*);
  };
  const Case cases[] = {
      {"disable", [](Host* h) { h->SetEnabled(false); }},
      {"deactivate", [](Host* h) { h->gameObject().SetActive(false); }},
      {"destroy", [](Host* h) { GameObject::Destroy(&h->gameObject()); }},
      {"stop all", [](Host* h) { h->StopAllCoroutines(); }},
  };
  for (const Case& c : cases) {
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartCoroutine(h->Ticker());
    RunFrames(3);
    // One tick from the eager first step and one for each of the three frames.
    EXPECT_EQ(h->ticks, 4) << c.name;
    // Taken before the stop, because in the destroy case `h` dangles after the next frames. Only
    // this reference tells whether `h` may still be touched.
    Ref<Host> ref(h);
    c.stop(h);
    RunFrames(3);
    if (ref) {
      EXPECT_EQ(h->ticks, 4) << c.name;
      // Both switches are turned back on, whichever of them the case used.
      h->SetEnabled(true);
      h->gameObject().SetActive(true);
      RunFrames(2);
      EXPECT_EQ(h->ticks, 4) << c.name << ": a stopped routine does not come back";
    }
    EXPECT_EQ(rt_->Routines().Count(), 0u) << c.name;
  }
}

TEST_F(Routines, ARoutineThatStopsItsOwnerEndsCleanly) {
  struct Self : ComponentT<Self> {
    int after = 0;
    Routine Go() {
      co_await NextFrame();
      // Deactivating the owner from inside its own routine does not cut the running step short;
      // the routine is dropped at its next wait.
      gameObject().SetActive(false);
      ++after;  // the step finishes; the routine is gone afterwards
      co_await NextFrame();
      ++after;
    }
  };
  Self* s = GameObject::Create("s")->AddComponent<Self>();
  s->StartCoroutine(s->Go());
  RunFrames(4);
  // A routine that had been resumed again would have made this 2.
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(rt_->Routines().Count(), 0u);
}

TEST_F(Routines, AwaitingAChildRoutineWaitsForItsEnd) {
  host->StartCoroutine(host->Parent());
  // Awaiting the child runs its first step immediately, within the same StartCoroutine call.
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent start", "child start"}));
  RunFor(0.4);
  EXPECT_EQ(host->log.size(), 2u);
  RunFor(0.2);
  // At 0.6 s the child's 0.5 s wait is over, and the parent goes on after it.
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(Routines, FixedStepAndConditionWaits) {
  host->StartCoroutine(host->Fixed());
  host->StartCoroutine(host->Until());
  // Frames of 0.02 s match the fixed step, so each of the three frames resumes the fixed wait
  // once.
  RunFrames(1, 0.02);
  RunFrames(2, 0.02);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "fixed"), 3);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "until"), 0);
  host->flag = true;
  RunFrames(1);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "until"), 1);
}

TEST_F(Routines, NotStartedOnAnInactiveOwner) {
  host->gameObject().SetActive(false);
  RoutineId id = host->StartCoroutine(host->Ticker());
  // The id converts to false, and the scheduler has taken nothing on, so the routine is not kept
  // for a later activation.
  EXPECT_FALSE(id);
  EXPECT_EQ(rt_->Routines().Count(), 0u);
}

}  // namespace
