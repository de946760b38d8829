// The state machines the models play: a figure's flags pick its state, the
// one-shot moves go back to it, the run cycle keeps the feet on the legs,
// and a machine's production loop ends once per pass at its speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "models/models_fixture.h"

namespace models_test {
namespace {

using engine::Animator;
using engine::GameObject;
using engine::Vec3;
using ParamType = engine::AnimatorController::ParamType;

// Animators are driven with bools, triggers or Play, frames are stepped, and what comes out is
// checked: the current state's name, transforms, bounds or received animation events. The tests on
// whole figures share this list of bool parameters. A flag missing here would neither be cleared
// between cases nor have its type checked. Packing and Selling are left out because they are
// triggers.
const std::vector<std::string> kFlags = {"Run",   "PickUp", "FastRun", "Cart", "Dance", "Cheer",
                                         "Angry", "PutOn",  "Call",    "Doze", "Pick"};

class ControllersTest : public ModelsTest {
 protected:
  // Uses EXPECT because gtest's ASSERT macros return without a value and so can't be used in a
  // function that returns a pointer. A failed spawn therefore comes back as null, and each caller
  // has to assert on the result before using it.
  Animator* Figure() {
    GameObject* g = Spawn("Skin07");
    EXPECT_NE(g, nullptr);
    return g ? g->GetComponent<Animator>() : nullptr;
  }
  // Writes every flag in kFlags, not just those in `on`: the rest go to false, so a case inherits
  // nothing from the one before. A name in `on` that kFlags lacks is silently ignored.
  void SetFlags(Animator& a, const std::vector<std::string>& on) {
    for (const std::string& f : kFlags) a.SetBool(f, std::find(on.begin(), on.end(), f) != on.end());
  }
};

TEST_F(ControllersTest, PlayerControllerHasTheFiguresParameters) {
  Animator* a = Figure();
  ASSERT_TRUE(a && a->controller);
  const engine::AnimatorController& c = *a->controller;
  std::map<std::string, ParamType> want;
  for (const std::string& f : kFlags) want[f] = ParamType::Bool;
  want["Packing"] = ParamType::Trigger;
  want["Selling"] = ParamType::Trigger;
  for (const auto& [name, type] : want) {
    int i = c.FindParameter(name);
    // Has to stop the test here: a missing parameter gives a negative index, which the cast to
    // size_t below would turn into a huge one.
    ASSERT_GE(i, 0) << name;
    EXPECT_EQ(c.parameters[static_cast<size_t>(i)].type, type) << name;
  }
}

// The overlapping flags pin an order of precedence: Doze beats Call, then Angry, PutOn, Cheer and
// Dance, each beating the next, and Dance beats running with a load. PickUp combines with
// movement, turning Run into CarryRun and FastRun into CarryFastRun, but Cart overrides it: Cart
// with Run gives CartRun with or without PickUp.
TEST_F(ControllersTest, FlagsPickOneStateWhateverStateTheFigureIsIn) {
  struct Case {
    std::vector<std::string> flags;
    std::string state;
  };
  // In order, so that each case starts from the state the last one left.
  const std::vector<Case> cases = {
      {{}, "Idle"},
      {{"Run"}, "Run"},
      {{"Run", "PickUp"}, "CarryRun"},
      {{"PickUp"}, "Carry"},
      {{"FastRun"}, "FastRun"},
      {{"FastRun", "PickUp", "Run"}, "CarryFastRun"},
      {{"Cart"}, "CartIdle"},
      {{"Cart", "Run", "PickUp"}, "CartRun"},
      {{"Cart", "Run"}, "CartRun"},
      {{"Cart", "FastRun"}, "CartRun"},
      {{"Dance", "Run", "PickUp"}, "Dance"},
      {{"Cheer", "Dance"}, "Cheer"},
      {{"PutOn", "Cheer"}, "PutOn"},
      {{"Angry", "PutOn"}, "Angry"},
      {{"Call", "Angry"}, "Call"},
      {{"Doze", "Call", "Run"}, "Doze"},
      {{"Pick"}, "Pick"},
      {{"Run"}, "Run"},
      {{}, "Idle"},
  };
  Animator* a = Figure();
  ASSERT_NE(a, nullptr);
  // Must exist before the first flags are set, since the lines it gathers are checked after the
  // loop, where one at Warn or above fails the test.
  engine::log::Capture capture;
  for (const Case& c : cases) {
    std::string label;
    for (const std::string& f : c.flags) label += f + " ";
    SetFlags(*a, c.flags);
    RunFor(0.4);
    EXPECT_EQ(a->GetCurrentStateInfo().name, c.state) << "flags: " << label;
    // Any blend has to be over within the 0.4 seconds, so that the next case starts from a settled
    // state.
    EXPECT_FALSE(a->IsInTransition()) << label;
  }
  for (const engine::log::Line& line : capture.Lines()) EXPECT_LT(line.level, engine::log::Level::Warn) << line.message;
}

TEST_F(ControllersTest, PackingAndSellingPlayOnceAndReturnToTheFlagsState) {
  struct Case {
    std::string trigger;
    std::vector<std::string> flags;
    std::string back;
  };
  const std::vector<Case> cases = {
      {"Packing", {"PickUp"}, "Carry"}, {"Selling", {}, "Idle"}, {"Packing", {"Run"}, "Run"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger + " back to " + c.back);
    Animator* a = Figure();
    ASSERT_NE(a, nullptr);
    SetFlags(*a, c.flags);
    RunFor(0.3);
    a->SetTrigger(c.trigger);
    RunFor(0.2);
    EXPECT_EQ(a->GetCurrentStateInfo().name, c.trigger);
    // This makes 1.5 seconds since the trigger, by when the move must have ended and blended back.
    // The trigger is set once and the flags stay as they were, so the return is the controller's
    // own doing.
    RunFor(1.3);
    EXPECT_EQ(a->GetCurrentStateInfo().name, c.back);
  }
}

TEST_F(ControllersTest, RunningFeetStayOnTheLegsTipsForEveryBody) {
  // Skates hang on the foot points: they must move with the legs.
  for (const std::string& name :
       {std::string("Figure"), std::string("Skin03"), std::string("Skin14"), std::string("Staff")}) {
    SCOPED_TRACE(name);
    GameObject* g = Spawn(name);
    ASSERT_NE(g, nullptr);
    auto* a = g->GetComponent<Animator>();
    for (const char* flag : {"Run", "FastRun"}) {
      // PickUp is added so that the flags ask for the carrying runs, CarryRun and CarryFastRun in
      // the cases above.
      SetFlags(*a, {flag, "PickUp"});
      RunFor(0.3);
      // `worst` is the largest gap between a leg's tip and its foot over all sampled frames,
      // `widest` the furthest a foot gets from its rig's origin along z. The second guards the
      // first: feet and legs that stood still would keep a gap of zero and prove nothing.
      float widest = 0, worst = 0;
      for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        for (const char* side : {"L", "R"}) {
          engine::Transform* leg = g->transform().Find(std::string("Rig/Hips/Leg") + side);
          engine::Transform* foot = g->transform().Find(std::string("Rig/Foot") + side);
          // The tip lies 0.56 below the leg's pivot in the leg's own space. The final 1 makes the
          // matrix apply its translation as well, giving a world position to compare with the
          // foot's. An unturned, unscaled leg with its pivot at height 0.6 has its tip at 0.04.
          Vec3 tip = Vec3(leg->LocalToWorldMatrix() * engine::Vec4(0, -0.56f, 0, 1));
          worst = std::max(worst, glm::length(tip - foot->Position()));
          widest = std::max(widest, std::abs(foot->LocalPosition().z));
        }
      }
      EXPECT_LT(worst, 0.03f) << flag << ": a foot left its leg";
      EXPECT_GT(widest, 0.2f) << flag << ": the feet hardly move";
    }
  }
}

// Records the animation events sent to the object it is added to, from that moment on, so the
// tests add it to the Animator's object before playing a state. `events` keeps every name in order
// of arrival, while `ends` counts only "End".
class EndCounter : public engine::ComponentT<EndCounter>, public engine::AnimationEventReceiver {
 public:
  int ends = 0;
  std::vector<std::string> events;
  void OnAnimationEvent(const std::string& name) override {
    ends += name == "End" ? 1 : 0;
    events.push_back(name);
  }
};

// Customers play the players' moves (without the cart), and wherever the
// moves take the head, every hair style goes with it.
TEST_F(ControllersTest, CustomerFlagsPickTheirStateAndTheHairStaysOnTheHead) {
  struct Case {
    std::vector<std::string> flags;
    std::string state;
  };
  const std::vector<Case> cases = {{{}, "Idle"},
                                   {{"Run"}, "Run"},
                                   {{"Run", "PickUp"}, "CarryRun"},
                                   {{"PickUp"}, "Carry"},
                                   {{"FastRun"}, "FastRun"},
                                   {{"Cheer"}, "Cheer"},
                                   {{"Dance"}, "Dance"},
                                   {{"PutOn", "Run"}, "PutOn"},
                                   {{"Angry"}, "Angry"},
                                   {{"Call"}, "Call"},
                                   {{"Doze"}, "Doze"},
                                   {{"Pick"}, "Pick"},
                                   {{}, "Idle"}};
  for (const char* body : {"CustomerFemale", "VIPMale", "PutOnMale2"}) {
    SCOPED_TRACE(body);
    engine::log::Capture capture;
    GameObject* g = Spawn(body);
    ASSERT_NE(g, nullptr);
    auto* a = g->GetComponent<Animator>();
    ASSERT_TRUE(a && a->controller);
    EXPECT_LT(a->controller->FindParameter("Cart"), 0) << "customers push no cart";
    engine::Transform* head = g->transform().Find("Rig/Body/Head");
    for (const Case& c : cases) {
      std::vector<std::string> flags = c.flags;
      // Does the work of SetFlags but skips Cart, a parameter this controller has just been shown
      // not to have.
      for (const std::string& f : kFlags)
        if (f != "Cart") a->SetBool(f, std::find(flags.begin(), flags.end(), f) != flags.end());
      RunFor(0.4);
      EXPECT_EQ(a->GetCurrentStateInfo().name, c.state);
      for (int frame = 0; frame < 12; ++frame) {
        RunFrames(1);
        for (int i = 1; i <= 3; ++i) {
          engine::Transform* hair = g->transform().Find("Hair" + std::to_string(i) + "/Body/Head");
          // Subtracting whole world matrices compares turn and scale (the first three columns) as
          // well as position (the last). With unscaled parts, hair shifted by 0.01 gives a gap of
          // 0.01, and hair turned by one degree about 0.017, so both fail the 0.001 limit. All
          // three styles are compared, whichever one is showing.
          const engine::Mat4 gap = hair->LocalToWorldMatrix() - head->LocalToWorldMatrix();
          float worst = 0;
          for (int col = 0; col < 4; ++col) worst = std::max(worst, glm::length(gap[col]));
          ASSERT_LT(worst, 1e-3f) << c.state << ": hair " << i << " left the head";
        }
      }
    }
    for (const engine::log::Line& line : capture.Lines())
      EXPECT_LT(line.level, engine::log::Level::Warn) << line.message;
  }
}

// The pieces that move on their own: a woman's hair swings while she runs, a
// belt's stripes run while it runs, a curtain gathers and draws, and the
// packing table folds its box with a pause halfway.
TEST_F(ControllersTest, HairSwingsOnlyWhileRunning) {
  GameObject* g = Spawn("CustomerFemale");
  ASSERT_NE(g, nullptr);
  // The tail has an Animator of its own, so Run is set on it directly below and the body's flags
  // are never touched.
  auto* hair = g->transform().Find("Hair2/Body/Head/Tail")->gameObject().GetComponent<Animator>();
  ASSERT_NE(hair, nullptr);
  // Steps the given time at 60 frames a second and returns the range of the tail's x angle in
  // degrees. It advances the scene, so the order of the calls matters.
  auto swing = [&](double seconds) {
    float lo = 1e9f, hi = -1e9f;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      RunFrames(1);
      float x = hair->transform().LocalEulerAngles().x;
      // Brings the angle into -180 to 180. Without this, a swing from -5 to 5 degrees could be
      // read as 355 and 5, a range of 350 instead of 10.
      if (x > 180) x -= 360;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    return hi - lo;
  };
  RunFor(0.5);
  const float standing = swing(1.0);
  hair->SetBool("Run", true);
  RunFor(0.3);
  const float running = swing(0.6);
  EXPECT_GT(running, 12.0f);
  EXPECT_LT(standing, 8.0f);
  hair->SetBool("Run", false);
  RunFor(0.5);
  EXPECT_EQ(hair->GetCurrentStateInfo().name, "Idle");
}

TEST_F(ControllersTest, BeltStripesRunOnlyWhileTheBeltRuns) {
  GameObject* table = Spawn("PackingTable");
  ASSERT_NE(table, nullptr);
  for (const char* name : {"Belt1", "Belt2"}) {
    SCOPED_TRACE(name);
    engine::Transform* belt = table->transform().Find(name);
    auto* a = belt->gameObject().GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    engine::Transform* stripes = belt->Find("Stripes");
    RunFor(0.3);
    const float still = stripes->LocalPosition().x;
    RunFor(0.2);
    EXPECT_FLOAT_EQ(stripes->LocalPosition().x, still) << "a stopped belt";
    a->SetBool("Run", true);
    float moved = 0;
    for (int f = 0; f < 10; ++f) {
      RunFrames(1);
      // Keeps the furthest offset over the ten frames instead of the last one, so stripes that
      // jump back to their start still count as having moved.
      moved = std::max(moved, std::abs(stripes->LocalPosition().x - still));
    }
    EXPECT_GT(moved, 0.05f) << "a running belt";
    a->SetBool("Run", false);
  }
}

TEST_F(ControllersTest, CurtainGathersWhileOpenAndDrawsAcrossWhenClosed) {
  GameObject* room = Spawn("FittingRoom");
  ASSERT_NE(room, nullptr);
  engine::Transform* curtain = room->transform().Find("Curtain");
  auto* a = curtain->gameObject().GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  // Nothing has set Open yet, so the controller's own starting value has to give the gathered
  // curtain, a fifth of its drawn width.
  RunFor(0.1);
  EXPECT_NEAR(curtain->LocalScale().x, 0.2f, 0.01f) << "a free room stands open";
  a->SetBool("Open", false);
  RunFor(0.25);
  EXPECT_NEAR(curtain->LocalScale().x, 1.0f, 0.01f) << "drawn across";
  a->SetBool("Open", true);
  RunFor(0.1);
  EXPECT_NEAR(curtain->LocalScale().x, 0.2f, 0.01f);
}

TEST_F(ControllersTest, PackingTableFoldsItsBoxPausingHalfway) {
  GameObject* table = Spawn("PackingTable");
  ASSERT_NE(table, nullptr);
  auto* a = table->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  auto* events = table->AddComponent<EndCounter>();
  engine::Transform* box = table->transform().Find("OpenBox");
  // The flaps' highest point: up while the box stands open, level with its
  // top once folded shut.
  auto flapsTop = [&] {
    // Takes the higher of the two flaps and subtracts the box's own height, so the result doesn't
    // depend on where the box stands on the table.
    float top = -1e9f;
    for (const char* f : {"FlapL", "FlapR"}) top = std::max(top, BoundsOf(box->Find(f)->gameObject()).Max().y);
    return top - box->Position().y;
  };
  const float open = flapsTop();
  EXPECT_GT(open, 0.3f);
  a->Play("pack", 0);
  RunFor(0.6);
  ASSERT_EQ(events->events, std::vector<std::string>{"Pause"});
  // As the table does on "Pause": hold the fold there.
  a->SetStateSpeed("pack", 0);
  // At speed 0 the fold must not advance, so a whole second passes without a second event.
  RunFor(1.0);
  EXPECT_EQ(events->events.size(), 1u);
  a->SetStateSpeed("pack", 1);
  // The hold kept the fold where it was at 0.6 seconds, so 0.96 seconds of it have now played. The
  // shut flaps have to be measured before the state ends, because the box then stands open again.
  RunFor(0.36);
  EXPECT_LT(flapsTop(), 0.27f) << "the flaps are shut";
  EXPECT_GT(flapsTop(), 0.2f);
  RunFor(0.3);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(events->events, (std::vector<std::string>{"Pause", "End"}));
  // The folded box goes on as a pack; the table stands a new one open.
  EXPECT_EQ(a->GetCurrentStateInfo().name, "Idle");
  EXPECT_NEAR(flapsTop(), open, 0.01f);
}

TEST_F(ControllersTest, EmojiPopsInAndFloats) {
  GameObject* fx = Spawn("FxKiss");
  ASSERT_NE(fx, nullptr);
  RunFrames(1);
  EXPECT_LT(fx->transform().LocalScale().x, 0.5f) << "it starts small";
  // The overshoot is brief, so it has to be sampled about here: 0.4 seconds later the scale must
  // have settled at 1.
  RunFor(0.2);
  EXPECT_GT(fx->transform().LocalScale().x, 1.0f) << "past full size";
  RunFor(0.4);
  EXPECT_NEAR(fx->transform().LocalScale().x, 1.0f, 0.01f);
  EXPECT_EQ(fx->GetComponent<Animator>()->GetCurrentStateInfo().name, "Float");
}

TEST_F(ControllersTest, ProductionEndsOncePerPassAtTheMachinesSpeed) {
  for (const char* model : {"MachineProduction1", "MachineProduction2", "MachineProduction3"}) {
    SCOPED_TRACE(model);
    engine::log::Capture capture;
    GameObject* g = Spawn(model);
    ASSERT_NE(g, nullptr);
    auto* a = g->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    auto* counter = g->AddComponent<EndCounter>();
    // As the machine does: start a production, at the machine's speed.
    a->Play("ProductionsAni", 0);
    RunFor(0.5);
    EXPECT_EQ(counter->ends, 0);
    EXPECT_NEAR(a->GetCurrentStateInfo().length, 1.0f, 0.2f);
    Vec3 clothAt = g->transform().Find("Cloth")->LocalPosition();
    RunFor(0.55);
    EXPECT_EQ(counter->ends, 1) << "one garment at the end of the pass";
    EXPECT_NE(g->transform().Find("Cloth")->LocalPosition(), clothAt) << "the cloth slides out";
    // At double speed the next second plays two seconds of the clip. With a clip of one second,
    // that runs from about 1.05 to 3.05 and passes the ends at 2 and 3, which brings the count
    // from 1 to 3. The extra 0.05 waited above keeps the last end clear of the final frame.
    a->SetStateSpeed("ProductionsAni", 2);
    RunFor(1.0);
    EXPECT_EQ(counter->ends, 3) << "twice as fast";
    for (const engine::log::Line& line : capture.Lines())
      EXPECT_LT(line.level, engine::log::Level::Warn) << line.message;
  }
}

TEST_F(ControllersTest, TrashCanLidOpensAndCloses) {
  GameObject* can = Spawn("TrashCan");
  ASSERT_NE(can, nullptr);
  engine::Transform* lid = can->transform().Find("Lid");
  auto* a = lid->gameObject().GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  // Measured before anything plays, as the resting height that both the opened and the closed lid
  // are compared with.
  float shut = BoundsOf(lid->gameObject()).Max().y;
  a->Play("Trash_Top_1");
  RunFor(0.4);
  EXPECT_GT(BoundsOf(lid->gameObject()).Max().y, shut + 0.4f) << "the lid stands up open";
  a->Play("Trash_Top_3");
  RunFor(0.5);
  EXPECT_NEAR(BoundsOf(lid->gameObject()).Max().y, shut, 0.01f);
}

}  // namespace
}  // namespace models_test
