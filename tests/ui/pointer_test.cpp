// Pointer routing: the top-most target takes the pointer, groups and masks
// limit it, a press on the UI is kept from the world, buttons click on a
// tap and not on a drag, toggles flip.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class PointerTest : public ui_test::UiTest {
 protected:
  // One frame with these pointer events (canvas points).
  void Frame(std::initializer_list<std::pair<PointerPhase, Vec2>> events) {
    Input::Get().BeginFrame();
    for (auto& [phase, p] : events) Input::Get().PushPointer(phase, Window(p));
    RunFrames(1);
  }
  void Tap(Vec2 p) { Frame({{PointerPhase::Down, p}, {PointerPhase::Up, p}}); }
};

TEST_F(PointerTest, TopMostTargetTakesThePointer) {
  Image* back = AddImage("Back", nullptr, {360, 640}, {400, 400});
  Image* front = AddImage("Front", nullptr, {360, 640}, {100, 100});
  Image* deco = AddImage("Decoration", nullptr, {360, 640}, {50, 50});
  deco->raycastTarget = false;
  Image* hidden = AddImage("Hidden", nullptr, {360, 640}, {400, 400});
  hidden->gameObject().SetActive(false);
  UiWorld& ui = UiWorld::Get();
  ui.Layout();
  struct Case {
    Vec2 at;
    Graphic* expected;
  } cases[] = {{{360, 640}, front}, {{200, 500}, back}, {{20, 20}, nullptr}, {{410, 690}, front}, {{411, 691}, back}};
  for (const Case& c : cases) EXPECT_EQ(ui.Raycast(Window(c.at)), c.expected) << c.at.x << "," << c.at.y;

  // A group that does not block lets the pointer through to what is under it.
  front->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  ui.Layout();
  EXPECT_EQ(ui.Raycast(Window({360, 640})), back);

  // A mask hides the parts of its children outside it from the pointer.
  RectTransform* viewport = Add("Viewport", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0});
  viewport->gameObject().AddComponent<RectMask>();
  Image* inside = AddImage("Row", &viewport->transform(), {50, 150}, {100, 300});  // reaches y 0 … 300
  ui.Layout();
  EXPECT_EQ(ui.Raycast(Window({50, 50})), inside);
  EXPECT_EQ(ui.Raycast(Window({50, 250})), nullptr);
}

TEST_F(PointerTest, AGraphicGoneSinceTheLastLayoutIsNeverHit) {
  Image* back = AddImage("Back", nullptr, {360, 640}, {400, 400});
  Image* front = AddImage("Front", nullptr, {360, 640}, {100, 100});
  UiWorld& ui = UiWorld::Get();
  ui.Layout();
  ASSERT_EQ(ui.Raycast(Window({360, 640})), front);
  // Gone at once, as a screen's scene goes when it is unloaded mid-frame.
  GameObject::DestroyImmediate(&front->gameObject());
  EXPECT_EQ(ui.Raycast(Window({360, 640})), back);
}

TEST_F(PointerTest, PressOnTheUiIsKeptFromTheWorld) {
  AddImage("Panel", nullptr, {360, 1000}, {400, 200});
  UiWorld& ui = UiWorld::Get();
  Frame({{PointerPhase::Down, {360, 1000}}});
  EXPECT_TRUE(ui.PointerBlocked());
  Frame({{PointerPhase::Drag, {360, 300}}});  // dragged off the panel: still the UI's press
  EXPECT_TRUE(ui.PointerBlocked());
  Frame({{PointerPhase::Up, {360, 300}}});
  Frame({});
  EXPECT_FALSE(ui.PointerBlocked());
  Frame({{PointerPhase::Down, {360, 300}}});
  EXPECT_FALSE(ui.PointerBlocked()) << "a press on the world is the game's";
}

TEST_F(PointerTest, ButtonClicksOnATapOnlyAndPunches) {
  Image* img = AddImage("Button", nullptr, {360, 640}, {200, 100});
  auto* button = img->gameObject().AddComponent<Button>();
  int clicks = 0, any = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  auto h = Button::AnyClick().Subscribe([&] { ++any; });
  struct Case {
    const char* name;
    std::vector<std::pair<PointerPhase, Vec2>> events;
    int clicks;
  } cases[] = {
      {"tap", {{PointerPhase::Down, {360, 640}}, {PointerPhase::Up, {362, 641}}}, 1},
      {"released elsewhere", {{PointerPhase::Down, {360, 640}}, {PointerPhase::Up, {100, 100}}}, 0},
      {"pressed elsewhere", {{PointerPhase::Down, {100, 100}}, {PointerPhase::Up, {360, 640}}}, 0},
  };
  for (const Case& c : cases) {
    clicks = 0;
    for (auto& e : c.events) Frame({e});
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
  EXPECT_EQ(any, 1);
  Button::AnyClick().Unsubscribe(h);

  // Held, it sinks; released, it overshoots and settles back to 1.
  Frame({{PointerPhase::Down, {360, 640}}});
  EXPECT_FLOAT_EQ(button->transform().LocalScale().x, button->pressedScale);
  Frame({{PointerPhase::Up, {360, 640}}});
  float peak = 0;
  for (int i = 0; i < 20; ++i) {
    Frame({});
    peak = std::max(peak, button->transform().LocalScale().x);
  }
  EXPECT_GT(peak, 1.05f);
  EXPECT_FLOAT_EQ(button->transform().LocalScale().x, 1.0f);

  // Not interactable (or in a group that is not): no clicks.
  img->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  clicks = 0;
  Tap({360, 640});
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, ToggleFlipsAndReportsChanges) {
  Image* img = AddImage("Toggle", nullptr, {360, 640}, {100, 100});
  Image* check = AddImage("Check", &img->transform(), {50, 50}, {40, 40});
  auto* toggle = img->gameObject().AddComponent<Toggle>();
  toggle->checkmark = &check->gameObject();
  toggle->SetIsOn(false, false);
  std::vector<bool> seen;
  toggle->onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
  Tap({360, 640});
  Tap({380, 620});
  toggle->SetIsOn(false);  // no change, no news
  toggle->SetIsOn(true, false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(check->gameObject().ActiveSelf());
}

}  // namespace
