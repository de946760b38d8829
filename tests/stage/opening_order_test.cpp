// The build order: the starting money, one sign after the other, machine
// clothes steps, steps the store has no sign for, and a restart after a
// paid sign.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "stage_fixture.h"

namespace stage_testing {
namespace {

class OpeningOrderTest : public StageTest {
 protected:
  // The store starts and the build order sets up its step.
  game::GameInfo& Open(int tutorialNumber = -1) {
    game::GameInfo& gi = StartStore(tutorialNumber);
    RunFor(game::StageManager::kTutorialDelay + 0.1);
    return gi;
  }
  game::BuildSign_build* DoorSign() const { return Sign(*manager->GetUnlockObject(ObjectType::Door)); }
};

TEST_F(OpeningOrderTest, AFreshStoreHandsOutItsStartingMoneyThenOffersTheDoor) {
  BuildStore();
  game::GameInfo::SetMoney(0);
  game::GameInfo& gi = Open();
  ASSERT_EQ(gi.GetTutorialNumber(), 1);
  ASSERT_TRUE(store->FirstMoney->ActiveSelf());
  EXPECT_EQ(firstMoney->myMoney, kStartMoney);
  EXPECT_EQ(firstMoney->moneyObject->GetMoneyNumber(), kStartMoney / 10);
  EXPECT_EQ(order->Waiting(), ObjectType::None);
  EXPECT_FALSE(DoorSign()->gameObject().ActiveSelf());

  firstMoney->TakeMoney();
  RunFor(2.0);
  EXPECT_EQ(game::GameInfo::Money(), kStartMoney);
  EXPECT_FALSE(store->FirstMoney->ActiveSelf());
  EXPECT_EQ(gi.GetTutorialNumber(), 2);
  EXPECT_EQ(order->Waiting(), ObjectType::Door);
  EXPECT_TRUE(DoorSign()->gameObject().ActiveSelf());
  EXPECT_EQ(DoorSign()->priceNumber, gi.GetUnlockPrice(ObjectType::Door));
}

TEST_F(OpeningOrderTest, APaidSignIsBuiltNowAndStandsAfterARestart) {
  BuildStore();
  game::GameInfo& gi = Open(2);
  ASSERT_EQ(order->Waiting(), ObjectType::Door);

  PayInFull(*DoorSign());
  EXPECT_TRUE(manager->GetObject(ObjectType::Door)->ActiveSelf());
  EXPECT_EQ(order->Waiting(), ObjectType::ClothesStand);
  EXPECT_EQ(gi.GetTutorialNumber(), 3);
  EXPECT_TRUE(Sign(*standSection)->gameObject().ActiveSelf());

  // The program stops without the save loop having run: the number was
  // written when the sign was paid.
  DropStore();
  BuildStore();
  game::GameInfo& again = Open();
  EXPECT_EQ(again.GetTutorialNumber(), 3);
  EXPECT_TRUE(manager->GetObject(ObjectType::Door)->ActiveSelf());
  EXPECT_FALSE(DoorSign()->gameObject().ActiveSelf());
  EXPECT_EQ(again.GetPoint(), kDoorStars);
  EXPECT_EQ(order->Waiting(), ObjectType::ClothesStand);
  EXPECT_FALSE(store->FirstMoney->ActiveSelf());
}

TEST_F(OpeningOrderTest, MachineClothesStepsWaitForTheClothesSignAndMissingSectionsAreSteppedOver) {
  BuildStore();
  game::GameInfo& gi = Open(33);
  ASSERT_EQ(order->Waiting(), ObjectType::Machine1_LvUp1);
  game::BuildSign_clothes* sign = machine()->upgradeClothes.Get();
  ASSERT_TRUE(sign->gameObject().ActiveSelf());
  EXPECT_EQ(sign->priceNumber, gi.GetUnlockPrice(ObjectType::Machine1_LvUp1));

  engine::log::Capture log;
  PayInFull(*sign);
  EXPECT_EQ(gi.GetClothesLv_Machine(1), 2);
  EXPECT_EQ(machine()->ShownModel(), machine()->machineObjList[1].Get());
  // Machine 2, the fan-sign event and fitting room 5 are not in this store;
  // machine 1's second clothes step is next.
  EXPECT_TRUE(log.Contains("stepped over"));
  EXPECT_EQ(order->Waiting(), ObjectType::Machine1_LvUp2);
  EXPECT_EQ(gi.GetTutorialNumber(), 39);
  EXPECT_TRUE(sign->gameObject().ActiveSelf());
  EXPECT_EQ(sign->priceNumber, gi.GetUnlockPrice(ObjectType::Machine1_LvUp2));
}

TEST_F(OpeningOrderTest, TheOrderEndsWhenNoStepIsLeft) {
  BuildStore();
  game::GameInfo& gi = Open(44);
  EXPECT_EQ(order->Waiting(), ObjectType::None);
  EXPECT_FALSE(manager->isTutorial());
  EXPECT_EQ(gi.GetTutorialNumber(), 45);
}

}  // namespace
}  // namespace stage_testing
