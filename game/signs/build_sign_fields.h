// The fields every floor sign kind binds first, under the BuildSign names;
// each kind binds them at the end of its own .cpp and adds its own.
#pragma once

#include "engine/scene/registry.h"
#include "game/signs/build_sign.h"

namespace game {

// Every sign kind has the BuildSign fields first.
template <class C>
engine::Binder<C> SignFields(const char* name) {
  engine::Binder<C> b = engine::Registry::Component<C>(name);
  b.Field("type", &BuildSign::type)
      .Field("priceTxt", &BuildSign::priceTxt)
      .Field("boxImg", &BuildSign::boxImg)
      .Field("fillAmount", &BuildSign::fillAmount)
      .Field("imgEmploy", &BuildSign::imgEmploy)
      .Field("imgTime", &BuildSign::imgTime)
      .Field("moneyTrans", &BuildSign::moneyTrans)
      .Field("myObjectType", &BuildSign::myObjectType)
      .Field("priceNumber", &BuildSign::priceNumber)
      .Field("remainPrice", &BuildSign::remainPrice)
      .Field("point", &BuildSign::point)
      .Field("isBuild", &BuildSign::isBuild)
      .Field("duration", &BuildSign::duration)
      .Field("total", &BuildSign::total)
      .Field("timer", &BuildSign::timer)
      .Field("isCounting", &BuildSign::isCounting)
      .Field("isAfterAniFuc", &BuildSign::isAfterAniFuc);
  return b;
}

}  // namespace game
