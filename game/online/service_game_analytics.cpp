// The game-analytics service's start.
#include "game/online/service_game_analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/data/global_setting.h"
#include "game/online/backend_events.h"
#include "game/online/service_authentication.h"

namespace game {

namespace {
// Records one session-start event with the player, build and environment on the first call to
// Initialize, provided the game is connected and has an events back-end.
constexpr const char* kGameAnalyticsLog = "ServiceGameAnalytics";
}

void ServiceGameAnalytics::Initialize(const std::string& playerId) {
  if (initialized_) return;
  // Set before the connection check, so an offline start counts too: a later call returns at once
  // and sends nothing, even if the game has connected since.
  initialized_ = true;
  const GlobalSetting* setting = GlobalSetting::I();
  if (!setting || !setting->IsConnected() || !events_) {
    engine::log::Info(kGameAnalyticsLog, "started offline: nothing is sent");
    return;
  }
  const std::string environment =
      ServiceAuthentication::EnvironmentName(setting ? setting->Buildtype() : BuildType::dev);
  events_->Record(kStream, kSessionStart,
                  {{"player", playerId}, {"build", setting->BuildVersion()}, {"environment", environment}});
  engine::log::Info(kGameAnalyticsLog, "started for player {}", playerId);
}

}  // namespace game
