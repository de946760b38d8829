// The set-ups both build scripts share: small pieces a step's row names.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "game/core/enums.h"

namespace game {

class Stack;
class Tutorial;

namespace script_helpers {

// The gift of the speed step: roller skates.
constexpr int kSpeedGift = 1;

// The pile's object, for an arrow over it.
engine::GameObject* PileObject(const engine::Ref<Stack>& pile);
// The player starts over: nothing carried, its skin, its start point.
void ResetPlayer();
// A store's first step after its reset: the starting money pile (with the
// arrow over it in store 1), the player at its start, the camera on it.
void LayOutStart(Tutorial& t, bool arrow);
// The next customer is the store's first.
void FirstCustomer(Tutorial& t);
// A station's level data starts at its first level.
void GimmickInit(ObjectType station);
void HideStaffSign(Tutorial& t, ObjectType station);
// A station's staff sign shown with the arrow over it and the indicator on
// the station (`counter`: the counter, otherwise the drive-through window).
void StaffSignStep(Tutorial& t, ObjectType station, bool counter);
// The tutorial customer of the step's row is due; the step remembers itself.
void TutorialCustomer(Tutorial& t);
void IndicatorOffAndTutorialCustomer(Tutorial& t);
// No target for the indicator after a camera move; the indicator off.
void ClearArrowTarget(Tutorial& t);
void StartRotation(Tutorial& t);
// The store's first flash sale and fan signing are flagged.
void SaleEventFirst(Tutorial& t);
void FanSignEventFirst(Tutorial& t);
// Machine m's clothes level is set to `level`, then its clothes sign waits.
void MachineClothesStep(Tutorial& t, int machine1_2, int level);
template <int Machine, int Level>
void MachineStep(Tutorial& t) {
  MachineClothesStep(t, Machine, Level);
}

}  // namespace script_helpers
}  // namespace game
