// The numbers that tie a store's build script to its sections: the tutorial
// number from which each section type counts as built (its opening number)
// and the step thresholds the stage, the stations, the events and the HUD
// compare the saved tutorial number with. Store 1 runs the long teaching
// script; every later store runs the short build order. The tutorial
// component of a store holds one of these and answers from it.
#pragma once

#include <span>

#include "game/core/enums.h"

namespace game {

// Which script a store runs. `Base` is the plain tutorial that opens nothing
// (every section counts as built, every threshold is 0).
enum class TutorialScript { Base = 0, Tutorial01 = 1, Tutorial02 = 2 };

struct OpeningStep {
  ObjectType type;
  int number;  // the section counts as built from this tutorial number on
};

class TutorialSteps {
 public:
  // Store 1 teaches with Tutorial01; every later store builds with Tutorial02.
  static TutorialScript ScriptForStage(int stageNumber);
  static const TutorialSteps& For(TutorialScript script);
  static const TutorialSteps& ForStage(int stageNumber) { return For(ScriptForStage(stageNumber)); }

  TutorialScript Script() const { return script_; }

  // The tutorial number from which a section of `objType` counts as built;
  // 0 (built from the start) for a type the script does not open.
  int GetOpenObjectTutorialNumber(ObjectType objType) const;
  // True when a store at `tutorialNumber` shows `objType` as built.
  bool IsBuilt(ObjectType objType, int tutorialNumber) const {
    return GetOpenObjectTutorialNumber(objType) <= tutorialNumber;
  }
  int GetPointTutorialNumber() const { return 0; }
  // The sections the script opens, in opening order.
  std::span<const OpeningStep> OpeningOrder() const { return openings_; }

  // The final step number; the script ends when the store loads at it.
  int lastNumber() const { return lastNumber_; }
  // The step from which the counter's and the drive-through's stationed
  // staff are set up (one before their staff sign counts as built).
  int GetEmployCounterNumber() const { return StepBefore(ObjectType::Counter_employ); }
  int GetEmployDriveThrNumber() const { return StepBefore(ObjectType::DrivingThr_employ); }
  // The rotation event runs while the tutorial number is above this.
  int GetRotationNumber() const { return rotationEvent_; }
  // Interstitial advertisements loop while the tutorial number is above this
  // (store 1 also hides its point display below it).
  int GetAdsInterNumber() const { return adsInter_; }
  // The map, skin and shop buttons show from this step on.
  int GetIconBtnShowNumber() const { return iconBtnShow_; }
  // The step that waits for a machine's clothes level to rise: one before the
  // opening number of `lvUpType` (Machine1_LvUp1 … Machine2_LvUp2).
  int GetMachineUpgradeStep(ObjectType lvUpType) const { return StepBefore(lvUpType); }

  // Fixed steps that other parts of the store compare with, whatever the
  // script: the stations' staff and upgrade signs appear only after step 25;
  // store 1 keeps the counter's staff sign for step 12 and after step 24,
  // and hides the compass below step 36; a store at step 2 or less puts the
  // player at the start point.
  static constexpr int kStationSignsAfter = 25;
  static constexpr int kStage1CounterSignStep = 12;
  static constexpr int kStage1CounterSignAfter = 24;
  static constexpr int kStage1CompassFrom = 36;
  static constexpr int kPlayerStartUpTo = 2;

 private:
  TutorialSteps(TutorialScript script, int lastNumber, int rotationEvent, int adsInter, int iconBtnShow,
                std::span<const OpeningStep> openings)
      : script_(script),
        lastNumber_(lastNumber),
        rotationEvent_(rotationEvent),
        adsInter_(adsInter),
        iconBtnShow_(iconBtnShow),
        openings_(openings) {}

  // Opening number − 1, or 0 when the script does not open the type.
  int StepBefore(ObjectType t) const {
    int n = GetOpenObjectTutorialNumber(t);
    return n > 0 ? n - 1 : 0;
  }

  TutorialScript script_;
  int lastNumber_;
  int rotationEvent_;
  int adsInter_;
  int iconBtnShow_;
  std::span<const OpeningStep> openings_;
};

}  // namespace game
