// GameController: starts a store once its scene is up (ready, the store and
// its save loaded, the player placed, then playing 1.5 s later), saves the
// store's record when the program pauses or quits (with the player put back
// at the restart point) and when a scene goes. The first one survives scene
// changes; each store scene's own start runs on the one that scene brought.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/core/singletons.h"

namespace engine {
class Scene;
}

namespace game {

class GameController : public engine::ComponentT<GameController, MonoSingleton<GameController>> {
 public:
  static constexpr float kPlayingDelay = 1.5f;
  static constexpr int kTargetFrameRate = 60;
  static constexpr int kTweeners = 500;
  static constexpr int kSequences = 312;
  static constexpr const char* kOfficeScene = "3.Office";

  // False until the first game start of the run.
  bool isAppStarted = false;
  // Whether the next store start shows the store-name toast (the office
  // clears it).
  bool isToast = true;

  GameController() = default;
  // A copy starts without subscriptions.
  GameController(const GameController& other);

  bool IsPlaying() const;
  void OnMain();
  void OnLoadStage();
  void OnGameStart();
  // The player back to the restart point (the start point at tutorial 1)
  // and the store's record saved.
  void Quit();
  void OnSceneUnloaded(engine::Scene& scene);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine OnGameStartIE();
  void EnsureSaveLoop();

  engine::EventHandle sceneUnloading_;
  engine::EventHandle sceneUnloaded_;
  engine::EventHandle pause_;
  engine::EventHandle quitting_;
};

}  // namespace game
