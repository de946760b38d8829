// The house ads through the hub, as the game asks for them: a rewarded ad
// watched to the end rewards, one closed early or asked for offline does
// not; interstitials are paced by the settings' interval; the app-open ad
// skips the very first launch.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/data/local_time.h"
#include "game/hub/global_event.h"
#include "game/hub/global_popups.h"
#include "game/hub/localization.h"
#include "game/online/online_services.h"
#include "game/online/online_stats.h"
#include "game/online/service_ads.h"
#include "saves/saves_fixture.h"

namespace {

using game::AdType;
using game::ServiceAds;

// Stands in for the game's popups and keeps the toast texts in order, so a case can check both
// that a message came and that none did.
struct Toasts : game::GlobalPopups {
  std::vector<std::string> shown;
  void ShowToast(const std::string& text, float) override { shown.push_back(text); }
};

// Requests go through the hub, which passes them to the ad service set as its back-end. The
// service raises begin and end events that land in `seen_`, while its toasts land in `toasts_`.
// Time moves only when a case calls Pass.
class HouseAds : public saves_testing::SavesTest {
 protected:
  void SetUp() override {
    SavesTest::SetUp();
    // The counters are shared by the whole process, and the cases below compare them with absolute
    // numbers.
    game::OnlineStats::Reset();
    game::LocalTime::SetClock([this] { return clock_; });
    game::GlobalSetting::I()->isconnect = true;
    hub_ = game::GlobalEvent::I();
    ads_ = ServiceAds::I();
    ads_->InitializeSDK("player-1", [] {});
    hub_->backends.ads = ads_;
    // Events are stored with the number of the ad type: 0 for app-open, 1 for interstitial, 2 for
    // rewarded. A rewarded ad that ran therefore leaves "begin 2", "end 2".
    begin_ = hub_->eventAdsBegin.Subscribe([this](AdType t) { seen_.push_back("begin " + std::to_string(int(t))); });
    end_ = hub_->eventAdsEnd.Subscribe([this](AdType t) { seen_.push_back("end " + std::to_string(int(t))); });
    UsePort<game::GlobalPopups>(toasts_);
  }
  void TearDown() override {
    hub_->eventAdsBegin.Unsubscribe(begin_);
    hub_->eventAdsEnd.Unsubscribe(end_);
    // The back-ends and the clock are global too. The clock's lambda captures this fixture, so it
    // has to be replaced before the fixture is destroyed.
    hub_->backends = {};
    game::LocalTime::SetClock({});
    SavesTest::TearDown();
  }
  // Frames of unscaled time, with the wall clock moving along.
  void Pass(double seconds) {
    // The wall clock goes first, so the frames that follow already see the later time. The cast
    // drops fractions of a millisecond: 0.1 s becomes 100 ms.
    clock_ += std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
    RunFor(seconds);
  }

