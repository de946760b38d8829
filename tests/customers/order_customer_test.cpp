// The two order customers: the streamer who orders into its fitting room and
// the delivery customer who orders at its spot, served in time or not.
#include "customers/customers_fixture.h"
#include "engine/ui/button.h"
#include "game/characters/delivery.h"
#include "game/characters/utuber.h"
#include "game/hub/global_event.h"
#include "game/ui/event_popups.h"

namespace customers_testing {
namespace {

// Adds to the shared customer fixture the two templates the stage needs before either order
// customer can spawn. The tests then follow one path: spawn with an order size, run frames until
// the customer waits, stock the stack that receives the order, finish it or let time run out, and
// wait for the release.
class OrderCustomerTest : public CustomersTest {
 protected:
  // The base set-up comes first, since the rest fills in the stage this class inherits.
  void SetUp() override {
    CustomersTest::SetUp();
    engine::GameObject* u = Template("OP_Utuber");
    u->AddComponent<engine::NavMeshAgent>()->radius = 0.3f;
    auto* utuber = u->AddComponent<game::Utuber>();
    utuber->myStack = engine::GameObject::Create("Stack", &u->transform())->AddComponent<game::Stack>();
    utuber->customerObjList.emplace_back(MakeVariant("Body", u->transform()));
    utuber->putOnTrans = engine::GameObject::Create("PutOn", &u->transform());
    utuber->LivePrefab = Template("Live");
    stage->OP_Utuber = u;
    // Each name ends in its list index, so a test can tell which outfit was chosen: clothes
    // stacked as 2 must give "Streamer2(Clone)".
    for (int k = 0; k < 3; ++k) stage->Prefab_Utuber.emplace_back(MakeOutfit("Streamer" + std::to_string(k)));

    engine::GameObject* d = Template("OP_Delivery");
    d->AddComponent<engine::NavMeshAgent>()->radius = 0.3f;
    auto* delivery = d->AddComponent<game::Delivery>();
    delivery->myStack = engine::GameObject::Create("Stack", &d->transform())->AddComponent<game::Stack>();
    delivery->customerObjList.emplace_back(MakeVariant("Body", d->transform()));
    stage->OP_Delivery = d;
  }
};

TEST_F(OrderCustomerTest, StreamerTriesOnWhatThePlayerBroughtAndLeavesHalfAsLitter) {
  FittingRoom* room = MakeRoom(1);
  // The second argument is the order size, which comes back below as the room's stackMax of 5.
  Customer* c = Spawn(CustomerType::Utuber, 5);
  ASSERT_NE(dynamic_cast<game::Utuber*>(c), nullptr);
  ASSERT_GT(RunUntil([&] { return c->isEvent; }, 60), 0) << "it orders from its room";
  EXPECT_EQ(c->GetMyFittingRoom(), room);
  EXPECT_EQ(room->myStack->stackMax, 5) << "the room takes exactly the order";
  EXPECT_EQ(info->GetTip_fromObjectType(ObjectType::Counter), 0) << "it pays nothing at the counter";
  EXPECT_EQ(counter->LineCount(), 0);
  EXPECT_GT(c->GetRemainTime(), 0);

  // Clothes go straight onto the room's stack, so no player has to walk them there.
  for (int i = 0; i < 5; ++i) room->myStack->StackClothes(2);  // what the player hands in
  c->SpecialOrderDone(CustomerType::Utuber);
  ASSERT_GT(RunUntil([&] { return c->modelPutOn && c->modelPutOn->ActiveSelf(); }, 30), 0);
  EXPECT_EQ(c->modelPutOn->Name(), "Streamer2(Clone)");
  // An odd order shows the rounding: of 5 pieces 2 leave the stack and 3 stay.
  EXPECT_EQ(room->myStack->Count(), 3) << "five tried on, three left behind";
  // All five pieces are paid for, including the three left behind, and the money is booked on the
  // room, not the counter.
  EXPECT_EQ(info->GetTip_fromObjectType(ObjectType::FittingRoom1), 5 * info->GetTip());
  EXPECT_EQ(room->myStack->stackMax, FittingRoom::kCapacity);
  ASSERT_GT(RunUntil([&] { return Released(*c); }, 30), 0);
  // Comparing the whole list, after the release, also catches a mission reported twice.
  EXPECT_EQ(missions, std::vector<game::MissionType>{game::MissionType::CustomerYoutube});
}

TEST_F(OrderCustomerTest, OrderCustomersServedTooLateLeaveWithNothing) {
  struct Case {
    CustomerType type;
  };
  for (Case k : {Case{CustomerType::Utuber}, Case{CustomerType::Delivery}}) {
    SCOPED_TRACE(static_cast<int>(k.type));
    FittingRoom* room = MakeRoom(1);
    Customer* c = Spawn(k.type, 3);
    // Time remaining above zero marks the start of the wait for both types, so one condition
    // serves both passes.
    ASSERT_GT(RunUntil([&] { return c->GetRemainTime() > 0; }, 60), 0);
    // The streamer's order lands in the fitting room's stack, the delivery customer's in its own.
    game::Stack* receiving = k.type == CustomerType::Utuber ? room->myStack.Get() : c->myStack.Get();
    receiving->StackClothes(0);  // a part of the order
    // The reward time is multiplied by 60 to get the limit, plus 2 of slack: a reward time of 1
    // would allow 62.
    ASSERT_GT(RunUntil([&] { return c->isOut; }, info->GetRewardTime(k.type) * 60 + 2), 0);
    EXPECT_FALSE(c->isEvent);
    EXPECT_EQ(receiving->Count(), 0) << "what was brought is gone";
    EXPECT_EQ(room->state, FittingRoomState::Empty) << "no litter, the room is free";
    EXPECT_EQ(room->myStack->stackMax, FittingRoom::kCapacity) << "the next customer can hand everything in";
    ASSERT_GT(RunUntil([&] { return Released(*c); }, 30), 0);
    EXPECT_TRUE(missions.empty());
    // Takes this pass's room off both lists, so the next pass starts with only the room it makes
    // itself.
    manager->unlockObjectList.pop_back();
    manager->FittingRoomList.clear();
  }
}

TEST_F(OrderCustomerTest, DeliveryWaitsAtItsSpotAndLeavesOnceServed) {
  Customer* c = Spawn(CustomerType::Delivery, 2);
  ASSERT_GT(RunUntil([&] { return c->GetRemainTime() > 0; }, 30), 0);
  EXPECT_LT(glm::distance(c->transform().Position(), stage->StageTrans->DeliveryPos->Position()), 0.3f);
  c->myStack->StackClothes(0);
  c->myStack->StackClothes(0);
  c->SpecialOrderDone(CustomerType::Delivery);
  // Checked before another frame runs, so the call itself must set this.
  EXPECT_TRUE(c->GetIsPutOn());
  ASSERT_GT(RunUntil([&] { return Released(*c); }, 30), 0);
  EXPECT_EQ(missions, std::vector<game::MissionType>{game::MissionType::CustomerDelievery});
}

// The order panel: the collect button greyed until the order is complete,
// then the reward as it is, tripled for an ad (too few jewels) or tripled
// for jewels, and the delivery man on his way.
TEST_F(OrderCustomerTest, TheFilledOrderPaysAsItIsOrTripledForAnAdOrJewels) {
  // Calls back before returning, success first and then close, so the ad's reward can be checked
  // right after the button call without running frames.
  struct AdsAtOnce : game::IAdsService {
    void ShowInterstitial(std::function<void()> onclose) override { onclose(); }
    void ShowRewarded(std::function<void()> onsuccess, std::function<void()> onclose) override {
      onsuccess();
      onclose();
    }
  } ads;
  game::GlobalEvent::I()->backends.ads = &ads;
  enum class Way { Collect, Ad, Jewels };
  struct Case {
    Way way;
    int jewels;
    bool adShows, jewelShows;
    int factor, jewelsAfter;
  };
  // The jewel counts sit on both sides of the price: 2 are too few and bring up the ad button, 3
  // bring up the jewel button and are all spent. The collect case pays 200, the other two 600.
  const Case cases[] = {
      {Way::Collect, 0, true, false, 1, 0},
      {Way::Ad, 2, true, false, 3, 2},
      {Way::Jewels, 3, false, true, 3, 0},
  };
  auto button = [](engine::GameObject& parent, const char* name) {
    return engine::GameObject::Create(name, &parent.transform())->AddComponent<engine::Button>();
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.way));
    engine::GameObject* go = engine::GameObject::Create("OrderPopup_D");
    auto* panel = go->AddComponent<game::Popup_Order>();
    panel->GetBtn = button(*go, "Get");
    panel->GetBtn_Ad = button(*go, "Ad");
    panel->GetBtn_Jewel = button(*go, "Jewel");
    panel->checkObj = engine::GameObject::Create("Check", &go->transform());
    game::GameInfo::SetJewel(k.jewels);
    // Missions pile up over the passes, and each pass expects exactly one.
    missions.clear();
    Customer* c = Spawn(CustomerType::Delivery, 4);
    ASSERT_GT(RunUntil([&] { return c->GetRemainTime() > 0; }, 30), 0);
    for (int i = 0; i < 3; ++i) c->myStack->StackClothes(0);
    panel->OpenPopup(c, 3, 4, 200);
    EXPECT_FALSE(panel->GetBtn->interactable) << "3 / 4 cannot be collected";
    EXPECT_FALSE(panel->GetBtn_Ad->gameObject().ActiveSelf());
    EXPECT_FALSE(panel->GetBtn_Jewel->gameObject().ActiveSelf());
    // Calls the handler directly, which a greyed button would not do, so the handler itself must
    // refuse 3 of 4.
    panel->OnGetButton();
    EXPECT_TRUE(c->isEvent) << "nothing happens below the order";

