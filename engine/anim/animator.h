// The Animator component: plays an AnimatorController on its object's
// parts. Game code sets parameters (SetBool, SetTrigger, SetFloat) and reads
// the state (GetCurrentStateInfo); the animation system advances every
// enabled Animator after Update, blending poses during transitions, and
// delivers clip events to the object's components.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/blend_shapes.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/transform.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  int nameHash = 0;
  // Loops are counted: 2.25 is a quarter into the third pass. A clip that
  // does not loop goes past 1 while it holds its last pose.
  float normalizedTime = 0;
  float length = 0;  // seconds of the clip at speed 1
  float speed = 1;   // the state's speed, parameter and multiplier together
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

// Components on the Animator's object that hear its clip events.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& name) = 0;
};

// The pose of a frame is worked out when something looks at the parts (the
// renderer, a stack carried in a hand, a collider on a moving part), not
// when the machine advances: a run without a window plays the same clips,
// events and transitions without posing figures nobody sees.
class Animator : public ComponentT<Animator>, private DeferredPose {
 public:
  AnimatorControllerPtr controller;
  float speed = 1;            // playback speed of the whole machine
  bool unscaledTime = false;  // runs on real time (UI while the game is paused)
  // Every clip event, after the receivers on the object have heard it.
  Event<const std::string&> animationEvent;

  Animator() = default;
  // A copy takes the settings, not the play state, bindings or subscribers.
  Animator(const Animator& other);
  ~Animator() override;

  // Off: every Advance sets the pose at once (a check that holding poses
  // back changes nothing). On by default.
  static void SetHoldPoses(bool hold);
  static bool HoldPoses();

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Set until a transition that tests it fires (it is then cleared) or
  // ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // Jumps to a state now, without blending.
  void Play(std::string_view state, float normalizedTime = 0);
  // Blends into a state over `seconds`.
  void CrossFade(std::string_view state, float seconds);
  // Multiplies a state's speed (0 holds it where it is).
  void SetStateSpeed(std::string_view state, float multiplier);

  AnimatorStateInfo GetCurrentStateInfo() const;
  // The state being blended into; empty name outside a transition.
  AnimatorStateInfo GetNextStateInfo() const;
  bool IsInTransition() const { return inTransition_; }
  // Seconds of the clip of the current state at speed 1.
  float CurrentClipLength() const;

  // The hash GetCurrentStateInfo().nameHash holds for a state name.
  static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

  // Advances the machine by `dt` seconds, poses the parts and delivers
  // events. The animation system calls it every frame.
  void Advance(float dt);
  // Finds the animated parts again and takes their pose as the rest pose.
  void Rebind();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Playing {
    int state = -1;
    double time = 0;      // normalised, loops counted
    double previous = 0;  // before the last step
    bool fresh = true;    // just entered: events at the start time count
  };
  struct PartBinding {
    Ref<Transform> transform;
    int channel[9];  // target index per position/rotation/scale axis, or −1
    Vec3 restEuler{0.0f};
    bool pos = false, rot = false, scale = false;
    // The last rotation made from the playing state's angles, and those
    // angles: a part held still is not converted again every frame.
    bool hasLastRotation = false;
    Vec3 lastEuler{0.0f};
    Quat lastRotation = QuatIdentity();
  };
  struct ShapeBinding {
    Ref<BlendShapes> shapes;
    int index = 0;
    int target = 0;
  };
  // The parts this object's clips move; the copy constructor leaves them
  // out, so that a copy finds its own.
  struct Bindings {
    bool valid = false;
    // Every part answers to this Animator alone (no other one holds it back
    // too, no blend shapes, whose weights anyone may read): its pose can wait.
    bool canHold = false;
    std::vector<PartBinding> parts;
    std::vector<ShapeBinding> shapes;
    std::vector<float> rest;
    std::vector<char> bound;
    std::vector<float> a, b;
  };

  bool Prepare();
  bool Ready() const { return controller && controller == prepared_; }
  void ResetMachine();
  int Param(std::string_view name, AnimatorController::ParamType type, bool warn) const;
  int FindState(std::string_view name) const;
  void WarnOnce(const char* problem, std::string_view name) const;
  float ParamValue(int index) const;
  double StateSpeed(int state) const;
  float ClipLength(int state) const;
  AnimatorStateInfo Info(const Playing& p) const;
  void StepState(Playing& p, double dt);
  void CollectEvents(const Playing& p);
  bool ExitTimeReached(const AnimatorController::Transition& t, const Playing& p) const;
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  void Begin(const AnimatorController::Transition& t);
  void EvaluateTransitions();
  void Sample(const Playing& p, std::vector<float>& out) const;
  void ApplyPose();
  void ApplyDeferredPose() override;
  // Sets the pose now or holds it back until the parts are looked at.
  void PoseOrHold();
  // Sets a held pose and lets go of the parts.
  void ReleaseParts();
  void Dispatch();

  AnimatorControllerPtr prepared_;  // the controller the state below belongs to
  std::vector<float> params_;
  std::vector<float> stateSpeed_;
  Playing current_, next_;
  bool inTransition_ = false;
  double transitionTime_ = 0;
  double transitionDuration_ = 0;
  // Bumped whenever a parameter's value changes (or the machine restarts).
  uint32_t paramsRevision_ = 0;
  // The last look at the transitions found none to take, and none that waits
  // for time: until a parameter changes or the state does, none will be.
  bool quiet_ = false;
  uint32_t quietRevision_ = 0;
  int quietState_ = -1;
  void SetParam(int i, float value);
  mutable std::vector<std::string> warned_;
  Bindings bind_;
  bool poseHeld_ = false;
  std::vector<const std::string*> pending_;
};

}  // namespace engine
