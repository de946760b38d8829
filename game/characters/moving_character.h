// MovingCharacter: the thin layer between a walking figure's logic (the
// player, customers, staff) and its body's animation state machine, plus the
// sway of the pile the figure carries. Every bool pose has a mirror field
// that game logic reads ("is it walking?"); the mirror follows every call,
// even on a figure whose body has no state machine, and the state machine
// hears only real changes.
#pragma once

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/scene/curve.h"
#include "game/core/pool_behaviour.h"
#include "game/stations/station_worker.h"

namespace game {

class Stack;

// The hair animation of a female body model; the figure forwards its run and
// named poses to it.
class HairAnimation : public engine::Component {
 public:
  virtual void Move(bool b) = 0;
  virtual void PlayAni(std::string_view name, bool b) = 0;
};

class MovingCharacter : public engine::ComponentT<MovingCharacter, PoolBehaviour>, public StationWorker {
 public:
  // The animation state machine's parameter names.
  static constexpr const char* kRun = "Run";
  static constexpr const char* kFastRun = "FastRun";
  static constexpr const char* kPickUp = "PickUp";
  static constexpr const char* kPick = "Pick";
  static constexpr const char* kPutOn = "PutOn";
  static constexpr const char* kCall = "Call";
  static constexpr const char* kDoze = "Doze";
  static constexpr const char* kAngry = "Angry";
  static constexpr const char* kCheer = "Cheer";
  static constexpr const char* kDance = "Dance";
  static constexpr const char* kCart = "Cart";
  static constexpr const char* kPacking = "Packing";
  static constexpr const char* kSelling = "Selling";

  // A pile sways only above this many items.
  static constexpr int kSwayFrom = 3;
  // Sideways shift per item height at full weight, and the decay per step.
  static constexpr float kSwayStep = -0.1f;
  static constexpr float kSwayDecay = 0.9f;

  // The body whose state machine is driven.
  engine::Ref<engine::GameObject> model;
  bool isDance = false;
  // Walking; what the rest of the game reads.
  bool IsMove = false;
  // The carrying pose.
  bool isPickUp = false;
  bool IsAngry = false;
  bool IsPutOn = false;
  bool IsCalling = false;
  bool IsDozing = false;
  bool IsFastRun = false;
  bool IsCheer = false;
  bool isStopWork = false;
  bool isCart = false;
  bool isPick = false;
  engine::Ref<PoolBehaviour> myPool;
  engine::Ref<engine::Animator> animator;
  engine::Ref<HairAnimation> femaleData;
  // Current sway of the carried pile; the steering keeps it in −0.3 … 0.3.
  float stackGradient = 0;
  // Sway weight by relative height in the pile: 0 at the bottom … 1 at the top.
  engine::AnimationCurve stackGradientCurve;

  // At enable, by the figure's owner: the pool entry and state machine are
  // taken, the work and pose flags cleared, standing and empty-handed.
  void Init();
  // Clears the try-on, carrying and cheer mirrors.
  void InitInfo();
  // Takes the state machine (and hair) of `model` again, after a body swap.
  void TakeAnimator();

  void Move(bool b);
  void FastMove(bool b);
  void PickUp(bool b);
  void PickAni(bool b);
  void PutOnAni(bool b);
  void CallAni(bool b);
  void DozeAni(bool b);
  void AngryAni(bool b);
  void CheerAni(bool b);
  void DanceAni(bool b);
  void CartAni(bool b);
  void PackingAnimation() override;
  // The selling gesture at a till; faster for a quicker cashier.
  void SellingAnimation(float speed) override;
  void SetAnimationSpeed(float s) override;
  float AnimationSpeed() const;
  void PlayAni(std::string_view name, bool b);
  void SetIsPutOn(bool b) { IsPutOn = b; }

  // Leans the resting items of a pile of more than three by the current
  // sway, then lets the sway die down.
  void StackGradient(Stack& stack);
  // Places the items by the current sway without letting it die down.
  void UpdateStackGradient(Stack& stack);

  // Sends the figure back to its pool.
  void ReleasePool();

  void RemapRefs(const engine::RefRemap& map) override;

 private:
  // Sets the mirror and, on a change, the state machine's parameter.
  void SetPose(bool& mirror, const char* parameter, bool b);
};

}  // namespace game
