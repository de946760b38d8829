// Money piles: bill-by-bill layout with the 30-bill cap, the persisted
// amount after every step, restoring a pile after a restart, the player's
// collection with its flying banknotes, the multiplier marker, the
// once-only collected event, and the books balancing over a busy run.
#include "game/stations/stack_money.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "game/data/game_info.h"
#include "game/data/save_load_data.h"
#include "game/world/hud_widgets.h"
#include "stacks_fixture.h"

using namespace engine;
using game::GameInfo;
using game::MoneyBundle;
using game::ObjectType;
using game::StackMoney;
using stacks_testing::StacksTest;

namespace {

// Drives money piles through their cycle: Pay persists an amount at once, a timed layout shows the
// bills and then credits myMoney, and TakeMoney moves the credited sum to the player's balance.
// Tests advance simulated time with RunFrames or RunFor and compare the persisted amount, the
// pile's money fields and the bills that are visible. SetUp puts the GameInfo, the player's money
// stack and the marker port in place before a test makes its first pile. A pile's object type
// links it to its persisted amount, so tests look that amount up by type.
class StackMoneyTest : public StacksTest {
 protected:
  void SetUp() override {
    StacksTest::SetUp();
    info = MakeGameInfo();
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition(Vec3(-3, 0, 0));
    links().playerMoneyStack = MakePile("moneyStack", 0, &player->transform());
    // Set before the port is installed, because TakeMultiplierMarker writes through this pointer
    // as soon as a pile asks for a marker.
    hud.test = this;
    UsePort<game::HudWidgets>(hud);
    // Tests compare absolute balances such as 100 and 130, so the balance has to start at zero
    // whatever an earlier test left in it.
    GameInfo::SetMoney(0);
  }

  // Separate from SetUp because the restart test destroys the first GameInfo and needs a second
  // one built the same way.
  static GameInfo* MakeGameInfo() { return GameObject::Create("GameInfo")->AddComponent<GameInfo>(); }

  // A pile as the store scene has it: a bundle of two 30-bill models, eight
  // take-off points, a holder for flying banknotes and a marker point. Its
  // fields are set while it is inactive, as a scene sets them.
  StackMoney* MakeMoneyPile(ObjectType type, bool isFirstMoney = false) {
    GameObject* go = GameObject::Create("MoneyBundle");
    go->SetActive(false);
    GameObject* bundleGo = GameObject::Create("Bundle", &go->transform());
    MoneyBundle* bundle = bundleGo->AddComponent<MoneyBundle>();
    for (int m = 0; m < 2; ++m) {
      GameObject* model = GameObject::Create("Model" + std::to_string(m), &bundleGo->transform());
      for (int i = 0; i < 30; ++i) GameObject::Create("Bill", &model->transform());
      bundle->moneys.emplace_back(model);
    }
    StackMoney* pile = go->AddComponent<StackMoney>();
    pile->moneyObject = bundle;
    pile->isFirstMoney = isFirstMoney;
    for (int i = 0; i < 8; ++i) {
      GameObject* p = GameObject::Create("Point", &go->transform());
      // The points form a row along x from 0 to 0.7, half a unit above the pile's origin, so no
      // two take-off positions coincide.
      p->transform().SetLocalPosition(Vec3(0.1f * static_cast<float>(i), 0.5f, 0));
      pile->moneyArray.emplace_back(p);
    }
    pile->singleMoneyTrans = &GameObject::Create("Single", &go->transform())->transform();
    pile->emptyObj = GameObject::Create("Empty", &go->transform());
    pile->twiceTrans = &GameObject::Create("Twice", &go->transform())->transform();
    go->SetActive(true);
    // From here on the pile's amount is persisted under this type. Two piles alive with the same
    // type would share one persisted amount, so tests that check it give simultaneous piles
    // different types.
    pile->SetParentType(type);
    return pile;
  }

