// The money and jewel counters.
#include "game/ui/ui_currency.h"

#include "engine/scene/registry.h"
#include "game/data/global_data.h"
#include "game/hub/global_event.h"
#include "game/ui/register_hud.h"
#include "game/ui/ui_int_animate.h"

namespace game {

int UiCurrency::Current() const {
  switch (currencytype) {
    case CurrencyType::Money:
      return GlobalData::I()->Money();
    case CurrencyType::Jewel:
      return GlobalData::I()->Jewel();
    default:
      return 0;
  }
}

// Set makes the start and the target of the count equal, so the first figure stands still instead
// of counting up from 0, and no change label pops up. A Point counter returns early and keeps
// whatever text the scene gave it.
void UiCurrency::Start() {
  if (currencytype == CurrencyType::Point) return;
  if (UiIntAnimate* c = currency.Get()) c->Set(Current());
}

// The handler captures a bare `this`, so the handle is kept for OnDisable to remove the
// subscription again.
void UiCurrency::OnEnable() {
  updated_ = GlobalEvent::I()->eventGlobaldataUpdated.Subscribe([this](GlobalData& d) { OnGlobalDataUpdated(d); });
}

void UiCurrency::OnDisable() { GlobalEvent::I()->eventGlobaldataUpdated.Unsubscribe(updated_); }

// Reads the data handed over with the event, not the singleton. A Point counter matches neither
// branch and stays as it is.
void UiCurrency::OnGlobalDataUpdated(GlobalData& data) {
  UiIntAnimate* c = currency.Get();
  if (!c) return;
  if (currencytype == CurrencyType::Money)
    c->To(data.Money());
  else if (currencytype == CurrencyType::Jewel)
    c->To(data.Jewel());
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindUiCurrency() {
  using engine::Registry;
  Registry::Component<UiCurrency>("UiCurrency")
      .Field("currencytype", &UiCurrency::currencytype)
      .Field("currency", &UiCurrency::currency);
}

}  // namespace game
