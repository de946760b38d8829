// A build script as a table: one row per step, with what the step sets up,
// what completes it and how long the script waits before the next step.
// Tutorial01 and Tutorial02 are such tables; the tests read the same rows.
#pragma once

#include <cstdint>
#include <span>

#include "game/core/enums.h"

namespace game {

class Tutorial;

// How a step's sign is offered.
enum class SignView : uint8_t {
  None,         // the step offers no sign
  Plain,        // shown, no arrow, no camera move
  Camera,       // shown with a camera move to it
  ArrowCamera,  // shown with the arrow over it and a camera move (store 1)
};

// What completes a step.
enum class StepDone : uint8_t {
  FirstMoney,       // the player has collected the starting money pile
  Built,            // the step's sign is paid and built
  BuiltThenNotice,  // built; then the VIP-room notice, closed by the player
  CarriesClothes,   // the player carries clothes
  StandStocked,     // the clothes stand's pile is not empty
  TriedOn,          // a customer has finished trying on (room 1's bottom item is litter)
  RoomCleared,      // fitting room 1's pile is empty
  CarriesNothing,   // the player carries nothing
  CounterStaffed,   // a cashier stands at the counter
  WindowStaffed,    // a worker stands at the drive-through window
  CustomerSent,     // the spawner has sent the tutorial customer
  StaffHired,       // a roaming employee exists
  FreeJewels,       // the free-jewel notice was closed
  FreeReward,       // the gift (`arg`: its kind) was taken
  BoxPacked,        // the packing table has a finished box
  BusSent,          // the bus has been sent
  MachineLevel,     // machine `arg` has reached the level after the one set
  AtOnce,           // in the frame after the set-up
  PassOn,           // goes on at once without completing (PlayNext)
  Last,             // the last step: the tutorial ends
};

struct ScriptStep {
  int number = 0;
  int guide = 0;                       // guide line shown at set-up; 0: none
  ObjectType sign = ObjectType::None;  // the sign the step offers
  SignView view = SignView::None;
  StepDone done = StepDone::AtOnce;
  float delay = 0;  // seconds from completion to the next set-up
  int arg = 0;      // the machine, tutorial customer or gift of the step
  int speech = 0;   // speech bubble at set-up, after speechAfter seconds
  float speechAfter = 0;
  int speechDone = 0;  // speech bubble when the step completes
  // What else the step sets up, before its sign is offered.
  void (*setUp)(Tutorial&) = nullptr;
};

// Whether a step's completion is tested every frame (the others complete
// through an event: a sign built, a pile collected, a popup closed).
constexpr bool IsPolled(StepDone d) {
  switch (d) {
    case StepDone::FirstMoney:
    case StepDone::Built:
    case StepDone::BuiltThenNotice:
    case StepDone::FreeJewels:
    case StepDone::FreeReward:
    case StepDone::PassOn:
    case StepDone::Last:
      return false;
    default:
      return true;
  }
}

// The rows of a script, by step number; null when it has no such step.
const ScriptStep* FindStep(std::span<const ScriptStep> script, int number);

}  // namespace game
