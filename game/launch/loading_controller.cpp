// The loading scene's start-up.
#include "game/launch/loading_controller.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/render/application.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/port.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/hub/global_event.h"
#include "game/hub/global_popups.h"
#include "game/hub/localization.h"
#include "game/hub/localizer.h"
#include "game/hub/missions.h"
#include "game/launch/register_launch.h"
#include "game/online/online_stats.h"

namespace game {

namespace {
// Takes the loading scene from its first words to the opening stage. Awake loads the settings, the
// language and the saved data; Start begins the sign-in when connected and runs StartIE in either
// case as the offline path. A successful sign-in sets sequenceStarted_ and leaves the start to
// ServicesIE, while a failure or the time limit lets StartIE go on. Both paths meet in OnClick,
// where started_ lets the game start once.
constexpr const char* kControllerLog = "LoadingController";

std::string& OverrideSlot() {
  static std::string name;
  return name;
}

std::string Localized(const std::string& table, const std::string& key) {
  return Port<Localization>::Get().Localize(table, key);
}

void Toast(const std::string& key, float seconds) {
  Port<GlobalPopups>::Get().ShowToast(Localized("system", key), seconds);
}
}  // namespace

void LoadingController::SetStoreOverride(std::string name) { OverrideSlot() = std::move(name); }
const std::string& LoadingController::StoreOverride() { return OverrideSlot(); }

std::string LoadingController::StoreToOpen() const {
  // The override comes first, then the previous stage kept in GlobalData, and startingStage when
  // both are empty.
  if (!StoreOverride().empty()) return StoreOverride();
  const GlobalData* data = GlobalData::I();
  const std::string prev = data ? data->StagePrev() : std::string();
  return prev.empty() ? startingStage : prev;
}

void LoadingController::Awake() {
  if (engine::Button* b = startBtn.Get()) b->interactable = false;
  if (GlobalSetting* setting = GlobalSetting::I()) {
    // The language is chosen before any words show: the saved choice, or on
    // a first launch (no settings file: the defaults) the device's.
    setting->Load();
    // A start language of 0 or more wins over the saved one; otherwise the saved value is passed
    // on, and -1 makes ChangeLocale ask the device. ChangeLocale stores its result, so a start
    // language replaces the saved choice.
    const int start = Localizer::StartLanguage();
    engine::Ref<LoadingController> self(this);
    Localizer::I()->ChangeLocale(start >= 0 ? start : ToInt(setting->Language()), [self] {
      if (LoadingController* lc = self.Get()) lc->SetCaption();
    });
  }
  if (GlobalData* data = GlobalData::I()) data->Load();
  Port<Missions>::Get().Load();
}

void LoadingController::SetCaption() {
  if (engine::Text* t = textObj.Get()) t->SetText(Localized("system", "loading"));
}

void LoadingController::Start() {
  GlobalSetting* setting = GlobalSetting::I();
  const bool online = setting && setting->CheckConnected();
  if (online) {
    // The answers may come after this scene is gone, so the callbacks hold a Ref and do nothing
    // once it is empty.
    engine::Ref<LoadingController> self(this);
    Port<StartupServices>::Get().SignInAndFetch(
        [self](const RemoteConfig& config) {
          if (LoadingController* lc = self.Get()) lc->OnRemoteFetched(config);
        },
        [self] {
          if (LoadingController* lc = self.Get()) lc->OnSignInFailed();
        });
  } else {
    Toast("offline", kToastSeconds);
  }
  StartCoroutine(StartIE());
}

engine::Routine LoadingController::StartIE() {
  co_await engine::WaitForSecondsRealtime(kOfflineWaitSeconds);
  const GlobalSetting* setting = GlobalSetting::I();
  const bool onlyOnline = setting && setting->OnlyOnlinePlay();
  if (setting && setting->IsConnected()) {
    // Online the services start the game; when the sign-in fails or never
    // answers, the game goes on as it does offline.
    const double until = engine::Time::UnscaledTime() + kSignInWaitSeconds;
    co_await engine::WaitUntil(
        [this, until] { return sequenceStarted_ || signInFailed_ || engine::Time::UnscaledTime() >= until; });
    // ServicesIE is under way and calls OnClick itself; going on here would start the game before
    // the services have answered.
    if (sequenceStarted_) co_return;
    if (!signInFailed_)
      engine::log::Warn(kControllerLog, "no answer from the sign-in after {:.0f} s; starting as if offline",
                        kSignInWaitSeconds);
  }
  if (onlyOnline) {
    engine::log::Warn(kControllerLog, "offline, and the game is set to be played online only: it does not start");
    Toast("offline-noplay", kToastSeconds);
    co_return;
  }
  OnClick();
}

void LoadingController::OnSignInFailed() {
  // A failure reported after the services began, or a second one, changes nothing and shows no
  // further toast.
  if (sequenceStarted_ || signInFailed_) return;
  signInFailed_ = true;
  engine::log::Warn(kControllerLog, "the sign-in failed; starting as if offline");
  Toast("offline", kToastSeconds);
}

void LoadingController::OnRemoteFetched(const RemoteConfig& config) {
  const GlobalSetting* setting = GlobalSetting::I();
  const std::string installed = setting ? setting->BuildVersion() : std::string();
  if (IsNewVersionUpdated(installed, config.marketVersion)) {
    engine::log::Info(kControllerLog, "a newer version is out: {} (this is {})", config.marketVersion, installed);
    OnlineStats::Get().updateNoticeShown = true;
    // Copied because the notice's callback may run after this function returns, when config may be
    // gone.
    const std::string address = config.storeAddress;
    Port<GlobalPopups>::Get().OpenNotice(
        Localized("ui", "notice"), Localized("system", "newversionupdated") + "\nv" + config.marketVersion, [address] {
          engine::log::Info(kControllerLog, "opening the store page {} and quitting", address);
          engine::Application::Get().Quit();
        });
  }
  // The notice does not hold up the start. A second fetch can show it again, but this check keeps
  // the services from being started twice.
  if (sequenceStarted_) return;
  sequenceStarted_ = true;
  StartCoroutine(ServicesIE(config.playerId));
}

// playerId is taken by value so that the routine owns it across its waits; OnRemoteFetched has the
// config just as a reference.
engine::Routine LoadingController::ServicesIE(std::string playerId) {
  StartupServices& services = Port<StartupServices>::Get();
  // Each service answers through its own flag; a late answer after this
  // scene has gone only sets a flag nobody reads.
  auto flag = [] { return std::make_shared<bool>(false); };
  // The callback shares ownership of the flag, so it can still write to it after the routine and
  // its own copy are gone.
  auto raise = [](const std::shared_ptr<bool>& f) { return [f] { *f = true; }; };
  auto until = [](const std::shared_ptr<bool>& f) { return engine::WaitUntil([f] { return *f; }); };
  const auto appOpen = flag(), mediation = flag(), analytics = flag(), social = flag();
  // The services start one at a time: each wait ends when that service calls back, and the next
  // begins after it. StartIE's time limit covers the sign-in, not these waits.
  services.InitAppOpenAds(raise(appOpen));
  co_await until(appOpen);
  services.InitMediation(playerId, raise(mediation));
  co_await until(mediation);
  services.InitAnalytics(playerId, raise(analytics));
  co_await until(analytics);
  co_await engine::WaitForSecondsRealtime(kServiceGapSeconds);
  services.InitSocial(raise(social));
  co_await until(social);
  co_await engine::WaitForSecondsRealtime(kServiceGapSeconds);
  OnClick();
}

void LoadingController::OnClick() {
  // Both routines can get here: once the time limit passes StartIE starts the game, and a late
  // sign-in may still run ServicesIE to its end. The second call stops here.
  if (started_) return;
  started_ = true;
  if (engine::Button* b = startBtn.Get()) b->interactable = false;
  engine::tween::KillAll();
  const std::string store = StoreToOpen();
  engine::log::Info(kControllerLog, "starting the game in {}", store);
  if (GlobalEvent* hub = GlobalEvent::I()) hub->LoadSceneStart(store);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindLoadingController() {
  using engine::Registry;
  // These strings are the scene file's names for the fields and have to stay in step with it.
  Registry::Component<LoadingController>("LoadingController")
      .Field("textObj", &LoadingController::textObj)
      .Field("startBtn", &LoadingController::startBtn)
      .Field("startingStage", &LoadingController::startingStage);
}

}  // namespace game
