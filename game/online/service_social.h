// ServiceSocial: the social service on our back-end. Started at launch, it
// sends the app's activation to the server's ingest as its own stream
// ("social"), in the batches of the analytics back-end, and then lets the
// launch go on; it lets it go on too when it cannot start (offline, no
// signed-in player), after saying so in the log. While the service's own
// screens cover the game, the game's time stands still. Owned by
// OnlineServices.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game {

class BackendEvents;

class ServiceSocial {
 public:
  static constexpr const char* kStream = "social";
  static constexpr const char* kActivation = "app_activation";

  explicit ServiceSocial(std::shared_ptr<BackendEvents> events) : events_(std::move(events)) {}

  // Starts the service (once) and sends the app's activation; `oninit`
  // runs in every outcome.
  void Initialize(std::function<void()> oninit);
  bool IsInitialized() const { return initialized_; }
  // The service's screens cover the game (time scale 0) or have gone
  // (time scale 1).
  void SetCovering(bool covering);
  bool Covering() const { return covering_; }

 private:
  void ActivateApp();

  std::shared_ptr<BackendEvents> events_;
  std::function<void()> onInit_;
  std::string playerId_;
  bool initialized_ = false;
  bool covering_ = false;
};

}  // namespace game
