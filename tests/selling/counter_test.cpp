// The counter: queue points handed out with one kept back and given back,
// who serves (the player on the work spot, a stationed cashier), the sale's
// length with a cashier, and the money pile restored once per store start.
#include "game/stations/counter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/core/port.h"
#include "game/signs/staff_desk.h"
#include "game/stations/stack_money.h"
#include "selling_fixture.h"

namespace selling_testing {
namespace {

using game::Counter;

TEST_F(SellingTest, QueuePointsAreHandedOutInOrderKeepingOneBack) {
  struct Case {
    int points;
    int handedOut;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {5, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    Counter* counter = MakeCounter(c.points);
    ASSERT_EQ(counter->lineMax, c.points);
    for (int i = 0; i < c.handedOut; ++i)
      EXPECT_EQ(counter->GetCounterLinePos(), counter->linePosTransList[static_cast<size_t>(i)].Get());
    EXPECT_EQ(counter->GetCounterLinePos(), nullptr) << "the last point is kept back";
    EXPECT_EQ(counter->LineCount(), c.handedOut) << "a refusal hands nothing out";
  }
}

TEST_F(SellingTest, AGivenBackPointGoesToTheNextAsker) {
  Counter* counter = MakeCounter(4);
  for (int i = 0; i < 3; ++i) ASSERT_NE(counter->GetCounterLinePos(), nullptr);
  // The next customer keeps asking while the queue is full ...
  for (int i = 0; i < 5; ++i) EXPECT_EQ(counter->GetCounterLinePos(), nullptr);
  // ... until one leaves for a fitting room.
  counter->SetLineOff();
  EXPECT_EQ(counter->GetCounterLinePos(), counter->linePosTransList[2].Get());
  EXPECT_EQ(counter->GetCounterLinePos(), nullptr);

  for (int i = 0; i < 6; ++i) counter->SetLineOff();
  EXPECT_EQ(counter->LineCount(), 0) << "never below zero";
  EXPECT_EQ(counter->GetCounterLinePos(), counter->linePosTransList[0].Get());
}

TEST_F(SellingTest, ThePlayerServesWhileOnTheWorkSpot) {
  Counter* counter = MakeCounter(3);
  EXPECT_FALSE(counter->isWorkerHere);
  EXPECT_FALSE(Served(*counter->workPlaceObj));

  // The player steps on the spot: what its trigger does.
  counter->SetWorkPlace(true);
  counter->SetCanBuy(true);
  EXPECT_TRUE(counter->GetWorkHere());
  EXPECT_TRUE(Served(*counter->workPlaceObj));

  // Without a cashier a sale does not wait.
  int paid = 0;
  counter->TakeOrder([&] { ++paid; });
  EXPECT_EQ(paid, 1);

  // The player walks off.
  counter->employDoWork(false);
  EXPECT_FALSE(counter->isWorkerHere);
  EXPECT_FALSE(counter->isCanBuy);
  EXPECT_FALSE(Served(*counter->workPlaceObj));
}

TEST_F(SellingTest, AStationedCashierSellsForTheCountersSpeedAndStaysWhenThePlayerLeaves) {
  Counter* counter = MakeCounter(3);
  game::MovingCharacter* cashier = MakeWorkerFigure();
  counter->SetStationedWorker(AsWorker(*cashier));
  ASSERT_TRUE(counter->HasStationedWorker());
  EXPECT_TRUE(counter->isWorkerHere);
  EXPECT_TRUE(Served(*counter->workPlaceObj));

  int paid = 0;
  counter->TakeOrder([&] { ++paid; });
  EXPECT_EQ(paid, 0);
  double took = TimeUntil([&] { return paid > 0; }, 5);
  EXPECT_NEAR(took, info->counterSpeed, 0.05);
  EXPECT_EQ(paid, 1);

  // The player passing over the spot does not send the cashier away.
  counter->employDoWork(false);
  EXPECT_TRUE(counter->isWorkerHere);
  EXPECT_TRUE(Served(*counter->workPlaceObj));

  // A cashier that is gone no longer serves nor slows a sale down.
  engine::GameObject::DestroyImmediate(&cashier->gameObject());
  EXPECT_FALSE(counter->HasStationedWorker());
  counter->TakeOrder([&] { ++paid; });
  EXPECT_EQ(paid, 2);
}

TEST_F(SellingTest, EnablingFreesEveryPointAndNobodyServes) {
  Counter* counter = MakeCounter(4);
  counter->SetWorkPlace(true);
  counter->GetCounterLinePos();
  counter->GetCounterLinePos();
  counter->gameObject().SetActive(false);
  counter->gameObject().SetActive(true);
  EXPECT_EQ(counter->LineCount(), 0);
  EXPECT_FALSE(counter->isWorkerHere);
  EXPECT_FALSE(Served(*counter->workPlaceObj));
}

TEST_F(SellingTest, TheMoneyPileIsRestoredOnceHoweverOftenTheStationsStart) {
  info->SetTip_fromObjectType(game::ObjectType::Counter, 120);
  Counter* counter = MakeCounter(3);
  EXPECT_EQ(counter->myMoneyStack->myParentType, game::ToInt(game::ObjectType::Counter));
  counter->Init();
  EXPECT_EQ(counter->myMoneyStack->TotalMoney(), 120);
  // Every build starts the stations again.
  counter->Init();
  counter->Init();
  EXPECT_EQ(counter->myMoneyStack->TotalMoney(), 120);
  EXPECT_EQ(info->GetTip_fromObjectType(game::ObjectType::Counter), 120);
}

TEST_F(SellingTest, AStandingCounterWithALevelHiresItsCashierAtStart) {
  struct Desk : game::StaffDesk {
    std::vector<game::ObjectType> hired;
    void EmployStationed(game::ObjectType t) override { hired.push_back(t); }
  } desk;
  auto registration = game::Port<game::StaffDesk>::Register(desk);
  std::vector<game::ObjectType>& hired = desk.hired;
  Counter* counter = MakeCounter(3);
  counter->Init();
  EXPECT_TRUE(hired.empty()) << "level 0: nobody was bought";

  info->SetGimmickLevelUp(game::ObjectType::Counter);
  counter->Init();
  EXPECT_EQ(hired, std::vector<game::ObjectType>{game::ObjectType::Counter});

  counter->SetStationedWorker(AsWorker(*MakeWorkerFigure()));
  counter->Init();
  EXPECT_EQ(hired.size(), 1u) << "one cashier is enough";

  counter->gameObject().SetActive(false);
  hired.clear();
  counter->Init();
  EXPECT_TRUE(hired.empty()) << "a counter not built hires nobody";
}

}  // namespace
}  // namespace selling_testing
