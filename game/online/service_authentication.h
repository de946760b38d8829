// ServiceAuthentication: the anonymous sign-in with the game's back-end.
// The loading scene starts it when the device is online (InitializeAuth);
// it signs in, keeps the access token fresh with the refresh token before
// it runs out, and tells the game through the hub when a player is signed
// in or out. A persistent behaviour singleton; it owns the back-end client
// the other online services share, and delivers its answers every frame.
//
// The tokens and the player id live in memory only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/enums.h"
#include "game/core/singletons.h"

namespace game {

class BackendClient;
struct BackendReply;

class ServiceAuthentication
    : public engine::ComponentT<ServiceAuthentication, BehaviourSingleton<ServiceAuthentication>> {
 public:
  // A refresh starts when this share of the token's life has passed.
  static constexpr double kRefreshAtShare = 0.8;
  // After a refresh without an answer, the next try.
  static constexpr double kRefreshRetrySeconds = 10.0;

  bool IsSignedIn = false;
  // Raised with the error when a sign-in of InitializeAuth fails (the
  // back-end's "sign-in failed"; the hub hears nothing of it).
  engine::Event<const std::string&> OnSignInFailed;

  // The environment the back-end is started under: "dev" or "production".
  static const char* EnvironmentName(BuildType type);

  // Starts the back-end client for the settings' address, sets up the
  // player notifications and signs in anonymously. Answers arrive later,
  // on the main thread.
  void InitializeAuth();
  // The four player notifications: signed in, sign-in failed, signed out,
  // expired.
  void SetupEvents();
  // Forgets the sign-in (the back-end's "signed out").
  void SignOut();

  const std::string& PlayerId() const { return playerId_; }
  const std::string& Environment() const { return environment_; }
  // Signed in with an access token that has not run out.
  bool IsAuthorized() const;
  const std::string& AccessToken() const { return accessToken_; }
  // The client of the back-end; null before InitializeAuth.
  BackendClient* Client() const { return client_.get(); }

  // Delivers the back-end's answers now (Update does it every frame).
  void Poll();

 protected:
  void Update() override;

 private:
  void OnSignInAnswer(const BackendReply& reply);
  void OnRefreshAnswer(const BackendReply& reply);
  bool TakeTokens(const BackendReply& reply);

  // The back-end's player notifications.
  std::function<void()> onSignedIn_;
  std::function<void(const std::string&)> onSignInFailed_;
  std::function<void()> onSignedOut_;
  std::function<void()> onExpired_;

  std::shared_ptr<BackendClient> client_;
  std::string environment_;
  std::string playerId_;
  std::string accessToken_;
  std::string refreshToken_;
  double expiresAt_ = 0;  // unscaled seconds
  double refreshAt_ = 0;
  bool refreshing_ = false;
  int generation_ = 0;  // answers of an older sign-in are dropped
};

}  // namespace game
