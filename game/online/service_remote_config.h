// ServiceRemoteConfig: the remote values fetched after every sign-in, the
// released version of the game and its store address, so that the
// loading scene can ask players of an older build to update. It starts a
// fetch on the hub's signed-in event and drops the answer of a fetch still
// running on the signed-out event. A failed or empty fetch leaves "0.0.0",
// which never asks for an update; OnFetchCompleted is raised either way.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/singletons.h"

namespace game {

struct BackendReply;

class ServiceRemoteConfig : public engine::ComponentT<ServiceRemoteConfig, BehaviourSingleton<ServiceRemoteConfig>> {
 public:
  static constexpr const char* kNoVersion = "0.0.0";

  std::string marketversion = kNoVersion;
  std::string appurl;
  std::string PlayerID;
  engine::Event<ServiceRemoteConfig&> OnFetchCompleted;

  const std::string& MarketVersion() const { return marketversion; }
  const std::string& AppUrl() const { return appurl; }
  // True when the released version is newer than the settings'
  // buildversion; `market` receives the released version.
  bool IsNewVersionUpdated(std::string& market) const;

  void OnPlayerSignedIn(const std::string& playerId);
  void OnPlayerSignedOut(const std::string& playerId);
  // The fetch's answer, applied (public for the tests of odd answers).
  void OnFetched(const BackendReply& reply);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fetch();

  engine::EventHandle signedIn_;
  engine::EventHandle signedOut_;
  int fetch_ = 0;  // the fetch whose answer counts; 0 while none runs
  int fetchCount_ = 0;
};

}  // namespace game
