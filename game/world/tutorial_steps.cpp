// The opening numbers and thresholds of the two build scripts.
#include "game/world/tutorial_steps.h"

namespace game {

namespace {

using T = ObjectType;

// Store 1: a 45-step introduction that also teaches carrying, selling,
// cleaning and hiring, so the sections open further apart.
constexpr OpeningStep kTutorial01[] = {
    {T::Door, 3},
    {T::ClothesStand, 4},
    {T::FittingRoom1, 5},
    {T::Machine1, 6},
    {T::Counter, 7},
    {T::Counter_employ, 13},
    {T::FittingRoom2, 14},
    {T::HR, 17},
    {T::Upgrade, 19},
    {T::DrivingThr, 20},
    {T::PackingTable, 23},
    {T::DrivingThr_employ, 26},
    {T::FittingRoom3, 30},
    {T::FittingRoom4, 31},
    {T::SaleEvent, 32},
    {T::Machine1_LvUp1, 34},
    {T::Machine2, 35},
    {T::FanSignEvent, 36},
    {T::FittingRoom5, 37},
    {T::Machine2_LvUp1, 38},
    {T::Machine1_LvUp2, 40},
    {T::FittingRoom6, 42},
    {T::Machine2_LvUp2, 43},
    {T::FittingRoom7, 44},
    {T::FittingRoom8, 45},
};

// Every later store: a 26-step build order. The stations' staff posts are
// not steps of their own here, so they count as built from the start.
constexpr OpeningStep kTutorial02[] = {
    {T::Door, 3},
    {T::ClothesStand, 4},
    {T::FittingRoom1, 5},
    {T::Machine1, 6},
    {T::Counter, 7},
    {T::FittingRoom2, 8},
    {T::HR, 10},
    {T::Upgrade, 11},
    {T::DrivingThr, 12},
    {T::PackingTable, 13},
    {T::FittingRoom3, 14},
    {T::FittingRoom4, 15},
    {T::SaleEvent, 16},
    {T::Machine1_LvUp1, 17},
    {T::Machine2, 18},
    {T::FanSignEvent, 19},
    {T::FittingRoom5, 20},
    {T::Machine2_LvUp1, 21},
    {T::Machine1_LvUp2, 22},
    {T::FittingRoom6, 23},
    {T::Machine2_LvUp2, 24},
    {T::FittingRoom7, 25},
    {T::FittingRoom8, 26},
};

}  // namespace

TutorialScript TutorialSteps::ScriptForStage(int stageNumber) {
  return stageNumber <= 1 ? TutorialScript::Tutorial01 : TutorialScript::Tutorial02;
}

const TutorialSteps& TutorialSteps::For(TutorialScript script) {
  static const TutorialSteps kBase(TutorialScript::Base, 0, 0, 0, 0, {});
  static const TutorialSteps kFirst(TutorialScript::Tutorial01, 45, 28, 21, 22, kTutorial01);
  static const TutorialSteps kLater(TutorialScript::Tutorial02, 26, 8, 1, 1, kTutorial02);
  switch (script) {
    case TutorialScript::Tutorial01:
      return kFirst;
    case TutorialScript::Tutorial02:
      return kLater;
    case TutorialScript::Base:
      break;
  }
  return kBase;
}

int TutorialSteps::GetOpenObjectTutorialNumber(ObjectType objType) const {
  for (const OpeningStep& s : openings_)
    if (s.type == objType) return s.number;
  return 0;
}

}  // namespace game
