// The fields every customer kind binds (normal, VIP, callers, dozers and the
// two order customers): the MovingCharacter fields first, then the
// customer's own, under the same names for every kind. Each kind binds them
// at the end of its own .cpp and adds its own.
#pragma once

#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer.h"
#include "game/characters/moving_character_fields.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/fitting_room.h"
#include "game/stations/stack.h"

namespace game {

// Registers the members shared by the customer kinds with a binder, so that a kind calls this once
// instead of repeating the list. C is the kind's own class, and it must have, itself or through
// its base, every member named here, or the template does not compile. The call for the moving
// character's fields comes first and the customer's own follow in one chain. State that lives only
// while the game runs, such as the coroutine ids, sleepFx_, gift_ and orderUIObj_, is not bound
// here.
template <class C>
void CustomerFields(engine::Binder<C>& b) {
  MovingCharacterFields(b);
  // Each key is a string written out beside its member pointer. Renaming a member therefore leaves
  // the key as it was, while changing the string changes the name the data is bound under for
  // every kind that uses this list. A new field shared by the kinds belongs in this chain.
  b.Field("type", &C::type)
      .Field("nav", &C::nav)
      .Field("myStack", &C::myStack)
      .Field("customerObjList", &C::customerObjList)
      .Field("putOnTrans", &C::putOnTrans)
      .Field("eventHatTrans", &C::eventHatTrans)
      .Field("eventHatTransList", &C::eventHatTransList)
      .Field("lineCollider", &C::lineCollider)
      .Field("fxPos", &C::fxPos)
      .Field("vipBags", &C::vipBags)
      .Field("idx", &C::idx)
      .Field("myGender", &C::myGender)
      .Field("myHair", &C::myHair)
      .Field("defaultAnimator", &C::defaultAnimator)
      .Field("modelPutOn", &C::modelPutOn)
      .Field("myAnimatorPutOn", &C::myAnimatorPutOn)
      .Field("modelEvent", &C::modelEvent)
      .Field("myChar", &C::myChar)
      .Field("isLine", &C::isLine)
      .Field("isCounterLine", &C::isCounterLine)
      .Field("arrivalDistance", &C::arrivalDistance)
      .Field("navIsMoving", &C::navIsMoving)
      .Field("moveTarget", &C::moveTarget)
      .Field("nextTrans", &C::nextTrans)
      .Field("counterLineTrans", &C::counterLineTrans)
      .Field("isMoveNoAgent", &C::isMoveNoAgent)
      .Field("speedNoAgent", &C::speedNoAgent)
      .Field("isMoveFittingRoom", &C::isMoveFittingRoom)
      .Field("isFirst", &C::isFirst)
      .Field("myCounter", &C::myCounter)
      .Field("isOrder", &C::isOrder)
      .Field("orderUI", &C::orderUI)
      .Field("myStand", &C::myStand)
      .Field("isStandOrder", &C::isStandOrder)
      .Field("targetRoom", &C::targetRoom)
      .Field("isFitting", &C::isFitting)
      .Field("clothesKind", &C::clothesKind)
      .Field("isEvent", &C::isEvent)
      .Field("myTimer", &C::myTimer)
      .Field("remainTime", &C::remainTime)
      .Field("isOut", &C::isOut)
      .Field("isSaleCustomer", &C::isSaleCustomer)
      .Field("isFanCustomer", &C::isFanCustomer)
      .Field("AI", &C::AI)
      .Field("saleEventTrans", &C::saleEventTrans)
      .Field("isCheerIng", &C::isCheerIng)
      .Field("saleDelayTime", &C::saleDelayTime);
}

}  // namespace game
