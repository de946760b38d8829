// What the player does at the stations it walks into: giving to the stand,
// taking from a machine, collecting a money pile, paying into a sign.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/characters/delivery.h"
#include "game/signs/build_sign.h"
#include "game/signs/unlock_object.h"
#include "game/stage/stage_manager.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/machine.h"
#include "game/stations/stack_money.h"
#include "player_fixture.h"

namespace player_testing {
namespace {

const engine::Vec3 kAway(0, 0, -20);
const engine::Vec3 kOn(0, 0, 0);
// Only the sensor reaches the station's volume here, not the body.
const engine::Vec3 kEdge(0, 0, -1.6f);

class Stations : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    player = MakePlayer(kAway);
    pile = player->myStack.Get();
    info->machine1_Max = 10;
    info->machine1_Speed = 1;
  }

  game::ClothesStand* MakeStand() {
    engine::GameObject* go = engine::GameObject::Create("ClothesStand");
    // Built inactive so that the stand wakes with its pile and trigger already in place.
    go->SetActive(false);
    auto* stand = go->AddComponent<game::ClothesStand>();
    stand->myStack = engine::GameObject::Create("Pile", &go->transform())->AddComponent<game::Stack>();
    Volume("Trigger", "ClothesStand", kOn, &go->transform());
    go->SetActive(true);
    return stand;
  }
  game::Machine* MakeMachine() {
    engine::GameObject* go = engine::GameObject::Create("Machine");
    go->SetActive(false);
    auto* m = go->AddComponent<game::Machine>();
    m->myStack = engine::GameObject::Create("Pile", &go->transform())->AddComponent<game::Stack>();
    Volume("Trigger", "Machine", kOn, &go->transform());
    go->SetActive(true);
    // Five garments are ready at once, so the test need not wait for the machine to produce.
    Fill(*m->myStack, StackObjectType::Clothes, 5);
    return m;
  }

  game::Player* player = nullptr;
  game::Stack* pile = nullptr;
};

TEST_F(Stations, TheStandTakesClothesWhileEitherVolumeOfThePlayerIsIn) {
  game::ClothesStand* stand = MakeStand();
  Fill(*pile, StackObjectType::Clothes, 6);

  Walk(*player, kOn);
  EXPECT_TRUE(pile->isGiveCoroutine);
  // Body and sensor both met the stand: still one visit while the sensor stays.
  Walk(*player, kEdge);
  // At z = -1.6 the 0.8 sensor still reaches -0.8, inside the volume, while the 0.3 body ends at
  // -1.3. The body's exit must not stop the hand-over.
  RunFor(0.25);
  EXPECT_TRUE(pile->isGiveCoroutine);
  const int given = stand->myStack->Count();
  EXPECT_GE(given, 3);

  Walk(*player, kAway);
  EXPECT_FALSE(pile->isGiveCoroutine);
  const int left = pile->Count();
  // Something must be left, or the unchanged count below would prove nothing: an empty pile cannot
  // shrink.
  EXPECT_GT(left, 0);
  RunFor(0.3);
  EXPECT_EQ(pile->Count(), left) << "nothing more after leaving";
  // A garment counts in exactly one of the two piles, so none is lost or doubled when the visit
  // breaks off.
  EXPECT_EQ(stand->myStack->Count() + pile->Count(), 6);
}

