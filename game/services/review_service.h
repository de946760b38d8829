// What the game asks of the store's review prompt: the platform's own
// "rate this game" sheet. The platform decides whether it really shows (it
// limits how often a player is asked); the game only asks, once, at a good
// moment of the first store. Reached through the global event hub.
#pragma once

namespace game {

class IReviewService {
 public:
  virtual ~IReviewService() = default;
  // Asks the platform to show its review prompt; false when it cannot.
  virtual bool RequestReview() = 0;
};

}  // namespace game
