// House advertisements: the card, its countdown and what each kind grants.
#include "game/online/service_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/port.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/hub/global_event.h"
#include "game/hub/global_popups.h"
#include "game/hub/localization.h"
#include "game/online/online_stats.h"

namespace game {

namespace {

constexpr const char* kAdsLog = "ServiceAds";
constexpr int kCardSortingOrder = 900;  // above every screen of the game

std::string Localized(const std::string& key) { return Port<Localization>::Get().Localize("system", key); }

// Counts as offline when the settings singleton does not exist, so ads asked for before it is
// there are refused.
bool Connected() {
  const GlobalSetting* setting = GlobalSetting::I();
  return setting && setting->IsConnected();
}

// "{0}" of a text replaced by `n`.
std::string WithNumber(std::string text, int n) {
  // Replaces the first marker and returns a text without one unchanged: "in {0} s" with 4 becomes
  // "in 4 s".
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(n));
  return text;
}

// Adds the RectTransform itself, so it is meant for an object just created without one. Equal
// anchors pin a fixed size to one point; anchors that differ on an axis stretch the object along
// it, and the size there is added to the stretch.
engine::RectTransform* Place(engine::GameObject* go, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 size,
                             engine::Vec2 pos) {
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->sizeDelta = size;
  rt->anchoredPosition = pos;
  return rt;
}

// Uses one anchor for both corners, so the box keeps its size whatever the parent's. The text is
// left empty: the caller sets it, or RefreshCard does later for the body and the countdown.
engine::Text* AddText(engine::Transform* parent, const char* name, engine::Vec2 anchor, engine::Vec2 size,
                      engine::Vec2 pos, float fontSize, engine::Vec4 color) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  Place(go, anchor, anchor, size, pos);
  auto* t = go->AddComponent<engine::Text>();
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

// The default takes whatever is neither interstitial nor rewarded as app-open. A new full-screen
// kind needs its own case here, in FormatOf and in the counter choice in Show, or it would be
// reported and counted as an app-open ad.
const char* UnitOf(AdType type) {
  switch (type) {
    case AdType::INTERSTITIAL:
      return ServiceAds::kInterstitialUnit;
    case AdType::REWARDED:
      return ServiceAds::kRewardedUnit;
    default:
      return ServiceAds::kAppOpenUnit;
  }
}

const char* FormatOf(AdType type) {
  return type == AdType::REWARDED ? "REWARDED" : type == AdType::INTERSTITIAL ? "INTER" : "App open";
}

}  // namespace

// Finishes at once: `oncomplete` runs before this returns. The flag is set first, so an ad may
// already be requested from within the callback. The banner is not shown here; it waits for the
// next data update.
void ServiceAds::InitializeSDK(const std::string& playerId, std::function<void()> oncomplete) {
  userid = playerId;
  IsInitialized = true;
  engine::log::Info(kAdsLog, "house ads ready for player {}", playerId);
  if (oncomplete) oncomplete();
}

void ServiceAds::OnEnable() {
  GlobalEvent* hub = GlobalEvent::I();
  if (!hub) return;
  // The handler runs at every data update, and ShowBanner ignores the repeats. Updates that come
  // before InitializeSDK do nothing. The handler holds a bare `this`, so OnDisable has to take it
  // off the hub again.
  dataUpdated_ = hub->eventGlobaldataUpdated.Subscribe([this](GlobalData&) {
    if (IsInitialized) ShowBanner(true);
  });
}

void ServiceAds::OnDisable() {
  if (GlobalEvent* hub = GlobalEvent::I()) hub->eventGlobaldataUpdated.Unsubscribe(dataUpdated_);
}

// Acts on changes only, so repeated calls neither log nor report the banner again. A request made
// offline returns before bannerWanted_ is set, which lets a later data update try again; hiding
// works offline too.
void ServiceAds::ShowBanner(bool show) {
  if (show && !Connected()) return;
  if (show == bannerWanted_) return;
  bannerWanted_ = show;
  if (show && !banner_.Get()) BuildBanner();
  // While a full-screen ad is up the banner is only noted as wanted; Finish then makes it visible
  // from bannerWanted_.
  if (engine::GameObject* b = banner_.Get()) b->SetActive(show && showing_ == AdType::NONE);
  if (!show) return;
  if (engine::Text* t = bannerText_.Get()) t->SetText(Localized("ads-house-banner"));
  OnlineStats::Get().bannerShown = true;
  engine::log::Info(kAdsLog, "the banner is shown");
  ReportRevenue(kBannerUnit, "BANNER");
}

