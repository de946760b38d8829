// A customer's road through the store: in, the stand, the counter, a room,
// out and back to the pool; and where it waits when a station cannot serve.
#include <string>
#include <vector>

#include "customers/customers_fixture.h"

namespace customers_testing {
namespace {

using RoadTest = CustomersTest;

// The name of the template an object was copied from.
std::string Original(const engine::GameObject* g) {
  // A missing object gives an empty name, so a comparison with a template's name fails instead of
  // dereferencing null.
  if (!g) return "";
  std::string n = g->Name();
  // "OutfitF1(Clone)" becomes "OutfitF1"; a name without the suffix comes back whole.
  auto at = n.find("(Clone)");
  return at == std::string::npos ? n : n.substr(0, at);
}

TEST_F(RoadTest, WholeRoadPaysTipsLittersAndReturnsToThePool) {
  FittingRoom* room = MakeRoom(1);
  Stock(2, /*kind=*/1);
  ManCounter(true);
  Customer* c = Spawn(CustomerType::Normal, 2, /*gender=*/2, /*hair=*/3);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(Listed(c));
  EXPECT_TRUE(c->isMoveNoAgent) << "the way in is walked straight";
  EXPECT_EQ(c->customerObjList[0]->ActiveSelf(), false);
  EXPECT_EQ(c->customerObjList[1]->ActiveSelf(), true) << "table gender 2 shows the female body";
  EXPECT_EQ(ShownHair(*c->customerObjList[1]), 3);

  // The phases it goes through, as the frames see them.
  std::vector<std::string> phases;
  auto track = [&] {
    const std::string now = game::ToString(c->Phase());
    if (phases.empty() || phases.back() != now) phases.push_back(now);
  };

  // Inside, it is on the agent.
  ASSERT_GT(RunUntil(
                [&] {
                  track();
                  return !c->isMoveNoAgent;
                },
                10),
            0);
  EXPECT_TRUE(c->nav->Enabled());

  // It takes both clothes, pays, reaches the room and dresses.
  ASSERT_GT(RunUntil(
                [&] {
                  track();
                  return c->modelPutOn && c->modelPutOn->ActiveSelf();
                },
                60),
            0);
  EXPECT_EQ(stand->myStack->Count(), 0);
  const int price = info->GetClothesPrice();
  EXPECT_EQ(info->GetTip_fromObjectType(ObjectType::Counter), 2 * price);
  EXPECT_EQ(Original(c->modelPutOn.Get()), "OutfitF1") << "the female outfit of the kind it bought";
  EXPECT_TRUE(c->modelPutOn->ActiveSelf());
  EXPECT_FALSE(c->customerObjList[1]->ActiveSelf()) << "the body is hidden under the outfit";
  EXPECT_EQ(ShownHair(*c->modelPutOn), 3) << "the outfit keeps the hair";
  EXPECT_EQ(c->model.Get(), c->modelPutOn.Get()) << "the outfit is the body that is driven now";

  EXPECT_EQ(room->state, FittingRoomState::Dirty);
  EXPECT_EQ(room->myStack->Count(), 2) << "one piece of litter per item tried on";
  EXPECT_EQ(info->GetTrash_fromFittingRoom(ObjectType::FittingRoom1), 2);
  const int tip = info->GetTip();
  EXPECT_EQ(info->GetTip_fromObjectType(ObjectType::FittingRoom1), 2 * tip);

  ASSERT_GT(RunUntil(
                [&] {
                  track();
                  return Released(*c);
                },
                30),
            0);
  EXPECT_FALSE(Listed(c));
  EXPECT_FALSE(pools().IsSpawned(c->gameObject()));
  EXPECT_EQ(c->putOnTrans->transform().ChildCount(), 0) << "the outfit goes with the visit";
  EXPECT_EQ(counter->LineCount(), 0) << "its counter queue point was given back";

  EXPECT_EQ(Figure("customers_spawned"), 1);
  EXPECT_EQ(Figure("customers_left"), 1);
  EXPECT_EQ(Figure("sales"), 2 * price);
  EXPECT_EQ(Figure("tips"), 2 * tip);
  // The counter is manned from the start: it pays within the step it gets
  // there, and a free room is found at once.
  EXPECT_EQ(phases, (std::vector<std::string>{"walking_in", "choosing_stand", "walking_to_counter", "queuing_counter",
                                              "walking_to_room", "fitting", "leaving"}));

  // The pool hands the same customer out fresh.
  Customer* again = Spawn(CustomerType::Normal, 1, 1, 1);
  ASSERT_EQ(again, c);
  EXPECT_FALSE(again->GetIsPutOn());
  EXPECT_TRUE(again->customerObjList[0]->ActiveSelf());
  EXPECT_EQ(again->model.Get(), again->customerObjList[0].Get());
  EXPECT_EQ(again->myStack->Count(), 0);
}

TEST_F(RoadTest, WaitsAtAShortStandShowingWhatIsMissing) {
  MakeRoom(1);
  Stock(2);
  // It wants three and the stand holds two, so it takes both and the order text shows 3 - 2 = 1.
  Customer* c = Spawn(CustomerType::Normal, 3);
  ASSERT_GT(RunUntil([&] { return c->myStack->Count() == 2; }, 20), 0);
  RunFor(5, kFrame);
  EXPECT_TRUE(c->isStandOrder);
  EXPECT_EQ(c->myStack->Count(), 2);
  EXPECT_TRUE(stand->orderObj->ActiveSelf());
  EXPECT_EQ(stand->orderTxt->text, "1");

  // One more item completes the order, which must end the wait and hide the order display within
  // two seconds.
  Stock(1);
  ASSERT_GT(RunUntil([&] { return !c->isStandOrder; }, 2), 0);
  EXPECT_EQ(c->myStack->Count(), 3);
  EXPECT_FALSE(stand->orderObj->ActiveSelf());
  ASSERT_GT(RunUntil([&] { return c->isCounterLine; }, 10), 0) << "it goes on to the counter queue";
}

// What a customer of each kind pays at the counter, and that it pays only
// once somebody serves.
TEST_F(RoadTest, PaysAtTheCounterOnlyOnceManned) {
  struct Case {
    CustomerType type;
    int num;
  };
  for (Case k : {Case{CustomerType::Normal, 2}, Case{CustomerType::Vip, 3}}) {
    SCOPED_TRACE(static_cast<int>(k.type));
    MakeRoom(1);
    Stock(k.num);
    const int before = info->GetTip_fromObjectType(ObjectType::Counter);
    Customer* c = Spawn(k.type, k.num);
    ASSERT_GT(RunUntil([&] { return c->isOrder; }, 30), 0);
    RunFor(10, kFrame);
    EXPECT_TRUE(c->isOrder) << "nobody serves: it waits";
    EXPECT_EQ(c->Phase(), game::CustomerPhase::Paying);
    EXPECT_EQ(info->GetTip_fromObjectType(ObjectType::Counter), before);

    ManCounter(true);
    RunFrames(2, kFrame);
    EXPECT_FALSE(c->isOrder);
    EXPECT_FALSE(counter->isCanBuy);
    const int price = k.type == CustomerType::Vip ? info->GetClothesVipPrice() : info->GetClothesPrice();
    EXPECT_EQ(info->GetTip_fromObjectType(ObjectType::Counter) - before, k.num * price);
    ASSERT_GT(RunUntil([&] { return Released(*c); }, 60), 0);
    ManCounter(false);
    manager->unlockObjectList.pop_back();
    manager->FittingRoomList.clear();
  }
}

TEST_F(RoadTest, WithEveryRoomBusyItWaitsAtTheCounterUntilOneFrees) {
  FittingRoom* room = MakeRoom(1);
  room->state = FittingRoomState::Dirty;
  Stock(1);
  ManCounter(true);
  Customer* c = Spawn(CustomerType::Normal, 1);
  ASSERT_GT(RunUntil([&] { return c->myStack->Count() == 1 && !c->isOrder && c->isCounterLine; }, 30), 0);
  RunFor(5, kFrame);
  EXPECT_TRUE(c->isCounterLine) << "paid, it holds its place in the queue";
  EXPECT_EQ(c->Phase(), game::CustomerPhase::WaitingRoom);
  EXPECT_EQ(c->GetMyFittingRoom(), nullptr);
  EXPECT_EQ(counter->LineCount(), 1);

  room->SetEmpty(false);
  RunFrames(2, kFrame);
  EXPECT_EQ(c->GetMyFittingRoom(), room);
  EXPECT_EQ(room->state, FittingRoomState::Reservation);
  EXPECT_FALSE(c->isCounterLine);
  EXPECT_EQ(counter->LineCount(), 0);
}

// A room taken from a customer as it arrives, and given back once free
// again, sends it where it already stands: it must go in all the same.
TEST_F(RoadTest, ARoomGivenBackWhereTheCustomerStandsIsEntered) {
  FittingRoom* room = MakeRoom(1);
  Stock(1);
  ManCounter(true);
  Customer* c = Spawn(CustomerType::Normal, 1);
  auto nearRoom = [&] {
    engine::Vec3 d = room->roomGoPos->Position() - c->transform().Position();
    d.y = 0;
    return glm::length(d) < 0.4f;
  };
  ASSERT_GT(RunUntil([&] { return c->GetMyFittingRoom() == room && nearRoom(); }, 60), 0);
  room->state = FittingRoomState::Dirty;  // someone else's litter, just then
  ASSERT_GT(RunUntil([&] { return c->GetMyFittingRoom() == nullptr; }, 10), 0);
  RunFor(1, kFrame);  // it stands at the room, waiting for one
  room->SetEmpty(false);
  EXPECT_GT(RunUntil([&] { return c->isFitting; }, 10), 0) << "it stood at the room and never went in";
}

TEST_F(RoadTest, VipRoomDoublesEveryTipAndVipWearsItsOwnOutfit) {
  struct Case {
    bool vipRoom;
    CustomerType type;
    const char* outfit;
    int tipFactor;
  };
  int n = 0;
  for (Case k : {Case{false, CustomerType::Normal, "OutfitM2", 1}, Case{true, CustomerType::Vip, "VipM2", 2}}) {
    SCOPED_TRACE(k.outfit);
    ++n;
    FittingRoom* room = MakeRoom(n, k.vipRoom);
    // Rooms stay listed across cases here, so the earlier ones are marked as in use. In the second
    // case room 1 is taken and the Vip customer has to go to room 2.
    for (int i = 1; i < n; ++i) manager->FittingRoomList[i - 1]->state = FittingRoomState::Using;
    Stock(2, /*kind=*/2);
    ManCounter(true);
    Customer* c = Spawn(k.type, 2, /*gender=*/1);
    ASSERT_GT(RunUntil([&] { return c->modelPutOn && c->modelPutOn->ActiveSelf(); }, 60), 0);
    // The customer has let go of its room by the time it is dressed, so the tips are looked up
    // through the local room pointer.
    EXPECT_EQ(c->GetMyFittingRoom(), nullptr);
    EXPECT_EQ(Original(c->modelPutOn.Get()), k.outfit);
    // Two items at factor 1 give two tips in the plain room, and at factor 2 four in the VIP room.
    EXPECT_EQ(info->GetTip_fromObjectType(room->GetObjectType()), 2 * k.tipFactor * info->GetTip());
    if (k.vipRoom) {
      EXPECT_TRUE(room->vip_ui->ActiveSelf());
    }
    if (k.type == CustomerType::Vip) {
      EXPECT_TRUE(c->vipBags[0]->ActiveSelf()) << "the bags come back out";
    }
    ASSERT_GT(RunUntil([&] { return Released(*c); }, 30), 0);
  }
}

}  // namespace
}  // namespace customers_testing
