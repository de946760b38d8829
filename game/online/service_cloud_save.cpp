// The three cloud operations over the back-end client of the sign-in.
#include "game/online/service_cloud_save.h"

#include "engine/core/log.h"
#include "game/hub/global_event.h"
#include "game/online/backend_client.h"
#include "game/online/online_stats.h"
#include "game/online/service_authentication.h"

namespace game {

namespace {

// Saves, loads and deletes the signed-in player's JSON entries through the sign-in's back-end
// client. Each operation first asks AuthorisedClient for the client and a token, stops there on
// null, and otherwise sends one request whose outcome arrives in a callback. The callbacks capture
// the key or the caller's functions but never the component, so a late reply does not depend on
// this object being alive. Successful saves and loads are counted in OnlineStats.
constexpr const char* kCloudLog = "ServiceCloudSave";

// The sign-in's client when a player may use the cloud, else null.
BackendClient* AuthorisedClient(std::string& token) {
  if (!ServiceAuthentication::HasInstance()) return nullptr;
  ServiceAuthentication* auth = ServiceAuthentication::I();
  if (!auth->IsSignedIn || !auth->IsAuthorized() || !auth->Client()) return nullptr;
  // The token is written on success alone, so callers must test the returned pointer before using
  // it.
  token = auth->AccessToken();
  return auth->Client();
}

}  // namespace

void ServiceCloudSave::SaveAsync(const std::string& key, const nlohmann::json& value) {
  std::string token;
  BackendClient* client = AuthorisedClient(token);
  if (!client) {
    engine::log::Warn(kCloudLog, "SaveAsync IsAuthorized FAILED");
    return;
  }
  client->Call("POST", "/v1/cloud/save", nlohmann::json{{"entries", {{key, value}}}}, token,
               [key](const BackendReply& reply) {
                 if (!reply.Ok()) {
                   engine::log::Error(kCloudLog, "saving '{}' failed ({}): {}", key, BackendErrorName(reply.error),
                                      reply.message);
                   return;
                 }
                 ++OnlineStats::Get().cloudSaves;
                 engine::log::Info(kCloudLog, "Successfully Save");
               });
}

void ServiceCloudSave::LoadJsonAsync(const std::string& key, std::function<void(const nlohmann::json*)> done,
                                     std::function<void(const BackendReply&)> failed) {
  std::string token;
  BackendClient* client = AuthorisedClient(token);
  if (!client) {
    engine::log::Warn(kCloudLog, "LoadAsync IsAuthorized FAILED");
    // Here done runs before this call returns, with the same null as for a key that has no entry;
    // failed is not used.
    if (done) done(nullptr);
    return;
  }
  client->Call("POST", "/v1/cloud/load", nlohmann::json{{"keys", {key}}}, token,
               [key, done = std::move(done), failed = std::move(failed)](const BackendReply& reply) {
                 if (!reply.Ok()) {
                   if (failed) {
                     failed(reply);
                   } else {
                     engine::log::Error(kCloudLog, "loading '{}' failed ({}): {}", key, BackendErrorName(reply.error),
                                        reply.message);
                   }
                   return;
                 }
                 // Counted for any successful reply, even when the key turns out to have no entry.
                 ++OnlineStats::Get().cloudLoads;
                 // The body is const, and operator[] on const JSON requires the key to exist, so
                 // contains has to come first.
                 const nlohmann::json* entries = reply.body.contains("entries") ? &reply.body["entries"] : nullptr;
                 if (entries && entries->is_object() && entries->contains(key)) {
                   engine::log::Info(kCloudLog, "Successfully Loaded");
                   // The pointer reaches into the reply, so done must copy what it wants to keep.
                   // A stored JSON null still arrives as a non-null pointer.
                   if (done) done(&(*entries)[key]);
                 } else if (done) {
                   done(nullptr);
                 }
               });
}

void ServiceCloudSave::ForceDelete(std::function<void()> done) {
  std::string token;
  BackendClient* client = AuthorisedClient(token);
  if (!client) {
    engine::log::Warn(kCloudLog, "ForceDelete: the player is not signed in and authorised");
    // done is dropped here, as on a failed reply, so a caller cannot wait for it in every outcome.
    return;
  }
  client->Call("DELETE", "/v1/cloud", nullptr, token, [done = std::move(done)](const BackendReply& reply) {
    if (!reply.Ok()) {
      engine::log::Error(kCloudLog, "deleting the entries failed ({}): {}", BackendErrorName(reply.error),
                         reply.message);
      return;
    }
    engine::log::Info(kCloudLog, "Successfully deleted ");
    if (done) done();
  });
}

void ServiceCloudSave::OneventGlobaldataReseted(GlobalData& /*gd*/) {}

void ServiceCloudSave::OnEnable() {
  if (GlobalEvent* hub = GlobalEvent::I())
    reseted_ = hub->eventGlobaldataReseted.Subscribe([this](GlobalData& gd) { OneventGlobaldataReseted(gd); });
}

void ServiceCloudSave::OnDisable() {
  // The handler captures this, so it must leave the hub before the component goes away.
  if (GlobalEvent* hub = GlobalEvent::I()) hub->eventGlobaldataReseted.Unsubscribe(reseted_);
}

}  // namespace game