  game::GlobalEvent* hub_ = nullptr;
  ServiceAds* ads_ = nullptr;
  Toasts toasts_;
  std::vector<std::string> seen_;
  engine::EventHandle begin_, end_;
  // Starts at the real time but then stands still between calls of Pass, so a slow machine does
  // not use up the ad interval.
  game::LocalTime::TimePoint clock_ = game::LocalTime::Clock::now();
};

TEST_F(HouseAds, ARewardedAdRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    bool online;
    // Zero is the mark for "let it run", so closing at once is written as 0.1.
    double closeAfter;  // seconds before the player closes it; 0: never
    int wantRewards;
    std::vector<std::string> wantSeen;
  };
  const std::vector<std::string> beginEnd = {"begin 2", "end 2"};
  const Case cases[] = {
      {"watched to the end", true, 0, 1, beginEnd},
      {"closed a second before the end", true, ServiceAds::kRewardedSeconds - 1, 0, beginEnd},
      {"closed at once", true, 0.1, 0, beginEnd},
      {"asked for offline", false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The service and its statistics live through all four cases; only the recorded events and
    // toasts start afresh.
    seen_.clear();
    toasts_.shown.clear();
    game::GlobalSetting::I()->isconnect = c.online;
    int rewards = 0;
    hub_->ShowAdsReward([&] { ++rewards; });
    if (c.closeAfter > 0) {
      Pass(c.closeAfter);
      // Makes sure that the ad is still up when it is closed. If it had already ended, the case
      // would no longer test an early close.
      ASSERT_EQ(ads_->Showing(), AdType::REWARDED);
      ads_->CloseButton()->onClick.Raise();
    }
    // Runs for the ad's whole length even after an early close, so a countdown that went on behind
    // the closed card and still rewarded would be caught.
    Pass(ServiceAds::kRewardedSeconds + 0.5);
    EXPECT_EQ(ads_->Showing(), AdType::NONE);
    EXPECT_EQ(rewards, c.wantRewards);
    EXPECT_EQ(seen_, c.wantSeen);
    EXPECT_EQ(toasts_.shown,
              c.online ? std::vector<std::string>{} : std::vector<std::string>{game::EnglishText("system", "ads-no")});
  }
  // Totals over the four cases: the three online ones were shown, the offline one was not, and
  // only the first was watched to its end.
  EXPECT_EQ(game::OnlineStats::Get().rewardedShown, 3);
  EXPECT_EQ(game::OnlineStats::Get().rewardsGranted, 1);
}

TEST_F(HouseAds, InterstitialsArePacedByTheSettingsInterval) {
  game::GlobalSetting::I()->adInterval = 60;
  // Starts the interval. With 60 s set, the tries come at 0 s and 30 s, both refused, and at 60 s,
  // which is shown.
  hub_->TimeSetNow();  // a scene load
  int closed = 0;
  auto tryOne = [&] { hub_->ShowAdsInterstitial([&] { ++closed; }); };
  tryOne();
  EXPECT_EQ(ads_->Showing(), AdType::NONE) << "just after a scene load";
  Pass(30);
  tryOne();
  EXPECT_EQ(ads_->Showing(), AdType::NONE) << "half the interval later";
  Pass(30);
  tryOne();
  EXPECT_EQ(ads_->Showing(), AdType::INTERSTITIAL) << "an interval later (less one second)";
  Pass(ServiceAds::kInterstitialSeconds + 0.5);
  EXPECT_EQ(ads_->Showing(), AdType::NONE) << "it closes itself after its countdown";
  // Three tries have been made but one callback has run: a refused interstitial does not call
  // back.
  EXPECT_EQ(closed, 1);
  // More than 60 s have passed since the scene load, so this refusal can only come from the
  // interval having been started anew.
  tryOne();
  EXPECT_EQ(ads_->Showing(), AdType::NONE) << "the interval counts again from its close";
  EXPECT_EQ(seen_, (std::vector<std::string>{"begin 1", "end 1"}));
  EXPECT_EQ(game::OnlineStats::Get().interstitialsShown, 1);
}

TEST_F(HouseAds, TheAppOpenAdSkipsTheFirstLaunch) {
  engine::log::Capture log;
  // The first call shows nothing and leaves IsNewStage at 1. The second call finds that mark and
  // shows the ad, which is how one test can play two launches.
  ads_->ShowAppOpen();
  EXPECT_EQ(ads_->Showing(), AdType::NONE);
  EXPECT_TRUE(log.Contains("Showing app open ad but App Open First"));
  EXPECT_EQ(engine::platform::Preferences::Get().GetInt("IsNewStage"), 1);
  ads_->ShowAppOpen();  // the next launch
  EXPECT_EQ(ads_->Showing(), AdType::APPOPEN);
  Pass(ServiceAds::kAppOpenSeconds + 0.5);
  EXPECT_EQ(seen_, (std::vector<std::string>{"begin 0", "end 0"}));
}

TEST_F(HouseAds, OfflineTheGamesRewardedAdsSayNoVideoIsReady) {
  // As the game's start has them: the services made, never signed in.
  hub_->backends = {};
  game::OnlineServices::Spawn();
  game::GlobalSetting::I()->isconnect = false;
  game::GlobalSetting::I()->adInterval = 0;  // the pacing lets every interstitial through
  int rewards = 0;
  hub_->ShowAdsReward([&] { ++rewards; });
  int closed = 0;
  hub_->ShowAdsInterstitial([&] { ++closed; });
  Pass(ServiceAds::kRewardedSeconds + 1);
  EXPECT_EQ(rewards, 0);
  // The callback belongs to an ad that was shown and closed, so offline it does not run. The
  // single toast expected below comes from the rewarded request; the interstitial is dropped
  // silently.
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(seen_.empty());
  EXPECT_EQ(toasts_.shown, std::vector<std::string>{game::EnglishText("system", "ads-no")});
}

TEST_F(HouseAds, TheBannerShowsWhenTheDataChangesOnceReadyAndWaitsBeneathFullScreenAds) {
  engine::log::Capture log;
  game::GlobalData& data = *game::GlobalData::I();
  // SetUp has already initialised the ads, so the flag is taken back to play the moment before
  // they are ready.
  ads_->IsInitialized = false;
  hub_->eventGlobaldataUpdated.Raise(data);
  EXPECT_FALSE(ads_->BannerShown()) << "not before the ads are ready";

  ads_->IsInitialized = true;
  hub_->eventGlobaldataUpdated.Raise(data);
  // Raised twice because the data changes often during play: the second change must not count
  // another impression for a banner that is already up.
  hub_->eventGlobaldataUpdated.Raise(data);
  EXPECT_TRUE(ads_->BannerShown());
  EXPECT_EQ(log.Count("[ServiceAds::OnPaidEvent] - house-banner"), 1) << "one impression while it stays up";
  EXPECT_TRUE(game::OnlineStats::Get().bannerShown);

  // The full-screen card hides the banner without cancelling it, so it returns by itself when the
  // card ends. ShowBanner(false) further down takes it away for good.
  hub_->ShowAdsReward([] {});
  EXPECT_FALSE(ads_->BannerShown()) << "beneath the rewarded card";
  Pass(ServiceAds::kRewardedSeconds + 0.5);
  EXPECT_TRUE(ads_->BannerShown()) << "back once the card has gone";

  ads_->ShowBanner(false);
  EXPECT_FALSE(ads_->BannerShown());
  // Set before the request to show: neither the direct call nor a later data change may bring the
  // banner up while offline.
  game::GlobalSetting::I()->isconnect = false;
  ads_->ShowBanner(true);
  EXPECT_FALSE(ads_->BannerShown()) << "offline it stays hidden";
  hub_->eventGlobaldataUpdated.Raise(data);
  EXPECT_FALSE(ads_->BannerShown());
}

}  // namespace
