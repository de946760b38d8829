// CleaningRobot: a decoration of the store that shows an out-of-energy face
// until it is woken; it never moves by itself.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"

namespace game {

class Stack;

class CleaningRobot : public engine::ComponentT<CleaningRobot> {
 public:
  engine::Ref<engine::GameObject> eyeSmile;
  engine::Ref<engine::GameObject> eyeSleep;
  engine::Ref<engine::GameObject> ready;
  engine::Ref<engine::GameObject> noEnergy;
  engine::Ref<Stack> myStack;
  engine::Ref<engine::Animator> ani_ready;
  engine::Ref<engine::Animator> ani_noEnergy;
  engine::Ref<engine::NavMeshAgent> nav;
  float arrivalDistance = 0.2f;
  bool navIsMoving = false;

  void SetReady();
  void SetSleep();

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void FixedUpdate() override;
};

}  // namespace game
