// Animator: blended transitions, triggers, events per loop and at the end of
// a one-shot clip, a bool-driven Idle/Run/PickUp machine, keyed parts and
// blend weights, and speeds.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/anim/blend_shapes.h"
#include "engine/core/log.h"

using namespace engine;
using namespace anim_test;

namespace {

// Each track has a single key, so both poses are constant and a blend can be read directly: x runs
// from 0 to 10 and the arm from 0 to 90 degrees. Only the way from A to B has a blend time.
constexpr const char* kTwoPoses = R"({
  "parameters": {"Run": "bool"},
  "clips": {
    "A": {"length": 1, "loop": true, "tracks": [
      {"path": "Body", "property": "position.x", "keys": [[0, 0]]},
      {"path": "Body/ArmL", "property": "rotation.y", "keys": [[0, 0]]}]},
    "B": {"length": 1, "loop": true, "tracks": [
      {"path": "Body", "property": "position.x", "keys": [[0, 10]]},
      {"path": "Body/ArmL", "property": "rotation.y", "keys": [[0, 90]]}]}
  },
  "states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "B"}],
  "transitions": [
    {"from": "A", "to": "B", "when": "Run", "duration": 0.2},
    {"from": "B", "to": "A", "when": "!Run"}]
})";

// The event at time 0 makes each entry into Pack countable. The way back has no condition, only an
// exit time of 1, which is one full pass or 0.5 s.
constexpr const char* kPacking = R"({
  "parameters": {"Pack": "trigger"},
  "clips": {
    "Idle": {"length": 1, "loop": true},
    "Pack": {"length": 0.5, "events": [{"time": 0, "name": "PackStart"}]}
  },
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Pack", "clip": "Pack"}],
  "transitions": [
    {"from": "Idle", "to": "Pack", "when": "Pack"},
    {"from": "Pack", "to": "Idle", "exitTime": 1}]
})";

// Event times are fractions of the clip, not seconds: Mid at 0.5 falls 0.25 s into the 0.5 s loop.
// There are no transitions, so only Play changes the state.
constexpr const char* kEvents = R"({
  "clips": {
    "Loop": {"length": 0.5, "loop": true, "events": [
      {"time": 0, "name": "Start"}, {"time": 0.5, "name": "Mid"}, {"time": 1, "name": "End"}]},
    "Once": {"length": 0.5, "events": [{"time": 0.5, "name": "Half"}, {"time": 1, "name": "Done"}]}
  },
  "states": [{"name": "Loop", "clip": "Loop"}, {"name": "Once", "clip": "Once"}]
})";

// The two bools have four combinations and each one satisfies exactly one transition, so the state
// follows from the flags alone. CarryRun keys only the legs, which leaves the arms at rest in that
// state.
constexpr const char* kCarrier = R"({
  "parameters": {"Run": "bool", "PickUp": "bool"},
  "clips": {
    "Idle": {"length": 1, "loop": true, "tracks": [{"path": "Body", "property": "position.y", "keys": [[0, 1]]}]},
    "Run": {"generate": "walk", "length": 0.6, "swing": 40,
            "limbs": {"Body/LegL": 1, "Body/LegR": -1, "Body/ArmL": -1, "Body/ArmR": 1}},
    "Carry": {"length": 1, "loop": true, "tracks": [
      {"path": "Body/ArmL", "property": "rotation.x", "keys": [[0, -80]]},
      {"path": "Body/ArmR", "property": "rotation.x", "keys": [[0, -80]]}]},
    "CarryRun": {"generate": "walk", "length": 0.6, "swing": 40, "limbs": {"Body/LegL": 1, "Body/LegR": -1}}
  },
  "states": [
    {"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"},
    {"name": "PickUp", "clip": "Carry"}, {"name": "PickUpRun", "clip": "CarryRun"}],
  "transitions": [
    {"from": "any", "to": "Idle", "when": ["!Run", "!PickUp"], "duration": 0.1},
    {"from": "any", "to": "Run", "when": ["Run", "!PickUp"], "duration": 0.1},
    {"from": "any", "to": "PickUp", "when": ["!Run", "PickUp"], "duration": 0.1},
    {"from": "any", "to": "PickUpRun", "when": ["Run", "PickUp"], "duration": 0.1}]
})";

}  // namespace

