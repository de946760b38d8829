// What the game asks of the advertisement service. Game code reaches it only
// through the global event hub, which paces interstitials and hands out
// rewards; the service raises the hub's ad-begin and ad-end events around
// every display. All callbacks run on the main thread.
#pragma once

#include <functional>

namespace game {

class IAdsService {
 public:
  virtual ~IAdsService() = default;
  // Shows an interstitial; `onclose` runs once it is closed or could not be
  // shown.
  virtual void ShowInterstitial(std::function<void()> onclose) = 0;
  // Shows a rewarded advertisement: `onsuccess` runs when the reward is
  // earned, `onclose` once the advertisement is gone (also when it could not
  // be shown or was closed early, without `onsuccess`).
  virtual void ShowRewarded(std::function<void()> onsuccess, std::function<void()> onclose) = 0;
};

}  // namespace game
