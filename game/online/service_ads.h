// ServiceAds: house advertisements drawn by our own engine, in place of an
// ad network: a full-screen card that promotes the game's stores, skins and
// staff. Three full-screen kinds: the interstitial (closes itself after its
// countdown, or when the player closes it), the rewarded ad (the reward
// only when its countdown has run to the end; closed early, nothing) and
// the app-open ad shown once at launch (never on the very first launch);
// and the banner, a strip at the bottom of the screen shown once the ads
// are ready and the saved data next changes, hidden while a full-screen ad
// shows. The banner is drawn above the HUD and below every popup, and lets
// touches through, so the joystick works beneath it. Ad begin and
// end go to the hub, whose listeners pause and resume the game. The
// countdowns run on unscaled time, so they go on while the game is
// paused, and a headless run watches an ad to the end in simulated time.
// Revenue is reported as zero. A persistent behaviour singleton; the hub
// reaches it as its ads back-end once the online start has initialised it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/core/enums.h"
#include "game/core/singletons.h"
#include "game/services/ads_service.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ServiceAds : public engine::ComponentT<ServiceAds, BehaviourSingleton<ServiceAds>>, public IAdsService {
 public:
  static constexpr float kInterstitialSeconds = 5.0f;
  static constexpr float kRewardedSeconds = 15.0f;
  static constexpr float kAppOpenSeconds = 5.0f;
  static constexpr float kToastSeconds = 3.0f;
  static constexpr int kCreatives = 3;  // "ads-house-1" … "ads-house-3"
  static constexpr const char* kInterstitialUnit = "house-interstitial";
  static constexpr const char* kRewardedUnit = "house-rewarded";
  static constexpr const char* kAppOpenUnit = "house-app-open";
  static constexpr const char* kBannerUnit = "house-banner";
  // The banner's strip at the 720 x 1280 reference: the canvas's width, and
  // low enough to stay below the joystick's resting ring.
  static constexpr float kBannerWidth = 720.0f;
  static constexpr float kBannerHeight = 90.0f;
  static constexpr int kBannerSortingOrder = 3;  // above the HUD (0), below the screens (5) and popups (10)

  std::string userid;
  std::string currency = "USD";
  bool IsInitialized = false;

  // Marks the placements ready (house ads need no download) and runs
  // `oncomplete`.
  void InitializeSDK(const std::string& playerId, std::function<void()> oncomplete);
  void ShowInterstitial(std::function<void()> onclose) override;
  void ShowRewarded(std::function<void()> onsuccess, std::function<void()> onclose) override;
  // The app-open ad of the launch: shown unless this is the first launch
  // (the preference "IsNewStage" is still 0; it becomes 1).
  void ShowAppOpen(std::function<void()> onclose = {});
  // Shows or hides the banner; showing needs the device online.
  void ShowBanner(bool show);
  bool BannerShown() const;

  AdType Showing() const { return showing_; }
  float SecondsLeft() const { return secondsLeft_; }
  // The card's close button, as the player taps it.
  engine::Button* CloseButton() const;
  // Closes the card now; a rewarded ad closed before its end grants nothing.
  void Close();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Show(AdType type, float seconds, std::function<void()> onsuccess, std::function<void()> onclose);
  void Finish(bool watched);
  void BuildCard();
  void BuildBanner();
  void RefreshCard();
  void ReportRevenue(const char* unit, const char* format);

  engine::Ref<engine::GameObject> card_;
  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Text> body_;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::Image> countdownFill_;
  engine::Ref<engine::Button> close_;
  engine::Ref<engine::GameObject> banner_;
  engine::Ref<engine::Text> bannerText_;
  engine::EventHandle dataUpdated_;
  bool bannerWanted_ = false;  // shown, but hidden beneath a full-screen ad
  AdType showing_ = AdType::NONE;
  float secondsLeft_ = 0;
  float secondsTotal_ = 0;
  int creative_ = 0;
  std::function<void()> onsuccess_;
  std::function<void()> onclose_;
};

}  // namespace game