TEST_F(AnimTest, TransitionsBlendPosesOverTheirTime) {
  Animator* a = MakeFigure(kTwoPoses);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("A")) << "the first state is the default";
  Transform& body = Part("Body");
  Transform& arm = Part("Body/ArmL");
  // Body has a track for x only, so this frame can show that y is left alone.
  RunFrames(1, 0.05);
  EXPECT_FLOAT_EQ(body.LocalPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(body.LocalPosition().y, 1.0f) << "axes no clip keys keep their place";

  a->SetBool("Run", true);
  RunFrames(1, 0.05);  // the transition starts
  EXPECT_TRUE(a->IsInTransition());
  EXPECT_TRUE(a->GetNextStateInfo().IsName("B"));
  // The frame that started the transition added no blend time, so these two give 0.1 s of 0.2 s: x
  // is halfway from 0 to 10 and the arm halfway from 0 to 90.
  RunFrames(2, 0.05);  // half of 0.2 s
  EXPECT_NEAR(body.LocalPosition().x, 5.0f, 1e-4f);
  EXPECT_NEAR(arm.LocalEulerAngles().y, 45.0f, 1e-2f) << "rotations blend by slerp";
  // Two more frames complete the 0.2 s, after which B is the current state and its pose applies in
  // full.
  RunFrames(2, 0.05);
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("B"));
  EXPECT_NEAR(body.LocalPosition().x, 10.0f, 1e-4f);

  a->SetBool("Run", false);
  RunFrames(1, 0.05);  // no blend time: at once
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("A"));
  EXPECT_FLOAT_EQ(body.LocalPosition().x, 0.0f);
}

TEST_F(AnimTest, TriggersFireOnceAndStayUntilATransitionUsesThem) {
  Animator* a = MakeFigure(kPacking);
  auto& heard = figure_->GetComponent<EventCounter>()->heard;
  a->SetTrigger("Pack");
  a->SetTrigger("Pack");  // a flag, not a count
  RunFor(0.1);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Pack"));
  // Long enough for the 0.5 s clip to end and for a leftover trigger to start it again, which the
  // event count would reveal.
  RunFor(1.5);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle")) << "back after its exit time";
  EXPECT_EQ(heard["PackStart"], 1) << "the trigger was used up";

  a->SetTrigger("Pack");
  a->ResetTrigger("Pack");
  RunFor(0.5);
  EXPECT_EQ(heard["PackStart"], 1) << "a reset trigger fires nothing";

  // Set while no transition tests it, it waits for one that does.
  a->SetTrigger("Pack");
  RunFor(0.1);
  // The figure is in Pack by now, and its only transition does not test the trigger. The flag
  // waits until Idle is back and then starts Pack again, so the count goes from 1 to 3 over the
  // two calls.
  a->SetTrigger("Pack");
  RunFor(1.0);
  EXPECT_EQ(heard["PackStart"], 3);
  // A further second shows that no trigger is left over.
  RunFor(1.0);
  EXPECT_EQ(heard["PackStart"], 3);
}

