// The director's arrivals: customers from the store's schedule while the
// stand queue is short, the flash sale's and the fan signing's streams, cars
// at the drive-through, the tutorial's requests (a bus, a special customer,
// the store's first customer), and the minute-by-minute upgrade offer.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/characters/ai_manager.h"
#include "game/characters/car.h"
#include "game/characters/customer.h"
#include "game/characters/customer_spawner.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/stations/store_directory.h"
#include "game/world/store_contents.h"

namespace game {

namespace {

constexpr const char* kAIManagerDirectorLog = "AIManager";

StoreContents* Store() {
  StoreDirectory* m = StoreDirectory::Current();
  return m ? m->Store() : nullptr;
}

int Living(const std::vector<engine::Ref<Car>>& cars) {
  return static_cast<int>(std::count_if(cars.begin(), cars.end(), [](const auto& r) { return r.Get() != nullptr; }));
}

}  // namespace

// -------------------------------------------------------- the tutorial's

void AIManager::SetBusCome(bool b) {
  if (CustomerSpawner* s = customerSpawner.Get()) s->isBusCome = b;
}

bool AIManager::GetBusCome() const {
  const CustomerSpawner* s = customerSpawner.Get();
  return s && s->isBusCome;
}

void AIManager::SetSpecialCustomer(int32_t num) {
  if (CustomerSpawner* s = customerSpawner.Get()) s->isSpecialCust = num;
}

int32_t AIManager::GetSpecialCustomerNumber() const {
  const CustomerSpawner* s = customerSpawner.Get();
  return s ? s->isSpecialCust : 0;
}

void AIManager::SetFirstCustomer() {
  if (CustomerSpawner* s = customerSpawner.Get()) s->SetFirstCustomer();
}

// -------------------------------------------------------------- arrivals

int AIManager::QueuedAtStand() const {
  return static_cast<int>(std::count_if(customerList.begin(), customerList.end(), [](const auto& ref) {
    const Customer* c = ref.Get();
    return c && c->isLine && !c->isSaleCustomer && !c->isFanCustomer;
  }));
}

void AIManager::ArrivalStep(float dt) {
  // The upgrade offer needs neither the store's counter nor its road.
  if (!isUpgradeEventStart) {
    const GameInfo* info = GameInfo::Instance();
    if (info && info->GetStageLevel() > 1) {
      isUpgradeEventStart = true;
      StartCoroutine(UpgradeEventIE());
    }
  }

  StoreContents* store = Store();
  CustomerSpawner* spawner = customerSpawner.Get();
  if (!store || !spawner) return;
  const GameProperty& props = *GameProperty::I();

  if (store->isCounterOpen) {
    timerCustomer += dt;
    if (timerCustomer >= intervalCustomer) {
      if (spawner->isSpecialCust > 0) {
        // The tutorial's customer takes the whole step.
        spawner->CreateSpecialCustomer();
        timerCustomer = 0;
        return;
      }
      // A long queue holds the clock where it is: the next one comes the
      // moment the queue is short enough again.
      if (QueuedAtStand() <= kMaxQueued) {
        spawner->CreateCustomers();
        timerCustomer = 0;
      }
    }
    if (store->isSaleEventStart) {
      timerCustomer_sale += dt;
      if (timerCustomer_sale >= props.CustomerIntervalSale) {
        spawner->CreateSaleCustomer();
        timerCustomer_sale = 0;
      }
    }
    if (store->isFanFignEventStart) {
      timerCustomer_fan += dt;
      if (timerCustomer_fan >= props.CustomerIntervalSale) {
        spawner->CreateFanCustomer();
        timerCustomer_fan = 0;
      }
    }
  }

  if (store->isDriveThrOpen) {
    timerCar += dt;
    // The line's cap gives way only for a bus that is really sent next.
    if (timerCar >= intervalCar && (spawner->IsBusNext() || Living(carList) < props.carLineMax)) {
      spawner->CreateCars();
      timerCar = 0;
    }
  }
}

// ---------------------------------------------------------- upgrade offer

std::vector<BuildSign_upgrade*> AIManager::UpgradeOfferSigns() const {
  std::vector<BuildSign_upgrade*> out;
  const StoreDirectory* stage = StoreDirectory::Current();
  if (!stage) return out;
  for (const auto& r : stage->upgradeList) {
    BuildSign_upgrade* sign = r.Get();
    if (sign && sign->gameObject().ActiveInHierarchy() && stage->IsObjectVisible(sign->transform()))
      out.push_back(sign);
  }
  return out;
}

BuildSign_upgrade* AIManager::ChooseUpgradeSign(const std::vector<BuildSign_upgrade*>& signs,
                                                const std::function<int(int)>& pick) {
  if (signs.empty() || !pick) return nullptr;
  const int n = static_cast<int>(signs.size());
  const int i = pick(n);
  if (i < 0 || i >= n) {
    engine::log::Warn(kAIManagerDirectorLog, "upgrade offer: pick {} of {} signs is none of them", i, n);
    return nullptr;
  }
  return signs[i];
}

engine::Routine AIManager::UpgradeEventIE() {
  while (true) {
    co_await engine::WaitForSeconds(kUpgradeOfferInterval);
    BuildSign_upgrade* sign =
        ChooseUpgradeSign(UpgradeOfferSigns(), [](int n) { return engine::Random::Game().Range(0, n); });
    if (sign) sign->SetUpgradeEvent();
  }
}

}  // namespace game
