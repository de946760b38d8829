// OnlineServices: what the loading scene starts when the device is online,
// on our own back-end. The sign-in (ServiceAuthentication) is followed by
// the remote values (ServiceRemoteConfig); their arrival lets the loading
// scene start the other services: the analytics and attribution back-ends
// (BackendEvents, which then take the hub's events), the game-analytics
// and social services (ServiceGameAnalytics, ServiceSocial) and the house ads
// (ServiceAds, the app-open ad at launch and the hub's interstitials and
// rewarded ads). It also sets up what needs no sign-in: the reminders
// (LocalNotification) and the store's review request (StoreReview). While
// signed in, the global data is also backed up to the cloud save
// now and then and at exit. A persistent behaviour singleton that
// implements the StartupServices port; Spawn() makes it, once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/port.h"
#include "game/core/singletons.h"
#include "game/services/startup_services.h"

namespace game {

class BackendEvents;
class GlobalData;
class ServiceGameAnalytics;
class ServiceRemoteConfig;
class ServiceSocial;
class StoreReview;

class OnlineServices : public engine::ComponentT<OnlineServices, BehaviourSingleton<OnlineServices>>,
                       public StartupServices {
 public:
  // Least seconds between two backups of the global data.
  static constexpr double kBackupSeconds = 30.0;
  static constexpr const char* kBackupKey = "GlobalData";
  // How long the end of a run waits for the last answers.
  static constexpr int kShutdownWaitMs = 2000;
  // How long a headless frame waits for the back-end's answers.
  static constexpr int kHeadlessWaitMs = 5000;

  static OnlineServices* Spawn();
  // Also write every analytics event to this file (the developer's
  // --analytics-log); set before the services start.
  static void SetAnalyticsLogFile(std::string path);
  // At the end of a run: the last backup and events sent, and their
  // answers awaited a moment.
  static void Shutdown();
  // Waits up to `timeoutMs` for the answers of the requests in flight.
  // Runs of simulated frames (headless, a screenshot's) call it before
  // every frame: their frames take no real time, and an answer that
  // arrives within one frame keeps a run repeatable. A frame the player
  // plays never waits.
  static void AwaitAnswers(int timeoutMs);

  void SignInAndFetch(std::function<void(const RemoteConfig&)> fetched, std::function<void()> failed) override;
  void InitAppOpenAds(std::function<void()> done) override;
  void InitMediation(const std::string& playerId, std::function<void()> done) override;
  void InitAnalytics(const std::string& playerId, std::function<void()> done) override;
  void InitSocial(std::function<void()> done) override;

  BackendEvents* Events() const { return events_.get(); }
  ServiceGameAnalytics* GameAnalytics() const { return gameAnalytics_.get(); }
  ServiceSocial* Social() const { return social_.get(); }

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnFetchCompleted(ServiceRemoteConfig& config);
  void OnSignInFailed();
  void BackUp(double now);

  Port<StartupServices>::Registration port_;
  std::shared_ptr<BackendEvents> events_;
  std::shared_ptr<StoreReview> review_;
  std::shared_ptr<ServiceGameAnalytics> gameAnalytics_;
  std::shared_ptr<ServiceSocial> social_;
  std::function<void(const RemoteConfig&)> fetched_;
  std::function<void()> failed_;
  engine::EventHandle fetchHandle_;
  engine::EventHandle failedHandle_;
  engine::EventHandle dataUpdated_;
  bool backupDue_ = false;
  double lastBackup_ = -kBackupSeconds;
};

}  // namespace game
