// The first store as the game loads it: the compass always leads to the sign
// that is open, and when that sign is paid off it leads on to the next one.
#include <gtest/gtest.h>

#include <optional>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "game/boot/game_startup.h"
#include "game/boot/register_game.h"
#include "game/characters/player.h"
#include "game/data/game_info.h"
#include "game/signs/build_sign.h"
#include "game/ui/ui_manager.h"
#include "support/game_state_fixture.h"

namespace {

class CompassStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state_.emplace(testing_support::GameStateOptions{.tag = "compass", .assets = COASTIQUE_SOURCE_ASSETS});
    ASSERT_TRUE(state_->ok());
    rt_ = &state_->MakeWorld();
    engine::Bootstrap();
    game::RegisterGameComponents();
    engine::Screen::Get().SetSize(540, 960);
    // The game's start, as the program makes it before the first store.
    game::GameStartup::Start();
    started_ = true;
    ASSERT_NE(rt_->Scenes().LoadScene("Stage1"), nullptr);
  }
  void TearDown() override {
    if (started_) game::GameStartup::Shutdown();
    state_.reset();
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) rt_->Step(1.0 / 60.0);
  }
  // The player stands at `p` (and stops there).
  static void Teleport(game::Player& player, const engine::Vec3& p) {
    player.transform().SetPosition(engine::Vec3(p.x, player.transform().Position().y, p.z));
  }
  // The sign the compass leads to, if it is one.
  static game::BuildSign* Target() {
    game::UIManager* ui = game::UIManager::Instance();
    engine::GameObject* d = ui ? ui->GetDestination() : nullptr;
    return d ? d->GetComponent<game::BuildSign>() : nullptr;
  }

  std::optional<testing_support::GameState> state_;
  engine::Runtime* rt_ = nullptr;
  bool started_ = false;
};

TEST_F(CompassStoreTest, LeadsToTheOpenSignAndOnToTheNextWhenItIsBuilt) {
  ASSERT_NE(game::UIManager::Instance(), nullptr) << "the store has its HUD";
  Run(2.5);  // the store starts playing 1.5 s in
  game::Player* player = game::Player::Instance();
  ASSERT_NE(player, nullptr);
  // The door's sign stands while the starting money waits to be picked up,
  // and the compass leads there already.
  game::BuildSign* first = Target();
  ASSERT_NE(first, nullptr) << "the compass leads to the first sign";
  engine::GameObject* money = rt_->Scenes().ActiveScene()->Find("Store/FirstMoney");
  ASSERT_NE(money, nullptr);
  Teleport(*player, money->transform().Position());
  Run(4);
  EXPECT_EQ(Target(), first) << "the door's sign is offered again once the money is taken";
  EXPECT_TRUE(first->gameObject().ActiveInHierarchy());

  game::BuildSign* sign = first;
  for (int built = 0; built < 2; ++built) {
    game::GameInfo::SetMoney(1000000);
    Teleport(*player, sign->transform().Position());
    // Between a sign's build and the next sign's opening the compass has no
    // target for a moment.
    game::BuildSign* next = sign;
    for (int i = 0; i < 60 && (next == sign || !next); ++i) {
      Run(0.5);
      next = Target();
    }
    ASSERT_NE(next, nullptr) << "sign " << built << " was paid off and another opened";
    ASSERT_NE(next, sign) << "the compass moved on from sign " << built;
    EXPECT_TRUE(sign->isBuild || !sign->gameObject().ActiveInHierarchy()) << "the old sign is done";
    EXPECT_TRUE(next->gameObject().ActiveInHierarchy()) << "the compass leads to a sign that shows";
    sign = next;
  }
}

}  // namespace
