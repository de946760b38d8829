// MoneyBundle: choosing a model and showing its bills one at a time.
#include "game/stations/money_bundle.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/scene/registry.h"
#include "game/stations/register_stations.h"

namespace game {

// Chooses one bundle model and rebuilds myList from its children, all hidden. From then on
// myNumber is the border between shown and hidden bills: entries below it are visible, Increase
// reveals the entry at the border and Decrease hides the one just under it. With an empty list
// both return false.
void MoneyBundle::Init() {
  myList.clear();
  myNumber = 0;
  lastMoney.Reset();
  // The pile uses the first two models.
  int choices = static_cast<int>(std::min<size_t>(moneys.size(), 2));
  myMoneyNumber = choices > 1 ? engine::Random::Game().Range(0, choices) : 0;
  for (int i = 0; i < static_cast<int>(moneys.size()); ++i)
    if (engine::GameObject* m = moneys[static_cast<size_t>(i)].Get()) m->SetActive(i == myMoneyNumber);
  // Null when the list is empty or the chosen reference is; myList then stays empty and the bundle
  // shows no bills.
  engine::GameObject* model = choices > 0 ? moneys[static_cast<size_t>(myMoneyNumber)].Get() : nullptr;
  if (!model) {
    engine::log::Error("MoneyBundle", "{} ] moneys ERROR", gameObject().Name());
    return;
  }
  engine::Transform& t = model->transform();
  // 35 children give 30 bills and the other five are left untouched; 12 children give 12 and a
  // warning.
  int n = std::min(t.ChildCount(), BundleMoneyTotal);
  if (n < BundleMoneyTotal)
    engine::log::Warn("MoneyBundle", "{} ] model {} has {} bills of {}", gameObject().Name(), model->Name(), n,
                      BundleMoneyTotal);
  for (int i = 0; i < n; ++i) {
    engine::GameObject& bill = t.GetChild(i)->gameObject();
    bill.SetActive(false);
    myList.emplace_back(&bill);
  }
}

bool MoneyBundle::Increase() {
  // A model short of bills fills up earlier.
  if (myNumber >= BundleMoneyTotal || myNumber >= static_cast<int32_t>(myList.size())) return false;
  // The count goes up even if the bill object is gone, which keeps it in step with the list
  // positions.
  ++myNumber;
  engine::GameObject* bill = myList[static_cast<size_t>(myNumber - 1)].Get();
  if (bill) bill->SetActive(true);
  lastMoney = bill;
  return true;
}

bool MoneyBundle::Decrease() {
  // The upper bounds matter because myNumber and myList are also scene fields and may disagree. At
  // 5 shown, entry 4 is hidden and 4 remain.
  if (myNumber < 1 || myNumber > BundleMoneyTotal || myNumber > static_cast<int32_t>(myList.size())) return false;
  if (engine::GameObject* bill = myList[static_cast<size_t>(myNumber - 1)].Get()) bill->SetActive(false);
  --myNumber;
  return true;
}

void MoneyBundle::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  for (auto& m : moneys) map.Apply(m);
  for (auto& b : myList) map.Apply(b);
  map.Apply(lastMoney);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindMoneyBundle() {
  using engine::Registry;
  Registry::Component<MoneyBundle>("MoneyBundle")
      .Field("moneys", &MoneyBundle::moneys)
      .Field("myList", &MoneyBundle::myList)
      .Field("myMoneyNumber", &MoneyBundle::myMoneyNumber)
      .Field("myNumber", &MoneyBundle::myNumber)
      .Field("lastMoney", &MoneyBundle::lastMoney);
}

}  // namespace game
