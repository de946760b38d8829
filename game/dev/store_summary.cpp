// The store's keys of the run summary.
#include "game/dev/store_summary.h"

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/summary.h"
#include "engine/core/transform.h"
#include "engine/core/log.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer.h"
#include "game/core/enums.h"
#include "game/stations/fitting_room.h"
#include "game/stations/stack.h"
#include "game/data/game_info.h"
#include "game/stage/unlock_object.h"

namespace game {

namespace {
int g_startingMoney = 0;
}

void StoreSummary::RecordStartingMoney() {
  g_startingMoney = GameInfo::Money();
  // The books start empty, so that a store with nothing collected still
  // reports its figures.
  engine::Summary::Add("money_collected", 0);
  engine::Summary::Add("money_paid_in", 0);
  engine::Summary::Add("money_rewards", 0);
}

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
  // Where the customers still in the store are, for a run that looks stuck.
  if (AIManager* ai = AIManager::Instance()) {
    int inside = 0;
    for (const auto& ref : ai->customerList) {
      Customer* c = ref.Get();
      if (!c) continue;
      ++inside;
      engine::Vec3 p = c->transform().Position();
      engine::log::Debug("Summary",
                         "customer '{}' at ({:.1f}, {:.1f}): line {} counterLine {} standOrder {} fitting {} room {} "
                         "out {} carrying {} calling {} dozing {}",
                         c->gameObject().Name(), p.x, p.z, c->isLine, c->isCounterLine, c->isStandOrder,
                         c->isFitting, c->targetRoom ? c->targetRoom->gameObject().Name() : std::string("-"),
                         c->isOut, c->GetStack() ? c->GetStack()->Count() : -1, c->GetIsCalling(), c->GetIsDozing());
    }
    engine::Summary::Set("customers_inside", inside);
  }
}

}  // namespace game
