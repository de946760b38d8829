// The two order customers: the streamer who orders into its fitting room and
// the delivery customer who orders at its spot, served in time or not.
#include "customers/customers_fixture.h"
#include "game/characters/delivery.h"
#include "game/characters/utuber.h"

namespace customers_testing {
namespace {

// Adds the two order customers to the shared test store. Their pool templates hang on the stage
// prefab, which exists only after the base SetUp has built the store, so that call comes first.
// The streamer gets one body variant and three outfits; the delivery customer gets neither an
// outfit list nor a put-on point.
class OrderCustomerTest : public CustomersTest {
 protected:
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
    // The outfit's number is the kind of clothes it stands for, so pieces of kind 2 lead to
    // "Streamer2".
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
  Customer* c = Spawn(CustomerType::Utuber, 5);
  ASSERT_NE(dynamic_cast<game::Utuber*>(c), nullptr);
  // RunUntil returns 0 when the condition already holds and -1 on timeout, so a result above 0
  // proves that the order came only after some frames had run.
  ASSERT_GT(RunUntil([&] { return c->isEvent; }, 60), 0) << "it orders from its room";
  EXPECT_EQ(c->GetMyFittingRoom(), room);
  EXPECT_EQ(room->myStack->stackMax, 5) << "the room takes exactly the order";
  EXPECT_EQ(info->GetTip_fromObjectType(ObjectType::Counter), 0) << "it pays nothing at the counter";
  EXPECT_EQ(counter->LineCount(), 0);
  EXPECT_GT(c->GetRemainTime(), 0);

  for (int i = 0; i < 5; ++i) room->myStack->StackClothes(2);  // what the player hands in
  c->SpecialOrderDone(CustomerType::Utuber);
  ASSERT_GT(RunUntil([&] { return c->modelPutOn && c->modelPutOn->ActiveSelf(); }, 30), 0);
  EXPECT_EQ(c->modelPutOn->Name(), "Streamer2(Clone)");
  // Half of five is rounded up: 3 pieces stay in the room's stack.
  EXPECT_EQ(room->myStack->Count(), 3) << "five tried on, three left behind";
  // The whole order is paid at the room, one tip per piece, so five pieces book five tips there.
  EXPECT_EQ(info->GetTip_fromObjectType(ObjectType::FittingRoom1), 5 * info->GetTip());
  EXPECT_EQ(room->myStack->stackMax, FittingRoom::kCapacity);
  ASSERT_GT(RunUntil([&] { return Released(*c); }, 30), 0);
  EXPECT_EQ(missions, std::vector<game::MissionType>{game::MissionType::CustomerYoutube});
}

TEST_F(OrderCustomerTest, OrderCustomersServedTooLateLeaveWithNothing) {
  struct Case {
    CustomerType type;
  };
  for (Case k : {Case{CustomerType::Utuber}, Case{CustomerType::Delivery}}) {
    SCOPED_TRACE(static_cast<int>(k.type));
    // The delivery customer gets a room too, although its goods go to its own stack; the room
    // checks below then show that its failure leaves the room alone.
    FittingRoom* room = MakeRoom(1);
    Customer* c = Spawn(k.type, 3);
    ASSERT_GT(RunUntil([&] { return c->GetRemainTime() > 0; }, 60), 0);
    game::Stack* receiving = k.type == CustomerType::Utuber ? room->myStack.Get() : c->myStack.Get();
    receiving->StackClothes(0);  // a part of the order
    // The limit turns the reward time into seconds and adds two spare ones: a reward time of 1
    // gives 62 seconds. One piece of three never completes the order, so only the clock can send
    // the customer out.
    ASSERT_GT(RunUntil([&] { return c->isOut; }, info->GetRewardTime(k.type) * 60 + 2), 0);
    EXPECT_FALSE(c->isEvent);
    EXPECT_EQ(receiving->Count(), 0) << "what was brought is gone";
    EXPECT_EQ(room->state, FittingRoomState::Empty) << "no litter, the room is free";
    EXPECT_EQ(room->myStack->stackMax, FittingRoom::kCapacity) << "the next customer can hand everything in";
    ASSERT_GT(RunUntil([&] { return Released(*c); }, 30), 0);
    EXPECT_TRUE(missions.empty());
    // Takes back the section that MakeRoom listed last, so the next pass does not find two
    // sections of type FittingRoom1. The counter's entry, added earlier in SetUp, stays.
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
  // Checked without running a frame: the call itself marks the customer as served.
  EXPECT_TRUE(c->GetIsPutOn());
  ASSERT_GT(RunUntil([&] { return Released(*c); }, 30), 0);
  EXPECT_EQ(missions, std::vector<game::MissionType>{game::MissionType::CustomerDelievery});
}

}  // namespace
}  // namespace customers_testing
