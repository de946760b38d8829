// What the online services did in this run, for the run's summary.
#pragma once

#include <map>
#include <string>

namespace game {

struct OnlineStats {
  bool signedIn = false;
  std::string playerId;
  int cloudSaves = 0;           // saves the back-end confirmed
  int cloudLoads = 0;           // loads the back-end answered
  int analyticsEventsSent = 0;  // analytics events the back-end took
  int attributionEventsSent = 0;
  int gameAnalyticsEventsSent = 0;  // the game-analytics service's
  int socialEventsSent = 0;         // the social service's
  bool bannerShown = false;         // the banner ad was shown at least once
  bool updateNoticeShown = false;
  int interstitialsShown = 0;
  int rewardedShown = 0;
  int appOpenShown = 0;
  int rewardsGranted = 0;  // rewarded ads watched to the end

  static OnlineStats& Get();
  static void Reset() { Get() = OnlineStats{}; }
};

}  // namespace game
