// The store's build script. Every store is built up by a numbered script:
// each step opens one build sign or sets one small task, shows a guide line,
// points the arrows at the goal (often moving the camera there) and waits
// for its condition; when it holds, the saved tutorial number goes up by one
// and, after the step's delay, the next step is set up. The saved number is
// therefore also the store's build progress (the stage restores every
// section whose opening number has been reached).
//
// Store 1 teaches with Tutorial01 (45 steps: carrying, selling, cleaning,
// hiring); every later store builds with Tutorial02 (26 steps). Both are
// tables of steps (tutorial_script.h); this base runs a table.
//
// Completing a step never sets up the last number itself: the closing step
// (the tutorial ends) runs when the store is next loaded at that number.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/enums.h"
#include "game/meta/tutorial_script.h"
#include "game/stage/stage_tutorial.h"

namespace game {

class AIManager;
class BuildSign;
class GameInfo;
class StackMoney;
class StageManager;
class StagePrefab;

class Tutorial : public engine::ComponentT<Tutorial>, public StageTutorial {
 public:
  // A camera focus holds the game still this long past its own time.
  static constexpr float kFocusTail = 0.5f;
  // The starting money lies on its pile in bundles of a tenth.
  static constexpr int kFirstMoneyBundles = 10;
  // The normal arrow's height over a pile or a spot the step points at.
  static constexpr float kArrowOverPile = 3.0f;

  engine::Ref<StagePrefab> myStage;
  // What the direction indicator points at after a camera move.
  engine::Ref<engine::GameObject> arrowTarget;
  // The current step's condition is tested every frame.
  bool isChectNext = false;
  int lastNumber = 0;
  int Num_employCounter = 0;
  int Num_employDriveThr = 0;
  int Num_rotationEvent = 0;
  int Num_adsInter = 0;
  int Num_iconBtnShow = 0;
  // Offered to the HUD: the mission button shows from this step on.
  int Num_iconMissionBtnShow = 0;
  // The step that waits for a tutorial customer.
  int Num_specialCustomer = 0;
  // The steps that wait for a machine's clothes level.
  int machine1_upgrade1 = 0, machine2_upgrade1 = 0, machine1_upgrade2 = 0, machine2_upgrade2 = 0;
  engine::Ref<AIManager> AI;
  // The store's script is running: set at the store's start, cleared at the
  // last step.
  bool isTutorial = false;
  // The key of the guide line now shown ("tuto07"); empty: none.
  std::string guidekey;

  Tutorial() = default;
  // A copy waits for nothing.
  Tutorial(const Tutorial& other);

  // --- what the stage asks
  void Init() override;
  bool IsActive() const override { return isTutorial; }
  void SetActive(bool active) override { isTutorial = active; }
  const TutorialSteps& Steps() const override;
  void CameraMoveSet(engine::GameObject& target, float focusTime, float delayTime) override;
  void SetArrowTarget(engine::GameObject* target) override { arrowTarget = target; }

  // --- the step machinery
  // Sets up step `num`: saved as the tutorial number, the store playing,
  // guide and arrow off, the condition tested; then the step's own set-up.
  virtual void SetUnlock(int num);
  // Completes the current step: the number goes up by one (saved),
  // `callback` runs, and the next step is set up after `delayTime` unless
  // the new number is the last.
  void OnFucExecuted(float delayTime, std::function<void()> callback = {});
  // Goes on without completing anything.
  void PlayNext(float delayTime);
  // The machine clothes steps: machine 1 or 2's clothes sign is offered with
  // guide 23, and the step completes when its level rises above `level`.
  void SetUpgradeMachine(int machine1_2);
  void FucUpgradeMachine(int checkNum);

  // Guide n: key "tuto" + two digits in the table "tutorial".
  static std::string GetGuideKey(int idx);
  static std::string GetGuideString(int idx);
  // The progress event: "CP" with "STAGE<n>" = the step number.
  void SetAnalyticsLog(int param);
  void SetGameStatePause();
  void SetGameStatePlay();
  // After a camera move: the indicator points at arrowTarget again.
  void SetArrowDirect();

