// The clothes stand: its capacity, filled by a give run and emptied by a
// waiting customer's get run with the order bubble counting down; the empty
// sign's delay; the mannequins dressed in a machine's kind.
#include "game/stations/clothes_stand.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "game/stations/station_host.h"
#include "machines_fixture.h"

using namespace engine;
using game::ClothesStand;
using game::Stack;
using game::StackObjectType;
using machines_testing::MachinesTest;

namespace {

// A customer at the front of the line: takes what it came for, keeping the
// stand's order bubble on the count still missing, as customers do.
class WaitingCustomer : public ComponentT<WaitingCustomer> {
 public:
  // Its stackMax is the size of the order: the bubble shows stackMax minus what is already in the
  // pile.
  Ref<Stack> myStack;
  Ref<ClothesStand> stand;
  // True from Order() until the last garment arrives; FixedUpdate touches the stand's bubble only
  // in that time.
  bool isStandOrder = false;
  bool done = false;

  void Order() {
    isStandOrder = true;
    // Starts a run that goes on over later frames and calls back once the order is complete. The
    // callback holds this customer, so the customer must outlive the run.
    myStack->GetObject(
        stand->myStack.Get(), StackObjectType::Clothes,
        [this] {
          isStandOrder = false;
          done = true;
          stand->SetOrderUI(0);
        },
        true);
  }

 protected:
  void FixedUpdate() override {
    if (isStandOrder) stand->SetOrderUI(myStack->stackMax - myStack->Count());
  }
};

// Supplies a stand with all its parts and stands in for the store, so that a test can drive the
// piles and see what the stand asks of its host.
class ClothesStandTest : public MachinesTest {
 protected:
  void SetUp() override {
    MachinesTest::SetUp();
    // Set before any stand is made; this is the capacity of 4 the fill test expects.
    property().tableMaxStack = 4;
    counter.test = this;
    UsePort<game::StationHost>(counter);
  }

  ClothesStand* MakeStand() {
    GameObject* go = GameObject::Create("ClothesStand");
    // The stand is put together while inactive, so its start-up code runs only at the final
    // SetActive(true), with the pile, sign, bubble and mannequins in place.
    go->SetActive(false);
    ClothesStand* s = go->AddComponent<ClothesStand>();
    s->myStack = MakePile("myStack", 0, &go->transform());
    s->signObj = GameObject::Create("Sign", &go->transform());
    s->signObj->SetActive(false);
    s->orderObj = GameObject::Create("Order", &go->transform());
    s->orderTxt = GameObject::Create("OrderTxt", &s->orderObj->transform())->AddComponent<Text>();
    // Three mannequins in each row, one for each kind: index 0 is kind 1, index 2 is kind 3.
    for (int i = 0; i < 3; ++i) {
      s->mannequinObjList1.emplace_back(GameObject::Create("A" + std::to_string(i), &go->transform()));
      s->mannequinObjList2.emplace_back(GameObject::Create("B" + std::to_string(i), &go->transform()));
    }
    go->SetActive(true);
    return s;
  }

