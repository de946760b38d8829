// The fetch of the remote values and the version check.
#include "game/online/service_remote_config.h"

#include "engine/core/log.h"
#include "game/data/global_setting.h"
#include "game/hub/global_event.h"
#include "game/online/backend_client.h"
#include "game/online/service_authentication.h"
#include "game/services/startup_services.h"

namespace game {

namespace {
// Fetches the released version and store address at each sign-in and keeps them for the update
// check. The hub's signed-in event leads to Fetch, whose reply reaches OnFetched, which replaces
// both values and then tells the listeners. fetch_ holds the number of the request whose reply
// still counts, so late replies fall away.
constexpr const char* kRemoteLog = "ServiceRemoteConfig";
}

bool ServiceRemoteConfig::IsNewVersionUpdated(std::string& market) const {
  market = marketversion;
  const GlobalSetting* setting = GlobalSetting::I();
  // The qualified name is needed because this member hides the free function. Without settings the
  // installed version is empty and counts as 0, so a market version of 1.2.3 (100020003) is newer.
  return game::IsNewVersionUpdated(setting ? setting->BuildVersion() : std::string(), marketversion);
}

void ServiceRemoteConfig::OnEnable() {
  GlobalEvent* hub = GlobalEvent::I();
  if (!hub) return;
  signedIn_ = hub->eventPlayerSignedIn.Subscribe([this](const std::string& id) { OnPlayerSignedIn(id); });
  signedOut_ = hub->eventPlayerSignedOut.Subscribe([this](const std::string& id) { OnPlayerSignedOut(id); });
}

void ServiceRemoteConfig::OnDisable() {
  GlobalEvent* hub = GlobalEvent::I();
  if (!hub) return;
  hub->eventPlayerSignedIn.Unsubscribe(signedIn_);
  hub->eventPlayerSignedOut.Unsubscribe(signedOut_);
}

void ServiceRemoteConfig::OnPlayerSignedIn(const std::string& playerId) {
  PlayerID = playerId;
  Fetch();
}

void ServiceRemoteConfig::OnPlayerSignedOut(const std::string& /*playerId*/) {
  if (fetch_ != 0) engine::log::Info(kRemoteLog, "signed out: the running fetch is dropped");
  // The request itself keeps running; its number, 1 or higher, no longer matches, so its reply
  // changes nothing and raises no event.
  fetch_ = 0;
}

void ServiceRemoteConfig::Fetch() {
  ServiceAuthentication* auth = ServiceAuthentication::HasInstance() ? ServiceAuthentication::I() : nullptr;
  if (!auth || !auth->Client() || !auth->IsAuthorized()) {
    engine::log::Warn(kRemoteLog, "no signed-in player to fetch the remote values for");
    BackendReply none;
    none.error = BackendError::Authentication;
    none.message = "not signed in";
    // A made-up failed reply takes the normal path, so the values are reset and listeners still
    // hear that the fetch ended.
    OnFetched(none);
    return;
  }
  // Numbered before the call and never reused after a sign-out. If a second sign-in starts fetch 2
  // while fetch 1 runs, reply 1 finds fetch_ at 2 and is ignored.
  const int id = fetch_ = ++fetchCount_;
  engine::Ref<ServiceRemoteConfig> self(this);
  auth->Client()->Call("GET", "/v1/config", nullptr, auth->AccessToken(), [self, id](const BackendReply& reply) {
    ServiceRemoteConfig* rc = self.Get();
    if (rc && rc->fetch_ == id) rc->OnFetched(reply);
  });
}

void ServiceRemoteConfig::OnFetched(const BackendReply& reply) {
  fetch_ = 0;
  const GlobalSetting* setting = GlobalSetting::I();
  // Every other platform, and missing settings, reads the android keys.
  const bool iphone = setting && setting->platformtype == game::PlatformType::IPHONE;
  const char* versionKey = iphone ? "iphone_version" : "android_version";
  const char* urlKey = iphone ? "iphone_appurl" : "android_appurl";
  std::string version = kNoVersion, url;
  if (reply.Ok() && reply.body.contains("values") && reply.body["values"].is_object()) {
    const nlohmann::json& values = reply.body["values"];
    if (values.contains(versionKey) && values[versionKey].is_string()) version = values[versionKey].get<std::string>();
    if (values.contains(urlKey) && values[urlKey].is_string()) url = values[urlKey].get<std::string>();
  } else if (!reply.Ok()) {
    engine::log::Warn(kRemoteLog, "the remote values could not be fetched ({}): {}", BackendErrorName(reply.error),
                      reply.message);
  }
  // Earlier values do not survive a failed fetch: the version returns to "0.0.0" and the address
  // to empty.
  marketversion = version.empty() ? kNoVersion : version;
  appurl = url;
  engine::log::Info(kRemoteLog, "market v{} --- app v{}", marketversion, setting ? setting->BuildVersion() : "");
  // Raised last, so listeners read the new values.
  OnFetchCompleted.Raise(*this);
}

}  // namespace game