// False while a full-screen ad hides the banner, even though bannerWanted_ stays true.
bool ServiceAds::BannerShown() const {
  const engine::GameObject* b = banner_.Get();
  return bannerWanted_ && b && b->ActiveSelf();
}

void ServiceAds::ShowInterstitial(std::function<void()> onclose) {
  // A refused interstitial is silent: no toast is shown and `onclose` is not run, unlike the
  // rewarded and app-open ads.
  if (!Connected() || !IsInitialized || showing_ != AdType::NONE) return;
  Show(AdType::INTERSTITIAL, kInterstitialSeconds, nullptr, std::move(onclose));
}

void ServiceAds::ShowRewarded(std::function<void()> onsuccess, std::function<void()> onclose) {
  // On refusal the player gets a toast and `onclose` still runs, so a caller can resume from it
  // whether or not an ad was shown. `onsuccess` is dropped without being run, so no reward is
  // given.
  if (!Connected() || !IsInitialized || showing_ != AdType::NONE) {
    Port<GlobalPopups>::Get().ShowToast(Localized("ads-no"), kToastSeconds);
    if (onclose) onclose();
    return;
  }
  Show(AdType::REWARDED, kRewardedSeconds, std::move(onsuccess), std::move(onclose));
}

void ServiceAds::ShowAppOpen(std::function<void()> onclose) {
  engine::platform::Preferences& prefs = engine::platform::Preferences::Get();
  // The first launch reads 0, stores 1 and goes straight on to `onclose`; later launches read 1
  // and get as far as the checks below. Each path that shows no ad runs `onclose` at once, so a
  // launch that waits for it is not held up.
  if (prefs.GetInt("IsNewStage", 0) == 0) {
    prefs.SetInt("IsNewStage", 1);
    engine::log::Info(kAdsLog, "Showing app open ad but App Open First");
    if (onclose) onclose();
    return;
  }
  if (!Connected() || showing_ != AdType::NONE) {
    engine::log::Error(kAdsLog, "App open ad is not ready yet.");
    if (onclose) onclose();
    return;
  }
  engine::log::Info(kAdsLog, "Showing app open ad.");
  Show(AdType::APPOPEN, kAppOpenSeconds, nullptr, std::move(onclose));
}

// The shared start of the three full-screen kinds. Callers must have checked that showing_ is
// NONE, because the callbacks of a running ad would be overwritten here. The kind and the times
// are stored before RefreshCard, which reads them to choose the countdown text and fill the bar.
void ServiceAds::Show(AdType type, float seconds, std::function<void()> onsuccess, std::function<void()> onclose) {
  showing_ = type;
  secondsLeft_ = seconds;
  secondsTotal_ = seconds;
  onsuccess_ = std::move(onsuccess);
  onclose_ = std::move(onclose);
  // Cycles through 1 to kCreatives, whatever the kind of ad: from 0 it goes 1, 2, 3, then 3 % 3 +
  // 1 = 1 again. The number is part of the text key, so it must never be 0 once a card shows.
  creative_ = (creative_ % kCreatives) + 1;
  // The card is built at the first ad and afterwards only hidden and shown again.
  if (!card_.Get()) BuildCard();
  if (engine::GameObject* c = card_.Get()) c->SetActive(true);
  // The card covers the whole screen; the banner waits beneath it.
  if (engine::GameObject* b = banner_.Get()) b->SetActive(false);
  RefreshCard();
  OnlineStats& stats = OnlineStats::Get();
  // The three choices are int fields of the same record, so the conditional names the field itself
  // and the increment changes it in place.
  ++(type == AdType::REWARDED       ? stats.rewardedShown
     : type == AdType::INTERSTITIAL ? stats.interstitialsShown
                                    : stats.appOpenShown);
  if (GlobalEvent* hub = GlobalEvent::I()) hub->AdsBegin(type);
  ReportRevenue(UnitOf(type), FormatOf(type));
}

void ServiceAds::Close() {
  // Makes a late or repeated tap harmless: without an ad on screen there is nothing to finish, and
  // AdsEnd is not sent twice.
  if (showing_ == AdType::NONE) return;
  Finish(false);
}

