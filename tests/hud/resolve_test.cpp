// The resolve countdown: a phoning or dozing customer the player stands at
// is calmed 2.9 s later, once, with its reward flying into the money; walking
// off before that calms nobody.
#include <gtest/gtest.h>

#include "game/characters/player.h"
#include "hud/hud_fixture.h"

namespace {

using hud_testing::HudTest;

class WaitingCustomer : public engine::ComponentT<WaitingCustomer>, public game::EventCustomer {
 public:
  game::CustomerType GetCustomerType() const override { return game::CustomerType::Call; }
  void EndEvent(bool b) override {
    ++ended;
    lastB = b;
  }
  int ended = 0;
  bool lastB = true;
};

class ResolveTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Start();
    MakeHud();
    ui->ResolveUI = engine::GameObject::Create("Resolve", &ui->transform());
    ui->ResolveUI->SetActive(false);
    player = engine::GameObject::Create("Player")->AddComponent<game::Player>();
    customer = engine::GameObject::Create("Caller")->AddComponent<WaitingCustomer>();
    player->eventCustomer = customer;
  }
  game::Player* player = nullptr;
  WaitingCustomer* customer = nullptr;
};

TEST_F(ResolveTest, StayingCalmsTheCustomerOnceWithItsReward) {
  const int before = Money();
  const int reward = game::GameInfo::Instance()->GetRewardPrice(game::CustomerType::Call);
  ASSERT_GT(reward, 0);
  ui->OnResolveUI();
  ui->OnResolveUI();  // a second touch while counting changes nothing
  EXPECT_TRUE(Shown(ui->ResolveUI));
  RunFor(2.8);
  EXPECT_EQ(customer->ended, 0);
  RunFor(0.2);
  EXPECT_EQ(customer->ended, 1);
  EXPECT_FALSE(customer->lastB);
  EXPECT_FALSE(Shown(ui->ResolveUI));
  RunFor(1.5);  // the reward lands with the last flying icon
  EXPECT_EQ(customer->ended, 1);
  EXPECT_EQ(Money(), before + reward);
}

TEST_F(ResolveTest, WalkingOffCalmsNobody) {
  const int before = Money();
  ui->OnResolveUI();
  RunFor(1.0);
  ui->OffResolveUI();
  RunFor(3.0);
  EXPECT_EQ(customer->ended, 0);
  EXPECT_EQ(Money(), before);
  EXPECT_FALSE(Shown(ui->ResolveUI));
}

}  // namespace
