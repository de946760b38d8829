// The character layer's registry fields, for it and for every figure built
// on it (the player, customers, later the staff), under the same names.
#pragma once

#include "engine/scene/registry.h"
#include "game/characters/moving_character.h"

namespace game {

template <class C>
void MovingCharacterFields(engine::Binder<C>& b) {
  b.Field("model", &C::model)
      .Field("isDance", &C::isDance)
      .Field("IsMove", &C::IsMove)
      .Field("isPickUp", &C::isPickUp)
      .Field("IsAngry", &C::IsAngry)
      .Field("IsPutOn", &C::IsPutOn)
      .Field("IsCalling", &C::IsCalling)
      .Field("IsDozing", &C::IsDozing)
      .Field("IsFastRun", &C::IsFastRun)
      .Field("IsCheer", &C::IsCheer)
      .Field("isStopWork", &C::isStopWork)
      .Field("isCart", &C::isCart)
      .Field("isPick", &C::isPick)
      .Field("myPool", &C::myPool)
      .Field("animator", &C::animator)
      .Field("femaleData", &C::femaleData)
      .Field("stackGradient", &C::stackGradient)
      .Field("stackGradientCurve", &C::stackGradientCurve);
}

}  // namespace game