TEST_F(AnimTest, AMachineAtRestStillLeavesAStateItWasPutInto) {
  // Standing in A with Run off, nothing is taken frame after frame; a state
  // set from outside (B leaves at once while Run is off) must still be left.
  Animator* a = MakeFigure(kTwoPoses);
  struct Case {
    const char* what;
    void (*put)(Animator&);
  } cases[] = {
      {"played", [](Animator& m) { m.Play("B"); }},
      {"faded into", [](Animator& m) { m.CrossFade("B", 0.1f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFor(0.5);
    ASSERT_TRUE(a->GetCurrentStateInfo().IsName("A"));
    c.put(*a);
    RunFor(0.3);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("A")) << a->GetCurrentStateInfo().name;
    // And the parameter, changed after more quiet frames, still moves it.
    a->SetBool("Run", true);
    RunFor(0.5);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("B")) << a->GetCurrentStateInfo().name;
    a->SetBool("Run", false);
  }
}

TEST_F(AnimTest, EventsFireOncePerLoopWhateverTheFrameRate) {
  struct Case {
    float frame;
    int frames;
  };
  // 2.1 s of a 0.5 s clip: 4.2 passes. Starts at 0..4, Mid and End in 4 passes.
  for (Case c : {Case{1 / 60.0f, 126}, Case{0.3f, 7}, Case{1.05f, 2}, Case{2.1f, 1}}) {
    SCOPED_TRACE(c.frame);
    // A new figure for each case starts the clip and the counters from zero.
    Animator* a = MakeFigure(kEvents);
    auto& heard = figure_->GetComponent<EventCounter>()->heard;
    std::map<std::string, int> raised;
    // The lambda refers to `raised`, which lives for one turn of the loop; the figure and its
    // subscription are destroyed before the turn ends.
    a->animationEvent.Subscribe([&](const std::string& n) { ++raised[n]; });
    Step(*a, c.frame * static_cast<float>(c.frames), c.frames);
    EXPECT_EQ(heard["Start"], 5);
    EXPECT_EQ(heard["Mid"], 4);
    EXPECT_EQ(heard["End"], 4);
    // Comparing the whole maps also catches an event name that reached only one side. It must come
    // before the figure is destroyed, because `heard` refers into its component.
    EXPECT_EQ(raised, heard) << "subscribers hear what receivers hear";
    GameObject::DestroyImmediate(figure_);
  }
}

TEST_F(AnimTest, AOneShotClipFiresItsEndOnceAndHoldsItsLastPose) {
  Animator* a = MakeFigure(kEvents);
  auto& heard = figure_->GetComponent<EventCounter>()->heard;
  // A second counter on the same object, so the two differ only in being enabled.
  EventCounter* off = figure_->AddComponent<EventCounter>();
  off->SetEnabled(false);
  // Needed because Loop is the first state and therefore the default.
  a->Play("Once");
  Step(*a, 3.0f, 90);
  EXPECT_EQ(heard["Half"], 1);
  EXPECT_EQ(heard["Done"], 1);
  EXPECT_TRUE(off->heard.empty()) << "disabled components hear nothing";
  AnimatorStateInfo info = a->GetCurrentStateInfo();
  EXPECT_TRUE(info.IsName("Once"));
  EXPECT_FALSE(info.loop);
  // The time goes on counting after the clip has ended: 3 s of a 0.5 s clip is 6 passes, although
  // the events fired only once.
  EXPECT_NEAR(info.normalizedTime, 6.0f, 1e-3f);
  EXPECT_FLOAT_EQ(info.length, 0.5f);
}

TEST_F(AnimTest, BoolsDriveIdleRunAndPickUp) {
  Animator* a = MakeFigure(kCarrier);
  Transform& armL = Part("Body/ArmL");
  Transform& armR = Part("Body/ArmR");
  // Hides the fixture's Step function inside this test, which advances with RunFor instead.
  struct Step {
    bool run, pickUp;
    const char* state;
  };
  // The order includes changes of both flags at once, such as PickUp straight to Run, and visits
  // PickUp both from PickUpRun and from Idle.
  const Step steps[] = {{false, false, "Idle"},  {true, false, "Run"},   {true, true, "PickUpRun"},
                        {false, true, "PickUp"}, {false, false, "Idle"}, {false, true, "PickUp"},
                        {true, false, "Run"},    {false, false, "Idle"}};
  for (const Step& s : steps) {
    a->SetBool("Run", s.run);
    a->SetBool("PickUp", s.pickUp);
    // Well beyond the 0.1 s blend, so the pose is no longer mixed with the previous state's. That
    // no transition is running also shows that a state whose condition still holds is not entered
    // again and again.
    RunFor(0.35);
    SCOPED_TRACE(s.state);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName(s.state)) << a->GetCurrentStateInfo().name;
    EXPECT_FALSE(a->IsInTransition());
    float l = armL.LocalEulerAngles().x, r = armR.LocalEulerAngles().x;
    // Euler angles may be read back in the range 0 to 360: 280 becomes -80 and can be compared
    // with the keyed value.
    auto signedAngle = [](float deg) { return deg > 180 ? deg - 360 : deg; };
    if (std::string(s.state) == "PickUp") {
      EXPECT_NEAR(signedAngle(l), -80.0f, 0.1f);
      EXPECT_NEAR(signedAngle(r), -80.0f, 0.1f);
    } else if (std::string(s.state) == "Run") {
      // Relies on the 0.35 s not stopping where the swing passes through zero.
      EXPECT_GT(std::abs(signedAngle(l)), 1.0f) << "arms swing";
      EXPECT_NEAR(signedAngle(l), -signedAngle(r), 0.1f) << "in opposite directions";
    } else {
      // Covers Idle and PickUpRun, whose clips have no arm tracks: the angles left by Run or
      // PickUp must not linger.
      EXPECT_NEAR(signedAngle(l), 0.0f, 0.1f) << "unkeyed parts return to rest";
    }
  }
  // A parameter this controller lacks: ignored, with one warning per name.
  {
    log::Capture capture;
    a->SetBool("Dance", true);
    a->SetBool("Dance", true);
    // An unknown state is reported and changes nothing, so the figure is still in Idle below.
    a->Play("Nowhere");
    EXPECT_FALSE(a->GetBool("Dance"));
    // One warning covers both SetBool calls and the GetBool after them.
    EXPECT_EQ(capture.Count("'Dance'"), 1);
    EXPECT_EQ(capture.Count("no state 'Nowhere'"), 1);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle"));
  }
  // Switched off and on (as a pooled figure is), it starts over.
  a->SetBool("Run", true);
  // Brings the figure into Run first, so that the return to Idle and the cleared flag can only
  // come from the switch off and on.
  RunFor(0.35);
  figure_->SetActive(false);
  figure_->SetActive(true);
  EXPECT_FALSE(a->GetBool("Run"));
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle"));
}

