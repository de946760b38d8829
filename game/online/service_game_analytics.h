// ServiceGameAnalytics: the game-analytics service on our back-end. It logs
// no game events of its own: started at launch, it opens the player's
// session, and that start goes to the server's ingest as its own stream
// ("game_analytics"), in the batches of the analytics back-end. Offline it
// starts without sending anything. Owned by OnlineServices.
#pragma once

#include <memory>
#include <string>

namespace game {

class BackendEvents;

class ServiceGameAnalytics {
 public:
  static constexpr const char* kStream = "game_analytics";
  static constexpr const char* kSessionStart = "session_start";

  explicit ServiceGameAnalytics(std::shared_ptr<BackendEvents> events) : events_(std::move(events)) {}

  // Starts the service for the signed-in player; once per launch.
  void Initialize(const std::string& playerId);
  bool IsInitialized() const { return initialized_; }

 private:
  std::shared_ptr<BackendEvents> events_;
  bool initialized_ = false;
};

}  // namespace game
