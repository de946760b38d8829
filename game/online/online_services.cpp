// The online start-up on our back-end, and the hub's analytics back-ends.
#include "game/online/online_services.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/data/global_data.h"
#include "game/hub/global_event.h"
#include "game/online/backend_client.h"
#include "game/online/backend_events.h"
#include "game/online/local_notification.h"
#include "game/online/service_ads.h"
#include "game/online/service_authentication.h"
#include "game/online/service_cloud_save.h"
#include "game/online/service_game_analytics.h"
#include "game/online/service_remote_config.h"
#include "game/online/service_social.h"
#include "game/online/store_review.h"

namespace game {

namespace {

// Starts the online services and connects them to the game's hub. Spawn() brings the singletons
// into being, and the start-up steps then sign in, fetch the remote configuration and set up ads,
// analytics and social through callbacks. While running, Update() flushes queued events and saves
// a cloud backup after the game data has changed. Shutdown() makes a last attempt to send both.
// The hub holds plain pointers to objects owned here, so OnDestroy() has to take them back.
constexpr const char* kOnlineLog = "OnlineServices";

// A function-level static holds the path because it can be set before the component exists.
// OnAwake() reads it once, so SetAnalyticsLogFile() must be called before Spawn() to have an
// effect.
std::string& AnalyticsLogFile() {
  static std::string path;
  return path;
}

}  // namespace

OnlineServices* OnlineServices::Spawn() {
  // The three services live on objects of their own, as they would in the
  // loading scene.
  ServiceAuthentication::I();
  ServiceCloudSave::I();
  ServiceRemoteConfig::I();
  ServiceAds::I();
  LocalNotification::I();
  return I();
}

void OnlineServices::SetAnalyticsLogFile(std::string path) { AnalyticsLogFile() = std::move(path); }

void OnlineServices::OnAwake() {
  port_ = Port<StartupServices>::Register(*this);
  events_ = std::make_shared<BackendEvents>();
  events_->SetLogFile(AnalyticsLogFile());
  review_ = std::make_shared<StoreReview>();
  // Game analytics and social share events_ with the hub's back-ends, so their events can travel
  // in the same queue and batches.
  gameAnalytics_ = std::make_shared<ServiceGameAnalytics>(events_);
  social_ = std::make_shared<ServiceSocial>(events_);
  if (GlobalEvent* hub = GlobalEvent::I()) {
    // The hub gets a raw pointer; review_ keeps the object alive until OnDestroy() has cleared it.
    hub->backends.review = review_.get();
    // The ads answer offline too: a rewarded ad then says that no video is
    // ready, an interstitial is skipped.
    hub->backends.ads = ServiceAds::I();
  }
}

void OnlineServices::OnEnable() {
  if (GlobalEvent* hub = GlobalEvent::I())
    dataUpdated_ = hub->eventGlobaldataUpdated.Subscribe([this](GlobalData&) { backupDue_ = true; });
}

// The subscribed lambda captures this directly, so it must be removed before the component goes
// away.
void OnlineServices::OnDisable() {
  if (GlobalEvent* hub = GlobalEvent::I()) hub->eventGlobaldataUpdated.Unsubscribe(dataUpdated_);
}

void OnlineServices::OnDestroy() {
  if (GlobalEvent* hub = GlobalEvent::I()) {
    // Each pointer is cleared only if it is still ours, so a back-end that someone else has
    // installed since then stays in place.
    if (hub->backends.analytics == events_.get()) hub->backends.analytics = nullptr;
    if (hub->backends.attribution == events_.get()) hub->backends.attribution = nullptr;
    if (ServiceAds::HasInstance() && hub->backends.ads == ServiceAds::I()) hub->backends.ads = nullptr;
    if (hub->backends.review == review_.get()) hub->backends.review = nullptr;
  }
  // HasInstance() comes first so that teardown does not call I() on a service that is already
  // gone.
  if (ServiceRemoteConfig::HasInstance()) ServiceRemoteConfig::I()->OnFetchCompleted.Unsubscribe(fetchHandle_);
  if (ServiceAuthentication::HasInstance()) ServiceAuthentication::I()->OnSignInFailed.Unsubscribe(failedHandle_);
}

void OnlineServices::SignInAndFetch(std::function<void(const RemoteConfig&)> fetched, std::function<void()> failed) {
  fetched_ = std::move(fetched);
  failed_ = std::move(failed);
  ServiceRemoteConfig* rc = ServiceRemoteConfig::I();
  // Dropping the earlier subscription lets a second attempt after a failure run without handling
  // each answer twice.
  rc->OnFetchCompleted.Unsubscribe(fetchHandle_);
  fetchHandle_ = rc->OnFetchCompleted.Subscribe([this](ServiceRemoteConfig& c) { OnFetchCompleted(c); });
  ServiceAuthentication* auth = ServiceAuthentication::I();
  auth->OnSignInFailed.Unsubscribe(failedHandle_);
  failedHandle_ = auth->OnSignInFailed.Subscribe([this](const std::string&) { OnSignInFailed(); });
  // Comes last, so both handlers are in place before sign-in can report a result.
  auth->InitializeAuth();
}

void OnlineServices::OnFetchCompleted(ServiceRemoteConfig& config) {
  if (!fetched_) return;
  // Once per launch: a later sign-in's fetch only refreshes the values.
  auto fetched = std::move(fetched_);
  // Both callbacks are cleared before the call, so a later failure is not reported for a start
  // that succeeded, and the callback may itself call SignInAndFetch() without its new callbacks
  // being wiped.
  fetched_ = nullptr;
  failed_ = nullptr;
  fetched(RemoteConfig{config.PlayerID, config.MarketVersion(), config.AppUrl()});
}

void OnlineServices::OnSignInFailed() {
  // Empty after a successful fetch or an earlier failure, so each attempt reports its failure at
  // most once.
  if (!failed_) return;
  auto failed = std::move(failed_);
  failed_ = nullptr;
  fetched_ = nullptr;
  failed();
}

void OnlineServices::InitAppOpenAds(std::function<void()> done) {
  // The app-open ad is ready at once and shows right away; the start goes on
  // beneath it.
  if (done) done();
  ServiceAds::I()->ShowAppOpen();
}

void OnlineServices::InitMediation(const std::string& playerId, std::function<void()> done) {
  ServiceAds::I()->InitializeSDK(playerId, std::move(done));
}

void OnlineServices::InitAnalytics(const std::string& playerId, std::function<void()> done) {
  GlobalEvent* hub = GlobalEvent::I();
  if (hub) {
    // Set before APP_START is logged below, so that event finds the back-ends in place. Sign-in is
    // not needed yet, as the queue holds events until then.
    hub->backends.analytics = events_.get();
    hub->backends.attribution = events_.get();
    engine::log::Info(kOnlineLog, "the analytics and attribution back-ends send to the server");
  }
  if (done) done();
  if (hub) hub->AnalyticsLog("APP_START", playerId, "");
  gameAnalytics_->Initialize(playerId);
}

void OnlineServices::InitSocial(std::function<void()> done) { social_->Initialize(std::move(done)); }

void OnlineServices::BackUp(double now) {
  GlobalData* data = GlobalData::I();
  // Returns with backupDue_ still set, so a backup that found no data is tried again.
  if (!data) return;
  // Cleared before the save is requested, so a change that comes later marks a new backup as due.
  backupDue_ = false;
  lastBackup_ = now;
  ServiceCloudSave::I()->SaveAsync(kBackupKey, nlohmann::json(data->ToJson()));
}

void OnlineServices::Update() {
  // Unscaled time keeps flushes and backups going when the game's time scale is zero.
  const double now = engine::Time::UnscaledTime();
  events_->Flush(now);
  // Many changes within one interval lead to a single backup. While the player is signed out the
  // flag stays set, so the backup follows once sign-in succeeds.
  if (backupDue_ && now - lastBackup_ >= kBackupSeconds && ServiceAuthentication::HasInstance() &&
      ServiceAuthentication::I()->IsAuthorized())
    BackUp(now);
}

void OnlineServices::AwaitAnswers(int timeoutMs) {
  if (!ServiceAuthentication::HasInstance()) return;
  BackendClient* client = ServiceAuthentication::I()->Client();
  // Blocks for at most timeoutMs, and not at all when nothing is in flight. It only waits; handing
  // the answers to their callbacks is left to polling.
  if (client && client->InFlight() > 0 && !client->WaitAnswered(timeoutMs))
    engine::log::Warn(kOnlineLog, "the back-end did not answer within {} ms", timeoutMs);
}

void OnlineServices::Shutdown() {
  if (!HasInstance() || !ServiceAuthentication::HasInstance()) return;
  OnlineServices* self = I();
  ServiceAuthentication* auth = ServiceAuthentication::I();
  if (!auth->IsAuthorized() || !auth->Client()) return;
  const double now = engine::Time::UnscaledTime();
  // A pending backup goes out here without waiting for kBackupSeconds, since there will be no
  // later Update() to send it.
  if (self->backupDue_) self->BackUp(now);
  // Force skips the batching interval and the retry delay, but not the limit of one batch in
  // flight.
  self->events_->Flush(now, true);
  if (!auth->Client()->WaitAnswered(kShutdownWaitMs))
    engine::log::Warn(kOnlineLog, "the back-end did not answer the last requests in time");
  // Answers that have arrived reach their callbacks only through polling, so without this last
  // call BackendEvents would not learn the result of its final batch.
  auth->Poll();
}

}  // namespace game
