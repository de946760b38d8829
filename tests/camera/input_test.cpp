// Joystick steering, the touch notifiers and the drag rotation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera_fixture.h"
#include "game/characters/input_controller.h"
#include "game/characters/swipe_rotate_object.h"
#include "game/characters/touch_input.h"

namespace camera_testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// A plain walking figure that records what the steering asked of it.
class TestFigure : public engine::ComponentT<TestFigure>, public game::SteeredFigure {
 public:
  float Speed() const override { return speed; }
  void Move(bool run) override { running = run; }
  // Hands out a reference, so the steering writes the sway straight into gradient, where the tests
  // read it.
  float& StackGradient() override { return gradient; }
  // Makes a full step easy to check: 5 units a second over 0.02 s is 0.1.
  float speed = 5;
  bool running = false;
  float gradient = 0;
};

// Adds a walking figure to the camera fixture's player and a controller that steers it. The tests
// call the controller's Step directly where they need exactly one step, and Run where whole frames
// matter.
class SteeringTest : public CameraTest {
 protected:
  void SetUp() override {
    // Creates the player that the figure is attached to, so it has to run first.
    CameraTest::SetUp();
    figure = player->AddComponent<TestFigure>();
    ctrl = engine::GameObject::Create("InputController")->AddComponent<game::InputController>();
    ctrl->playerObject = *player;
  }
  TestFigure* figure = nullptr;
  game::InputController* ctrl = nullptr;
};

TEST_F(SteeringTest, DeflectionSetsSpeedShareAndRunAnimation) {
  struct Case {
    // The share of full speed is twice the deflection, capped at 1, with nothing below a
    // deflection of 0.1. At 0.3 the share is 0.6, so one step covers 0.6 * 5 * 0.02 = 0.06 units.
    float deflection, share;
  } cases[] = {{0.05f, 0}, {0.1f, 0.2f}, {0.3f, 0.6f}, {0.5f, 1}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deflection);
    // Back to the origin and facing +Z, so that the z position after the step is the distance
    // walked in it.
    player->transform().SetPosition({0, 0, 0});
    player->transform().SetRotation(engine::QuatIdentity());
    engine::Input::Get().SetGamepadStick({0, c.deflection});
    ctrl->Step(0.02f);
    EXPECT_NEAR(player->transform().Position().z, c.share * 5 * 0.02f, 1e-5);
    EXPECT_EQ(figure->running, c.share > 0);
    if (c.share > 0) ExpectNear(info->playerPostion, player->transform().Position(), 1e-6f);
  }
}

TEST_F(SteeringTest, StandsStillUnlessPlaying) {
  // Pressed once and held through the whole test: key state lasts across frames, so the same press
  // that is ignored while the store is not playing moves the player once it is.
  engine::Input::Get().SetKey(engine::Key::Up, true);
  for (game::GameState s : {game::GameState::Ready, game::GameState::Pause}) {
    info->state = s;
    // Set to true so that any call of Move(false) would show. Outside play the controller must
    // leave the figure alone, not stop it.
    figure->running = true;
    Run(0.5);
    ExpectNear(player->transform().Position(), {0, 0, 0}, 0);
    EXPECT_TRUE(figure->running);  // left as it was
  }
  info->state = game::GameState::Playing;
  Run(0.5);
  // Half a second at 5 units a second is 2.5. The tolerance of 0.15 allows for about one physics
  // step more or less, each worth 0.1.
  EXPECT_NEAR(player->transform().Position().z, 2.5, 0.15);
  EXPECT_FLOAT_EQ(ctrl->playerSpeed, 5);
}

TEST_F(SteeringTest, TurnsNowAndWalksTheOldFacingThisStep) {
  struct Case {
    Vec2 stick;
    Vec3 facing;
  } cases[] = {{{1, 0}, {1, 0, 0}}, {{-1, 0}, {-1, 0, 0}}, {{0, -1}, {0, 0, -1}}};
  for (const Case& c : cases) {
    player->transform().SetPosition({0, 0, 0});
    player->transform().SetRotation(engine::QuatIdentity());
    engine::Input::Get().SetGamepadStick(c.stick);
    // The first step turns the figure but still moves it along the old +Z, to (0, 0, 0.1). Only
    // the second step uses the new facing: with the stick to the right it ends at (0.1, 0, 0.1).
    ctrl->Step(0.02f);
    ExpectNear(player->transform().Position(), {0, 0, 0.1f}, 1e-5f);
    ExpectNear(player->transform().Forward(), c.facing, 1e-5f);
    ctrl->Step(0.02f);
    ExpectNear(player->transform().Position(), Vec3(0, 0, 0.1f) + c.facing * 0.1f, 1e-5f);
  }
}

