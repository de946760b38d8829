#include "game/dev/parts_census.h"

#include "engine/core/log.h"
#include "game/characters/fx.h"
#include "game/characters/player_whereabouts.h"
#include "game/core/port.h"
#include "game/data/data_events.h"
#include "game/data/developer_tools.h"
#include "game/data/game_info.h"
#include "game/data/progress_hud.h"
#include "game/data/sound.h"
#include "game/data/store_records.h"
#include "game/data/waypoints.h"
#include "game/hub/global_event.h"
#include "game/hub/global_popups.h"
#include "game/hub/localization.h"
#include "game/hub/missions.h"
#include "game/services/startup_services.h"
#include "game/services/store_purchases.h"
#include "game/signs/door_scene.h"
#include "game/signs/player_payment.h"
#include "game/signs/sign_host.h"
#include "game/signs/staff_desk.h"
#include "game/signs/store_events.h"
#include "game/stage/zoom_request.h"
#include "game/stations/stack.h"
#include "game/stations/stack_links.h"
#include "game/stations/station_host.h"
#include "game/world/hud.h"
#include "game/world/hud_widgets.h"

namespace game {

namespace {

constexpr char kLog[] = "Parts";

template <class I>
void AddPort(std::vector<PartStatus>& out) {
  out.push_back({std::string("port ") + Port<I>::Name(), Port<I>::Has()});
}

// One owner's objects; an owner that is not there counts all of them as
// missing.
struct Present {
  std::vector<PartStatus>& out;
  const char* owner;
  bool ownerPresent;
  template <class F>
  Present& operator()(const char* name, const F& f) {
    out.push_back({std::string(owner) + "." + name, ownerPresent && static_cast<bool>(f)});
    return *this;
  }
};

}  // namespace

std::vector<PartStatus> CensusOfParts() {
  std::vector<PartStatus> out;
  // Lowest folder first.
  AddPort<DataEvents>(out);
  AddPort<ProgressHud>(out);
  AddPort<Waypoints>(out);
  AddPort<StoreRecords>(out);
  AddPort<Sound>(out);
  AddPort<DeveloperTools>(out);
  AddPort<GlobalPopups>(out);
  AddPort<Localization>(out);
  AddPort<Missions>(out);
  AddPort<Hud>(out);
  AddPort<HudWidgets>(out);
  AddPort<SignHost>(out);
  AddPort<StaffDesk>(out);
  AddPort<PlayerPayment>(out);
  AddPort<DoorScene>(out);
  AddPort<StoreEvents>(out);
  AddPort<StationHost>(out);
  AddPort<Fx>(out);
  AddPort<PlayerWhereabouts>(out);
  AddPort<ZoomRequest>(out);
  AddPort<StartupServices>(out);
  AddPort<StorePurchases>(out);

  // The back-ends of the outside services, set by their owners.
  static const GlobalEvent::Backends kNoHub{};
  const GlobalEvent* hub = GlobalEvent::I();
  const GlobalEvent::Backends& h = hub ? hub->backends : kNoHub;
  Present{out, "GlobalEvent", hub != nullptr}("ads", h.ads)("analytics", h.analytics)("attribution", h.attribution)(
      "review", h.review);

  // The objects the piles find: the trash can and the player's money anchor.
  const StackLinks& stack = StackLinks::Get();
  Present{out, "StackLinks", true}("trashCan", stack.trashCan)("playerMoneyStack", stack.playerMoneyStack);
  return out;
}

std::vector<std::string> MissingParts() {
  std::vector<std::string> missing;
  for (const PartStatus& p : CensusOfParts())
    if (!p.present) missing.push_back(p.name);
  return missing;
}

PartsCensus::PartsCensus() : runtime_(&engine::Runtime::Current()) { runtime_->AddSystem(this); }

PartsCensus::~PartsCensus() { runtime_->RemoveSystem(this); }

void PartsCensus::Update(float, float) {
  if (logged_) return;
  // The store has started once its info says it is playing (its stage
  // manager has just initialised the store); a world without a store info
  // is counted after a few seconds.
  const GameInfo* info = GameInfo::Instance();
  const bool playing = info && info->IsPlaying();
  if (!playing && runtime_->GetTime().unscaledTime < kLatestCount) return;
  logged_ = true;
  const std::vector<std::string> missing = MissingParts();
  if (missing.empty()) {
    engine::log::Debug(kLog, "store start: every part is there");
    return;
  }
  std::string names;
  for (const std::string& n : missing) names += (names.empty() ? "" : ", ") + n;
  engine::log::Debug(kLog, "store start: {} parts still missing (their calls do nothing): {}", missing.size(), names);
}

}  // namespace game
