// A store's cell on the world map.
#include "game/map/world_map_stage_cell.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "game/core/port.h"
#include "game/core/singletons.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/data/stage_profile.h"
#include "game/hub/localization.h"
#include "game/map/register_map.h"
#include "game/map/world_map_behaviour.h"
#include "game/ui/widgets/ui_balloon.h"

namespace game {

namespace {

// Works out how a store stands on the map by comparing its name with the store played last, the
// cleared list and its place in the store list. Begin runs once: it finds the controller, joins
// it, sets the state and then fetches the balloon. SetState stores the result in the store's
// profile, hides the cell when the state is None, and adds the points of played stores to a total
// that the cells share through GameInfo.
constexpr const char* kCellLog = "WorldMapStageCell";
// The fourth store was once called this; old saves still name it so.
constexpr const char* kOldStoreName = "Stage4.Jaba";
constexpr const char* kStoreName = "Stage4.Zaba";

// Old saves name the fourth store by its old name: the cleared list (once,
// even when both names stand in it) and the store played last take the new
// one, so the store counts once and the next store can be found.
void CarryOverRenamedStore(GlobalData& gd) {
  auto& cleared = gd.stageProfilesCleared;
  bool changed = false;
  if (auto old = std::find(cleared.begin(), cleared.end(), kOldStoreName); old != cleared.end()) {
    if (gd.IsCleared(kStoreName))
      cleared.erase(old);
    else
      *old = kStoreName;
    changed = true;
  }
  if (gd.stagePrev == kOldStoreName) {
    gd.stagePrev = kStoreName;
    changed = true;
  }
  // SetState comes here for cell after cell. The first pass that finds the old name saves; later
  // passes find nothing to change and skip the save.
  if (changed) {
    engine::log::Info(kCellLog, "the saved data names '{}' by its old name '{}'; it is now kept as the new one",
                      kStoreName, kOldStoreName);
    gd.Save();
  }
}

int IndexOfStore(const GlobalData& gd, const std::string& name) {
  for (size_t i = 0; i < gd.stageProfiles.size(); ++i)
    if (gd.stageProfiles[i] && gd.stageProfiles[i]->stageName == name) return static_cast<int>(i);
  // -1 can't equal a list size, so a store missing from the list is never taken for the one to
  // open next.
  return -1;
}

}  // namespace

StageProfile* WorldMapStageCell::Profile() const {
  StageProfile* p = nullptr;
  return GlobalData::I()->TryGetStage(stageCurrent, p) ? p : nullptr;
}

StageState WorldMapStageCell::State() const {
  const StageProfile* p = Profile();
  return p ? p->IsState() : StageState::None;
}

void WorldMapStageCell::Begin() {
  if (begun_) return;
  // Set before any other work, so a call that comes back here while the cell is joining returns at
  // once.
  begun_ = true;
  if (!wmbehaviour) {
    wmbehaviour = gameObject().GetComponentInParent<WorldMapBehaviour>();
    if (!wmbehaviour) wmbehaviour = detail::FindFirstInLoadedScenes<WorldMapBehaviour>();
  }
  WorldMapBehaviour* map = wmbehaviour.Get();
  if (!map) engine::log::Error(kCellLog, "WorldMapStageButton - WorldMapBehaviour Error");
  if (map) map->PushCell(*this);
  SetState();
  // Fetched after SetState, because the balloon depends on the state.
  if (map) balloon_ = map->BalloonOnCell(*this);
}

void WorldMapStageCell::SetState() {
  GlobalData& gd = *GlobalData::I();
  StageProfile* p = Profile();
  if (!p) {
    engine::log::Error(kCellLog, "WorldMapStageCell ] StageProfile '{}' ERROR", stageCurrent);
    gameObject().SetActive(false);
    return;
  }
  // Must run before the comparisons below, which look for the new name and count the cleared list.
  CarryOverRenamedStore(gd);
  const std::string& name = p->stageName;
  StageState state = StageState::None;
  // The order of the tests matters: a store that is both cleared and played last counts as
  // YouAreHere.
  if (name == gd.StagePrev()) {
    state = StageState::YouAreHere;
  } else if (gd.IsCleared(name) || p->IsOpened()) {
    state = StageState::Earning;
  } else if (IndexOfStore(gd, name) == static_cast<int>(gd.stageProfilesCleared.size())) {
    // The number of cleared stores is the index of the next one: with three cleared, index 3, the
    // fourth store, can be opened. A store listed twice would shift this by one, which is why the
    // old name is merged.
    state = StageState::OpenANewStore;
  } else if (const StageProfile* next = gd.GetStageNext(); next && next->stageName == name) {
    state = StageState::Next;
  }
  if (p->IsState() != state) p->SetIsState(state);  // saves

  if (engine::Text* t = storeName.Get()) t->text = Port<Localization>::Get().Localize("game", name);
  gameObject().SetActive(state != StageState::None);
  if (state == StageState::YouAreHere || state == StageState::Earning) SetPointTotal(p->EquipmentsPoint());
}

// Adds to a running total: 120 with 80 more points becomes 200. Another SetState on a played store
// therefore adds its points again.
void WorldMapStageCell::SetPointTotal(int point) { GameInfo::SetPointTotal(GameInfo::PointTotal() + point); }

}  // namespace game

// ---- scene file binding

namespace game {

void BindWorldMapStageCell() {
  engine::Registry::Component<WorldMapStageCell>("WorldMapStageCell")
      .Field("stageCurrent", &WorldMapStageCell::stageCurrent)
      .Field("slotoffset", &WorldMapStageCell::slotoffset)
      .Field("wmbehaviour", &WorldMapStageCell::wmbehaviour)
      .Field("storeName", &WorldMapStageCell::storeName);
}

}  // namespace game
