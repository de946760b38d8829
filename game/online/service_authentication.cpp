// The sign-in: one anonymous sign-in per launch, then token refreshes.
#include "game/online/service_authentication.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/data/global_setting.h"
#include "game/hub/global_event.h"
#include "game/online/backend_client.h"
#include "game/online/online_stats.h"

namespace game {

namespace {
constexpr const char* kAuthLog = "ServiceAuthentication";
}

// Any build type other than production counts as "dev".
const char* ServiceAuthentication::EnvironmentName(BuildType type) {
  return type == BuildType::production ? "production" : "dev";
}

// Starts afresh when called again: the new generation makes answers to earlier requests void, and
// a new client replaces the old. Without settings it uses "dev" and an empty address. SetupEvents
// comes before the request because the answer's handling calls the functions it sets.
void ServiceAuthentication::InitializeAuth() {
  IsSignedIn = false;
  ++generation_;
  const GlobalSetting* setting = GlobalSetting::I();
  environment_ = EnvironmentName(setting ? setting->Buildtype() : BuildType::dev);
  const std::string address = setting ? setting->connectAddress : std::string();
  client_ = std::make_shared<BackendClient>(address);
  engine::log::Info(kAuthLog, "the back-end at {} started under the environment \"{}\"", client_->Url(), environment_);
  SetupEvents();
  // Two guards for an answer that comes late: the Ref covers this component being gone, the
  // generation a sign-in since replaced or signed out. A request sent under generation 1 is
  // ignored once SignOut has made it 2.
  engine::Ref<ServiceAuthentication> self(this);
  const int generation = generation_;
  client_->Call("POST", "/v1/auth/anonymous", nlohmann::json{{"environment", environment_}}, "",
                [self, generation](const BackendReply& reply) {
                  ServiceAuthentication* auth = self.Get();
                  if (auth && auth->generation_ == generation) auth->OnSignInAnswer(reply);
                });
}

// Signed out and expired differ only in their log line; the hub hears PlayerSignedOut for both. A
// failed sign-in goes to OnSignInFailed instead.
void ServiceAuthentication::SetupEvents() {
  onSignedIn_ = [this] {
    IsSignedIn = true;
    OnlineStats::Get().signedIn = true;
    OnlineStats::Get().playerId = playerId_;
    engine::log::Info(kAuthLog, "signed in as player {}", playerId_);
    if (GlobalEvent* hub = GlobalEvent::I()) hub->PlayerSignedIn(playerId_);
  };
  onSignInFailed_ = [this](const std::string& error) {
    IsSignedIn = false;
    engine::log::Error(kAuthLog, "{}", error);
    OnSignInFailed.Raise(error);
  };
  onSignedOut_ = [this] {
    IsSignedIn = false;
    OnlineStats::Get().signedIn = false;
    engine::log::Info(kAuthLog, "Player signed out.");
    if (GlobalEvent* hub = GlobalEvent::I()) hub->PlayerSignedOut(playerId_);
  };
  onExpired_ = [this] {
    IsSignedIn = false;
    OnlineStats::Get().signedIn = false;
    engine::log::Info(kAuthLog, "Player session could not be refreshed and expired.");
    if (GlobalEvent* hub = GlobalEvent::I()) hub->PlayerSignedOut(playerId_);
  };
}

// All or nothing: the fields are read into locals and checked first, so an incomplete answer
// leaves the current tokens in place. Each key is tested before it is read, since indexing a const
// json object with a missing key is undefined.
bool ServiceAuthentication::TakeTokens(const BackendReply& reply) {
  const nlohmann::json& b = reply.body;
  const auto text = [&b](const char* k) {
    return b.contains(k) && b[k].is_string() ? b[k].get<std::string>() : std::string();
  };
  const std::string player = text("playerId"), access = text("accessToken"), refresh = text("refreshToken");
  const double life = b.contains("expiresIn") && b["expiresIn"].is_number() ? b["expiresIn"].get<double>() : 0;
  if (player.empty() || access.empty() || refresh.empty() || life <= 0) return false;
  playerId_ = player;
  accessToken_ = access;
  refreshToken_ = refresh;
  const double now = engine::Time::UnscaledTime();
  // With a life of 3600 s taken at 100, the token expires at 3700 and its refresh is due at 100 +
  // 2880 = 2980.
  expiresAt_ = now + life;
  refreshAt_ = now + life * kRefreshAtShare;
  return true;
}

void ServiceAuthentication::OnSignInAnswer(const BackendReply& reply) {
  if (!reply.Ok()) {
    onSignInFailed_("the sign-in failed (" + std::string(BackendErrorName(reply.error)) + "): " + reply.message);
    return;
  }
  if (!TakeTokens(reply)) {
    onSignInFailed_("the sign-in failed: the back-end's answer has no player or token");
    return;
  }
  onSignedIn_();
}

void ServiceAuthentication::OnRefreshAnswer(const BackendReply& reply) {
  // Cleared first, whatever the result, or Update would never send another refresh.
  refreshing_ = false;
  if (reply.Ok() && TakeTokens(reply)) {
    engine::log::Debug(kAuthLog, "the sign-in was refreshed");
    return;
  }
  // The session ends when the back-end rejects the refresh or the token has run out meanwhile.
  // Other failures keep the token in use and try again later.
  if (reply.error == BackendError::Authentication || engine::Time::UnscaledTime() >= expiresAt_) {
    accessToken_.clear();
    refreshToken_.clear();
    onExpired_();
    return;
  }
  engine::log::Warn(kAuthLog, "the sign-in could not be refreshed yet ({}); trying again in {:.0f} s", reply.message,
                    kRefreshRetrySeconds);
  refreshAt_ = engine::Time::UnscaledTime() + kRefreshRetrySeconds;
}

void ServiceAuthentication::SignOut() {
  if (!IsSignedIn) return;
  // Voids a refresh still under way, so its answer cannot bring the tokens back. That answer will
  // not reach OnRefreshAnswer, hence refreshing_ is reset here. The player id stays, as the
  // notification passes it to the hub.
  ++generation_;
  accessToken_.clear();
  refreshToken_.clear();
  refreshing_ = false;
  onSignedOut_();
}

bool ServiceAuthentication::IsAuthorized() const {
  // IsSignedIn alone is not enough: it stays true past the expiry until a refresh answer ends the
  // session.
  return IsSignedIn && !accessToken_.empty() && engine::Time::UnscaledTime() < expiresAt_;
}

void ServiceAuthentication::Poll() {
  if (client_) client_->Poll();
}

void ServiceAuthentication::Update() {
  // Answers are delivered first, so a refresh that has just succeeded moves refreshAt_ before it
  // is tested. One refresh runs at a time.
  Poll();
  if (!IsSignedIn || refreshing_ || !client_ || engine::Time::UnscaledTime() < refreshAt_) return;
  refreshing_ = true;
  engine::Ref<ServiceAuthentication> self(this);
  const int generation = generation_;
  // The player id goes with it: the back-end then counts failed refreshes
  // against this player as well as against the address.
  client_->Call("POST", "/v1/auth/refresh", nlohmann::json{{"refreshToken", refreshToken_}, {"playerId", playerId_}},
                "", [self, generation](const BackendReply& reply) {
                  ServiceAuthentication* auth = self.Get();
                  if (auth && auth->generation_ == generation) auth->OnRefreshAnswer(reply);
                });
}

}  // namespace game