// The one end of a full-screen ad, reached from Update with `watched` true or from Close with
// false. The order is: card hidden and banner restored, reward, AdsEnd to the hub, then `onclose`.
void ServiceAds::Finish(bool watched) {
  const AdType type = showing_;
  showing_ = AdType::NONE;
  secondsLeft_ = 0;
  // The callbacks move to locals and the members are emptied before anything runs. A callback may
  // start another ad, whose Show fills the same members; clearing them afterwards would lose the
  // new ad's callbacks.
  auto onsuccess = std::move(onsuccess_);
  auto onclose = std::move(onclose_);
  onsuccess_ = nullptr;
  onclose_ = nullptr;
  if (engine::GameObject* c = card_.Get()) c->SetActive(false);
  if (engine::GameObject* b = banner_.Get()) b->SetActive(bannerWanted_);
  if (type == AdType::REWARDED) {
    if (watched) {
      ++OnlineStats::Get().rewardsGranted;
      engine::log::Info(kAdsLog, "the rewarded ad was watched to the end: rewarded");
      if (onsuccess) onsuccess();
    } else {
      engine::log::Info(kAdsLog, "the rewarded ad was closed early: no reward");
    }
  }
  if (GlobalEvent* hub = GlobalEvent::I()) hub->AdsEnd(type);
  if (onclose) onclose();
}

void ServiceAds::Update() {
  if (showing_ == AdType::NONE) return;
  // Unscaled time keeps the countdown going while the hub's listeners have the game paused for the
  // ad; scaled time could stop it for good.
  secondsLeft_ -= engine::Time::UnscaledDeltaTime();
  if (secondsLeft_ <= 0) {
    Finish(true);
    return;
  }
  RefreshCard();
}

engine::Button* ServiceAds::CloseButton() const { return close_.Get(); }

void ServiceAds::BuildCard() {
  // Made a child of this service's object. The parts that change later are kept as Refs and
  // checked at each use.
  engine::GameObject* root = engine::GameObject::Create("HouseAd", &transform());
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->Stretch();
  root->AddComponent<engine::Canvas>()->sortingOrder = kCardSortingOrder;
  card_ = root;

  engine::GameObject* dim = engine::GameObject::Create("Backdrop", &root->transform());
  dim->AddComponent<engine::RectTransform>()->Stretch();
  dim->AddComponent<engine::Image>()->color = {0.05f, 0.31f, 0.45f, 1.0f};  // the sea

  engine::GameObject* sand = engine::GameObject::Create("Sand", &root->transform());
  // The anchors span the whole width, so a width of 0 adds nothing to it. The y of 210 is half the
  // height of 420, which rests the strip on the bottom edge.
  Place(sand, {0, 0}, {1, 0}, {0, 420}, {0, 210});
  sand->AddComponent<engine::Image>()->color = {0.98f, 0.86f, 0.62f, 1.0f};

  engine::Transform* t = &root->transform();
  const engine::Vec4 white{1, 1, 1, 1}, ink{0.23f, 0.18f, 0.16f, 1};
  AddText(t, "Label", {0, 1}, {300, 50}, {170, -50}, 28, white)->SetText(Localized("ads-house-label"));
  engine::Text* title = AddText(t, "Title", {0.5f, 1}, {680, 140}, {0, -260}, 96, white);
  title->outlineWidth = 4;
  title->SetText("Coastique");
  title_ = title;
  body_ = AddText(t, "Body", {0.5f, 0.5f}, {620, 300}, {0, 80}, 44, white);
  countdown_ = AddText(t, "Countdown", {0.5f, 0}, {620, 90}, {0, 240}, 40, ink);

  // The countdown as a bar that fills up to the end of the ad.
  engine::GameObject* track = engine::GameObject::Create("Track", t);
  Place(track, {0.5f, 0}, {0.5f, 0}, {540, 36}, {0, 170});
  auto* trackImage = track->AddComponent<engine::Image>();
  trackImage->SetSprite("panel");
  trackImage->type = engine::ImageType::Sliced;
  trackImage->color = {1, 1, 1, 0.8f};
  engine::GameObject* fill = engine::GameObject::Create("Fill", &track->transform());
  // 524 x 20 inside the 540 x 36 track leaves a border of 8 on each side.
  Place(fill, {0.5f, 0.5f}, {0.5f, 0.5f}, {524, 20}, {0, 0});
  auto* fillImage = fill->AddComponent<engine::Image>();
  fillImage->type = engine::ImageType::Filled;
  fillImage->fillMethod = engine::FillMethod::Horizontal;
  fillImage->fillAmount = 0;
  fillImage->color = {1.0f, 0.44f, 0.57f, 1.0f};  // pink
  countdownFill_ = fillImage;

  engine::GameObject* close = engine::GameObject::Create("Close", t);
  Place(close, {1, 1}, {1, 1}, {96, 96}, {-70, -70});
  auto* closeImage = close->AddComponent<engine::Image>();
  closeImage->SetSprite("button_pink");
  closeImage->type = engine::ImageType::Sliced;
  auto* button = close->AddComponent<engine::Button>();
  AddText(&close->transform(), "X", {0.5f, 0.5f}, {96, 96}, {0, 0}, 52, white)->SetText("X");
  // The click handler holds a Ref instead of `this`, so a tap after the service is gone does
  // nothing.
  engine::Ref<ServiceAds> self(this);
  button->onClick.Subscribe([self] {
    if (ServiceAds* ads = self.Get()) ads->Close();
  });
  close_ = button;
}