  // --- the numbers other parts compare with (from Steps())
  int GetOpenObjectTutorialNumber(ObjectType objType) const { return Steps().GetOpenObjectTutorialNumber(objType); }
  int GetPointTutorialNumber() const { return Steps().GetPointTutorialNumber(); }
  int GetEmployCounterNumber() const { return Num_employCounter; }
  int GetEmployDriveThrNumber() const { return Num_employDriveThr; }
  int GetRotationNumber() const { return Num_rotationEvent; }
  int GetAdsInterNumber() const { return Num_adsInter; }
  int GetIconBtnShowNumber() const { return Num_iconBtnShow; }
  int GetMissionBtnShowNumber() const { return Num_iconMissionBtnShow; }
  void SetIsTutorial(bool b) { isTutorial = b; }
  bool GetIsTutorial() const { return isTutorial; }

  // --- what the steps' set-ups use
  // The step now set up (0 while waiting between steps).
  int CurrentStep() const { return current_ ? current_->number : 0; }
  const ScriptStep* CurrentRow() const { return current_; }
  // The script's table; empty for the base.
  virtual std::span<const ScriptStep> Script() const { return {}; }
  // Shows guide n (remembered for a language change).
  void ShowGuide(int idx);
  // The normal arrow at `at` + offset, and the indicator on `station`.
  void ArrowAt(engine::GameObject* at, engine::Vec3 offset, engine::GameObject* station);
  void SpeechAfter(int speech, float seconds);
  // The starting money pile with the door's price, the indicator on it and
  // (store 1) the arrow over it.
  void OfferFirstMoney(bool arrow);
  // Runs `fn` after `seconds` while this component lives.
  void Later(float seconds, std::function<void()> fn);
  // The step's progress event was sent before it completed.
  void MarkProgressSent() { progressSent_ = true; }
  void HideFirstMoney();
  // A station's staff or level sign shown and ready to be paid.
  void ShowStaffSign(ObjectType station);
  // A staff post's section stands (its cashier was hired).
  void StandPost(ObjectType post);
  StageManager* Manager() const;
  GameInfo* Info() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The thresholds of the script's numbers, set when it is enabled.
  void SetThresholds();
  // Whether the current step's polled condition holds now.
  virtual bool Holds(const ScriptStep& step);
  // The script's re-shown guide on a settings change (a new language).
  void OnSettingsUpdated();

 private:
  // The number goes up by one (saved), `callback` runs, and the next step
  // is set up after `delayTime` unless the new number is the last.
  void Advance(float delayTime, std::function<void()> callback);
  void SetUpRow(const ScriptStep& step);
  void OfferSign(const ScriptStep& step);
  void Complete(const ScriptStep& step);
  // Awaiting an event of the step: any older wait is dropped first.
  void AwaitSign(BuildSign& sign, const ScriptStep& step);
  void AwaitPopup(const ScriptStep& step);
  void Release();
  engine::Routine NextIE(int number, float delay);
  engine::Routine SpeechIE(int speech, float seconds);
  engine::Routine FocusIE(float seconds);
  engine::Routine LaterIE(float seconds, std::function<void()> fn);
  bool progressSent_ = false;

  const ScriptStep* current_ = nullptr;
  int64_t setUpFrame_ = 0;
  // A machine step's clothes level when it was set up.
  int machineLevelAtEntry_ = 0;
  // Counts the set-ups: an event from an older step finds a newer token.
  int token_ = 0;
  int focusToken_ = 0;
  bool guideShown_ = false;
  engine::Ref<BuildSign> awaitedSign_;
  engine::EventHandle signHandle_;
  engine::Ref<StackMoney> firstMoney_;
  engine::EventHandle moneyHandle_;
  engine::EventHandle settingsHandle_;
  bool listeningSettings_ = false;
};

// Store 1: the 45-step introduction.
class Tutorial01 : public engine::ComponentT<Tutorial01, Tutorial> {
 public:
  // Step 9's speech has come (once per visit of the step).
  bool isCheck = false;
  // The current step waits for the player to pick up clothes.
  bool isTakeClothesNumber = false;

  std::span<const ScriptStep> Script() const override;
  const TutorialSteps& Steps() const override;
  void SetUnlock(int num) override;

 protected:
  bool Holds(const ScriptStep& step) override;
};

// Every later store: the 26-step build order.
class Tutorial02 : public engine::ComponentT<Tutorial02, Tutorial> {
 public:
  // The store was entered at its first steps this start: step 2 puts the
  // player at the starting money's place.
  bool isRestart = true;

  std::span<const ScriptStep> Script() const override;
  const TutorialSteps& Steps() const override;
};

}  // namespace game
