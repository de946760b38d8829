// The phoning customer at the stand and the dozing one in the room: what the
// event does to the store, and how it ends — resolved by the player, or when
// nobody comes, by its timer.
#include <algorithm>
#include <string>

#include "customers/customers_fixture.h"

namespace customers_testing {
namespace {

using EventTest = CustomersTest;

enum class End { Player, Timer };

int Count(const std::vector<game::MissionType>& v, game::MissionType t) {
  return static_cast<int>(std::count(v.begin(), v.end(), t));
}

// A customer already standing in the stand's queue, in the street.
Customer* Queued(Customer* c) {
  c->moveTarget.Reset();
  c->isLine = true;
  return c;
}

TEST_F(EventTest, PhoningBlocksTheStandAndAngersTheQueueUntilItEnds) {
  for (End end : {End::Player, End::Timer}) {
    SCOPED_TRACE(end == End::Player ? "resolved by the player" : "timed out");
    missions.clear();
    Stock(1);
    Customer* other = Queued(Spawn(CustomerType::Normal, 1));
    Customer* caller = Spawn(CustomerType::Call, 1, /*gender=*/2, /*hair=*/3);
    ASSERT_GT(RunUntil([&] { return caller->GetIsCalling(); }, 20), 0);
    EXPECT_TRUE(ai->isAngryTime);
    EXPECT_FALSE(caller->customerObjList[1]->ActiveSelf()) << "the body is hidden under the phoning model";
    ASSERT_NE(caller->modelEvent.Get(), nullptr);
    EXPECT_EQ(caller->modelEvent->Name(), "PhoneF(Clone)");
    EXPECT_EQ(ShownHair(*caller->modelEvent), 3);
    EXPECT_EQ(caller->model.Get(), caller->modelEvent.Get());
    const double angryAfter = RunUntil([&] { return other->IsAngry; }, 8);
    ASSERT_GT(angryAfter, 0) << "the queue gets angry within 2 … 6 s";
    EXPECT_EQ(stand->myStack->Count(), 1) << "the caller takes nothing while on the phone";

    const int seconds = info->GetRewardTime(CustomerType::Call) * 60;
    ASSERT_GT(seconds, 0);
    if (end == End::Player) {
      caller->EndEvent(false);
    } else {
      RunFor(seconds - angryAfter - 2, kFrame);
      EXPECT_TRUE(caller->GetIsCalling()) << "not before its time is up";
      ASSERT_GT(RunUntil([&] { return !caller->GetIsCalling(); }, 4), 0);
    }
    EXPECT_FALSE(ai->isAngryTime);
    EXPECT_TRUE(caller->customerObjList[1]->ActiveSelf());
    EXPECT_FALSE(caller->modelEvent->ActiveSelf());
    EXPECT_EQ(caller->model.Get(), caller->customerObjList[1].Get());
    RunFor(8, kFrame);
    EXPECT_FALSE(other->IsAngry) << "all anger stops with the call";
    EXPECT_EQ(stand->myStack->Count(), 0) << "it takes its clothes like anyone";
    EXPECT_EQ(caller->myStack->Count(), 1);
    // The player ended it early: the timer must not end it a second time.
    RunFor(seconds + 2, kFrame);
    EXPECT_EQ(Count(missions, game::MissionType::CustomerAngry), 1);

    caller->ReleaseMe();
    other->ReleaseMe();
    stand->myStack->DeleteAll();
  }
}

TEST_F(EventTest, DozerSleepsInTheRoomUntilWokenThenLeavesItDirty) {
  for (End end : {End::Player, End::Timer}) {
    SCOPED_TRACE(end == End::Player ? "woken by the player" : "timed out");
    missions.clear();
    FittingRoom* room = MakeRoom(1);
    Stock(1);
    ManCounter(true);
    Customer* c = Spawn(CustomerType::Doze, 1);
    ASSERT_GT(RunUntil([&] { return c->GetIsDozing(); }, 60), 0);
    RunFor(1, kFrame);
    EXPECT_NE(room->state, FittingRoomState::Dirty) << "the room waits for the sleeper";
    EXPECT_EQ(c->GetMyFittingRoom(), room);
    EXPECT_EQ(room->myStack->Count(), 1) << "the litter is already there";
    EXPECT_TRUE(c->modelPutOn->ActiveSelf()) << "it sleeps in the new outfit";

    if (end == End::Player) {
      c->EndEvent(false);
    } else {
      const int seconds = info->GetRewardTime(CustomerType::Doze) * 60;
      RunFor(seconds - 3, kFrame);
      EXPECT_TRUE(c->GetIsDozing());
      ASSERT_GT(RunUntil([&] { return !c->GetIsDozing(); }, 4), 0);
    }
    EXPECT_EQ(room->state, FittingRoomState::Dirty);
    EXPECT_EQ(c->GetMyFittingRoom(), nullptr);
    EXPECT_EQ(Count(missions, game::MissionType::CustomerSleeping), 1);
    ASSERT_GT(RunUntil([&] { return Released(*c); }, 30), 0) << "and it walks out";

    ManCounter(false);
    manager->unlockObjectList.pop_back();
    manager->FittingRoomList.clear();
  }
}

TEST_F(EventTest, ReleaseCancelsWhatTheCustomerScheduled) {
  MakeRoom(1);
  Stock(1);
  ManCounter(true);
  Customer* c = Spawn(CustomerType::Normal, 1);
  // Paid and on its way to the room: the "good" bubble's timer is pending.
  ASSERT_GT(RunUntil([&] { return c->GetMyFittingRoom() != nullptr; }, 60), 0);
  ASSERT_TRUE(c->isMoveFittingRoom);
  c->ReleaseMe();
  EXPECT_TRUE(c->mySeqList.empty());
  EXPECT_FALSE(Listed(c));
  // Handed out again at once, the pending call must not reach the new visit.
  Customer* again = Spawn(CustomerType::Normal, 1);
  ASSERT_EQ(again, c);
  again->isMoveFittingRoom = true;
  RunFor(3, kFrame);
  EXPECT_TRUE(again->isMoveFittingRoom);
}

}  // namespace
}  // namespace customers_testing
