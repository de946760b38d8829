// A customer's phase: how it is read off the flags and the destination, the
// first rule that holds winning, and the names the logs give it.
#include <algorithm>
#include <string>
#include <vector>

#include "customers/customers_fixture.h"
#include "game/stations/store_directory.h"

namespace customers_testing {
namespace {

using game::CustomerPhase;
using PhaseTest = CustomersTest;

// A destination: nextTrans or moveTarget.
enum class To { Nowhere, Elsewhere, CounterPlace, RoomSpot, InsideOut, DoorOut, End };

// One case: the state the customer is put in and the phase it must give. The defaults are a
// customer with no flag set and nowhere to go, so a row names only what differs. The rows use
// designated initializers, which must follow the order of these members; a new member therefore
// also fixes where rows may name it.
struct Row {
  const char* name;
  bool moveNoAgent = false;
  bool line = false;
  bool standOrder = false;
  bool carrying = false;
  // Makes counterLineTrans point at the same transform that To::CounterPlace stands for, so a row
  // can have the customer heading for exactly the place it was given.
  bool counterPlace = false;  // a counter queue place handed out
  bool counterLine = false;
  bool order = false;
  bool room = false;  // a room reserved for it
  // Written to the room on every row, also when `room` is false and the customer holds no room.
  FittingRoomState roomState = FittingRoomState::Reservation;
  bool moving = false;
  bool moveFittingRoom = false;
  bool fitting = false;
  bool event = false;
  bool calling = false;
  bool dozing = false;
  bool sale = false;
  bool fan = false;
  // The two destinations are set apart: `next` alone is the pause before a walk, as in "the pause
  // before walking to its counter place", and both together are the walk itself.
  To next = To::Nowhere;
  To target = To::Nowhere;
  // A row that leaves this out expects WalkingIn, so a forgotten `want` is still a real
  // expectation.
  CustomerPhase want = CustomerPhase::WalkingIn;
};

// No frame runs once the rows begin: the flags are written by hand and Phase() is read straight
// away, so the customer's own update cannot change them in between.
TEST_F(PhaseTest, ReadOffTheFlagsTheFirstRuleThatHoldsWinning) {
  using P = CustomerPhase;
  using S = FittingRoomState;
  // Several rows differ in a single flag to pin down which rule comes first. "At the paying spot"
  // without `order` is "paid, no room free", and Paying becomes WaitingRoom. A reserved room as
  // the next stop gives Fitting, adding moveFittingRoom gives WalkingToRoom, and adding `fitting`
  // on top gives Fitting again.
  const Row rows[] = {
      // A normal visit.
      {.name = "walking in straight", .moveNoAgent = true, .moving = true, .target = To::Elsewhere},
      {.name = "inside, on the agent to the stand", .moving = true, .target = To::Elsewhere},
      {.name = "held in the stand queue", .line = true, .target = To::Elsewhere, .want = P::QueuingStand},
      {.name = "at the stand, taking clothes",
       .line = true,
       .standOrder = true,
       .carrying = true,
       .want = P::ChoosingStand},
      {.name = "clothes in hand, the counter queue full",
       .line = true,
       .carrying = true,
       .want = P::WaitingCounterPlace},
      {.name = "the pause before walking to its counter place",
       .carrying = true,
       .counterPlace = true,
       .next = To::CounterPlace,
       .want = P::WalkingToCounter},
      {.name = "walking to its counter place",
       .carrying = true,
       .counterPlace = true,
       .moving = true,
       .next = To::CounterPlace,
       .target = To::CounterPlace,
       .want = P::WalkingToCounter},
      {.name = "held in the counter queue",
       .carrying = true,
       .counterPlace = true,
       .counterLine = true,
       .next = To::Elsewhere,
       .target = To::Elsewhere,
       .want = P::QueuingCounter},
      {.name = "at the paying spot",
       .carrying = true,
       .counterPlace = true,
       .counterLine = true,
       .order = true,
       .next = To::Elsewhere,
       .want = P::Paying},
      {.name = "paid, no room free",
       .carrying = true,
       .counterPlace = true,
       .counterLine = true,
       .next = To::Elsewhere,
       .want = P::WaitingRoom},
      {.name = "walking to its room",
       .carrying = true,
       .counterPlace = true,
       .room = true,
       .moving = true,
       .moveFittingRoom = true,
       .next = To::RoomSpot,
       .target = To::RoomSpot,
       .want = P::WalkingToRoom},
      {.name = "walking to its room, the bubble gone",
       .carrying = true,
       .counterPlace = true,
       .room = true,
       .moving = true,
       .next = To::RoomSpot,
       .target = To::RoomSpot,
       .want = P::WalkingToRoom},
      {.name = "in the room within the bubble's time, handing over",
       .carrying = true,
       .counterPlace = true,
       .room = true,
       .roomState = S::Using,
       .moveFittingRoom = true,
       .next = To::RoomSpot,
       .want = P::Fitting},
      {.name = "the step that starts the try-on",
       .counterPlace = true,
       .room = true,
       .roomState = S::Using,
       .fitting = true,
       .next = To::RoomSpot,
       .want = P::Fitting},
      {.name = "trying on",
       .counterPlace = true,
       .room = true,
       .roomState = S::Using,
       .next = To::RoomSpot,
       .want = P::Fitting},
      {.name = "its room taken before it got there, none free",
       .carrying = true,
       .counterPlace = true,
       .next = To::RoomSpot,
       .target = To::RoomSpot,
       .want = P::WaitingRoom},
      {.name = "dressed, to the inside exit",
       .counterPlace = true,
       .moving = true,
       .next = To::InsideOut,
       .target = To::InsideOut,
       .want = P::Leaving},
      {.name = "through the door", .moveNoAgent = true, .moving = true, .target = To::DoorOut, .want = P::Leaving},
      {.name = "to the end of the road", .moveNoAgent = true, .moving = true, .target = To::End, .want = P::Leaving},
      // The variants.
      {.name = "the caller at the head of the stand queue",
       .line = true,
       .event = true,
       .calling = true,
       .want = P::Phoning},
      {.name = "the dozer asleep in its room",
       .counterPlace = true,
       .room = true,
       .roomState = S::Using,
       .event = true,
       .dozing = true,
       .next = To::RoomSpot,
       .want = P::Dozing},
      {.name = "a streamer's pause before walking to its room",
       .counterPlace = true,
       .room = true,
       .moveFittingRoom = true,
       .next = To::RoomSpot,
       .want = P::WalkingToRoom},
      {.name = "a streamer waiting in its room for its order",
       .counterPlace = true,
       .room = true,
       .event = true,
       .next = To::RoomSpot,
       .want = P::SpecialOrder},
      {.name = "a streamer trying on its filled order (the room stays reserved)",
       .counterPlace = true,
       .room = true,
       .next = To::RoomSpot,
       .want = P::Fitting},
      {.name = "a streamer's try-on starting, isFitting over isMoveFittingRoom",
       .counterPlace = true,
       .room = true,
       .moveFittingRoom = true,
       .fitting = true,
       .next = To::RoomSpot,
       .want = P::Fitting},
      {.name = "a delivery customer waiting at its spot", .event = true, .want = P::SpecialOrder},
      {.name = "an order filled, the pause before leaving",
       .carrying = true,
       .next = To::InsideOut,
       .want = P::Leaving},
      {.name = "a sale customer walking in straight", .moveNoAgent = true, .moving = true, .sale = true},
      {.name = "a sale customer at its spot", .carrying = true, .sale = true, .want = P::AtEvent},
      {.name = "a fan in the fan queue", .line = true, .fan = true, .want = P::AtEvent},
      {.name = "a fan served, on its way out",
       .carrying = true,
       .moving = true,
       .fan = true,
       .next = To::InsideOut,
       .target = To::InsideOut,
       .want = P::Leaving},
      {.name = "a way out outranks every flag",
       .line = true,
       .standOrder = true,
       .counterLine = true,
       .order = true,
       .room = true,
       .fitting = true,
       .event = true,
       .dozing = true,
       .next = To::InsideOut,
       .want = P::Leaving},
  };

  FittingRoom* room = MakeRoom(1);
  // One normal customer serves all rows, the streamer, sale and fan ones too; its type stays
  // Normal, so those rows rest on the flags alone.
  Customer* c = Spawn(CustomerType::Normal, 2);
  ASSERT_NE(c, nullptr);
  game::StoreDirectory* store = game::StoreDirectory::Current();
  ASSERT_NE(store, nullptr);
  // Both points are made for this test, so neither is the same transform as the room's spot or a
  // way out. The counter place is not one of the counter's own queue points, which leaves the
  // counter's queue alone.
  engine::Transform* elsewhere = Point("Elsewhere", Vec3(0, 0, 6));
  engine::Transform* counterPlace = Point("CounterPlace", Vec3(3, 0, 7));
  // The return type is spelled out because nullptr and the pointers would not deduce to one type.
  auto where = [&](To to) -> engine::Transform* {
    switch (to) {
      case To::Nowhere:
        return nullptr;
      case To::Elsewhere:
        return elsewhere;
      case To::CounterPlace:
        return counterPlace;
      case To::RoomSpot:
        return room->roomGoPos.Get();
      case To::InsideOut:
        return store->GetTransform(Trans::Customer_InsideOut);
      case To::DoorOut:
        return store->GetTransform(Trans::Customer_DoorOut);
      case To::End:
        return store->GetTransform(Trans::Customer_End);
    }
    // Each enumerator returns above; this is only for a value outside the enum.
    return nullptr;
  };
  // A missing exit would look just like Nowhere, and the rows about leaving would then test
  // something else, so the test stops here instead.
  for (To to : {To::InsideOut, To::DoorOut, To::End}) ASSERT_NE(where(to), nullptr);

  // Every field of the row is written each time, false and null included, so nothing is left over
  // from the row before. A field added to Row needs its line here too.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    c->isMoveNoAgent = r.moveNoAgent;
    c->isLine = r.line;
    c->isStandOrder = r.standOrder;
    // Emptied first, or clothes from earlier rows would stay and a row without `carrying` would
    // still have some in hand. The 1 passed to StackClothes is the kind; the one call adds the one
    // item.
    c->myStack->DeleteAll();
    if (r.carrying) c->myStack->StackClothes(1);
    c->counterLineTrans = r.counterPlace ? counterPlace : nullptr;
    c->isCounterLine = r.counterLine;
    c->isOrder = r.order;
    room->state = r.roomState;
    c->targetRoom = r.room ? room : nullptr;
    c->IsMove = r.moving;
    c->isMoveFittingRoom = r.moveFittingRoom;
    c->isFitting = r.fitting;
    c->isEvent = r.event;
    c->IsCalling = r.calling;
    c->IsDozing = r.dozing;
    c->isSaleCustomer = r.sale;
    c->isFanCustomer = r.fan;
    c->nextTrans = where(r.next);
    c->moveTarget = where(r.target);
    // Compared by name so that a failure prints readable phases. Two phases sharing a name would
    // slip through here, which the next test rules out.
    EXPECT_STREQ(game::ToString(c->Phase()), game::ToString(r.want));
  }
}

// Needs no store, hence no fixture. The loop counts from 0 to AtEvent, so it relies on the values
// being contiguous and AtEvent being the last; a phase added after it would go unchecked.
TEST(CustomerPhase, EveryPhaseHasItsOwnName) {
  std::vector<std::string> names;
  for (int i = 0; i <= static_cast<int>(CustomerPhase::AtEvent); ++i) {
    const std::string name = game::ToString(static_cast<CustomerPhase>(i));
    EXPECT_NE(name, "?") << i;
    // Counted before the name is added, so only earlier phases can match; after the push_back the
    // count would be at least 1.
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
    names.push_back(name);
  }
  // Fixes one exact spelling, since uniqueness alone would let a name change unnoticed; the road
  // test compares whole lists of these strings.
  EXPECT_STREQ(game::ToString(CustomerPhase::QueuingCounter), "queuing_counter");
}

}  // namespace
}  // namespace customers_testing
