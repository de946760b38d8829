// The hub's operations.
#include "game/hub/global_event.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/preferences.h"
#include "engine/tween/tweens.h"
#include "game/data/developer_tools.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/data/local_time.h"
#include "game/data/progress_hud.h"
#include "game/data/stage_profile.h"
#include "game/data/store_records.h"
#include "game/hub/global_popups.h"
#include "game/hub/localization.h"
#include "game/hub/missions.h"

namespace game {

namespace {
// Passes on requests that cross scenes: scene, settings and store-clear calls raise events, popups
// and missions go through ports, and ads, analytics and reviews go to the services in `backends`.
// Scene-load requests and advertisements stamp one shared time, timeLastAds, and an interstitial
// is held back until enough time has passed since that stamp. The repeating interstitial and the
// delayed clear-jewel popup are tweens the hub owns and replaces rather than stacks.
constexpr const char* kCategory = "GlobalEvent";
constexpr float kStageClearToastSeconds = 4.0f;
constexpr float kClearJewelPopupDelay = 1.0f;
// Compared with the current store's number, not with the name passed to StageClear.
constexpr int kClearJewelStage = 2;
// A loop with no wait would spin within one frame.
constexpr float kShortestAdInterval = 1.0f;

// Attribution takes text only, so numbers are written out: 12 becomes "12". The last line assumes
// a double, as std::get throws for any other alternative.
std::string AttributeText(const AnalyticsParameter::Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  return fmt::format("{}", std::get<double>(v));
}
}  // namespace

GlobalEvent::~GlobalEvent() {
  // Both tweens' callbacks capture `this`, so one still pending would run on a destroyed hub. With
  // no current runtime the handles are left alone.
  if (engine::Runtime::HasCurrent()) {
    _seq.Kill();
    clearJewelCall_.Kill();
  }
}

bool GlobalEvent::Read(const nlohmann::json&) { return true; }

void GlobalEvent::LoadSceneStart(const std::string& name) {
  eventLoadSceneStart.Raise(name);
  TimeSetNow();
}

void GlobalEvent::LoadSceneStartAndAdd(const std::string& first, const std::string& added) {
  eventLoadSceneStartAndAdd.Raise(first, added);
  TimeSetNow();
}

// With no previous store nothing is raised, and the advertisement time stays as it was.
void GlobalEvent::LoadScenePrev() {
  std::string prev = GlobalData::I()->StagePrev();
  if (prev.empty()) return;
  eventLoadSceneStart.Raise(prev);
  TimeSetNow();
}

void GlobalEvent::GlobalSettingUpdated() { eventGlobalSettingUpdated.Raise(*GlobalSetting::I()); }
void GlobalEvent::GlobalDataReseted() { eventGlobaldataReseted.Raise(*GlobalData::I()); }
void GlobalEvent::GlobalDataUpdated() { eventGlobaldataUpdated.Raise(*GlobalData::I()); }

void GlobalEvent::StageClear(const std::string& name) {
  GlobalData* gd = GlobalData::I();
  // A store already on the cleared list ends here, so the toast, the map alarm and the event do
  // not repeat.
  if (gd->IsCleared(name)) return;
  Port<GlobalPopups>::Get().ShowToast(Localize("game", "stageclear"), kStageClearToastSeconds);
  // The name goes on the list before the next call, because that call saves and the save should
  // include it.
  gd->stageProfilesCleared.push_back(name);
  gd->SetWorldmapSequence(true);  // saves
  Port<ProgressHud>::Get().SetMapButtonAlarm(true);
  if (CurrentStageNumber() == kClearJewelStage && CurrentIsGetClearJewel() == 0) {
    // Drops a popup still waiting from an earlier clear, so that only one can open.
    clearJewelCall_.Kill();
    clearJewelCall_ =
        engine::tween::DelayedCall(kClearJewelPopupDelay, [this] { Port<GlobalPopups>::Get().OpenClearJewelPopup(); });
  }
  // Raised last, so subscribers find the store on the cleared list and the map alarm set.
  eventStageCleared.Raise(name);
}

bool GlobalEvent::ShowStoreReview() {
  // A missing service and a refused request end the same way: a log line and false.
  if (backends.review && backends.review->RequestReview()) return true;
  engine::log::Info(kCategory, "the review prompt is not available");
  return false;
}

void GlobalEvent::MissionSetProgress(MissionType type) { Port<Missions>::Get().SetProgress(type); }

void GlobalEvent::MissionGetReward(MissionType type) {
  Missions& missions = Port<Missions>::Get();
  if (missions.TableHasType(type)) missions.GetReward(type);
}

void GlobalEvent::SetMissionCheckAble() { Port<Missions>::Get().SetCheckAble(); }

void GlobalEvent::OpenPopupSetting() { Port<GlobalPopups>::Get().OpenPopupSetting(); }

void GlobalEvent::OpenPopupShop() { Port<GlobalPopups>::Get().OpenPopupShop(); }

void GlobalEvent::TimeSetNow() { timeLastAds = LocalTime::NowText(); }

// An unreadable stamp counts as 0 seconds, just like an empty one. ShowAdsInterstitial takes that
// as "just now", so with an interval above one second it shows nothing until a new stamp has aged.
double GlobalEvent::TimeGetDifference() const {
  if (timeLastAds.empty()) return 0;
  std::optional<double> secs = LocalTime::SecondsSince(timeLastAds);
  if (!secs) {
    engine::log::Warn(kCategory, "the last advertisement time '{}' is no time", timeLastAds);
    return 0;
  }
  return *secs;
}

void GlobalEvent::ShowAdsInterstitialLoop(std::function<void()> closeCallback) {
  _seq.Kill();
  // Read once for the loop's spacing, so a changed setting needs a new call here. The check inside
  // ShowAdsInterstitial reads the setting afresh at each attempt.
  float interval = GlobalSetting::I()->AdInterval();
  if (interval < kShortestAdInterval) {
    engine::log::Warn(kCategory, "adInterval {} is too short for the interstitial loop; using {} s", interval,
                      kShortestAdInterval);
    interval = kShortestAdInterval;
  }
  _seq = engine::tween::NewSequence();
  // The callback comes before the interval, so the first attempt does not wait a whole interval.
  // Each attempt still passes the time check, so a round may show nothing.
  _seq.AppendCallback([this, closeCallback] { ShowAdsInterstitial(closeCallback); });
  _seq.AppendInterval(interval);
  // -1 repeats the sequence until it is killed.
  _seq.SetLoops(-1);
}

void GlobalEvent::ShowAdsInterstitialLoopCancel() { _seq.Kill(); }

bool GlobalEvent::IsInterstitialLoopRunning() const { return _seq.IsActive(); }

void GlobalEvent::ShowAdsInterstitial(std::function<void()> closeCallback) {
  // The added second lets an attempt just short of the interval through. With an interval of 30,
  // 28 seconds gives 29 < 30 and returns, while 29 seconds gives 30 < 30, which is false, and goes
  // on.
  if (TimeGetDifference() + 1 < GlobalSetting::I()->AdInterval()) return;
  std::string stageKey;
  if (StageProfile* p = nullptr; GlobalData::I()->TryGetStageCurrent(p)) stageKey = p->stageKey;
  // Stamped at the attempt, before the service is checked, so attempts without a service are paced
  // too. In that case the analytics event is still sent, but closeCallback does not run.
  TimeSetNow();
  AnalyticsLog("ADS_INTERSTITIAL", stageKey, "");
  if (!backends.ads) {
    engine::log::Warn(kCategory, "no advertisement service: the interstitial is skipped");
    return;
  }
  // The second stamp, at closing, makes the next interval count from the end of the advertisement
  // and not from its start.
  backends.ads->ShowInterstitial([this, closeCallback] {
    if (closeCallback) closeCallback();
    TimeSetNow();
  });
}

void GlobalEvent::ShowAdsReward(std::function<void()> onrewarded) {
  // A rewarded advertisement also pushes back the next interstitial, since both use the same
  // stamp.
  TimeSetNow();
  if (!backends.ads) {
    engine::log::Warn(kCategory, "no advertisement service: nothing is rewarded");
    return;
  }
  // One flag per request, so that two requests cannot grant each other.
  auto rewarded = std::make_shared<bool>(false);
  // The first callback only sets the flag and the second, at closing, grants the reward. A reward
  // reported after the close therefore grants nothing. Both lambdas share ownership of the flag,
  // which keeps it alive after this method returns.
  backends.ads->ShowRewarded([rewarded] { *rewarded = true; },
                             [this, rewarded, onrewarded] {
                               if (*rewarded && onrewarded) onrewarded();
                               TimeSetNow();
                             });
}

void GlobalEvent::AnalyticsLog(const std::string& eventname, const std::string& paramname,
                               const std::string& paramvalue) {
  if (!GlobalSetting::I()->IsConnected()) return;
  if (backends.analytics) backends.analytics->LogEvent(eventname, {{paramname, paramvalue}});
  // Attribution gets a flat list of name then value, where analytics gets a named parameter.
  if (backends.attribution) backends.attribution->SendEvent(eventname, {paramname, paramvalue});
}

void GlobalEvent::StageAnalyticsLog(int stageNumber, const std::string& eventName, const std::string& paramValue,
                                    bool log) {
  const std::string paramName = "STAGE" + std::to_string(stageNumber);
  AnalyticsLog(eventName, paramName, paramValue);
  // Written even when AnalyticsLog dropped the event for being offline, so this line does not
  // prove that it was sent.
  if (log)
    engine::log::Info("StageManager",
                      " ----> GlobalEvent.I.AnalyticsLog( eventName : {}, paramname : {}, paramvalue : {} )", eventName,
                      paramName, paramValue);
}

void GlobalEvent::AnalyticsLog(const std::string& eventname, const std::vector<AnalyticsParameter>& parameters) {
  if (!GlobalSetting::I()->IsConnected()) return;
  if (backends.analytics) backends.analytics->LogEvent(eventname, parameters);
  if (backends.attribution) {
    std::vector<std::string> attributes;
    // Flattens the parameters into alternating names and values: a=1 and b="x" become "a", "1",
    // "b", "x". The order matters, as only the position tells a name from its value.
    for (const auto& p : parameters) {
      attributes.push_back(p.name);
      attributes.push_back(AttributeText(p.value));
    }
    backends.attribution->SendEvent(eventname, attributes);
  }
}

void GlobalEvent::ToggleConsole() { Port<DeveloperTools>::Get().ToggleConsole(); }

void GlobalEvent::ToggleMediationDebugger() { Port<DeveloperTools>::Get().ToggleMediationDebugger(); }

// Falls back to the saved preference while no store records are registered. The default of 1 does
// not match kClearJewelStage, so an unset number opens no clear-jewel popup.
int GlobalEvent::CurrentStageNumber() const {
  if (const StoreRecords* records = Port<StoreRecords>::Find()) return records->StageNumber();
  return engine::platform::Preferences::Get().GetInt("StageNumber", 1);
}

// The default of 0 reads as not yet received, which leaves the popup in StageClear allowed.
int GlobalEvent::CurrentIsGetClearJewel() const {
  if (const StoreRecords* records = Port<StoreRecords>::Find()) return records->IsGetClearJewel();
  return engine::platform::Preferences::Get().GetInt("IsGetClearJewel", 0);
}

std::string GlobalEvent::Localize(const std::string& table, const std::string& key) const {
  return Port<Localization>::Get().Localize(table, key);
}

}  // namespace game
