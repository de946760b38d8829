// The autoplay on the world map: once the store it plays is cleared and
// the next store can be opened (for free with the store complete, or for
// jewels), it taps the map button; on the map it first visits the stores
// that earn while away and collects what they earned (for jewels, while it
// keeps enough to open the next store), then opens the next store through
// its popup. With nothing to do there it goes back to its store. Every step
// is a tap on a button, as a person's finger would make it.
#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_world.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/data/stage_profile.h"
#include "game/dev/autoplay.h"
#include "game/map/world_map_behaviour.h"
#include "game/map/world_map_popups.h"
#include "game/map/world_map_stage_cell.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widgets/ui_balloon.h"

namespace game {

namespace {
constexpr const char* kMapLog = "Autoplay";
// A person takes in the map (and each popup) before tapping.
constexpr double kMapSettle = 1.2;
constexpr double kPopupSettle = 0.8;
// A map visit that opened nothing is not tried again for this long.
constexpr double kRetryAfter = 90.0;

WorldMapBehaviour* OpenMap() {
  engine::Scene* scene = engine::Runtime::Current().Scenes().GetSceneByName(WorldMapBehaviour::kSceneName);
  if (!scene || !scene->IsLoaded()) return nullptr;
  for (engine::GameObject* root : scene->RootObjects())
    if (auto* map = root->GetComponentInChildren<WorldMapBehaviour>()) return map;
  return nullptr;
}

bool Usable(const engine::Button* b) { return b && b->interactable && b->gameObject().ActiveInHierarchy(); }

engine::Button* ButtonOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Button>() : nullptr; }

// A person taps only a button they can see: nothing (a loading screen, a
// notice) lies over its middle.
bool Uncovered(const engine::Button& b) {
  const auto* rect = b.GetComponent<engine::RectTransform>();
  const auto* canvas = rect ? rect->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
  if (!canvas) return false;
  engine::Graphic* hit = engine::UiWorld::Get().Raycast(canvas->CanvasToWindow(rect->CanvasRect().Center()));
  return hit && hit->gameObject().GetComponentInParent<engine::Button>() == &b;
}

// The popup of the map that is open and done opening, or null.
UiPopup* ShownPopup(const WorldMapBehaviour& map) {
  for (const auto& ref : map.popups)
    if (UiPopup* p = ref.Get(); p && p->_isopened && !p->IsClosing() && p->gameObject().ActiveInHierarchy()) return p;
  return nullptr;
}

bool AnyPopupMoving(const WorldMapBehaviour& map) {
  for (const auto& ref : map.popups)
    if (const UiPopup* p = ref.Get(); p && p->IsClosing()) return true;
  return false;
}

engine::Button* CloseOf(UiPopup& popup) {
  for (const auto& ref : popup.btnClose)
    if (Usable(ref.Get())) return ref.Get();
  return nullptr;
}
}  // namespace

bool Autoplay::TravelWanted(double now) const {
  if (!travels || now < nextMapVisit_) return false;
  const GameInfo* info = GameInfo::Instance();
  GlobalData* data = GlobalData::I();
  if (!info || !data || !info->IsPlaying()) return false;
  const StageProfile* store = info->CurrentStore();
  if (!store || !data->IsCleared(store->stageName)) return false;
  // A store to open next: the one after every cleared store, not opened yet.
  const size_t next = data->stageProfilesCleared.size();
  if (next >= data->stageProfiles.size() || !data->stageProfiles[next] || data->stageProfiles[next]->IsOpened())
    return false;
  return store->EquipmentsPoint() >= UiPopup_OpenNewStore::kFreeEnterPoint || data->Jewel() >= kJewelsToOpen;
}

bool Autoplay::MapStep(double now) {
  WorldMapBehaviour* map = OpenMap();
  if (!map) {
    mapSince_ = -1;
    visited_.clear();
    if (!TravelWanted(now)) return false;
    const UIManager* ui = UIManager::Instance();
    engine::Button* button = ui ? ButtonOf(ui->mapBtnObj.Get()) : nullptr;
    if (!Usable(button) || !Uncovered(*button)) return false;
    engine::log::Info(kMapLog, "the store is cleared: opening the map to move on");
    nextMapVisit_ = now + kRetryAfter;
    Tap(*button);
    return true;
  }
  Release();
  if (mapSince_ < 0) mapSince_ = now;
  if (now - mapSince_ < kMapSettle || map->isAnimation || AnyPopupMoving(*map)) return true;

  if (UiPopup* popup = ShownPopup(*map)) {
    if (popupSince_ < 0) popupSince_ = now;
    if (now - popupSince_ < kPopupSettle) return true;
    popupSince_ = -1;
    GlobalData* data = GlobalData::I();
    const int jewels = data ? data->Jewel() : 0;
    if (auto* earning = popup->gameObject().GetComponent<UiPopup_YouareHere>()) {
      // Collect, for jewels, what a store earned while away, keeping enough
      // to open the next store.
      const bool collect = earning->earnings > 0 && !collected_ && Usable(earning->EarningsBtnJewel.Get()) &&
                           jewels >= earning->jewelUse + kJewelsToOpen;
      if (collect) {
        engine::log::Info(kMapLog, "collecting {} earned by {} while away", earning->earnings,
                          earning->stageProfile ? earning->stageProfile->stageName : std::string("?"));
        collected_ = true;
        Tap(*earning->EarningsBtnJewel.Get());
        return true;
      }
    } else if (auto* open = popup->gameObject().GetComponent<UiPopup_OpenNewStore>()) {
      engine::Button* go = Usable(open->btnEnter.Get()) ? open->btnEnter.Get()
                           : jewels >= open->jewelUse   ? open->btnUseJewel.Get()
                                                        : nullptr;
      if (Usable(go) && !open->_isseq) {
        engine::log::Info(kMapLog, "opening the next store, {}",
                          open->stageProfile ? open->stageProfile->stageName : std::string("?"));
        Tap(*go);
        return true;
      }
      if (open->_isseq) return true;  // the jewels are being paid
    }
    collected_ = false;
    if (engine::Button* close = CloseOf(*popup)) Tap(*close);
    return true;
  }
  popupSince_ = -1;

  // The office, when points or its money wait there.
  if (engine::Button* office = OfficeButtonToTap(*map, now)) {
    Tap(*office);
    return true;
  }

  // The stores earning while away first, then the next store, then back.
  WorldMapStageCell* earning = nullptr;
  WorldMapStageCell* opening = nullptr;
  for (const auto& ref : map->cells) {
    WorldMapStageCell* cell = ref.Get();
    if (!cell || !cell->Balloon() || !Usable(cell->Balloon()->GetComponent<engine::Button>())) continue;
    const StageState state = cell->State();
    if (state == StageState::Earning && !earning &&
        std::find(visited_.begin(), visited_.end(), cell->stageCurrent) == visited_.end())
      earning = cell;
    if (state == StageState::OpenANewStore) opening = cell;
  }
  if (WorldMapStageCell* cell = earning ? earning : opening) {
    if (cell == earning) visited_.push_back(cell->stageCurrent);
    collected_ = false;
    engine::log::Debug(kMapLog, "tapping the balloon of {}", cell->stageCurrent);
    Tap(*cell->Balloon()->GetComponent<engine::Button>());
    return true;
  }
  if (engine::Button* back = map->backBtn.Get(); Usable(back)) {
    engine::log::Info(kMapLog, "nothing to open on the map: back to the store");
    Tap(*back);
  }
  return true;
}

}  // namespace game
