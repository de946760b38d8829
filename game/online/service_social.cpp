// The social service's start and its activation event.
#include "game/online/service_social.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/data/global_setting.h"
#include "game/online/backend_events.h"
#include "game/online/service_authentication.h"

namespace game {

namespace {
// Starts the social service for an authorised player, records an app activation, and runs the
// launch callback whether or not the start succeeded. It also stops and resumes game time while
// its screens cover the game.
constexpr const char* kSocialLog = "ServiceSocial";
}

void ServiceSocial::Initialize(std::function<void()> oninit) {
  onInit_ = std::move(oninit);
  auto done = [this] {
    auto oninit = std::move(onInit_);
    // Emptied before the callback runs, so a callback that calls Initialize again does not have
    // its new handler wiped.
    onInit_ = nullptr;
    if (oninit) oninit();
  };
  if (initialized_) {
    ActivateApp();
    done();
    return;
  }
  const GlobalSetting* setting = GlobalSetting::I();
  ServiceAuthentication* auth = ServiceAuthentication::HasInstance() ? ServiceAuthentication::I() : nullptr;
  if (!setting || !setting->IsConnected() || !auth || !auth->IsAuthorized() || !events_) {
    engine::log::Error(kSocialLog, "the social service failed to initialise: no signed-in player; going on without it");
    done();
    return;
  }
  // Set on success alone, so a start that failed can be tried again.
  initialized_ = true;
  playerId_ = auth->PlayerId();
  engine::log::Info(kSocialLog, "the social service started for player {}", playerId_);
  ActivateApp();
  done();
}

void ServiceSocial::ActivateApp() {
  const GlobalSetting* setting = GlobalSetting::I();
  if (!setting || !setting->IsConnected()) return;
  // events_ needs no check here: both callers come after Initialize has found it non-null.
  events_->Record(kStream, kActivation, {{"player", playerId_}, {"build", setting->BuildVersion()}});
}

void ServiceSocial::SetCovering(bool covering) {
  if (covering == covering_) return;
  covering_ = covering;
  // Uncovering sets the scale to 1, whatever it was before the cover.
  engine::Time::SetTimeScale(covering ? 0.0f : 1.0f);
}

}  // namespace game