TEST_F(Stations, AMachineGivesOnlyOnceTheFirstStoreHasItsCounter) {
  engine::GameObject* counter = engine::GameObject::Create("CounterPiece");
  auto* section = engine::GameObject::Create("Counter")->AddComponent<game::UnlockObject>();
  section->Type = game::ObjectType::Counter;
  // This piece stands for the counter: the cases switch it on or off to say whether it is built.
  section->MyObject = counter;
  auto* stage = engine::GameObject::Create("Game")->AddComponent<game::StageManager>();
  stage->unlockObjectList.push_back(section);

  struct Case {
    const char* what;
    int storeNumber;
    bool counterBuilt;
    bool takes;
  };
  const Case cases[] = {
      {"first store, no counter yet", 1, false, false},
      {"first store, counter built", 1, true, true},
      {"second store, no counter", 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::GameInfo::SetStageNumber(c.storeNumber);
    counter->SetActive(c.counterBuilt);
    // Each case starts with empty hands and no recorded sounds, or goods and the "machine" sound
    // from the previous case would count again.
    pile->DeleteAll();
    sounds.clear();
    game::Machine* machine = MakeMachine();

    Walk(*player, kOn);
    RunFor(0.2);
    EXPECT_EQ(pile->Count() > 0, c.takes);
    EXPECT_EQ(pile->isGetCoroutine, c.takes);
    // The sound belongs to the visit, not to each garment.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "machine"), c.takes ? 1 : 0);

    Walk(*player, kAway);
    EXPECT_FALSE(pile->isGetCoroutine);
    const int taken = pile->Count();
    RunFor(0.3);
    EXPECT_EQ(pile->Count(), taken) << "nothing more after leaving";
    // Immediate, because the next case puts its machine on the same spot and the player would
    // stand in both volumes.
    engine::GameObject::DestroyImmediate(&machine->gameObject());
  }
}

TEST_F(Stations, StandingOnAMoneyPileCollectsIt) {
  // No notes are stacked here: the test follows the collecting flag, up on entry and down on exit.
  engine::GameObject* go = engine::GameObject::Create("FirstMoney");
  auto* money = go->AddComponent<game::StackMoney>();
  Volume("Trigger", "MoneyBundle", kOn, &go->transform());
  Walk(*player, kOn);
  EXPECT_TRUE(money->isCheckDelete);
  Walk(*player, kAway);
  EXPECT_FALSE(money->isCheckDelete);
}

class SignPayment : public Stations {
 protected:
  void SetUp() override {
    Stations::SetUp();
    engine::GameObject* go = engine::GameObject::Create("Sign");
    go->SetTag("BuildSign");
    engine::GameObject::Create("Panel", &go->transform());
    engine::GameObject* landing = engine::GameObject::Create("MoneyTrans", &go->transform());
    landing->transform().SetLocalPosition(engine::Vec3(0, 0.5f, 0));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = engine::Vec3(2);
    box->isTrigger = true;
    sign = go->AddComponent<game::BuildSign>();
    sign->moneyTrans = &landing->transform();
    sign->Init(game::ObjectType::FittingRoom1);
    // A fatal failure in SetUp makes gtest skip the test body, so no payment test runs with a
    // wrong price. The 1000 comes from the unlockTable row in PlayerTest.
    ASSERT_EQ(sign->total, 1000);
  }
  // The amount kept in the game state, read apart from the sign's own total so that the tests can
  // check that the two add up to 1000.
  int Paid() const { return info->GetOpenBuildSign_PayFor(game::SignType::Build, game::ObjectType::FittingRoom1); }

  game::BuildSign* sign = nullptr;
};

TEST_F(SignPayment, WithoutMoneyTheBubbleShowsOncePerEntryAndNothingIsPaid) {
  game::GameInfo::SetMoney(0);
  Walk(*player, kOn);
  RunFor(0.5);
  // Half a second inside gives one entry, bubble 14 for 2.5 seconds, not one per frame; leaving
  // and entering again adds the second.
  EXPECT_EQ(speech, (std::vector<std::pair<int, float>>{{14, 2.5f}}));
  Walk(*player, kAway);
  Walk(*player, kOn);
  RunFor(0.5);
  EXPECT_EQ(speech.size(), 2u);
  EXPECT_TRUE(chunks.empty());
  EXPECT_EQ(sign->total, 1000);
  EXPECT_TRUE(billSpawns.empty());
}

TEST_F(SignPayment, PaymentStartsOnlyOnceThePlayerStandsStill) {
  game::GameInfo::SetMoney(5000);
  // Set before entering, so that the player crosses the sign's edge while walking; payment then
  // has to start from the later stop and not from the entry.
  player->Move(true);
  Walk(*player, kOn);
  RunFor(0.5);
  EXPECT_TRUE(chunks.empty()) << "walking across pays nothing";
  EXPECT_TRUE(billSpawns.empty());

  vibration->Clear();
  player->Move(false);
  const double stopped = engine::Time::GameTime();
  RunFor(1.2);
  ASSERT_EQ(billSpawns.size(), 8u);
  ASSERT_EQ(vibration->Requests().size(), 8u) << "a pulse per flying bill";
  for (const auto& r : vibration->Requests()) EXPECT_EQ(r.milliseconds, 40) << "Medium";
  // Bills can appear only on a frame, so a 0.1 s beat may slip by up to 1/60 s; the 1e-6 absorbs
  // rounding.
  const double frame = 1.0 / 60.0 + 1e-6;
  EXPECT_LE(billSpawns[0] - stopped, 0.1 + frame);
  for (size_t i = 1; i < billSpawns.size(); ++i) EXPECT_NEAR(billSpawns[i] - billSpawns[i - 1], 0.1, frame) << i;
  EXPECT_EQ(sign->total, 0) << "a full balance pays the whole price";
  EXPECT_EQ(Paid(), 1000);
  // 1000 in 25 chunks averages 40 a chunk, against eight bills in flight, so the balance does not
  // fall bill by bill.
  EXPECT_EQ(chunks.size(), 25u);
  EXPECT_EQ(game::PoolManager::I()->CountActive(*game::StackLinks::Get().OP_Money.Get()), 0)
      << "every banknote vanished on landing";
}

TEST_F(SignPayment, LeavingStopsTheFlyingMoneyAndKeepsWhatWasPaid) {
  game::GameInfo::SetMoney(5000);
  Walk(*player, kOn);
  RunFor(0.2);
  ASSERT_GE(billSpawns.size(), 1u);
  Walk(*player, kAway);
  // Read after Walk, so a bill thrown before the exit is noticed still counts as flown.
  const size_t flown = billSpawns.size();
  EXPECT_LT(flown, 8u);
  RunFor(1.0);
  EXPECT_EQ(billSpawns.size(), flown) << "no banknote after leaving";
  EXPECT_FALSE(sign->isCounting);
  EXPECT_GT(sign->total, 0);
  EXPECT_EQ(Paid(), 1000 - sign->total) << "what was paid stays paid";
  EXPECT_EQ(game::GameInfo::Money(), 5000 - Paid());
  EXPECT_FLOAT_EQ(sign->transform().LocalScale().x, game::BuildSign::kRestScale);
}

}  // namespace
}  // namespace player_testing