// Pushing the stick up walks up the screen: with the camera turned 45° about
// the vertical, up is the camera's forward on the floor, right its right.
TEST_F(SteeringTest, TheStickFollowsTheCameraYaw) {
  cam->gameObject().SetTag("MainCamera");
  // The rig is turned, not the camera, which inherits the yaw and keeps its own downward pitch of
  // 45 degrees. The expected facings have y = 0, so that pitch must not leak into the walking
  // direction.
  rig->transform().SetEulerAngles({0, 45, 0});
  // Sine and cosine of 45 degrees: the length of each floor component of a unit direction turned
  // by that yaw.
  const float h = 0.70710678f;
  struct Case {
    Vec2 stick;
    Vec3 facing;
  } cases[] = {{{0, 1}, {h, 0, h}}, {{1, 0}, {h, 0, -h}}, {{0, -1}, {-h, 0, -h}}};
  for (const Case& c : cases) {
    player->transform().SetPosition({0, 0, 0});
    player->transform().SetRotation(engine::QuatIdentity());
    engine::Input::Get().SetGamepadStick(c.stick);
    ctrl->Step(0.02f);
    ExpectNear(player->transform().Forward(), c.facing, 1e-4f);
  }
}

TEST_F(SteeringTest, KeysOutrankThePadAndTheSwayStaysBounded) {
  // The pad points down the whole time and is never reset, so it is ready to take over as soon as
  // the key is let go.
  engine::Input::Get().SetGamepadStick({0, -1});
  engine::Input::Get().SetKey(engine::Key::Right, true);
  // One second of steady running is long enough for the sway to reach its limit of 0.3, where it
  // must stay and not go on growing.
  for (int i = 0; i < 50; ++i) ctrl->Step(0.02f);
  ExpectNear(player->transform().Forward(), {1, 0, 0}, 1e-5f);
  EXPECT_FLOAT_EQ(figure->gradient, 0.3f);
  engine::Input::Get().SetKey(engine::Key::Right, false);
  ctrl->Step(0.02f);
  ExpectNear(player->transform().Forward(), {0, 0, -1}, 1e-5f);  // the pad steers once no key is held
}

// Records every touch message with the physics step it came in.
class TouchLog : public engine::ComponentT<TouchLog>, public Plinth::TouchReceiver {
 public:
  void OnTouchDown(const Plinth::TouchInfo& i) override { Add("down", i); }
  void OnTouchMove(const Plinth::TouchInfo& i) override { Add("move", i); }
  void OnTouchUp(const Plinth::TouchInfo& i) override { Add("up", i); }
  // Stores a copy of the message together with the count of physics steps, so tests can check not
  // only the order of messages but also how many steps lie between them.
  void Add(const char* what, const Plinth::TouchInfo& i) {
    log.push_back({what, engine::Runtime::Current().GetTime().fixedStepCount, i});
  }
  struct Entry {
    std::string what;
    int64_t step;
    Plinth::TouchInfo info;
  };
  std::vector<Entry> log;
};

TEST_F(CameraTest, PressAndReleaseInOneStepSendDownThenUpNextStep) {
  // At 1/60 s some frames run no physics step: the press must wait for one.
  for (double frame : {0.02, 1.0 / 60.0, 0.005}) {
    SCOPED_TRACE(frame);
    // Every pass gets its own listener and notifier. Those of earlier passes stay in the scene,
    // but each notifier reports only to its own listener, so the log read below holds this pass
    // alone.
    engine::GameObject* listener = engine::GameObject::Create("Listener");
    auto* log = listener->AddComponent<TouchLog>();
    engine::GameObject::Create("Touch")->AddComponent<Plinth::TouchInput>()->subscriptionList = {*listener};
    Run(0.1, frame);
    engine::Input& in = engine::Input::Get();
    // The frame is built by hand because Run starts each of its frames with fresh input. Both
    // events are pushed after BeginFrame and before the one Step that should see them.
    in.BeginFrame();
    in.PushPointer(engine::PointerPhase::Down, {270, 480});
    in.PushPointer(engine::PointerPhase::Up, {270, 480});
    rt().Step(frame);
    // Leaves time for the physics steps that deliver the messages. With 0.005 s frames several
    // frames can pass before the next one.
    Run(0.1, frame);
    ASSERT_EQ(log->log.size(), 2u);
    EXPECT_EQ(log->log[0].what, "down");
    EXPECT_EQ(log->log[1].what, "up");
    // Although both events came in the same frame, the release is held back by one step, so a
    // listener sees the touch held for a full physics step.
    EXPECT_EQ(log->log[1].step, log->log[0].step + 1);
    // Positions are given in units of 540 pixels on both axes, with the screen's vertical in z:
    // 270 / 540 = 0.5 and 480 / 540 is about 0.89.
    ExpectNear(log->log[0].info.touchPos, {0.5f, 0, 480.0f / 540.0f}, 1e-5f);
  }
}