    c->myStack->StackClothes(0);
    panel->UpdateInfo(4, static_cast<float>(c->GetRemainTime()));
    EXPECT_TRUE(panel->GetBtn->interactable);
    EXPECT_TRUE(panel->checkObj->ActiveSelf());
    EXPECT_EQ(panel->GetBtn_Ad->gameObject().ActiveSelf(), k.adShows);
    EXPECT_EQ(panel->GetBtn_Jewel->gameObject().ActiveSelf(), k.jewelShows);
    // Money carries over between passes, so only the difference counts.
    const int before = game::GameInfo::Money();
    if (k.way == Way::Collect) panel->OnGetButton();
    if (k.way == Way::Ad) panel->OnGetButtonAd();
    if (k.way == Way::Jewels) panel->OnGetButtonJewel();
    EXPECT_EQ(game::GameInfo::Money() - before, 200 * k.factor);
    EXPECT_EQ(game::GameInfo::Jewel(), k.jewelsAfter);
    EXPECT_FALSE(c->isEvent);
    EXPECT_EQ(missions, std::vector<game::MissionType>{game::MissionType::CustomerDelievery});
    ASSERT_GT(RunUntil([&] { return Released(*c); }, 30), 0);
  }
  // The service is a local of this test, so the global pointer must not outlive it.
  game::GlobalEvent::I()->backends.ads = nullptr;
}

}  // namespace
}  // namespace customers_testing
