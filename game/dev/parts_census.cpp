#include "game/dev/parts_census.h"

#include "engine/core/log.h"
#include "game/characters/player.h"
#include "game/core/port.h"
#include "game/core/singletons.h"
#include "game/data/data_events.h"
#include "game/data/game_info.h"
#include "game/data/global_setting.h"
#include "game/hub/global_event.h"
#include "game/signs/sign_links.h"
#include "game/stage/stage_manager.h"
#include "game/stations/machine_links.h"
#include "game/stations/stack.h"
#include "game/stations/stack_links.h"
#include "game/ui/ui_manager.h"
#include "game/world/hud.h"

namespace game {

namespace {

constexpr char kLog[] = "Parts";

template <class I>
void AddPort(std::vector<PartStatus>& out) {
  out.push_back({std::string("port ") + Port<I>::Name(), Port<I>::Has()});
}

// One owner's slots; an owner that is not there counts all its slots as
// missing.
struct Slots {
  std::vector<PartStatus>& out;
  const char* owner;
  bool ownerPresent;
  template <class F>
  Slots& operator()(const char* slot, const F& f) {
    out.push_back({std::string(owner) + "." + slot, ownerPresent && static_cast<bool>(f)});
    return *this;
  }
};

}  // namespace

std::vector<PartStatus> CensusOfParts() {
  std::vector<PartStatus> out;
  AddPort<Hud>(out);
  AddPort<DataEvents>(out);

  static const GlobalEvent::Links kNoHub{};
  const GlobalEvent* hub = GlobalEvent::I();
  const GlobalEvent::Links& h = hub ? hub->links : kNoHub;
  Slots{out, "GlobalEvent", hub != nullptr}("showToast", h.showToast)("openPopupSetting", h.openPopupSetting)(
      "openPopupShop", h.openPopupShop)("openClearJewelPopup", h.openClearJewelPopup)("localize", h.localize)(
      "setMapButtonAlarm", h.setMapButtonAlarm)("missionSetProgress", h.missionSetProgress)(
      "missionGetReward", h.missionGetReward)("missionTableHasType", h.missionTableHasType)(
      "missionSetCheckAble", h.missionSetCheckAble)("stageNumber", h.stageNumber)("isGetClearJewel", h.isGetClearJewel)(
      "toggleConsole", h.toggleConsole)("toggleMediationDebugger", h.toggleMediationDebugger)("ads", h.ads)(
      "analytics", h.analytics)("attribution", h.attribution);

  static const GameInfo::Links kNoInfo{};
  const GameInfo* info = GameInfo::Instance();
  const GameInfo::Links& g = info ? info->links : kNoInfo;
  Slots{out, "GameInfo", info != nullptr}("initPointUI", g.initPointUI)("setPointText", g.setPointText)(
      "setMapAlarm", g.setMapAlarm)("waypoint", g.waypoint)("currentStore", g.currentStore);

  static const GlobalSetting::Links kNoSetting{};
  const GlobalSetting* setting = GlobalSetting::I();
  const GlobalSetting::Links& s = setting ? setting->links : kNoSetting;
  Slots{out, "GlobalSetting", setting != nullptr}("music", s.music)("developerTools", s.developerTools);

  const SignLinks& sign = SignLinks::Get();
  Slots{out, "SignLinks", true}("createBuild", sign.createBuild)("machineClothesLevelUp", sign.machineClothesLevelUp)(
      "employStationed", sign.employStationed)("isWorkerStationed", sign.isWorkerStationed)(
      "initStation", sign.initStation)("upgradeSign", sign.upgradeSign)("isEventFirst", sign.isEventFirst)(
      "startEventSale", sign.startEventSale)("playDoorScene", sign.playDoorScene)("decreaseMoney", sign.decreaseMoney)(
      "onSpeech", sign.onSpeech)("compassTarget", sign.compassTarget)("clearCompassTarget", sign.clearCompassTarget)(
      "formatPrice", sign.formatPrice)("endPlayerPayment", sign.endPlayerPayment)("playSound", sign.playSound);

  const PlayerLinks& player = PlayerLinks::Get();
  Slots{out, "PlayerLinks", true}("playFx", player.playFx)("environmentSound", player.environmentSound);

  const StackLinks& stack = StackLinks::Get();
  Slots{out, "StackLinks", true}("trashCan", stack.trashCan)("playerMoneyStack", stack.playerMoneyStack)(
      "playSound", stack.playSound)("takeMultiplierMarker", stack.takeMultiplierMarker);

  const MachineLinks& machine = MachineLinks::Get();
  Slots{out, "MachineLinks", true}("getMaxUI", machine.getMaxUI)("onChangeClothesIcon", machine.onChangeClothesIcon)(
      "offChangeClothesIcon", machine.offChangeClothesIcon)("onIconAnimationEnd", machine.onIconAnimationEnd)(
      "openCounter", machine.openCounter);

  static const UIManager::Links kNoHud{};
  const UIManager* hud = detail::FindFirstInLoadedScenes<UIManager>();
  const UIManager::Links& u = hud ? hud->links : kNoHud;
  Slots{out, "UIManager", hud != nullptr}("isZoomPending", u.isZoomPending)("clearZoomPending", u.clearZoomPending)(
      "isPlayerMoving", u.isPlayerMoving)("playerPosition", u.playerPosition)("missionRewardAble", u.missionRewardAble);

  static const StageManager::Hooks kNoStage{};
  const StageManager* stage = detail::FindFirstInLoadedScenes<StageManager>();
  const StageManager::Hooks& k = stage ? stage->hooks : kNoStage;
  Slots{out, "StageManager", stage != nullptr}("initEvents", k.initEvents)("canCheckMissions", k.canCheckMissions);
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
