// The autoplay's finger on the fully built store 1: a press that comes down
// on something lying over the lower screen (an order's panel) never reaches
// the joystick; once that is gone the player must walk again, not stand
// with a finger dragged over nothing for the rest of the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_world.h"
#include "game/boot/register_game.h"
#include "game/characters/input_controller.h"
#include "game/data/game_info.h"
#include "game/dev/autoplay.h"
#include "game/dev/unlock_all.h"
#include "support/game_state_fixture.h"

namespace {

namespace fs = std::filesystem;

class AutoplayPress : public ::testing::Test {
 protected:
  void SetUp() override {
    state_.emplace(
        testing_support::GameStateOptions{.tag = "press", .assets = fs::path(COASTIQUE_SOURCE_DIR) / "assets"});
    ASSERT_TRUE(state_->ok());
    rt_ = &state_->MakeWorld();
    engine::Bootstrap();
    game::RegisterGameComponents();
    // The window the input reads and the one the canvases lay out in, alike.
    engine::Screen::Get().SetSize(720, 1280);
    engine::Input::Get().SetScreenSize(720, 1280);
  }
  void TearDown() override { state_.reset(); }

  void RunFor(double seconds) {
    const double end = rt_->GetTime().unscaledTime + seconds;
    while (rt_->GetTime().unscaledTime < end) Frame();
  }
  // One frame as the game's loop makes it: the input first, then the world.
  void Frame() {
    engine::Input::Get().BeginFrame();
    rt_->Step(1.0 / 60.0);
  }
  // How far the player walks on the floor in `seconds`, and whether the
  // joystick felt a finger meanwhile.
  struct Walk {
    float distance = 0;
    bool joystickTouched = false;
  };
  Walk WalkFor(engine::GameObject& player, const engine::FloatingJoystick& stick, double seconds) {
    Walk w;
    engine::Vec3 last = player.transform().Position();
    const double end = rt_->GetTime().unscaledTime + seconds;
    while (rt_->GetTime().unscaledTime < end) {
      Frame();
      const engine::Vec3 p = player.transform().Position();
      w.distance += glm::length(engine::Vec2(p.x - last.x, p.z - last.z));
      last = p;
      w.joystickTouched = w.joystickTouched || stick.Touching();
    }
    return w;
  }

  std::optional<testing_support::GameState> state_;
  engine::Runtime* rt_ = nullptr;
};

TEST_F(AutoplayPress, APressTakenByACoverIsMadeAgainOnceTheCoverGoes) {
  ASSERT_NE(rt_->Scenes().LoadScene("Stage1"), nullptr);
  ASSERT_TRUE(game::UnlockAll::ApplyToLoadedStore());
  RunFor(3.0);
  ASSERT_TRUE(game::GameInfo::Instance() && game::GameInfo::Instance()->IsPlaying());
  game::InputController* input = game::InputController::Instance();
  ASSERT_TRUE(input && input->JoyStick.Get());
  engine::FloatingJoystick& stick = *input->JoyStick;
  engine::Canvas* canvas = stick.gameObject().GetComponentInParent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  ASSERT_NE(player, nullptr);

  // It stays in the store, as a run given one store does, and keeps to its
  // errand: the finger stays down all the while.
  game::Autoplay* autoplay = engine::GameObject::Create("Autoplay")->AddComponent<game::Autoplay>();
  autoplay->travels = false;
  autoplay->patience = 1000;

  // The store's first panels (a notice, the desk at the start) come and are
  // closed while nothing covers the screen.
  RunFor(15.0);

  // Something over the whole screen, as an order's panel covers the lower
  // part of it, while the autoplay walks its errands.
  engine::GameObject* cover = engine::GameObject::Create("Cover", &canvas->transform());
  cover->AddComponent<engine::RectTransform>()->Stretch();
  engine::Image* coverImage = cover->AddComponent<engine::Image>();
  engine::UiWorld::Get().Layout();
  ASSERT_EQ(engine::UiWorld::Get().Raycast(engine::Vec2(360, 920)), coverImage);
  // The finger on the joystick lifts at the errand's place; its next press
  // comes down on the cover, and nothing walks.
  const double lifts = rt_->GetTime().unscaledTime + 30.0;
  while (stick.Touching() && rt_->GetTime().unscaledTime < lifts) Frame();
  ASSERT_FALSE(stick.Touching());
  const Walk covered = WalkFor(*player, stick, 8.0);
  EXPECT_FALSE(covered.joystickTouched);
  EXPECT_LT(covered.distance, 0.5f);

  cover->SetActive(false);
  engine::UiWorld::Get().Layout();
  const Walk after = WalkFor(*player, stick, 20.0);
  EXPECT_TRUE(after.joystickTouched);
  EXPECT_GT(after.distance, 3.0f);
}

}  // namespace