TEST_F(AnimTest, ClipsKeyPartsAndBlendWeights) {
  Animator* a = MakeFigure(R"({
    "clips": {"Show": {"length": 2, "loop": false, "tracks": [
      {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [2, [2, 4, 6]]]},
      {"path": "Body/ArmL", "property": "rotation.z", "mode": "smooth", "keys": [[0, 0], [2, 90]]},
      {"path": "Body/ArmR", "property": "scale", "mode": "step", "keys": [[0, [1, 1, 1]], [1, [2, 2, 2]]]},
      {"path": "Body/LegL", "property": "position.y", "relative": true, "keys": [[0, 0], [2, 1]]},
      {"path": "Belt", "property": "blend:Move", "keys": [[0, 0], [2, 100]]}]}},
    "states": [{"name": "Show", "clip": "Show"}]
  })");
  // Moved before the first Advance so that it counts as the rest pose. The relative track adds to
  // it: at 0.5 s, a quarter of the way, -0.5 + 0.25 gives -0.25.
  Part("Body/LegL").SetLocalPosition(Vec3(0, -0.5f, 0));
  BlendShapes* belt = Part("Belt").gameObject().GetComponent<BlendShapes>();
  struct Sample {
    // Seconds since the start, not a step, so the samples have to stay in ascending order.
    float at;
    Vec3 body;
    float armZ, armScale, legY, weight;
  };
  // Smooth keys with flat ends: a quarter of the way in time is 15.625 % of the way.
  const Sample samples[] = {
      {0.5f, {0.5f, 1, 1.5f}, 14.0625f, 1, -0.25f, 25},
      {1.0f, {1, 2, 3}, 45, 2, 0.0f, 50},
      {3.0f, {2, 4, 6}, 90, 2, 0.5f, 100},  // held at the end
  };
  float now = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    // Advances by the gap between samples: 0.5, 0.5 and then 2 s, the last one running past the
    // end of the 2 s clip.
    a->Advance(s.at - now);
    now = s.at;
    Vec3 body = Part("Body").LocalPosition();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(body[i], s.body[i], 1e-4f);
    // Smooth keys follow 3t² - 2t³: at t = 0.25 that is 0.15625, and times 90 degrees it gives
    // 14.0625.
    EXPECT_NEAR(Part("Body/ArmL").LocalEulerAngles().z, s.armZ, 1e-2f);
    // Step keys do not blend: the scale is 1 until the key at 1 s and 2 from that moment on.
    EXPECT_FLOAT_EQ(Part("Body/ArmR").LocalScale().x, s.armScale);
    EXPECT_NEAR(Part("Body/LegL").LocalPosition().y, s.legY, 1e-4f) << "relative keys add to the rest pose";
    EXPECT_NEAR(belt->GetBlendShapeWeight("Move"), s.weight, 1e-3f);
  }
}