  int Persisted(ObjectType type) const { return info->GetTip_fromObjectType(type); }
  // The number the bundle reports, as opposed to Visible, which counts active bill objects.
  // Checking both catches a bundle whose count and models disagree.
  static int Shown(const StackMoney& pile) { return pile.moneyObject->GetMoneyNumber(); }
  // Bills actually visible in the chosen model.
  static int Visible(const StackMoney& pile) {
    int n = 0;
    // ActiveSelf adds 1 for a shown bill and 0 for a hidden one.
    for (const auto& b : pile.moneyObject->myList) n += b->ActiveSelf();
    return n;
  }
  // A payment laid out and credited.
  void Settle() { RunFor(1.5); }

  // Persisted reads through this pointer, so it has to be reassigned whenever a test replaces the
  // GameInfo.
  GameInfo* info = nullptr;
  // The HUD's multiplier markers, made on request.
  struct Markers : game::HudWidgets {
    StackMoneyTest* test = nullptr;
    // Recording each request lets a test tell a newly taken marker from one the pile kept and
    // showed again.
    GameObject* TakeMultiplierMarker(int multiple) override {
      test->markersTaken.push_back(multiple);
      return GameObject::Create(multiple == 2 ? "2X" : "3X");
    }
  } hud;
  std::vector<int> markersTaken;
};

TEST_F(StackMoneyTest, APaymentIsPersistedAtOnceAndLaidOutBillByBill) {
  struct Case {
    int money;
    int tipStack;
    int bills;
  };
  // Bills are money divided by tipStack, rounded down and held between 1 and 30: 149 / 5 gives 29,
  // 3 / 5 gives 0 and is raised to 1, 1000 / 5 gives 200 and is cut to 30. A tipStack of 0 must
  // not be divided by.
  const std::vector<Case> cases = {
      {3, 5, 1},      // less than one bill's worth still shows one
      {5, 5, 1},      //
      {10, 5, 2},     //
      {149, 5, 29},   //
      {1000, 5, 30},  // 200 bills wanted; the bundle stops at 30
      {40, 0, 1},     // no bill value: one bill
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("money " + std::to_string(c.money) + ", tipStack " + std::to_string(c.tipStack));
    property().tipStack = c.tipStack;
    StackMoney* pile = MakeMoneyPile(ObjectType::Counter);
    pile->Pay(c.money, 1);
    // No frame has run since Pay, so the amount is already persisted if the game stops during the
    // layout. TotalMoney counts the pending sum as well, which is why it matches while myMoney is
    // still 0.
    EXPECT_EQ(Persisted(ObjectType::Counter), c.money) << "persisted before the layout";
    EXPECT_EQ(pile->myMoney, 0) << "credited only when the layout ends";
    EXPECT_EQ(pile->TotalMoney(), c.money);
    RunFrames(2);
    EXPECT_LE(Shown(*pile), 2) << "bills appear one at a time";

    Settle();
    EXPECT_FALSE(pile->isStack);
    EXPECT_EQ(pile->myMoney, c.money) << "the full amount is credited";
    EXPECT_EQ(pile->visualMoneyCount, c.bills);
    EXPECT_EQ(Shown(*pile), c.bills);
    EXPECT_EQ(Visible(*pile), c.bills);
    EXPECT_EQ(Persisted(ObjectType::Counter), c.money);
    GameObject::DestroyImmediate(&pile->gameObject());
    // The next case uses the same type and expects its exact amount. Without the reset the first
    // case's 3 would still be persisted when the second expects 5.
    info->SetTip_fromObjectType(ObjectType::Counter, 0);
  }
}

TEST_F(StackMoneyTest, APaymentDuringAnotherLayoutIsNotLost) {
  StackMoney* pile = MakeMoneyPile(ObjectType::DrivingThr);
  pile->Pay(50, 1);
  // One frame puts the first layout under way without finishing it, so the second payment arrives
  // while bills are still being laid out.
  RunFrames(1);
  pile->Pay(30, 1);
  EXPECT_EQ(Persisted(ObjectType::DrivingThr), 80);
  Settle();
  EXPECT_EQ(pile->myMoney, 80);
  // Both payments end up in one pile: 80 at 5 per bill is 16 bills, 10 from the first payment and
  // 6 from the second.
  EXPECT_EQ(pile->visualMoneyCount, 16);
  EXPECT_EQ(Persisted(ObjectType::DrivingThr), 80);
}

TEST_F(StackMoneyTest, ThePlayerCollectsThePileWithFlyingBanknotes) {
  StackMoney* pile = MakeMoneyPile(ObjectType::Counter);
  int collected = 0;
  pile->fucExecuted.Subscribe([&] { ++collected; });
  pile->Pay(100, 1);
  Settle();
  ASSERT_EQ(pile->visualMoneyCount, 20);
  // Drops whatever was recorded before the collection, so the later count of 20 pulses belongs to
  // the bills taken off.
  vibration->Clear();

  // Starts a collection that takes time. After three frames banknotes are in the air but the
  // balance is still 0, because the whole 100 is credited in one go at the end.
  pile->TakeMoney();
  RunFrames(3);
  EXPECT_TRUE(pile->isDeleteCoroutine);
  EXPECT_GT(Live(links().OP_Money), 0) << "banknotes fly to the player";
  EXPECT_EQ(GameInfo::Money(), 0) << "credited when the last bill is gone";
  RunFor(1.0);
  EXPECT_EQ(GameInfo::Money(), 100);
  EXPECT_EQ(pile->myMoney, 0);
  EXPECT_EQ(Persisted(ObjectType::Counter), 0);
  EXPECT_EQ(pile->visualMoneyCount, 0);
  EXPECT_EQ(Visible(*pile), 0);
  EXPECT_EQ(collected, 1);
  // The sound plays once per collection, unlike the pulses, which come once for each of the 20
  // bills.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "cash"), 1);
  EXPECT_EQ(vibration->Requests().size(), 20u) << "a pulse per bill taken off";
  EXPECT_EQ(Live(links().OP_Money), 0) << "every banknote vanished on landing";
  for (const auto& p : pile->moneyArray) EXPECT_FALSE(p->ActiveSelf());

  // Still standing on it: the next payment is collected once credited.
  pile->Pay(30, 1);
  // Two seconds cover both the layout of the 30 and the collection that follows it without another
  // TakeMoney call.
  RunFor(2.0);
  EXPECT_EQ(GameInfo::Money(), 130);
  EXPECT_EQ(pile->myMoney, 0);
  EXPECT_EQ(collected, 2);

  // Marks the player as gone. The next 10 is still laid out and credited to the pile, but it stays
  // there and the balance remains at 130.
  pile->StopMoney();
  pile->Pay(10, 1);
  RunFor(2.0);
  EXPECT_EQ(GameInfo::Money(), 130) << "nothing is collected once the player left";
  EXPECT_EQ(pile->myMoney, 10);
}

TEST_F(StackMoneyTest, APileShowingNoBillsIsCollectedInItsFirstStep) {
  StackMoney* pile = MakeMoneyPile(ObjectType::SaleEvent);
  // Money credited while the bundle was full has no bills of its own.
  info->SetTip_fromObjectType(ObjectType::SaleEvent, 50);
  // Credits 50 with zero bills and bypasses Pay, which is why the persisted amount is written by
  // hand just before. With no bill to take off, the collection has to pay out and finish within
  // its first step instead of waiting for a last bill.
  pile->StackOnce(0, 50, 1);
  ASSERT_EQ(pile->visualMoneyCount, 0);
  pile->TakeMoney();
  RunFrames(1);
  EXPECT_EQ(GameInfo::Money(), 50);
  EXPECT_EQ(pile->myMoney, 0);
  EXPECT_EQ(Persisted(ObjectType::SaleEvent), 0);
  EXPECT_FALSE(pile->isDeleteCoroutine);
}

TEST_F(StackMoneyTest, ARestartRestoresEveryPileFromItsPersistedAmount) {
  StackMoney* counter = MakeMoneyPile(ObjectType::Counter);
  StackMoney* room = MakeMoneyPile(ObjectType::FittingRoom3);
  counter->Pay(47, 1);
  // The multiplier does not change the amount: 12 paid with multiplier 2 is still restored as 12
  // below. It only decides which marker the pile carries.
  room->Pay(12, 2);
  Settle();
  // Saved while the data is still alive; the piles and then the GameInfo are destroyed afterwards,
  // so the amounts checked below can come only from the save.
  game::SaveLoadData::Save(1, info->MyData);
  GameObject::DestroyImmediate(&counter->gameObject());
  GameObject::DestroyImmediate(&room->gameObject());
  GameObject::DestroyImmediate(&info->gameObject());

  info = MakeGameInfo();
  std::optional<game::UserData> loaded = game::SaveLoadData::Load(1);
  ASSERT_TRUE(loaded);
  // The loaded data has to be in place before the piles call Init, since Init takes their amounts
  // from it.
  info->MyData = *loaded;
  // The room's payment before the restart already took a marker. Clearing the list leaves just the
  // requests made during restoring.
  markersTaken.clear();
  struct Case {
    ObjectType type;
    int multiple;
    int money;
    int bills;
  };
  const std::vector<Case> cases = {
      {ObjectType::Counter, 1, 47, 9},
      {ObjectType::FittingRoom3, 2, 12, 2},
      {ObjectType::DrivingThr, 1, 0, 0},  // nothing persisted: nothing shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    StackMoney* pile = MakeMoneyPile(c.type);
    // Restores without a timed layout: no frame runs between this call and the checks, yet money
    // and bills are complete. For the counter, 47 / 5 gives 9 bills, while the full 47 is kept as
    // money.
    pile->Init(c.multiple);
    EXPECT_EQ(pile->myMoney, c.money);
    EXPECT_EQ(pile->visualMoneyCount, c.bills);
    EXPECT_EQ(Visible(*pile), c.bills);
  }
  EXPECT_EQ(markersTaken, std::vector<int>{2}) << "the doubled room shows its marker again";
}

TEST_F(StackMoneyTest, AMultipliedPileCarriesItsMarkerUntilCollected) {
  struct Case {
    int multiple;
    std::vector<int> taken;
  };
  // A multiplier of 1 asks for no marker at all, so the pile's marker reference stays null.
  const std::vector<Case> cases = {{1, {}}, {2, {2}}, {3, {3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiple);
    markersTaken.clear();
    StackMoney* pile = MakeMoneyPile(ObjectType::FanSignEvent);
    pile->Pay(25, c.multiple);
    Settle();
    EXPECT_EQ(markersTaken, c.taken);
    GameObject* marker = pile->twiceX_UI.Get();
    if (c.multiple > 1) {
      ASSERT_NE(marker, nullptr);
      EXPECT_TRUE(marker->ActiveSelf());
      EXPECT_EQ(marker->transform().Parent(), pile->twiceTrans.Get());
      // The marker is raised by 0.085 per bill. Paying 25 at 5 per bill lays 5 bills, which puts
      // it at 0.425 above its point.
      EXPECT_NEAR(marker->transform().LocalPosition().y, 5 * 0.085f, 1e-5f) << "on top of the five bills";
    } else {
      EXPECT_EQ(marker, nullptr);
    }
    pile->TakeMoney();
    RunFor(1.0);
    if (marker) {
      EXPECT_FALSE(marker->ActiveSelf()) << "hidden once collected";
    }
    // Without this the second payment would be collected as soon as it was credited, and the
    // marker would be hidden again before the check that it shows.
    pile->StopMoney();
    pile->Pay(25, c.multiple);
    Settle();
    // The list was not cleared between the payments, so a second request would show up here as an
    // extra entry.
    EXPECT_EQ(markersTaken, c.taken) << "the marker is taken once and reused";
    if (marker) {
      EXPECT_TRUE(marker->ActiveSelf());
    }
    GameObject::DestroyImmediate(&pile->gameObject());
  }
}

TEST_F(StackMoneyTest, TheFirstMoneyPileReportsItsCollectionOnce) {
  struct Case {
    bool isFirstMoney;
    int calls;
  };
  for (const Case& c : {Case{true, 1}, Case{false, 2}}) {
    SCOPED_TRACE(c.isFirstMoney);
    StackMoney* pile = MakeMoneyPile(ObjectType::Counter, c.isFirstMoney);
    int calls = 0;
    pile->fucExecuted.Subscribe([&] { ++calls; });
    // Called while the pile is still empty, so the player is already standing there and both
    // payments are collected without a further call. The pile flagged as first money reports the
    // first of them only; the other reports both.
    pile->TakeMoney();
    for (int i = 0; i < 2; ++i) {
      pile->Pay(20, 1);
      RunFor(2.0);
    }
    EXPECT_EQ(calls, c.calls);
    GameObject::DestroyImmediate(&pile->gameObject());
  }
}

TEST_F(StackMoneyTest, EveryAmountPaidInIsOnAPileOrCollected) {
  const std::array<ObjectType, 3> types = {ObjectType::Counter, ObjectType::DrivingThr, ObjectType::FittingRoom1};
  std::vector<StackMoney*> piles;
  for (ObjectType t : types) piles.push_back(MakeMoneyPile(t));
  // The fixed seed repeats the same mix of payments and visits, so a failure can be reproduced
  // from the frame number in its message.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> amount(1, 300);
  std::uniform_int_distribution<int> which(0, 2);
  std::uniform_int_distribution<int> percent(0, 99);
  int paid = 0;
  for (int frame = 0; frame < 900; ++frame) {
    if (percent(rng) < 20) {
      int m = amount(rng);
      // Picks a pile at random and a multiplier from 1 to 3. The books add only m below, because
      // the multiplier does not change what is paid in.
      piles[static_cast<size_t>(which(rng))]->Pay(m, 1 + which(rng));
      paid += m;
    }
    if (percent(rng) < 4) {
      StackMoney* p = piles[static_cast<size_t>(which(rng))];
      // isCheckDelete tells whether the player is standing on the pile, so each pick toggles
      // between arriving and leaving. This also interrupts layouts and collections at arbitrary
      // points.
      if (p->isCheckDelete) {
        p->StopMoney();
      } else {
        p->TakeMoney();
      }
    }
    RunFrames(1);
    for (size_t i = 0; i < piles.size(); ++i) {
      // Holds after every frame, in the middle of a layout or a collection too: the persisted
      // amount equals credited plus pending money, so a stop at any frame would lose nothing.
      ASSERT_EQ(Persisted(types[i]), piles[i]->TotalMoney()) << "frame " << frame << ", pile " << i;
      // While a collection runs its bills are still counted; between
      // collections the count is what the bundle shows.
      if (!piles[i]->isDeleteCoroutine) {
        ASSERT_EQ(piles[i]->visualMoneyCount, Visible(*piles[i])) << "frame " << frame;
      }
      ASSERT_LE(Visible(*piles[i]), MoneyBundle::BundleMoneyTotal);
    }
  }
  // Nobody stands on a pile from here on, so the next two seconds let pending layouts finish
  // without starting new collections.
  for (StackMoney* p : piles) p->StopMoney();
  RunFor(2.0);
  int onPiles = 0;
  for (size_t i = 0; i < piles.size(); ++i) {
    onPiles += piles[i]->myMoney;
    EXPECT_EQ(piles[i]->TotalMoney(), piles[i]->myMoney) << "every layout has ended";
    EXPECT_EQ(piles[i]->visualMoneyCount, Visible(*piles[i]));
  }
  // These two checks keep the balance below from passing trivially, with all the money on one
  // side.
  EXPECT_GT(GameInfo::Money(), 0) << "the run collected something";
  EXPECT_GT(onPiles, 0) << "and left something lying";
  EXPECT_EQ(GameInfo::Money() + onPiles, paid);

  // Collecting what is left has to bring the balance to exactly the sum paid in, with nothing
  // remaining on the piles or persisted.
  for (StackMoney* p : piles) p->TakeMoney();
  RunFor(2.0);
  EXPECT_EQ(GameInfo::Money(), paid);
  for (size_t i = 0; i < piles.size(); ++i) {
    EXPECT_EQ(piles[i]->myMoney, 0);
    EXPECT_EQ(Persisted(types[i]), 0);
  }
}

}  // namespace
