// The player's physics step (carrying pose, the recorded pile, the MAX
// badge, the walking speed) and the reset for a stage.
#include <gtest/gtest.h>

#include "game/stage/stage_manager.h"
#include "game/stage/stage_prefab.h"
#include "game/world/stage_transforms.h"
#include "player_fixture.h"

namespace player_testing {
namespace {

class PlayerStep : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    player = MakePlayer();
    pile = player->myStack.Get();
    pile->SetMaxStack(10);
  }
  game::Player* player = nullptr;
  game::Stack* pile = nullptr;
};

TEST_F(PlayerStep, TheBadgeShowsForAFullPileOfGoodsOnly) {
  struct Case {
    const char* what;
    StackObjectType type;
    int count;
    bool full;
  };
  const Case cases[] = {
      {"empty", StackObjectType::Empty, 0, false},
      {"clothes below capacity", StackObjectType::Clothes, 9, false},
      {"clothes at capacity", StackObjectType::Clothes, 10, true},
      {"packs over capacity (the cart gone)", StackObjectType::Pack, 12, true},
      {"trash at capacity", StackObjectType::Trash, 10, false},
      {"trash over capacity", StackObjectType::Trash, 14, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pile->DeleteAll();
    // Fill goes past the capacity of 10: the stacking calls do not stop at stackMax, which is how
    // the cases of 12 and 14 come about.
    Fill(*pile, c.type, c.count);
    player->Step();
    EXPECT_EQ(player->IsStackFull(), c.full);
    EXPECT_EQ(player->myChar->isPickUp, c.count > 0) << "the carrying pose";
    EXPECT_EQ(info->MyData.Player_stackType, game::ToInt(c.type)) << "recorded for the next start";
    EXPECT_EQ(info->MyData.Player_stackNumber, c.count);
    // This may still be null in the cases before the first full pile, hence the null test ahead of
    // ActiveSelf.
    engine::GameObject* badge = player->maxUI.Get();
    EXPECT_EQ(badge && badge->ActiveSelf(), c.full);
    if (c.full) {
      EXPECT_EQ(badge->transform().Position(), player->transform().Position() + engine::Vec3(0, 3.5f, -1));
    }
  }
  // Two cases are full, one after the other, yet GetMaxUI is asked once: later steps show and hide
  // the same object.
  EXPECT_EQ(badges.size(), 1u) << "the badge is fetched from the HUD once";

  // Outside Playing the step does nothing.
  pile->DeleteAll();
  // A full pile is recorded, then emptied behind the player's back; in Pause the next step must
  // leave both the flag and the recorded 10 stale. A step that ran would write false and 0.
  Fill(*pile, StackObjectType::Clothes, 10);
  player->Step();
  pile->DeleteAll();
  info->state = game::GameState::Pause;
  player->Step();
  EXPECT_TRUE(player->IsStackFull());
  EXPECT_EQ(info->MyData.Player_stackNumber, 10);
}

TEST_F(PlayerStep, WalkingSpeedIsTheBoostedSpeedUpToTheCap) {
  struct Case {
    float speedX, base, cap, speed;
  };
  // Speed is the smaller of speedX × base and cap: 2 × 5 = 10 is cut to 9, 1 × 5 and 2 × 4 stay
  // below 9, and a cap of 12 lets 10 through.
  const Case cases[] = {{2, 5, 9, 9}, {1, 5, 9, 5}, {2, 4, 9, 8}, {2, 5, 12, 10}};
  for (const Case& c : cases) {
    player->SpeedX = c.speedX;
    info->playerSpeed = c.base;
    Property().playerSpeedMax = c.cap;
    player->Move(false);
    // The zero is planted: a standing step that recomputed would write the case's speed over it.
    player->speed = 0;
    player->Step();
    EXPECT_EQ(player->Speed(), 0) << "standing: the speed is not recomputed";
    EXPECT_FALSE(player->fx_move->ActiveSelf());
    player->Move(true);
    player->Step();
    EXPECT_FLOAT_EQ(player->Speed(), c.speed) << c.speedX << " x " << c.base << " capped at " << c.cap;
    EXPECT_TRUE(player->fx_move->ActiveSelf()) << "dust while walking";
  }
  // No Step follows: Move(false) itself has to hide the dust.
  player->Move(false);
  EXPECT_FALSE(player->fx_move->ActiveSelf());
}

TEST_F(PlayerStep, ARestartRebuildsTheSavedPileInTheCarryingPose) {
  Fill(*pile, StackObjectType::Clothes, 2);
  // The pointer is read again after OnReady. That works because a pooled item is switched off and
  // kept, not destroyed.
  game::Clothes* before = static_cast<game::Clothes*>(pile->Top());
  info->playerStackType = game::ToInt(StackObjectType::Pack);
  info->playerStackNumber = 5;
  info->playerMaxStack = 4;
  player->StackX = 1.5f;
  // With the pose cleared, OnReady has to set it again by itself.
  player->myChar->PickUp(false);

  player->OnReady();
  ASSERT_EQ(pile->Count(), 5);
  for (auto& r : pile->stackList) EXPECT_EQ(r->Type(), StackObjectType::Pack);
  EXPECT_TRUE(player->myChar->isPickUp);
  EXPECT_EQ(pile->stackMax, 6) << "ceiling of 1.5 x 4";
  EXPECT_FALSE(before->gameObject().ActiveSelf()) << "what was carried before went back to its pool";

  // Nothing saved: nothing carried.
  info->playerStackType = game::ToInt(StackObjectType::Empty);
  // The pile still holds the 5 packs from above, so a zero count has to clear it, not merely add
  // nothing.
  info->playerStackNumber = 0;
  player->OnReady();
  EXPECT_EQ(pile->Count(), 0);
}

TEST_F(PlayerStep, AFreshStorePutsThePlayerAtItsStart) {
  engine::GameObject* store = engine::GameObject::Create("Store");
  auto* points = engine::GameObject::Create("Points", &store->transform())->AddComponent<game::StageTransforms>();
  engine::GameObject* start = engine::GameObject::Create("start_playerTrans", &points->transform());
  start->transform().SetPosition(engine::Vec3(3, 0, 4));
  points->start_playerTrans = &start->transform();
  auto* root = store->AddComponent<game::StagePrefab>();
  root->StageTrans = points;
  auto* stage = engine::GameObject::Create("Game")->AddComponent<game::StageManager>();
  stage->myStage = root;

  // 2 is the last number that counts as a fresh store, 3 the first that does not. The position is
  // reset in each round, so a move from the round before cannot pass for a new one.
  for (int tutorial : {0, 2, 3}) {
    player->transform().SetPosition(engine::Vec3(-5, 0, -5));
    info->SetTutorialNumber(tutorial);
    player->OnReady();
    EXPECT_EQ(player->transform().Position(), tutorial <= 2 ? engine::Vec3(3, 0, 4) : engine::Vec3(-5, 0, -5))
        << "tutorial number " << tutorial;
  }
}

}  // namespace
}  // namespace player_testing