void ServiceAds::BuildBanner() {
  engine::GameObject* root = engine::GameObject::Create("HouseBanner", &transform());
  root->AddComponent<engine::RectTransform>()->Stretch();
  root->AddComponent<engine::Canvas>()->sortingOrder = kBannerSortingOrder;
  banner_ = root;

  // The strip itself, at the bottom centre in the mediation's banner grey.
  engine::GameObject* strip = engine::GameObject::Create("Strip", &root->transform());
  Place(strip, {0.5f, 0}, {0.5f, 0}, {kBannerWidth, kBannerHeight}, {0, kBannerHeight / 2});
  auto* back = strip->AddComponent<engine::Image>();
  back->color = {0.5f, 0.5f, 0.5f, 1.0f};
  back->raycastTarget = false;  // touches go through to the joystick

  engine::Transform* t = &strip->transform();
  const engine::Vec4 white{1, 1, 1, 1};
  // The "AD" tag at the right end; the left corner is the developer
  // build's badge.
  engine::GameObject* tag = engine::GameObject::Create("Tag", t);
  Place(tag, {1, 0.5f}, {1, 0.5f}, {64, 36}, {-48, 0});
  auto* tagBack = tag->AddComponent<engine::Image>();
  tagBack->color = {1.0f, 0.84f, 0.31f, 1.0f};  // sun yellow
  tagBack->raycastTarget = false;
  engine::Text* ad = AddText(&tag->transform(), "Label", {0.5f, 0.5f}, {64, 36}, {0, 0}, 22, {0.23f, 0.18f, 0.16f, 1});
  ad->SetText("AD");
  ad->raycastTarget = false;
  // The width of 720 - 220 = 500, centred, leaves 110 free at both ends. The tag takes up the last
  // 80 at the right, so a long line does not run into it.
  engine::Text* line = AddText(t, "Line", {0.5f, 0.5f}, {kBannerWidth - 220, kBannerHeight - 12}, {0, 0}, 26, white);
  line->outlineWidth = 2;
  line->raycastTarget = false;
  bannerText_ = line;
  // Starts hidden; ShowBanner decides right after whether it may appear or has to wait for a
  // full-screen ad to end.
  root->SetActive(false);
}

void ServiceAds::RefreshCard() {
  if (engine::Text* b = body_.Get()) b->SetText(Localized("ads-house-" + std::to_string(creative_)));
  // The bar shows the share already watched: with 3.75 of 15 seconds left it is 1 - 0.25 = 0.75.
  // The test of the total avoids a division by zero.
  if (engine::Image* f = countdownFill_.Get())
    f->fillAmount = secondsTotal_ > 0 ? std::clamp(1.0f - secondsLeft_ / secondsTotal_, 0.0f, 1.0f) : 0.0f;
  if (engine::Text* c = countdown_.Get()) {
    // Rounded up, so 4.2 seconds left reads 5 and the last second reads 1. Update finishes the ad
    // at zero before refreshing, so a running ad never shows 0.
    const int left = static_cast<int>(std::ceil(secondsLeft_));
    c->SetText(
        WithNumber(Localized(showing_ == AdType::REWARDED ? "ads-house-reward-in" : "ads-house-closes-in"), left));
  }
}

// Called once per ad shown, the banner included. The log line is written in any case; the
// analytics event needs the hub, and the attribution report needs its back-end and a connection as
// well.
void ServiceAds::ReportRevenue(const char* unit, const char* format) {
  engine::log::Info(kAdsLog, "[ServiceAds::OnPaidEvent] - {0}, {1}, {2}, {3}, {4}", unit, "house", currency, 0.0,
                    "exact");
  GlobalEvent* hub = GlobalEvent::I();
  if (!hub) return;
  if (hub->backends.attribution && Connected()) hub->backends.attribution->SendAdRevenue("house", "USD", 0.0);
  hub->AnalyticsLog("ad_impression", {{"ad_platform", std::string("house")},
                                      {"ad_source", std::string("house")},
                                      {"ad_unit_name", std::string(unit)},
                                      {"ad_format", std::string(format)},
                                      {"value", 0.0},
                                      {"currency", std::string("USD")}});
}

}  // namespace game
