// A fitting room's day: reserved, used behind the curtain, tipped, left
// dirty, cleaned by the player; what it saves and brings back at a restart;
// the VIP room's doubled tips and its mark.
#include <gtest/gtest.h>

#include "rooms_fixture.h"

namespace rooms_testing {
namespace {

using game::StackObjectType;

class FittingRoomTest : public RoomsTest {
 protected:
  // What a customer does in the room: its clothes onto the room's pile,
  // in, one tip per item, the litter, out.
  void TryOn(FittingRoom& room, int items, int tip) {
    // The room has one pile for both uses: the clothes go on it first, and the litter takes their
    // place once the loop below has emptied it.
    for (int i = 0; i < items; ++i) room.myStack->StackClothes(0);
    room.Using();
    room.CustomerIn();
    RunFor(0.4);
    // Top is read anew each round and gives null on an empty pile, which ends the loop. The item
    // is taken off the list before its release, so the pile never holds an object that is back in
    // its pool. Four items at a tip of 5 leave 20.
    while (game::MyObject* top = room.myStack->Top()) {
      room.myStack->stackList.pop_back();
      top->Release();
      room.PayTip(tip);
      RunFor(0.5);
    }
    room.LeaveLitter(items);
    room.LeaveRoom();
    room.SetDirty();
  }
};

TEST_F(FittingRoomTest, ACustomerLeavesTipsAndLitterAndThePlayerCleansUp) {
  FittingRoom* room = MakeRoom(ObjectType::FittingRoom2);
  EXPECT_EQ(room->myStack->stackMax, FittingRoom::kCapacity);
  EXPECT_EQ(room->myMoneyStack->myParentType, game::ToInt(ObjectType::FittingRoom2));
  EXPECT_FALSE(room->cleaningSign->ActiveSelf());

  // This call is more than a query: the room it returns is already reserved, as the next line
  // shows, so asking twice for the same free room would not work.
  ASSERT_EQ(ai->GetFittingRoomEmpty(), room);
  EXPECT_EQ(room->state, FittingRoomState::Reservation);
  int left = 0;
  // The handler counts its calls, which lets the second LeaveRoom below show that a handler is
  // dropped after it has fired.
  room->fucExecuted.Subscribe([&] { ++left; });

  for (int i = 0; i < 3; ++i) room->myStack->StackClothes(0);
  room->Using();
  room->CustomerIn();
  EXPECT_EQ(room->state, FittingRoomState::Using);
  RunFor(0.4);
  EXPECT_EQ(room->CurtainWeight(), 0) << "the curtain is shut while the customer is in";
  // The same steps as TryOn, written out so that the state, the curtain and the leaving event can
  // be looked at in between. Three tips of 7 make the 21 checked below.
  while (game::MyObject* top = room->myStack->Top()) {
    room->myStack->stackList.pop_back();
    top->Release();
    room->PayTip(7);
    RunFor(0.5);
  }
  room->LeaveLitter(3);
  room->LeaveRoom();
  room->SetDirty();
  EXPECT_EQ(left, 1);
  room->LeaveRoom();
  EXPECT_EQ(left, 1) << "the leaving event fires once, then forgets its handlers";
  RunFor(0.2);
  EXPECT_EQ(room->CurtainWeight(), FittingRoom::kCurtainOpen);

  EXPECT_EQ(room->state, FittingRoomState::Dirty);
  EXPECT_TRUE(room->isToDo);
  EXPECT_TRUE(room->cleaningSign->ActiveSelf());
  EXPECT_TRUE(room->trashObj->ActiveSelf());
  EXPECT_EQ(room->myStack->Count(), 3);
  EXPECT_TRUE(room->myStack->CheckType(StackObjectType::Trash));
  EXPECT_EQ(Visible(*room->myStack), 0) << "litter lies unseen in the room";
  // The pile and the saved record are kept apart, so both are checked: the record is what a
  // restart builds the pile from.
  EXPECT_EQ(room->myMoneyStack->myMoney, 21);
  EXPECT_EQ(info->GetTip_fromObjectType(ObjectType::FittingRoom2), 21);
  EXPECT_EQ(info->GetTrash_fromFittingRoom(ObjectType::FittingRoom2), 3);
  EXPECT_EQ(ai->GetFittingRoomEmpty(), nullptr) << "a dirty room takes nobody";

  // The player walks in and carries the litter off.
  game::Stack* player = MakePlayerPile(1);
  // A counter and not a flag, so that a callback run once per item would show up as 3 instead of
  // 1.
  int done = 0;
  player->TakeTrashFromRoom(room, [&] { ++done; });
  RunFor(1.5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(player->Count(), 3) << "litter is taken beyond the carrier's capacity";
  EXPECT_EQ(room->myStack->Count(), 0);
  EXPECT_EQ(room->state, FittingRoomState::Empty);
  EXPECT_FALSE(room->isToDo);
  EXPECT_FALSE(room->cleaningSign->ActiveSelf());
  EXPECT_FALSE(room->trashObj->ActiveSelf());
  EXPECT_EQ(info->GetTrash_fromFittingRoom(ObjectType::FittingRoom2), 0);
  EXPECT_EQ(info->GetTip_fromObjectType(ObjectType::FittingRoom2), 21) << "the tips wait for the player";
  EXPECT_EQ(ai->GetFittingRoomEmpty(), room);
}

TEST_F(FittingRoomTest, LitterAndTipsComeBackAtTheNextStoreStart) {
  FittingRoom* dirty = MakeRoom(ObjectType::FittingRoom1);
  FittingRoom* clean = MakeRoom(ObjectType::FittingRoom3);
  // The two rooms get different counts and tips, 4 × 5 = 20 and 2 × 9 = 18, so that a mix-up
  // between their records would show.
  TryOn(*dirty, 4, 5);
  TryOn(*clean, 2, 9);
  game::Stack* player = MakePlayerPile(10);
  player->TakeTrashFromRoom(clean, [] {});
  RunFor(1.0);
  ASSERT_EQ(clean->state, FittingRoomState::Empty);

  // Restart saves the record and points info at the state loaded from it, but the old rooms still
  // stand. They are dropped by hand, so that whatever the new ones hold can only come from the
  // record.
  Restart();
  DropRoom(dirty);
  DropRoom(clean);
  dirty = MakeRoom(ObjectType::FittingRoom1);
  clean = MakeRoom(ObjectType::FittingRoom3);
  FittingRoom* unbuilt = MakeRoom(ObjectType::FittingRoom4, false, false);
  // The unbuilt room is given saved litter on purpose: without it, its empty pile after Init would
  // prove nothing.
  info->SetTrash_fromFittingRoom(ObjectType::FittingRoom4, 2);
  for (FittingRoom* r : {dirty, clean, unbuilt}) r->Init();

  EXPECT_EQ(dirty->state, FittingRoomState::Dirty);
  EXPECT_TRUE(dirty->isToDo);
  EXPECT_TRUE(dirty->cleaningSign->ActiveSelf());
  EXPECT_TRUE(dirty->trashObj->ActiveSelf());
  EXPECT_EQ(dirty->myStack->Count(), 4);
  EXPECT_EQ(Visible(*dirty->myStack), 0);
  EXPECT_EQ(dirty->myMoneyStack->myMoney, 20);
  EXPECT_GT(dirty->myMoneyStack->visualMoneyCount, 0);

  EXPECT_EQ(clean->state, FittingRoomState::Empty);
  EXPECT_EQ(clean->myStack->Count(), 0);
  EXPECT_FALSE(clean->cleaningSign->ActiveSelf());
  // Cleaning clears the litter but not the tips, so this room comes back empty and still with its
  // 18.
  EXPECT_EQ(clean->myMoneyStack->myMoney, 18);

  EXPECT_EQ(unbuilt->myStack->Count(), 0) << "a room not built yet brings nothing back";
  EXPECT_EQ(unbuilt->state, FittingRoomState::Empty);

  // Taking the restored litter empties the room as any other.
  game::Stack* taker = MakePlayerPile(10);
  taker->TakeTrashFromRoom(dirty, [] {});
  RunFor(1.0);
  EXPECT_EQ(taker->Count(), 4);
  // The litter was hidden in the room, so its renderers have to be switched on again when it
  // changes hands.
  EXPECT_EQ(Visible(*taker), 4) << "taken litter shows on the carrier";
  EXPECT_EQ(dirty->state, FittingRoomState::Empty);
  // The record must drop to 0 along with the pile, or the next start would bring the same litter
  // back.
  EXPECT_EQ(info->GetTrash_fromFittingRoom(ObjectType::FittingRoom1), 0);
}

TEST_F(FittingRoomTest, AVipRoomDoublesEveryTipAndItsMarkGoesWithEachCollection) {
  struct Case {
    bool isVIP;
    int paid;      // onto the pile per tip of 10
    int multiple;  // of the pile's marker
  };
  for (const Case c : {Case{false, 10, 1}, Case{true, 20, 2}}) {
    SCOPED_TRACE(c.isVIP ? "VIP room" : "normal room");
    // The markers list lasts for the whole test, so each case starts it afresh. Two doubled tips
    // must leave one entry of 2 in it, not one per tip.
    markers.clear();
    FittingRoom* room = MakeRoom(ObjectType::FittingRoom5, c.isVIP);
    // PayTip returns what goes onto the pile, after doubling: a tip of 10 gives 20 in a VIP room,
    // and two of them make 40 in both the pile and the record.
    EXPECT_EQ(room->PayTip(10), c.paid);
    EXPECT_EQ(room->PayTip(10), c.paid);
    RunFor(1.0);
    EXPECT_EQ(room->myMoneyStack->myMoney, 2 * c.paid);
    EXPECT_EQ(info->GetTip_fromObjectType(ObjectType::FittingRoom5), 2 * c.paid);
    EXPECT_EQ(room->myMoneyStack->_isMultipleNum, c.multiple);
    EXPECT_EQ(markers, c.isVIP ? std::vector<int>{2} : std::vector<int>{}) << "a 2X marker only over doubled tips";
    if (c.isVIP) {
      ASSERT_TRUE(room->vip_ui);
      EXPECT_TRUE(room->vip_ui->ActiveSelf());
      room->myMoneyStack->TakeMoney();
      RunFor(1.0);
      room->myMoneyStack->StopMoney();
      EXPECT_EQ(room->myMoneyStack->myMoney, 0);
      EXPECT_FALSE(room->vip_ui->ActiveSelf()) << "collected: the VIP mark goes";
      // A second round of tip and collection shows that the hiding is not used up by the first
      // one, unlike the handlers of the leaving event.
      room->PayTip(10);
      EXPECT_TRUE(room->vip_ui->ActiveSelf()) << "the next doubled tip shows it again";
      RunFor(1.0);
      room->myMoneyStack->TakeMoney();
      RunFor(1.0);
      EXPECT_FALSE(room->vip_ui->ActiveSelf()) << "and every collection hides it";
    }
    // The record outlives the room. Left alone, the 20 from the normal room would be added to the
    // VIP room's 40 and break the next case's sum.
    info->SetTip_fromObjectType(ObjectType::FittingRoom5, 0);
    DropRoom(room);
  }
}

TEST_F(FittingRoomTest, AVipRoomRestoredWithMoneyShowsItsMarkAndDoubledMarker) {
  // The saved amount is set before Init reads it. It was doubled when it was paid, so it comes
  // back as 40 and not 80, though the marker still says 2.
  info->SetTip_fromObjectType(ObjectType::FittingRoom1, 40);
  FittingRoom* vip = MakeRoom(ObjectType::FittingRoom1, true);
  FittingRoom* broke = MakeRoom(ObjectType::FittingRoom3, true);
  vip->Init();
  broke->Init();
  EXPECT_EQ(vip->myMoneyStack->myMoney, 40);
  EXPECT_TRUE(vip->vip_ui->ActiveSelf());
  EXPECT_EQ(vip->myMoneyStack->_isMultipleNum, 2);
  // Both rooms share this list, so a single entry also shows that the room without money took no
  // marker.
  EXPECT_EQ(markers, std::vector<int>{2});
  EXPECT_FALSE(broke->vip_ui->ActiveSelf()) << "an empty pile shows no mark";
}

}  // namespace
}  // namespace rooms_testing