namespace player_testing {
namespace {

// The delivery man takes his order from the player's hands, one garment a
// step, until it is complete; walking off stops the hand-over.
TEST_F(Stations, TheDeliveryManTakesClothesUntilHisOrderIsCompleteOrThePlayerLeaves) {
  struct Case {
    const char* what;
    double stay;  // seconds the player stands there
    int taken;
  };
  // Staying fills the order at its capacity of 3. The short stay lasts 0.15 s plus the few frames
  // of Walk and ends after two garments.
  for (const Case k : {Case{"stays", 1.0, 3}, Case{"walks off", 0.15, 2}}) {
    SCOPED_TRACE(k.what);
    engine::GameObject* go = engine::GameObject::Create("Delivery");
    go->SetActive(false);
    auto* d = go->AddComponent<game::Delivery>();
    d->myStack = engine::GameObject::Create("Pile", &go->transform())->AddComponent<game::Stack>();
    d->myStack->SetMaxStack(3);
    Volume("Body", "Customer", kOn, &go->transform());
    go->SetActive(true);
    d->type = game::CustomerType::Delivery;
    d->isEvent = true;
    pile->DeleteAll();
    Fill(*pile, StackObjectType::Clothes, 5);

    Walk(*player, kOn);
    RunFor(k.stay);
    Walk(*player, kAway);
    RunFor(0.5);
    EXPECT_EQ(d->myStack->Count(), k.taken);
    EXPECT_EQ(pile->Count(), 5 - k.taken) << "nothing is lost on the way";
    EXPECT_FALSE(player->isSpecialCustomerGiveCoroutine);
    engine::GameObject::DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace player_testing
