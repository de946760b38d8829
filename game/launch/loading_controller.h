// LoadingController: the start-up of the loading scene "0.Loading". At its
// creation it reads the settings (switching to the stored language and then
// showing the "loading" caption), the global data and the mission counters.
// Online, the sign-in and the remote configuration that follows it start the
// outside services one after the other and then the first store; offline,
// or when the sign-in fails, the scene waits 2 s and starts the first store,
// unless the game may only be played online (then a toast says so and the
// game stays here).
//
// The first store is the one played last (StagePrev), else `startingStage`.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/services/startup_services.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class LoadingController : public engine::ComponentT<LoadingController> {
 public:
  static constexpr float kOfflineWaitSeconds = 2.0f;
  static constexpr float kServiceGapSeconds = 0.2f;
  static constexpr float kToastSeconds = 3.0f;
  // Online without an answer from the sign-in after this long (counted from
  // the offline check), the game starts as if offline. A sign-in that fails
  // lets it go on at once.
  static constexpr float kSignInWaitSeconds = 8.0f;

  engine::Ref<engine::Text> textObj;
  engine::Ref<engine::Button> startBtn;
  std::string startingStage = "Stage1";  // the scene name of the first store

  // A store to open instead of the remembered one (the developer's --stage).
  static void SetStoreOverride(std::string name);
  static const std::string& StoreOverride();

  // The store the game opens: the override, else StagePrev, else
  // startingStage.
  std::string StoreToOpen() const;

  void OnRemoteFetched(const RemoteConfig& config);
  // The sign-in failed while the device seemed online: the offline toast,
  // and the start goes on as offline.
  void OnSignInFailed();
  // Starts the first store (once).
  void OnClick();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartIE();
  engine::Routine ServicesIE(std::string playerId);
  void SetCaption();

  bool started_ = false;
  bool sequenceStarted_ = false;
  bool signInFailed_ = false;
};

}  // namespace game
