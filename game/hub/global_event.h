// GlobalEvent, the hub through which the game's parts announce and request
// things that cross scenes: scene changes, sign-in, store clear, data and
// settings updates, missions, advertisements and analytics. A settings asset
// ("GlobalEvent"), so it exists before any scene and survives them all. Its
// operations are also what UI buttons in the scenes call directly.
//
// Components subscribe to the events when enabled and remove the very same
// handle when disabled.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "game/core/enums.h"
#include "game/core/port.h"
#include "game/core/singletons.h"
#include "game/data/data_events.h"
#include "game/services/ads_service.h"
#include "game/services/analytics_service.h"
#include "game/services/review_service.h"

namespace game {

class GlobalData;
class GlobalSetting;
class StageProfile;

class GlobalEvent : public ScriptableSingleton<GlobalEvent>, public DataEvents {
 public:
  static constexpr AssetPath kAssetPath{"GlobalEvent"};

  ~GlobalEvent() override;

  // The back-ends of the outside services (the ads, the analytics and the
  // attribution back-ends): service objects below the hub, set by their
  // owners while they live; null skips their calls. The parts above the hub
  // that it reaches (the global popups, the string tables, the missions,
  // the world map's records, the developer tools, the HUD's progress) are
  // ports.
  struct Backends {
    IAdsService* ads = nullptr;
    IAnalyticsBackend* analytics = nullptr;
    IAttributionBackend* attribution = nullptr;
    IReviewService* review = nullptr;
  };
  Backends backends;

  // Events.
  engine::Event<const std::string&> eventPlayerSignedIn;   // player id
  engine::Event<const std::string&> eventPlayerSignedOut;  // player id
  engine::Event<const std::string&> eventLoadSceneStart;
  engine::Event<const std::string&> eventLoadSceneAdditiveStart;
  engine::Event<const std::string&> eventUnloadSceneAdditive;
  engine::Event<const std::string&, const std::string&> eventLoadSceneStartAndAdd;  // first, added
  engine::Event<> eventLoadSceneComplete;
  engine::Event<> eventStageFirstOpened;
  engine::Event<GlobalSetting&> eventGlobalSettingUpdated;
  engine::Event<GlobalData&> eventGlobaldataReseted;
  engine::Event<GlobalData&> eventGlobaldataUpdated;
  engine::Event<StageProfile&> eventStagedataUpdated;
  engine::Event<const std::string&> eventStageCleared;  // store name
  engine::Event<AdType> eventAdsBegin;
  engine::Event<AdType> eventAdsEnd;

  // Local time "yyyy-MM-dd HH:mm:ss" of the last scene-load request or
  // advertisement; interstitials are paced from it.
  std::string timeLastAds;

  void PlayerSignedIn(const std::string& id) { eventPlayerSignedIn.Raise(id); }
  void PlayerSignedOut(const std::string& id) { eventPlayerSignedOut.Raise(id); }
  void LoadSceneStart(const std::string& name);
  void LoadSceneAdditive(const std::string& name) { eventLoadSceneAdditiveStart.Raise(name); }
  void UnloadSceneAdditive(const std::string& name) { eventUnloadSceneAdditive.Raise(name); }
  void LoadSceneStartAndAdd(const std::string& first, const std::string& added);
  void LoadSceneComplete() { eventLoadSceneComplete.Raise(); }
  // The store played last, when there is one.
  void LoadScenePrev();
  void StageFirstOpen() { eventStageFirstOpened.Raise(); }
  void GlobalSettingUpdated() override;
  void GlobalDataReseted() override;
  void GlobalDataUpdated() override;
  void StageDataUpdated(StageProfile& profile) override { eventStagedataUpdated.Raise(profile); }
  // Once per store: toast, cleared list, map alarm, the clear-jewel popup
  // after the second store, then eventStageCleared.
  void StageClear(const std::string& name) override;
  void MissionSetProgress(MissionType type);
  // Only for a type the mission table has.
  void MissionGetReward(MissionType type);
  void SetMissionCheckAble();
  void OpenPopupSetting();
  void OpenPopupShop();

  void TimeSetNow();
  // Seconds since timeLastAds; 0 before the first scene load.
  double TimeGetDifference() const;

  // Tries an interstitial now and then every adInterval seconds of game
  // time; a second call replaces the running loop.
  void ShowAdsInterstitialLoop(std::function<void()> closeCallback = {});
  void ShowAdsInterstitialLoopCancel();
  bool IsInterstitialLoopRunning() const;
  // One interstitial, unless the last scene load or advertisement was less
  // than adInterval − 1 seconds ago (then nothing, not even the callback).
  void ShowAdsInterstitial(std::function<void()> closeCallback = {});
  // `onrewarded` runs once the advertisement has closed, and only if it
  // rewarded.
  void ShowAdsReward(std::function<void()> onrewarded);
  void ShowAdsAppopen(bool /*force*/) {}
  // The store's review prompt; without a review service a log line says so
  // and nothing shows. True when the service took the request.
  bool ShowStoreReview();
  void AdsBegin(AdType type) { eventAdsBegin.Raise(type); }
  void AdsEnd(AdType type) { eventAdsEnd.Raise(type); }

  // Sent to both back-ends while online; dropped (not queued) offline.
  void AnalyticsLog(const std::string& eventname, const std::string& paramname, const std::string& paramvalue);
  void AnalyticsLog(const std::string& eventname, const std::vector<AnalyticsParameter>& parameters);
  // An event of store `stageNumber`: the parameter is named "STAGE<n>";
  // `log` also writes it to the log.
  void StageAnalyticsLog(int stageNumber, const std::string& eventName, const std::string& paramValue,
                         bool log = false);

  void ToggleConsole();
  void ToggleMediationDebugger();

  bool Read(const nlohmann::json& data) override;

 private:
  int CurrentStageNumber() const;
  int CurrentIsGetClearJewel() const;
  std::string Localize(const std::string& table, const std::string& key) const;

  engine::Sequence _seq;  // the interstitial loop
  // The saved data reaches the hub through its port while the hub lives.
  Port<DataEvents>::Registration dataEvents_ = Port<DataEvents>::Register(*this);
  engine::Tween clearJewelCall_;
};

}  // namespace game
