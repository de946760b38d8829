// The cleaning robot: shows its flat battery and closed eyes until it is
// woken, then a smile and a green spark. It stands where the store puts it;
// its step only notices when an agent it may have been given arrives.
#include "game/characters/cleaning_robot.h"

#include "engine/scene/registry.h"
#include "game/characters/register_characters.h"
#include "game/stations/stack.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* g = obj.Get()) g->SetActive(on);
}

// Starts a sign's animation over from its first state; the sign was just
// shown, so its Animator is live.
void PlayFromStart(const engine::Ref<engine::Animator>& ani) {
  engine::Animator* a = ani.Get();
  if (!a || !a->controller || a->controller->states.empty()) return;
  const auto& states = a->controller->states;
  const int first = a->controller->defaultState;
  a->Play(states[static_cast<size_t>(first >= 0 && first < static_cast<int>(states.size()) ? first : 0)].name);
}

}  // namespace

void CleaningRobot::SetReady() {
  Show(eyeSleep, false);
  Show(noEnergy, false);
  Show(eyeSmile, true);
  Show(ready, true);
  PlayFromStart(ani_ready);
}

void CleaningRobot::SetSleep() {
  Show(eyeSmile, false);
  Show(ready, false);
  Show(eyeSleep, true);
  Show(noEnergy, true);
  PlayFromStart(ani_noEnergy);
}

// Every reference is a registered field, which the registry remaps.
void CleaningRobot::RemapRefs(const engine::RefRemap& map) { Component::RemapRefs(map); }

void CleaningRobot::OnEnable() {
  // The two signs' animations sit on the signs themselves.
  if (!ani_ready && ready) ani_ready = ready->GetComponent<engine::Animator>();
  if (!ani_noEnergy && noEnergy) ani_noEnergy = noEnergy->GetComponent<engine::Animator>();
  SetSleep();
}

void CleaningRobot::FixedUpdate() {
  engine::NavMeshAgent* agent = nav.Get();
  if (!agent || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh()) return;
  if (agent->RemainingDistance() > arrivalDistance || agent->PathPending())
    navIsMoving = true;
  else if (navIsMoving)
    navIsMoving = false;
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindCleaningRobot() {
  engine::Registry::Component<CleaningRobot>("CleaningRobot")
      .Field("eyeSmile", &CleaningRobot::eyeSmile)
      .Field("eyeSleep", &CleaningRobot::eyeSleep)
      .Field("ready", &CleaningRobot::ready)
      .Field("noEnergy", &CleaningRobot::noEnergy)
      .Field("myStack", &CleaningRobot::myStack)
      .Field("ani_ready", &CleaningRobot::ani_ready)
      .Field("ani_noEnergy", &CleaningRobot::ani_noEnergy)
      .Field("nav", &CleaningRobot::nav)
      .Field("arrivalDistance", &CleaningRobot::arrivalDistance)
      .Field("navIsMoving", &CleaningRobot::navIsMoving);
}

}  // namespace game