TEST_F(CameraTest, DragSendsMovesWithTheOffsetSinceTheLastStep) {
  engine::GameObject* listener = engine::GameObject::Create("Listener");
  auto* log = listener->AddComponent<TouchLog>();
  engine::GameObject* silent = engine::GameObject::Create("NoHandler");
  // The object without a receiver is listed first, to show that it is passed over and does not
  // keep the messages from the one behind it.
  engine::GameObject::Create("Touch")->AddComponent<Plinth::TouchInput>()->subscriptionList = {*silent, *listener};
  engine::Input& in = engine::Input::Get();
  in.BeginFrame();
  in.PushPointer(engine::PointerPhase::Down, {0, 960});
  rt().Step(0.02);
  in.BeginFrame();
  // 54 pixels to the right give 54 / 540 = 0.1 in x. The pointer's y falls by 54, and the expected
  // z is +0.1, so the vertical sign is turned round.
  in.PushPointer(engine::PointerPhase::Drag, {54, 906});
  rt().Step(0.02);
  in.BeginFrame();
  in.PushPointer(engine::PointerPhase::Up, {54, 906});
  rt().Step(0.02);
  ASSERT_EQ(log->log.size(), 3u);
  EXPECT_EQ(log->log[1].what, "move");
  ExpectNear(log->log[1].info.offset, {0.1f, 0, 0.1f}, 1e-5f);
  EXPECT_EQ(log->log[2].what, "up");
}

TEST_F(CameraTest, ArrowKeysHoldAKeyboardTouch) {
  engine::GameObject* listener = engine::GameObject::Create("Listener");
  auto* log = listener->AddComponent<TouchLog>();
  engine::GameObject::Create("Touch")->AddComponent<game::TouchInput>()->subscriptionList = {*listener};
  engine::Input& in = engine::Input::Get();
  // Stays held to the end, so it also shows that a key other than an arrow neither starts a touch
  // nor keeps one alive after the arrow is released.
  in.SetKey(engine::Key::W, true);  // not an arrow
  Run(0.1, 0.02);
  EXPECT_TRUE(log->log.empty());
  in.SetKey(engine::Key::Left, true);
  // Three physics steps of 0.02 s give three "down" messages: a held arrow repeats "down" and does
  // not turn into "move". Its release then sends a single "up".
  Run(0.06, 0.02);
  in.SetKey(engine::Key::Left, false);
  Run(0.1, 0.02);
  std::vector<std::string> seen;
  for (auto& e : log->log) seen.push_back(e.what);
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "down", "down", "up"}));
}

TEST_F(CameraTest, DragTurnsThePreviewAgainstTheDrag) {
  engine::GameObject* model = engine::GameObject::Create("Model");
  auto* swipe = engine::GameObject::Create("Swipe")->AddComponent<game::SwipeRotateObject>();
  swipe->targetObject = model->transform();
  // Switched off and on again around setting the model's yaw, because the rotation to return to is
  // taken on activation and has to be the 30 degrees set here.
  swipe->gameObject().SetActive(false);
  model->transform().SetEulerAngles({0, 30, 0});
  swipe->gameObject().SetActive(true);  // captures the rotation to return to
  struct Case {
    Vec2 to;
    float yaw;  // after the drag event, from 30
  } cases[] = {{{110, 100}, 26}, {{90, 100}, 34}, {{100, 160}, 34}};
  // The drag starts at (100, 100). Moving 10 pixels right turns the model by -4 degrees, 10 pixels
  // left by +4, and 60 pixels along y alone also by +4. The turn for one event is thus fixed and
  // does not grow with the distance dragged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    model->transform().SetEulerAngles({0, 30, 0});
    engine::PointerEventData e;
    e.position = {100, 100};
    // Sets the point that the next drag is measured from; without it the drag would be compared
    // with the position left by the previous case.
    swipe->OnPointerDown(e);
    e.position = c.to;
    swipe->OnDrag(e);
    EXPECT_NEAR(model->transform().EulerAngles().y, c.yaw, 1e-3);
  }
  swipe->OnDrag(engine::PointerEventData{{200, 100}, {}, {}, true});
  swipe->SetRotateInit();
  EXPECT_NEAR(model->transform().EulerAngles().y, 30, 1e-3);
}

}  // namespace
}  // namespace camera_testing
