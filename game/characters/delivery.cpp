// The delivery customer's own step: in, to its spot, wait for the order, out.
#include "game/characters/delivery.h"

#include "engine/core/transform.h"
#include "engine/scene/registry.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer_fields.h"
#include "game/characters/customer_internal.h"
#include "game/characters/follow_camera.h"
#include "game/characters/register_characters.h"
#include "game/stations/stack.h"
#include "game/stations/store_directory.h"
#include "game/world/hud.h"

namespace game {

using customer_detail::Point;

// Each step has two parts. While the order is open (isEvent) it runs the clock and refreshes the
// popup, and on the step the time runs out it also starts the angry exit. After that exactly one
// kind of walking is advanced: the agentless walk if isMoveNoAgent is set, otherwise the agent's
// arrival check.
void Delivery::CustomerStep() {
  Stack* stack = myStack.Get();
  if (isEvent) {
    const bool timeUp = CountDown();
    Hud& ui = Port<Hud>::Get();
    ui.UpdateOrderPopup(type, stack ? stack->Count() : 0, static_cast<float>(remainTime));
    if (timeUp) {
      // Too late: it drops what it got and leaves angry.
      {
        ui.OffOrderPopup();
        ui.OffOrderUI(type);
      }
      if (stack) stack->DeleteAll();
      if (AIManager* ai = AI.Get()) ai->Play_Fx(FX::Fx_angry, FxTrans(), true);
      nextTrans = Point(Trans::Customer_InsideOut);
      // The walk starts a second later through a Ref, so a customer gone by then is skipped.
      // nextTrans is read when the delay ends, not now.
      engine::Ref<Customer> self(this);
      Delay(kTimeoutLeaveDelay, [self] {
        if (Customer* c = self.Get()) c->Move(c->nextTrans.Get(), false);
      });
      isOut = true;
      remainTime = -1;
      // Closes the order, so the timeout branch runs once and later steps only move the customer.
      isEvent = false;
    }
  }
  if (isMoveNoAgent) {
    MoveNoAgent();
    return;
  }
  AgentArrivalStep();
}

void Delivery::OnArrive(engine::Transform* reached) {
  if (!reached) return;
  // On the way out, the inside point is where the agent's walk ends; from there CustomerStep
  // carries it on to the door through MoveNoAgent.
  if (reached == Point(Trans::Customer_InsideOut)) {
    SetMoveNoAgent(true);
    moveTarget = Point(Trans::Customer_DoorOut);
  } else if (reached == Point(Trans::Delivery)) {
    StopMove(false);
    StoreDirectory* stage = StoreDirectory::Current();
    // Store 3 turns it to 120 degrees; any other store, or none at all, to 30.
    TurnTo(stage && stage->StageNumber() == 3 ? 120.0f : 30.0f, kTurnTime);
    engine::Ref<Delivery> self(this);
    engine::Ref<engine::Transform> spot(reached);
    Delay(kBubbleDelay, [self, spot] {
      Delivery* d = self.Get();
      if (!d) return;
      Stack* own = d->myStack.Get();
      Port<Hud>::Get().OnOrderUI_Delivery(d, spot.Get(), own ? own->Count() : 0, own ? own->stackMax : 0);
      // The order bubble's opening starts the clock.
      d->StartTimer();
    });
    if (stage && stage->isTutorial())
      if (Plinth::FollowCamera* cam = Plinth::FollowCamera::Instance()) cam->CameraMoveTarget(&transform(), 1, 0);
    isEvent = true;
  }
  navIsMoving = false;
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindDelivery() {
  using engine::Registry;
  auto delivery = Registry::Component<Delivery>("Delivery");
  // Delivery adds no data of its own, so the fields shared by customers are all it binds.
  CustomerFields(delivery);
}

}  // namespace game