TEST_F(AnimTest, SpeedsScaleTimeAndAPausedStateHolds) {
  Animator* a = MakeFigure(R"({
    "parameters": {"Mult": {"type": "float", "default": 1}},
    "clips": {"Make": {"length": 2, "loop": true, "events": [{"time": 1, "name": "End"}]}},
    "states": [{"name": "Make", "clip": "Make", "speed": 0.5, "speedParameter": "Mult"}]
  })");
  auto& heard = figure_->GetComponent<EventCounter>()->heard;
  struct Case {
    float animatorSpeed, mult, stateMultiplier, expectedNormalised;
  };
  // One second of a 2 s clip at state speed 0.5 is 0.25 of a pass, times the rest.
  const Case cases[] = {{1, 1, 1, 0.25f}, {2, 1, 1, 0.5f}, {1, 3, 1, 0.75f}, {2, 2, 1, 1.0f}, {1, 1, 0, 0.0f}};
  for (const Case& c : cases) {
    // Playing the state that is already current puts it back to its start, so each case measures
    // from 0.
    a->Play("Make");
    a->speed = c.animatorSpeed;
    a->SetFloat("Mult", c.mult);
    // Multiplies the state's own speed of 0.5 and does not replace it: a multiplier of 1 still
    // gives 0.25 of a pass.
    a->SetStateSpeed("Make", c.stateMultiplier);
    Step(*a, 1.0f, 10);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, c.expectedNormalised, 1e-4f)
        << c.animatorSpeed << " " << c.mult << " " << c.stateMultiplier;
  }
  // The counter runs on through all cases. The third stops at 0.75, short of the event at the end
  // of the clip, and only the fourth reaches 1.
  EXPECT_EQ(heard["End"], 1) << "only the run that reached the end fired it";
  // The length is the clip's own and ignores speeds, even with the state multiplier left at 0 by
  // the last case.
  EXPECT_FLOAT_EQ(a->CurrentClipLength(), 2.0f);
}

// A pose held back until someone looks reads exactly as one set at once:
// the same script, with poses held and set at once, leaves the same trace
// of what a hand-held item, the parts and a copy read at each point.
TEST_F(AnimTest, AHeldPoseReadsAsOneSetAtOnce) {
  auto play = [this](bool hold) {
    Animator::SetHoldPoses(hold);
    Animator* a = MakeFigure(kTwoPoses);
    // An item carried in the hand: its world place follows the posed body.
    GameObject* item = GameObject::Create("Item", &Part("Body/ArmL"));
    item->transform().SetLocalPosition(Vec3(0, 0, 1));
    std::vector<float> trace;
    auto note = [&](Vec3 v) { trace.insert(trace.end(), {v.x, v.y, v.z}); };
    RunFrames(3, 0.05);
    note(item->transform().Position());
    a->SetBool("Run", true);
    RunFrames(2, 0.05);  // into the blend to B
    note(item->transform().Position());
    note(Part("Body/ArmL").LocalEulerAngles());
    // Written by someone else after the frame's pose: the write wins.
    Part("Body").SetLocalPosition(Vec3(-3, 2, 0));
    note(Part("Body").LocalPosition());
    RunFrames(3, 0.05);  // unread frames, then the blend is over
    note(Part("Body").LocalPosition());
    RunFrames(1, 0.05);
    // A copy takes the pose the figure shows.
    GameObject* copy = GameObject::Instantiate(*figure_);
    note(copy->transform().Find("Body")->LocalPosition());
    note(copy->transform().Find("Body/ArmL/Item")->Position());
    // Switched off, it keeps what it showed last.
    a->SetBool("Run", false);
    RunFrames(1, 0.05);
    figure_->SetActive(false);
    note(Part("Body").LocalPosition());
    GameObject::DestroyImmediate(copy);
    GameObject::DestroyImmediate(figure_);
    return trace;
  };
  const std::vector<float> atOnce = play(false);
  const std::vector<float> held = play(true);
  EXPECT_EQ(held, atOnce);
  // And the trace is of poses, not of rest: the item swung with the arm.
  ASSERT_GE(atOnce.size(), 6u);
  EXPECT_NEAR(atOnce[0], 0.0f, 1e-4f);
  EXPECT_GT(atOnce[3], 1.0f) << "the body moved toward B and the arm turned";
  EXPECT_NEAR(atOnce[12], 10.0f, 1e-4f) << "B's pose after the blend";
  EXPECT_NEAR(atOnce[atOnce.size() - 3], 0.0f, 1e-4f) << "A's pose when switched off";
}
