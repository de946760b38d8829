// What a customer is doing, named: Customer::Phase() reads it off the
// customer's flags and the leg of the road it is on, and ToString gives the
// name the logs use.
#include "engine/core/transform.h"
#include "game/characters/customer.h"
#include "game/characters/customer_internal.h"
#include "game/stations/fitting_room.h"
#include "game/stations/stack.h"

namespace game {

using customer_detail::IsPoint;

const char* ToString(CustomerPhase phase) {
  switch (phase) {
    case CustomerPhase::WalkingIn:
      return "walking_in";
    case CustomerPhase::QueuingStand:
      return "queuing_stand";
    case CustomerPhase::ChoosingStand:
      return "choosing_stand";
    case CustomerPhase::Phoning:
      return "phoning";
    case CustomerPhase::WaitingCounterPlace:
      return "waiting_counter_place";
    case CustomerPhase::WalkingToCounter:
      return "walking_to_counter";
    case CustomerPhase::QueuingCounter:
      return "queuing_counter";
    case CustomerPhase::Paying:
      return "paying";
    case CustomerPhase::WaitingRoom:
      return "waiting_room";
    case CustomerPhase::WalkingToRoom:
      return "walking_to_room";
    case CustomerPhase::Fitting:
      return "fitting";
    case CustomerPhase::Dozing:
      return "dozing";
    case CustomerPhase::SpecialOrder:
      return "special_order";
    case CustomerPhase::AtEvent:
      return "at_event";
    case CustomerPhase::Leaving:
      return "leaving";
  }
  return "?";
}

CustomerPhase Customer::Phase() const {
  // Every way out (the end of the road, a finished or timed-out order, the
  // dozer woken, the event served) first heads for the inside exit point.
  const engine::Transform* target = moveTarget.Get();
  if (IsPoint(nextTrans.Get(), Trans::Customer_InsideOut) || IsPoint(target, Trans::Customer_InsideOut) ||
      IsPoint(target, Trans::Customer_DoorOut) || IsPoint(target, Trans::Customer_End))
    return CustomerPhase::Leaving;
  // The two events and the order customers' wait all set isEvent; the pose
  // tells the caller and the dozer apart.
  if (IsDozing) return CustomerPhase::Dozing;
  if (IsCalling) return CustomerPhase::Phoning;
  if (isEvent) return CustomerPhase::SpecialOrder;
  // Outside, the way in is walked straight (the way out was caught above).
  if (isMoveNoAgent) return CustomerPhase::WalkingIn;
  if (isSaleCustomer || isFanCustomer) return CustomerPhase::AtEvent;
  if (isFitting) return CustomerPhase::Fitting;
  if (const FittingRoom* room = targetRoom.Get()) {
    // A reserved room is walked to (a streamer waits a moment first, with
    // isMoveFittingRoom set); once in, the room is in use, or, for a
    // streamer whose order was filled, it stands still in it.
    const bool walking = (IsMove || isMoveFittingRoom) && room->state == FittingRoomState::Reservation;
    return walking ? CustomerPhase::WalkingToRoom : CustomerPhase::Fitting;
  }
  if (isOrder) return CustomerPhase::Paying;
  // In the counter queue the destination is the paying spot; at the spot
  // (stopped, nothing to walk to) and not paying, it waits for a room.
  if (isCounterLine) return target ? CustomerPhase::QueuingCounter : CustomerPhase::WaitingRoom;
  if (isStandOrder) return CustomerPhase::ChoosingStand;
  if (isLine) {
    const Stack* stack = myStack.Get();
    return stack && stack->Count() > 0 ? CustomerPhase::WaitingCounterPlace : CustomerPhase::QueuingStand;
  }
  // With a place in the counter queue it walks there; past it (the queue left
  // for a room taken from under it) it waits for another room.
  if (counterLineTrans)
    return nextTrans.Get() == counterLineTrans.Get() ? CustomerPhase::WalkingToCounter : CustomerPhase::WaitingRoom;
  // Inside, on the agent, to the stand or its own spot.
  return CustomerPhase::WalkingIn;
}

}  // namespace game
