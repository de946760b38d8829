// The registry entries of floor signs and unlock groups.
#include "game/signs/register_signs.h"

#include "engine/scene/registry.h"
#include "game/signs/build_sign.h"
#include "game/signs/build_sign_build.h"
#include "game/signs/build_sign_clothes.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/unlock_object.h"

namespace game {

namespace {

using engine::Binder;
using engine::Registry;

// Every sign kind has the BuildSign fields first.
template <class C>
Binder<C> SignFields(const char* name) {
  Binder<C> b = Registry::Component<C>(name);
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

void RegisterSigns() {
  SignFields<BuildSign>("BuildSign");
  SignFields<BuildSign_build>("BuildSign_build");
  SignFields<BuildSign_clothes>("BuildSign_clothes");
  SignFields<BuildSign_upgrade>("BuildSign_upgrade")
      .Field("moneyObj", &BuildSign_upgrade::moneyObj)
      .Field("adsObj", &BuildSign_upgrade::adsObj)
      .Field("jewelObj", &BuildSign_upgrade::jewelObj)
      .Field("backImg", &BuildSign_upgrade::backImg)
      .Field("backImg_jewel", &BuildSign_upgrade::backImg_jewel)
      .Field("fx_upgrade", &BuildSign_upgrade::fx_upgrade)
      .Field("isEvent", &BuildSign_upgrade::isEvent);
  Registry::Component<UnlockObject>("UnlockObject")
      .Field("Type", &UnlockObject::Type)
      .Field("UnlockSignObject", &UnlockObject::UnlockSignObject)
      .Field("MyObject", &UnlockObject::MyObject);
}

}  // namespace

void RegisterSignComponents() { RegisterSigns(); }

}  // namespace game
