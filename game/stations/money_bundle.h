// MoneyBundle: the visible bills of a money pile. Each bundle model holds 30
// prepared bill objects; the pile shows and hides them one by one, so a
// bundle never shows more than 30 bills whatever the amount.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"

namespace game {

class MoneyBundle : public engine::ComponentT<MoneyBundle> {
 public:
  static constexpr int32_t BundleMoneyTotal = 30;

  // Alternative bundle models, each with at least 30 child bills.
  std::vector<engine::Ref<engine::GameObject>> moneys;
  // The bills of the chosen model, bottom first.
  std::vector<engine::Ref<engine::GameObject>> myList;
  int32_t myMoneyNumber = 0;  // index of the chosen model
  int32_t myNumber = 0;       // bills shown
  engine::Ref<engine::GameObject> lastMoney;

  // Picks one of the first two models at random and hides all its bills.
  void Init();
  // Shows one more bill; false when the bundle is full.
  bool Increase();
  // Hides the top bill; false when none is shown.
  bool Decrease();
  int32_t GetMoneyNumber() const { return myNumber; }
  engine::GameObject* GetLastMoney() const { return lastMoney.Get(); }

  void RemapRefs(const engine::RefRemap& map) override;
};

}  // namespace game