  // The store: counts the counter area opening.
  struct Store : game::StationHost {
    ClothesStandTest* test = nullptr;
    void OpenCounter() override { ++test->counterOpened; }
  } counter;
  int counterOpened = 0;
};

TEST_F(ClothesStandTest, FillsToItsCapacityAndHandsAWaitingCustomerItsOrder) {
  ClothesStand* stand = MakeStand();
  EXPECT_EQ(counterOpened, 1) << "a built stand opens the counter area";
  EXPECT_FALSE(stand->orderObj->ActiveSelf());
  Stack* hands = MakePlayerPile(10);
  // Six garments against room for four, so two must stay in the hands.
  Fill(*hands, StackObjectType::Clothes, 6);

  hands->GiveObject(stand->myStack.Get(), StackObjectType::Clothes);
  RunFor(2.0);
  EXPECT_EQ(stand->myStack->Count(), 4) << "the stand takes what it holds and no more";
  EXPECT_EQ(hands->Count(), 2);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_TRUE(markers[0]->ActiveSelf()) << "MAX when full";
  // Without this the two garments left in the hands could refill the stand while the customer
  // takes from it, and the count of 1 below would not hold.
  hands->StopGiveObject();

  GameObject* cgo = GameObject::Create("Customer");
  WaitingCustomer* customer = cgo->AddComponent<WaitingCustomer>();
  // The pile's limit of 3 is the order, so the stand goes from 4 to 1 and is no longer full.
  customer->myStack = MakePile("myStack", 3, &cgo->transform());
  customer->stand = stand;
  customer->Order();
  RunFrames(2);
  EXPECT_TRUE(stand->orderObj->ActiveSelf());
  EXPECT_EQ(stand->orderTxt->text, "2") << "one taken at once, two still wanted";
  RunFor(2.0);
  EXPECT_TRUE(customer->done);
  EXPECT_EQ(customer->myStack->Count(), 3);
  EXPECT_EQ(stand->myStack->Count(), 1);
  EXPECT_FALSE(stand->orderObj->ActiveSelf()) << "the bubble goes with the order";
  EXPECT_FALSE(markers[0]->ActiveSelf());
}

TEST_F(ClothesStandTest, EmptySignShowsAfterADelayAndGoesWithTheFirstGarment) {
  ClothesStand* stand = MakeStand();
  RunFor(0.12);
  EXPECT_FALSE(stand->signObj->ActiveSelf()) << "not before the stand has been empty 0.2 s";
  // Brings the empty time to 0.27 s, past the delay of 0.2 s.
  RunFor(0.15);
  EXPECT_TRUE(stand->signObj->ActiveSelf());

  Stack* hands = MakePlayerPile(10);
  Fill(*hands, StackObjectType::Clothes, 1);
  hands->GiveObjectTo(stand->myStack.Get(), true);
  RunFrames(2);
  EXPECT_FALSE(stand->signObj->ActiveSelf());

  // Emptied and refilled within the delay: the pending sign is called off.
  stand->myStack->GiveObjectTo(hands, true);
  // Half the delay passes while the stand is empty; the 0.3 s after the refill would bring up a
  // sign that was still pending.
  RunFor(0.1);
  hands->GiveObjectTo(stand->myStack.Get(), true);
  RunFor(0.3);
  EXPECT_FALSE(stand->signObj->ActiveSelf());
}

TEST_F(ClothesStandTest, MannequinsWearAMachinesKind) {
  ClothesStand* stand = MakeStand();
  info->SetClothesLv_Machine(1, 3);
  info->SetClothesLv_Machine(2, 3);
  // The machines make kinds 2 and 3, which are indices 1 and 2 in the rows; index 0 must never be
  // drawn.
  info->SetClothesKind_Machine(1, 2);
  info->SetClothesKind_Machine(2, 3);
  std::set<int> shown;
  // A fixed seed makes the twenty draws the same on each run, so whether both kinds turn up does
  // not depend on luck.
  Random::Game().Seed(7);
  for (int i = 0; i < 20; ++i) {
    stand->Init();
    int a = ActiveIndex(stand->mannequinObjList1);
    EXPECT_EQ(a, ActiveIndex(stand->mannequinObjList2)) << "both rows alike";
    shown.insert(a);
  }
  EXPECT_EQ(shown, (std::set<int>{1, 2})) << "kinds 2 and 3, drawn from either machine";

  // Takes the row index, not the kind: 0 is the first mannequin, and 3 is one past the last.
  stand->ChangeClothes(0);
  EXPECT_EQ(ActiveIndex(stand->mannequinObjList1), 0);
  stand->ChangeClothes(3);  // no such kind: kept
  EXPECT_EQ(ActiveIndex(stand->mannequinObjList1), 0);

  stand->gameObject().SetActive(false);
  // A draw here could only give index 1 or 2, so the mannequin at 0 staying on shows that Init did
  // nothing.
  stand->Init();
  EXPECT_EQ(ActiveIndex(stand->mannequinObjList1), 0) << "an unbuilt stand is left alone";
}

}  // namespace
