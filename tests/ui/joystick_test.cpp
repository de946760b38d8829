// The floating joystick: deflection inside and beyond its radius, touches
// that start it or not, keys and pad.
#include "engine/ui/joystick.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Checks the joystick first as plain maths, then as a component fed through Input. The fixture
// builds a touch area with a base and a knob, and each simulated frame queues pointer events or
// leaves keys and pad to act alone. Whatever the source, the result is read from the same
// direction values, whose length stays within 1.
TEST(JoystickMathTest, DeflectionIsClampedToTheRadius) {
  struct Case {
    Vec2 point;
    Vec2 expected;
  } cases[] = {
      {{0, 0}, {0, 0}},           {{5, 0}, {0, 0}},  // inside the dead zone
      {{50, 0}, {0.5f, 0}},       {{0, -100}, {0, -1}},
      {{300, 0}, {1, 0}},         {{300, 400}, {0.6f, 0.8f}},  // beyond: the direction at full length
      {{-60, 80}, {-0.6f, 0.8f}},
  };
  for (const Case& c : cases) {
    // With radius 100 and dead zone 0.08, (5, 0) gives 0.05 and drops to zero, while (50, 0) gives
    // 0.5, not rescaled for the dead zone. (300, 400) is 500 long and is cut to (0.6, 0.8).
    Vec2 d = FloatingJoystick::Deflection({0, 0}, c.point, 100, 0.08f);
    EXPECT_NEAR(d.x, c.expected.x, 1e-5f) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(d.y, c.expected.y, 1e-5f) << c.point.x << "," << c.point.y;
  }
}

class JoystickTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RectTransform* area = Add("Joystick", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    stick = area->gameObject().AddComponent<FloatingJoystick>();
    stick->radius = 100;
    // Anchored to the lower-left corner of an area that covers the canvas, so its anchoredPosition
    // reads directly as a canvas point.
    RectTransform* base = Add("Base", &area->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {220, 220}, {0, 0});
    RectTransform* knob = Add("Knob", &base->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
    stick->base = base;
    stick->knob = knob;
    // One frame without a touch, run once base and knob are set; the first test expects the base
    // to be hidden by then.
    RunFrames(1);
  }
  // Points are in canvas units and Window converts them. The input frame has to begin before the
  // events are pushed, and the UI frame runs after, so it sees them all. An empty list leaves held
  // keys and the pad as they are.
  void Frame(std::initializer_list<std::pair<PointerPhase, Vec2>> events) {
    Input::Get().BeginFrame();
    for (auto& [phase, p] : events) Input::Get().PushPointer(phase, Window(p));
    RunFrames(1);
  }
  FloatingJoystick* stick = nullptr;
};

TEST_F(JoystickTest, AppearsUnderTheFingerAndHidesOnRelease) {
  EXPECT_FALSE(stick->base->gameObject().ActiveSelf());
  Frame({{PointerPhase::Down, {300, 400}}});
  EXPECT_TRUE(stick->base->gameObject().ActiveSelf());
  EXPECT_EQ(stick->base->anchoredPosition, Vec2(300, 400));
  Frame({{PointerPhase::Drag, {300, 460}}});
  EXPECT_NEAR(stick->Vertical(), 0.6f, 1e-4f);
  EXPECT_NEAR(stick->Horizontal(), 0.0f, 1e-4f);
  // 300 to the left of the press at (300, 400), three times the radius, so the value stops at -1
  // and the knob at -100.
  Frame({{PointerPhase::Drag, {0, 400}}});
  EXPECT_NEAR(stick->Horizontal(), -1.0f, 1e-4f);
  EXPECT_EQ(stick->knob->anchoredPosition, Vec2(-100, 0)) << "the knob stops at the rim";
  Frame({{PointerPhase::Up, {0, 400}}});
  EXPECT_FALSE(stick->base->gameObject().ActiveSelf());
  EXPECT_EQ(stick->Direction(), Vec2(0));

  // Above the active area, or on a button, a press does not start it.
  Frame({{PointerPhase::Down, {300, 1200}}, {PointerPhase::Drag, {400, 1200}}});
  EXPECT_FALSE(stick->Touching());
  EXPECT_EQ(stick->Direction(), Vec2(0));
  Frame({{PointerPhase::Up, {400, 1200}}});
  // Covers the very point where a press started the stick earlier, so only the image can be what
  // stops it now.
  AddImage("Button", nullptr, {300, 400}, {100, 100});
  Frame({{PointerPhase::Down, {300, 400}}, {PointerPhase::Drag, {380, 400}}});
  EXPECT_FALSE(stick->Touching());
}

TEST_F(JoystickTest, KeysAndPadFeedTheSameValues) {
  Input& in = Input::Get();
  in.SetKey(Key::D, true);
  in.SetKey(Key::W, true);
  Frame({});
  // Two keys together would add up to (1, 1), length 1.41; the direction is brought back to length
  // 1, about 0.71 on each axis.
  EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-4f);
  EXPECT_GT(stick->Horizontal(), 0.5f);
  EXPECT_GT(stick->Vertical(), 0.5f);
  // Keys are let go first so that the pad alone sets the values below.
  in.SetKey(Key::D, false);
  in.SetKey(Key::W, false);
  in.SetGamepadStick({-0.4f, 0.3f});
  Frame({});
  EXPECT_NEAR(stick->Horizontal(), -0.4f, 1e-5f);
  EXPECT_NEAR(stick->Vertical(), 0.3f, 1e-5f);
  in.SetGamepadStick({0.03f, 0.0f});  // inside the dead zone
  Frame({});
  EXPECT_EQ(stick->Direction(), Vec2(0));
}

}  // namespace
