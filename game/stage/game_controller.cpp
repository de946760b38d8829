// The store's start sequence, and saving on pause, quit and scene change.
#include "game/stage/game_controller.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/application.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "game/characters/follow_camera.h"
#include "game/characters/player.h"
#include "game/core/zr_util.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/data/save_load_data.h"
#include "game/stage/register_stage.h"
#include "game/stage/stage_manager.h"

namespace game {

namespace {
constexpr const char* kLog = "GameController";

engine::Scene* ActiveScene() { return engine::Runtime::Current().Scenes().ActiveScene(); }
// With no active scene this is false, the same answer as for a store.
bool InOffice() {
  const engine::Scene* s = ActiveScene();
  return s && s->Name() == GameController::kOfficeScene;
}
}  // namespace

// The four event handles keep their defaults, so the copy's OnDestroy does not hand the source's
// handles to Unsubscribe. The copy makes its own subscriptions in Awake and Start.
GameController::GameController(const GameController& other)
    : ComponentT(other), isAppStarted(other.isAppStarted), isToast(other.isToast) {}

// A later controller skips the registration and the move out of its scene, but still applies the
// screen, frame rate and tween settings and makes its own subscriptions.
void GameController::Awake() {
  if (!Instance() || Instance() == this) {
    Register(this);
    // Detached first, keeping its world placement, so that it does not go down with a parent that
    // belongs to the scene.
    if (transform().Parent()) transform().SetParent(nullptr, true);
    engine::Runtime::Current().Scenes().DontDestroyOnLoad(gameObject());
  }
  // Multi-touch stays off: the joystick follows the first finger only.
  engine::Screen::Get().SetNeverSleep(true);
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  engine::tween::SetCapacity(kTweeners, kSequences);

  // The callbacks hold a Ref instead of a bare pointer and look it up on each call, so one that
  // outlives the controller does nothing.
  engine::Ref<GameController> self(this);
  engine::Application& app = engine::Application::Get();
  pause_ = app.onPause.Subscribe([self](bool paused) {
    // Nothing runs on resume.
    if (GameController* gc = self.Get(); gc && paused) gc->Quit();
  });
  quitting_ = app.onQuitting.Subscribe([self] {
    if (GameController* gc = self.Get()) gc->Quit();
  });
}

void GameController::Start() {
  // Time scale is global and StageManager sets it to 0 for full-screen ads; a store must not start
  // with its timed waits frozen.
  engine::Time::SetTimeScale(1);
  engine::Ref<GameController> self(this);
  engine::SceneManager& scenes = engine::Runtime::Current().Scenes();
  // The store's record is written while its objects still stand: once the
  // scene has gone there is nothing left to save.
  sceneUnloading_ = scenes.sceneUnloading.Subscribe([self](engine::Scene&) {
    if (self.Get()) SaveLoadData::SaveCurrent();
  });
  sceneUnloaded_ = scenes.sceneUnloaded.Subscribe([self](engine::Scene& s) {
    if (GameController* gc = self.Get()) gc->OnSceneUnloaded(s);
  });
  OnMain();
}

void GameController::OnDestroy() {
  // At program end the runtime may be gone before this object, and the scene events with it.
  if (!engine::Runtime::HasCurrent()) return;
  engine::Runtime::Current().Scenes().sceneUnloading.Unsubscribe(sceneUnloading_);
  engine::Runtime::Current().Scenes().sceneUnloaded.Unsubscribe(sceneUnloaded_);
  engine::Application& app = engine::Application::Get();
  app.onPause.Unsubscribe(pause_);
  app.onQuitting.Unsubscribe(quitting_);
}

bool GameController::IsPlaying() const {
  const GameInfo* gi = GameInfo::Instance();
  return gi && gi->IsPlaying();
}

// Puts the game in Ready, then hands over to the stage manager. InitStage calls back into
// OnLoadStage before it returns; if it finds no StagePrefab the callback is not run and the state
// stays Ready.
void GameController::OnMain() {
  GameInfo* gi = GameInfo::Instance();
  if (gi) gi->state = GameState::Ready;
  if (engine::Scene* s = ActiveScene(); s && s->Name() != kOfficeScene) {
    // OnSceneUnloaded compares against this name to recognise the store that is going. The office
    // is left out, so the last store's name survives a visit there.
    if (GlobalData* data = GlobalData::I()) data->SetStagePrev(s->Name());
  }
  StageManager* stage = StageManager::Instance();
  if (!stage) {
    engine::log::Error(kLog, "GameController : no StageManager in the scene; the store does not start");
    return;
  }
  EnsureSaveLoop();
  engine::Ref<GameController> self(this);
  stage->InitStage([self] {
    if (GameController* gc = self.Get()) gc->OnLoadStage();
  });
}

void GameController::EnsureSaveLoop() {
  // Every store scene saves its record every 10 seconds; a scene file that
  // brings no save loop gets one on the stage manager's object.
  if (detail::FindFirstInLoadedScenes<SaveLoadData>()) return;
  if (StageManager* stage = StageManager::Instance()) stage->gameObject().AddComponent<SaveLoadData>();
}

// The order matters: GameInfo is set up before the player's OnReady, and OnGameStart comes last
// because it starts the countdown to Playing.
void GameController::OnLoadStage() {
  if (Plinth::FollowCamera* cam = Plinth::FollowCamera::Instance()) cam->InitCamera();
  if (GameInfo* gi = GameInfo::Instance())
    gi->Init();
  else
    engine::log::Error(kLog, "GameController : no GameInfo; the store runs without its save");
  if (Player* p = detail::FindFirstInLoadedScenes<Player>()) p->OnReady();
  OnGameStart();
}

void GameController::OnGameStart() {
  engine::log::Info(kLog, " GameController : OnGameStart() ");
  StartCoroutine(OnGameStartIE());
  isAppStarted = true;
}

engine::Routine GameController::OnGameStartIE() {
  co_await engine::WaitForSeconds(kPlayingDelay);
  if (GameInfo* gi = GameInfo::Instance()) gi->state = GameState::Playing;
  // The state is already Playing when the stage manager looks up its sections and initialises its
  // stations.
  if (StageManager* stage = StageManager::Instance()) stage->OnGameStart();
  zrUtil::Vibrate(VibrateLevel::Heavy);
}

void GameController::Quit() {
  // Done ahead of the checks below, so it also takes effect in the office or without a stage
  // manager.
  GameInfo::SetOfficeFirst(0);
  StageManager* stage = StageManager::Instance();
  if (!stage || InOffice()) return;
  GameInfo* gi = GameInfo::Instance();
  // Before GameInfo is initialised there is no loaded state to write, and saving is skipped.
  if (!gi || !gi->IsInitialized()) return;
  const Trans point = gi->GetTutorialNumber() == 1 ? Trans::Player_Start : Trans::Player_ReStart;
  if (engine::Transform* t = stage->GetTransform(point))
    gi->SetPlayerPosition(t->Position());
  else
    engine::log::Warn(kLog, "Quit: the store has no waypoint {}; the player is saved where it stands", ToInt(point));
  // Comes after the position is set, so the record carries the restart point.
  SaveLoadData::SaveCurrent();
}

void GameController::OnSceneUnloaded(engine::Scene& scene) {
  // The record was saved as the scene began to go (sceneUnloading).
  const GlobalData* data = GlobalData::I();
  // KillAll reaches tweens everywhere, so it is limited to the unloading of the recorded store.
  // Stopping the coroutines also cancels an OnGameStartIE still waiting out its 1.5 s.
  if (data && scene.Name() == data->StagePrev()) {
    engine::tween::KillAll();
    StopAllCoroutines();
  }
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindGameController() {
  using engine::Registry;
  Registry::Component<GameController>("GameController")
      .Field("isAppStarted", &GameController::isAppStarted)
      .Field("isToast", &GameController::isToast);
}

}  // namespace game
