// Machine: a production machine. It plays the production animation of the
// clothes kind it makes over and over; each time the animation ends one new
// garment lands on its pile, until the pile is full. The player and staff
// take from the pile; the next physics step with room starts the next
// production. Its clothes level (raised by the clothes signs) opens more
// kinds and swaps the machine's model; level and kind are kept in the save.
//
// The production animation of a kind is an object in aniList. When it
// carries an Animator whose "ProductionsAni" state has an "End" event, that
// event (heard by the MachineAnimation on the same object) finishes the
// garment. Otherwise the machine times the production itself: the state's
// clip length when there is one, productionLength otherwise, divided by the
// machine's speed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/core/enums.h"
#include "game/stations/max_marker.h"

namespace game {

class BuildSign_clothes;
class BuildSign_upgrade;
class Stack;

class Machine : public engine::ComponentT<Machine> {
 public:
  static constexpr const char* kProductionState = "ProductionsAni";
  static constexpr const char* kEndEvent = "End";

  engine::Ref<Stack> myStack;
  // Where staff stand to take clothes.
  engine::Ref<engine::Transform> goPosTrans;
  // One model per clothes level, level 1 first.
  std::vector<engine::Ref<engine::GameObject>> machineObjList;
  // One production animation object per clothes kind, kind 1 first.
  std::vector<engine::Ref<engine::GameObject>> aniList;
  engine::Ref<BuildSign_upgrade> upgrade;
  // Absent on a machine whose clothes never change.
  engine::Ref<BuildSign_clothes> upgradeClothes;
  // Taken from the unlock group the machine sits in.
  int32_t myType = ToInt(ObjectType::Machine1);
  int32_t machineNumber = 1;
  engine::Ref<engine::GameObject> maxUI;
  // A production is running, or production is held.
  bool isCreateClothes = true;
  // The change-clothes icon follows this machine.
  bool isChangeClothes = false;
  float delayTime = 0.5f;
  // Seconds one garment takes at speed 1 when no clip says so.
  float productionLength = 1.0f;

  ObjectType Type() const { return static_cast<ObjectType>(myType); }

  // Stage start: the pile's capacity from the machine's level.
  void Init();
  // Persists the clothes level and shows its model (at once with isInit,
  // after the upgrade burst and delayTime otherwise).
  void ChangeMachine(int32_t kindNum, bool isInit);
  // Makes clothesKind (1-based) from now on; a production going on is lost.
  void ChangeClothes(int32_t clothesKind);
  void OnChangeClothesIcon(bool b);
  int32_t GetClothesLevel() const;
  // One garment of the current kind onto the pile: the end of a production.
  void CreateClothes();

  // The model shown for the current level (null when none is).
  engine::GameObject* ShownModel() const;
  bool IsProducing() const { return producing_; }

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  class GameInfo* Info() const;
  void PlayAnimation();
  void StopProduction();
  void ShowModel();
  engine::Animator* DrivingAnimator(engine::GameObject& ani) const;
  engine::Routine HoldIE();
  engine::Routine ProductionIE(float seconds);
  engine::Routine ModelIE(float delay);

  // Production waits for the hold after enable, apart from isCreateClothes,
  // so that setting the kind at enable does not cut the hold short.
  bool held_ = false;
  bool producing_ = false;
  bool warnedSpeed_ = false;
  bool warnedInfo_ = false;
  engine::RoutineId productionId_;
  engine::RoutineId modelId_;
};

// Sits on a production animation's object and finishes the machine's
// garment at the animation's "End" event.
class MachineAnimation : public engine::ComponentT<MachineAnimation>, public engine::AnimationEventReceiver {
 public:
  engine::Ref<Machine> myMachine;

  void End();
  void OnAnimationEvent(const std::string& name) override;
  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void Awake() override;
};

// Carries the animation event of the HUD's change-clothes icon.
class ClothesIconAnimation : public engine::ComponentT<ClothesIconAnimation>, public engine::AnimationEventReceiver {
 public:
  // The icon's start animation is over: the HUD plays its idle loop.
  void AnimationEnd();
  void OnAnimationEvent(const std::string& name) override;
};

}  // namespace game
