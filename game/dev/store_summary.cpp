// The store's keys of the run summary.
#include "game/dev/store_summary.h"

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/summary.h"
#include "engine/core/transform.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer.h"
#include "game/characters/employee.h"
#include "game/core/enums.h"
#include "game/data/game_info.h"
#include "game/dev/stuck_watch.h"
#include "game/signs/unlock_object.h"
#include "game/stations/stack_money.h"

namespace game {

namespace {

int g_startingMoney = 0;

// The piles whose amount the store's save keeps.
bool IsSavedPile(ObjectType type) {
  switch (type) {
    case ObjectType::Counter:
    case ObjectType::DrivingThr:
    case ObjectType::SaleEvent:
    case ObjectType::FanSignEvent:
      return true;
    default:
      for (int i = 0; i < kFittingRoomCount; ++i)
        if (type == FittingRoomType(i)) return true;
      return false;
  }
}

}  // namespace

MoneyBooks MoneyBooks::Read() {
  MoneyBooks b;
  b.start = g_startingMoney;
  b.money = GameInfo::Money();
  b.collected = engine::Summary::GetInt("money_collected");
  b.rewards = engine::Summary::GetInt("money_rewards");
  b.paidIn = engine::Summary::GetInt("money_paid_in");
  b.piled = engine::Summary::GetInt("money_piled");
  // Every pile of the loaded scenes, shown or not: money on a hidden pile is
  // still the player's.
  std::vector<StackMoney*> piles;
  for (engine::Scene* s : engine::Runtime::Current().Scenes().LoadedScenes())
    for (engine::GameObject* r : s->RootObjects()) r->GetComponentsInChildren(piles, true);
  std::map<int, int64_t> byType;
  for (const StackMoney* p : piles) {
    b.onPiles += p->TotalMoney();
    if (IsSavedPile(static_cast<ObjectType>(p->myParentType))) byType[p->myParentType] += p->TotalMoney();
  }
  if (const GameInfo* gi = GameInfo::Instance(); gi && gi->IsInitialized()) {
    for (const auto& [type, amount] : byType) {
      const int64_t saved = gi->GetTip_fromObjectType(static_cast<ObjectType>(type));
      if (saved != amount) {
        ++b.mismatchedPiles;
        b.mismatch += amount - saved;
        engine::log::Warn("Summary", "the {} pile shows {} but the save keeps {}",
                          EnumName(static_cast<ObjectType>(type)), amount, saved);
      }
    }
  }
  return b;
}

std::string MoneyBooks::Describe() const {
  return fmt::format(
      "collected {} + rewards {} vs paid in {} + money {} - start {}; piled {} vs on piles {} + collected {}; "
      "{} piles differ from the save by {}",
      collected, rewards, paidIn, money, start, piled, onPiles, collected, mismatchedPiles, mismatch);
}

void StoreSummary::RecordStartingMoney() {
  g_startingMoney = GameInfo::Money();
  // The tallies start empty, so that a store where nothing happened still
  // reports its figures.
  for (const char* key : {"money_collected", "money_paid_in", "money_rewards", "money_piled", "cars_served"})
    engine::Summary::Add(key, 0);
}

int StoreSummary::StartingMoney() { return g_startingMoney; }

void StoreSummary::Write() {
  engine::Summary::Set("money_start", g_startingMoney);
  engine::Summary::Set("money", GameInfo::Money());
  GameInfo* info = GameInfo::Instance();
  if (!info) return;
  if (engine::Scene* scene = engine::Runtime::Current().Scenes().ActiveScene())
    engine::Summary::Set("stage", scene->Name());
  engine::Summary::Set("stage_number", GameInfo::StageNumber());
  engine::Summary::Set("tutorial_number", info->GetTutorialNumber());
  engine::Summary::Set("points", info->GetPoint());
  std::vector<std::string> built;
  if (engine::GameObject* store = engine::GameObject::Find("Store")) {
    if (engine::Transform* all = store->transform().Find("BuildAll")) {
      for (engine::Transform* child : all->Children()) {
        auto* group = child->gameObject().GetComponent<UnlockObject>();
        engine::GameObject* piece = group ? group->MyObject.Get() : nullptr;
        if (piece && piece->ActiveSelf()) built.emplace_back(EnumName(group->Type));
      }
    }
  }
  engine::Summary::Set("sections_built", built);
  if (AIManager* ai = AIManager::Instance()) {
    // Where the customers still in the store are, for a run that looks stuck.
    int inside = 0;
    for (const auto& ref : ai->customerList) {
      if (const Customer* c = ref.Get()) {
        ++inside;
        engine::log::Debug("Summary", "{}", DescribeFigure(*c));
      }
    }
    engine::Summary::Set("customers_inside", inside);
    int staff = 0;
    for (const auto& ref : ai->employeeList)
      if (ref.Get()) ++staff;
    engine::Summary::Set("staff", staff);
  }
  const MoneyBooks books = MoneyBooks::Read();
  engine::Summary::Set("money_on_piles", books.onPiles);
  engine::Summary::Set("books_balanced", books.Balanced());
  if (!books.Balanced()) engine::log::Warn("Summary", "the money books do not balance: {}", books.Describe());
  if (const StuckWatch* watch = engine::Runtime::Current().Find<StuckWatch>()) watch->WriteSummary();
}

}  // namespace game
