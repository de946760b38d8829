// A currency counter of the HUD: it shows the global money or jewels and
// follows every global-data update with a counting animation.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace game {

class GlobalData;
class UiIntAnimate;

class UiCurrency : public engine::ComponentT<UiCurrency> {
 public:
  enum class CurrencyType : int { Money = 0, Jewel = 1, Point = 2 };

  UiCurrency() = default;
  // A copy is not subscribed; it subscribes when it is enabled.
  UiCurrency(const UiCurrency& other) : ComponentT(other), currencytype(other.currencytype), currency(other.currency) {}

  CurrencyType currencytype = CurrencyType::Money;
  engine::Ref<UiIntAnimate> currency;

  // The value of this counter's kind in the global data (0 for points).
  int Current() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGlobalDataUpdated(GlobalData& data);

  engine::EventHandle updated_;
};

}  // namespace game
