// Playing a state machine: time, transitions, events and the blended pose.
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_system.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

using ParamType = AnimatorController::ParamType;
using Transition = AnimatorController::Transition;

namespace {
// More loops than this in one frame are not worth an event each.
constexpr int kMaxLoopsPerFrame = 64;
// One switch for every animator, read at each Advance; poses already held stay held until their
// animator's next Advance or a call that applies them.
bool g_animatorsHoldPoses = true;
}  // namespace

// A copy takes only the controller and the settings. Its machine and bindings are left to be built
// on first use, since the original's bindings point at the original's own parts.
Animator::Animator(const Animator& other)
    : ComponentT<Animator>(other), controller(other.controller), speed(other.speed), unscaledTime(other.unscaledTime) {}

// Lets go of the parts without applying a held pose, so no transform keeps a pointer to a dead
// animator. A part now held by another animator is left alone.
Animator::~Animator() {
  for (PartBinding& p : bind_.parts)
    if (Transform* t = p.transform.Get(); t && t->HeldBy() == this) t->SetHeldBy(nullptr);
}

void Animator::SetHoldPoses(bool hold) { g_animatorsHoldPoses = hold; }
bool Animator::HoldPoses() { return g_animatorsHoldPoses; }

// ---------------------------------------------------------------- parameters

bool Animator::Prepare() {
  if (!controller) return false;
  // The old parts are released before prepared_ changes, because a pose still held is sampled from
  // the old controller's clips with the old bindings.
  if (controller != prepared_) {
    ReleaseParts();
    prepared_ = controller;
    ResetMachine();
    bind_ = Bindings();
  }
  // Callers index states freely after a true result, so a controller without states counts as not
  // prepared.
  return !prepared_->states.empty();
}

// Puts the machine back to its start but leaves the bindings alone, so a restart needs no new
// search for parts. Raising the revision voids what EvaluateTransitions remembered.
void Animator::ResetMachine() {
  params_.clear();
  for (const auto& p : prepared_->parameters) params_.push_back(p.defaultValue);
  stateSpeed_.assign(prepared_->states.size(), 1.0f);
  ++paramsRevision_;
  current_ = Playing{prepared_->defaultState};
  next_ = Playing{};
  inTransition_ = false;
  transitionTime_ = transitionDuration_ = 0;
}

// Returns the parameter's index, or -1 when it is absent or of another type. The index comes from
// the controller, so setters must still call Prepare before using it on params_.
int Animator::Param(std::string_view name, ParamType type, bool warn) const {
  const AnimatorController* c = controller.get();
  int i = c ? c->FindParameter(name) : -1;
  const char* problem = nullptr;
  if (i < 0)
    problem = "no parameter";
  else if (c->parameters[static_cast<size_t>(i)].type != type)
    problem = "a parameter of another type is named";
  if (!problem) return i;
  if (warn && c) WarnOnce(problem, name);
  return -1;
}

// Warns once per name, whatever the problem, so a wrong name used every frame does not flood the
// log.
void Animator::WarnOnce(const char* problem, std::string_view name) const {
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  log::Warn("Animation", "Animator of '{}': {} '{}'", gameObject().Name(), problem, name);
}

int Animator::FindState(std::string_view name) const {
  int s = prepared_->FindState(name);
  if (s < 0) WarnOnce("no state", name);
  return s;
}

// The const getters cannot prepare the machine, so until it is ready they answer with the
// controller's default; index -1 reads as 0.
float Animator::ParamValue(int i) const {
  if (i < 0) return 0.0f;
  if (Ready()) return params_[static_cast<size_t>(i)];
  return controller->parameters[static_cast<size_t>(i)].defaultValue;
}

// Only a real change raises the revision. Writing the same value every frame therefore lets
// EvaluateTransitions go on skipping its search.
void Animator::SetParam(int i, float value) {
  float& v = params_[static_cast<size_t>(i)];
  if (v == value) return;
  v = value;
  ++paramsRevision_;
}

void Animator::SetBool(std::string_view name, bool value) {
  int i = Param(name, ParamType::Bool, true);
  if (i >= 0 && Prepare()) SetParam(i, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const { return ParamValue(Param(name, ParamType::Bool, true)) != 0; }

void Animator::SetFloat(std::string_view name, float value) {
  int i = Param(name, ParamType::Float, true);
  if (i >= 0 && Prepare()) SetParam(i, value);
}
float Animator::GetFloat(std::string_view name) const { return ParamValue(Param(name, ParamType::Float, true)); }

void Animator::SetTrigger(std::string_view name) {
  int i = Param(name, ParamType::Trigger, true);
  if (i >= 0 && Prepare()) SetParam(i, 1.0f);
}
void Animator::ResetTrigger(std::string_view name) {
  int i = Param(name, ParamType::Trigger, true);
  if (i >= 0 && Prepare()) SetParam(i, 0.0f);
}

bool Animator::HasParameter(std::string_view name) const { return controller && controller->FindParameter(name) >= 0; }

// ---------------------------------------------------------------- states

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!Prepare()) return;
  int s = FindState(state);
  if (s < 0) return;
  // Time and previous start equal and fresh is set, so an event exactly at the start time still
  // fires: Play at 0.5 fires an event at 0.5 on the next Advance. Any fade under way is dropped.
  current_ = Playing{s, normalizedTime, normalizedTime, true};
  inTransition_ = false;
}

void Animator::CrossFade(std::string_view state, float seconds) {
  // A fade always has a positive duration, because ApplyPose divides by it.
  if (seconds <= 0) return Play(state);
  if (!Prepare()) return;
  int s = FindState(state);
  if (s < 0) return;
  // During another fade this replaces the incoming state; current_ stays the source and the weight
  // starts again from 0.
  next_ = Playing{s, 0, 0, true};
  inTransition_ = true;
  transitionTime_ = 0;
  transitionDuration_ = seconds;
}

void Animator::SetStateSpeed(std::string_view state, float multiplier) {
  if (!Prepare()) return;
  int s = FindState(state);
  if (s < 0) return;
  stateSpeed_[static_cast<size_t>(s)] = multiplier;
}

double Animator::StateSpeed(int state) const {
  if (state < 0 || !controller) return 0;
  const auto& st = controller->states[static_cast<size_t>(state)];
  double v = st.speed;
  if (st.speedParameter >= 0) v *= ParamValue(st.speedParameter);
  if (Ready()) v *= stateSpeed_[static_cast<size_t>(state)];
  return v;
}

// A state without a clip counts as one second long, so its time still runs and exit times can be
// reached.
float Animator::ClipLength(int state) const {
  if (state < 0 || !controller) return 0.0f;
  const AnimationClip* clip = controller->ClipOf(controller->states[static_cast<size_t>(state)]);
  return clip ? clip->length : 1.0f;
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
  AnimatorStateInfo info;
  if (p.state < 0 || !controller) return info;
  const auto& st = controller->states[static_cast<size_t>(p.state)];
  const AnimationClip* clip = controller->ClipOf(st);
  info.name = st.name;
  info.nameHash = st.nameHash;
  info.normalizedTime = static_cast<float>(p.time);
  info.length = ClipLength(p.state);
  info.speed = static_cast<float>(StateSpeed(p.state));
  info.loop = clip && clip->loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  if (!controller || controller->states.empty()) return {};
  return Info(Ready() ? current_ : Playing{controller->defaultState});
}

AnimatorStateInfo Animator::GetNextStateInfo() const {
  return Ready() && inTransition_ ? Info(next_) : AnimatorStateInfo{};
}

float Animator::CurrentClipLength() const { return GetCurrentStateInfo().length; }

// ---------------------------------------------------------------- the frame

void Animator::StepState(Playing& p, double dt) {
  // Time is normalised and never wrapped: its whole part counts the passes, which events and exit
  // times rely on. At speed 1, 0.02 s of a 0.5 s clip adds 0.04. A clip of zero length stands
  // still.
  p.previous = p.time;
  float length = ClipLength(p.state);
  if (length > 0) p.time += dt * StateSpeed(p.state) / length;
}

void Animator::CollectEvents(const Playing& p) {
  const AnimationClip* clip = prepared_->ClipOf(prepared_->states[static_cast<size_t>(p.state)]);
  // Time running backwards, as with a negative speed, fires nothing.
  if (!clip || clip->events.empty() || p.time < p.previous) return;
  for (const AnimationEvent& e : clip->events) {
    if (clip->loop) {
      // Once in each pass: every k with previous < k + e ≤ time.
      double lo = p.fresh ? std::ceil(p.previous - e.time) : std::floor(p.previous - e.time) + 1;
      // For an event at 0.25 with time going from 0.9 to 2.3, lo is floor(0.65) + 1 = 1 and hi is
      // floor(2.05) = 2, so it fires twice, at 1.25 and 2.25.
      double hi = std::floor(p.time - e.time);
      lo = std::max(lo, 0.0);
      hi = std::min(hi, lo + kMaxLoopsPerFrame - 1);
      for (double k = lo; k <= hi; ++k) pending_.push_back(&e.name);
    } else {
      // Without a loop the time may run on past 1, but previous has then passed the event, so it
      // fires once per play.
      bool after = p.fresh ? p.previous <= e.time : p.previous < e.time;
      if (after && e.time <= p.time) pending_.push_back(&e.name);
    }
  }
}

bool Animator::ExitTimeReached(const Transition& t, const Playing& p) const {
  const AnimationClip* clip = prepared_->ClipOf(prepared_->states[static_cast<size_t>(p.state)]);
  // With exit time 0.75, a step from 1.7 to 1.8 crosses 1.75 and offers the exit; the next step,
  // to 1.9, does not, and the chance returns at 2.75.
  if (clip && clip->loop && t.exitTime < 1) {
    // A looping state offers the exit once per pass.
    double lo = p.fresh ? std::ceil(p.previous - t.exitTime) : std::floor(p.previous - t.exitTime) + 1;
    return std::floor(p.time - t.exitTime) >= std::max(lo, 0.0);
  }
  // For clips that do not loop, and exit times of 1 or more, the exit stays open once reached, so
  // a condition that comes true later can still use it.
  return p.time >= t.exitTime;
}

bool Animator::ConditionsHold(const Transition& t) const {
  using Op = AnimatorController::Condition::Op;
  // All conditions must hold; a transition without conditions passes here.
  for (const auto& c : t.conditions) {
    float v = params_[static_cast<size_t>(c.parameter)];
    bool ok = c.op == Op::IsTrue    ? v != 0
              : c.op == Op::IsFalse ? v == 0
              : c.op == Op::Greater ? v > c.threshold
                                    : v < c.threshold;
    if (!ok) return false;
  }
  return true;
}

void Animator::Begin(const Transition& t) {
  // Only the triggers this transition asked for are used up; others stay set for later
  // transitions.
  for (const auto& c : t.conditions)
    if (prepared_->parameters[static_cast<size_t>(c.parameter)].type == ParamType::Trigger) SetParam(c.parameter, 0.0f);
  Playing to{t.to, t.offset, t.offset, true};
  // A transition without duration cuts over at once, and the pose made later in the same Advance
  // already shows the new state.
  if (t.duration <= 0) {
    current_ = to;
    inTransition_ = false;
    return;
  }
  next_ = to;
  inTransition_ = true;
  transitionTime_ = 0;
  transitionDuration_ = t.duration;
}

void Animator::EvaluateTransitions() {
  // Most figures stand in one state for many frames with the same
  // parameters: what the last look found still holds then.
  if (quiet_ && quietRevision_ == paramsRevision_ && quietState_ == current_.state) return;
  // Set when the conditions hold and only the exit time is missing. Time alone can then open the
  // transition, so the search must run again next frame.
  bool waitsForTime = false;
  auto take = [&](const Transition& t) {
    if (!ConditionsHold(t)) return false;
    if (!t.hasExitTime) return true;
    if (ExitTimeReached(t, current_)) return true;
    waitsForTime = true;
    return false;
  };
  // Any-state transitions come before the state's own, and in each list the first that passes
  // wins.
  for (int i : prepared_->anyStateTransitions) {
    const Transition& t = prepared_->transitions[static_cast<size_t>(i)];
    if (t.to == current_.state && !t.canTransitionToSelf) continue;
    if (take(t)) {
      quiet_ = false;
      return Begin(t);
    }
  }
  for (int i : prepared_->states[static_cast<size_t>(current_.state)].transitions) {
    const Transition& t = prepared_->transitions[static_cast<size_t>(i)];
    if (take(t)) {
      quiet_ = false;
      return Begin(t);
    }
  }
  // If no transition waits for time, only a changed parameter or another state can alter the
  // result, and those are the two things the early return compares.
  quiet_ = !waitsForTime;
  quietRevision_ = paramsRevision_;
  quietState_ = current_.state;
}

// One frame: step the playing states and collect their events, then finish a fade or look for a
// transition, then pose, then dispatch. Dispatch comes last because a handler may destroy this
// animator.
void Animator::Advance(float dt) {
  if (!Prepare()) return;
  if (!bind_.valid) Rebind();
  AnimatorControllerPtr keep = prepared_;  // event names point into it
  pending_.clear();
  double d = static_cast<double>(dt) * speed;
  StepState(current_, d);
  CollectEvents(current_);
  // From now on the previous time is excluded from the interval, so an event at the start point
  // does not fire again.
  current_.fresh = false;
  if (inTransition_) {
    StepState(next_, d);
    CollectEvents(next_);
    next_.fresh = false;
    transitionTime_ += d;
    // The incoming state keeps the time it reached during the fade. Transitions are not looked at
    // while fading, so the next search is one Advance later.
    if (transitionTime_ >= transitionDuration_) {
      current_ = next_;
      inTransition_ = false;
    }
  } else {
    EvaluateTransitions();
  }
  PoseOrHold();
  Dispatch();
}

// ---------------------------------------------------------------- the pose

void Animator::Rebind() {
  if (!Prepare()) return;
  // Releasing first also clears this animator's own hold, which the canHold test below would
  // otherwise take for another holder.
  ReleaseParts();
  bind_ = Bindings();
  const auto& targets = prepared_->targets.List();
  // One slot per target of the controller, bound or not. Targets whose part or shape is missing
  // keep bound at 0, and Sample passes over them. Rest values are what the parts hold at this
  // moment.
  bind_.rest.assign(targets.size(), 0.0f);
  bind_.bound.assign(targets.size(), 0);
  for (size_t i = 0; i < targets.size(); ++i) {
    const AnimTarget& t = targets[i];
    Transform* part = t.path.empty() ? &transform() : transform().Find(t.path);
    if (!part) {
      log::Warn("Animation", "Animator of '{}': no part at '{}'", gameObject().Name(), t.path);
      continue;
    }
    if (t.property == AnimProperty::BlendShape) {
      BlendShapes* shapes = part->gameObject().GetComponent<BlendShapes>();
      int index = shapes ? shapes->IndexOf(t.shape) : -1;
      if (index < 0) {
        log::Warn("Animation", "Animator of '{}': '{}' has no blend shape '{}'", gameObject().Name(), t.path, t.shape);
        continue;
      }
      bind_.shapes.push_back({Ref<BlendShapes>(shapes), index, static_cast<int>(i)});
      bind_.rest[i] = shapes->GetBlendShapeWeight(index);
      bind_.bound[i] = 1;
      continue;
    }
    // All channels of one transform share a binding, so its position, rotation and scale are each
    // written once per pose.
    auto it = std::find_if(bind_.parts.begin(), bind_.parts.end(),
                           [&](const PartBinding& p) { return p.transform.Get() == part; });
    if (it == bind_.parts.end()) {
      PartBinding pb;
      pb.transform = Ref<Transform>(part);
      std::fill(std::begin(pb.channel), std::end(pb.channel), -1);
      pb.restEuler = part->LocalEulerAngles();
      bind_.parts.push_back(pb);
      it = bind_.parts.end() - 1;
    }
    // Relies on the order of AnimProperty: 0–2 position, 3–5 rotation, 6–8 scale. RotationY is 4,
    // so it lands in the rotation group with k = 1. Reordering the enum breaks this and the
    // offsets in ApplyPose.
    int axis = static_cast<int>(t.property);
    it->channel[axis] = static_cast<int>(i);
    int k = axis % 3;
    if (axis < 3) {
      it->pos = true;
      bind_.rest[i] = part->LocalPosition()[k];
    } else if (axis < 6) {
      it->rot = true;
      bind_.rest[i] = it->restEuler[k];
    } else {
      it->scale = true;
      bind_.rest[i] = part->LocalScale()[k];
    }
    bind_.bound[i] = 1;
  }
  bind_.valid = true;
  // Holding works through looks at transforms, so an animator that drives blend shapes poses every
  // frame, as does one sharing a part with another holder.
  bind_.canHold = bind_.shapes.empty() && std::all_of(bind_.parts.begin(), bind_.parts.end(), [](const PartBinding& p) {
                    return p.transform.Get()->HeldBy() == nullptr;
                  });
  if (bind_.canHold)
    for (PartBinding& p : bind_.parts) p.transform.Get()->SetHeldBy(this);
}

void Animator::PoseOrHold() {
  // Posing at once replaces any held pose. A held pose costs no curve sampling, and when it is
  // finally applied it uses the times of that moment, so skipped frames are never worked out.
  if (!bind_.canHold || !g_animatorsHoldPoses) {
    poseHeld_ = false;
    ApplyPose();
    return;
  }
  // The next look at a part (or at anything below one) comes up through
  // the part's world values, which are out of date from here on. A pose
  // still held left them so: nobody has looked since.
  if (poseHeld_) return;
  poseHeld_ = true;
  for (PartBinding& p : bind_.parts)
    if (Transform* t = p.transform.Get()) t->Invalidate();
}

void Animator::ApplyDeferredPose() {
  if (!poseHeld_) return;
  // Cleared before posing, so a call that comes back here while ApplyPose touches the parts
  // returns at once.
  poseHeld_ = false;
  ApplyPose();
}

// The held pose is applied while the bindings still lead to the parts. Afterwards canHold is
// false, so poses are applied directly until the next Rebind.
void Animator::ReleaseParts() {
  ApplyDeferredPose();
  for (PartBinding& p : bind_.parts)
    if (Transform* t = p.transform.Get(); t && t->HeldBy() == this) t->SetHeldBy(nullptr);
  bind_.canHold = false;
}

void Animator::Sample(const Playing& p, std::vector<float>& out) const {
  // Starting from the rest values returns every target this clip does not key to rest, and gives
  // both sides of a fade a value for each slot.
  out = bind_.rest;
  const AnimationClip* clip = prepared_->ClipOf(prepared_->states[static_cast<size_t>(p.state)]);
  if (!clip) return;
  // A looping clip at time 2.25 samples at 0.25, which is 0.15 s into a 0.6 s clip; a clip that
  // does not loop holds its last pose after 1.
  double n = clip->loop ? p.time - std::floor(p.time) : std::clamp(p.time, 0.0, 1.0);
  auto t = static_cast<float>(n * clip->length);
  for (const AnimChannel& ch : clip->channels) {
    auto i = static_cast<size_t>(ch.target);
    if (!bind_.bound[i]) continue;
    float v = ch.curve.Evaluate(t);
    out[i] = ch.relative ? bind_.rest[i] + v : v;
  }
}

void Animator::ApplyPose() {
  Sample(current_, bind_.a);
  float w = 0;
  if (inTransition_) {
    Sample(next_, bind_.b);
    w = static_cast<float>(std::clamp(transitionTime_ / transitionDuration_, 0.0, 1.0));
  }
  auto value = [&](int target) {
    auto i = static_cast<size_t>(target);
    return inTransition_ ? bind_.a[i] + (bind_.b[i] - bind_.a[i]) * w : bind_.a[i];
  };
  for (PartBinding& p : bind_.parts) {
    Transform* t = p.transform.Get();
    if (!t) continue;
    if (p.pos) {
      // Axes without a channel keep the transform's present value. Rotation differs: its unkeyed
      // axes come from restEuler.
      Vec3 v = t->LocalPosition();
      for (int k = 0; k < 3; ++k)
        if (p.channel[k] >= 0) v[k] = value(p.channel[k]);
      t->SetLocalPosition(v);
    }
    if (p.rot) {
      // Each side's Euler angles make a rotation; the blend is a slerp.
      Vec3 ea = p.restEuler, eb = p.restEuler;
      for (int k = 0; k < 3; ++k) {
        int c = p.channel[3 + k];
        if (c < 0) continue;
        ea[k] = bind_.a[static_cast<size_t>(c)];
        if (inTransition_) eb[k] = bind_.b[static_cast<size_t>(c)];
      }
      Quat q;
      // Figures often repeat the same angles, so the last conversion is kept and reused on an
      // exact match. Only the current state's side is cached.
      if (p.hasLastRotation && ea == p.lastEuler) {
        q = p.lastRotation;
      } else {
        q = EulerToQuat(ea);
        p.hasLastRotation = true;
        p.lastEuler = ea;
        p.lastRotation = q;
      }
      // The rotation is blended as a whole, not axis by axis as value() does for the rest.
      if (inTransition_) q = glm::slerp(q, EulerToQuat(eb), w);
      t->SetLocalRotation(q);
    }
    if (p.scale) {
      Vec3 v = t->LocalScale();
      for (int k = 0; k < 3; ++k)
        if (p.channel[6 + k] >= 0) v[k] = value(p.channel[6 + k]);
      t->SetLocalScale(v);
    }
  }
  for (const ShapeBinding& s : bind_.shapes)
    if (BlendShapes* shapes = s.shapes.Get()) shapes->SetBlendShapeWeight(s.index, value(s.target));
}

void Animator::Dispatch() {
  if (pending_.empty()) return;
  // The list is taken over first, so a handler that leads to another Advance cannot clear it
  // during the loop. The names stay valid through the controller pointer Advance holds.
  std::vector<const std::string*> events;
  events.swap(pending_);
  Ref<Animator> self(this);
  GameObject& go = gameObject();
  for (const std::string* name : events) {
    // Walked by index with the size read anew each time, since a handler may add or remove
    // components. The reference to self shows whether the animator survived the call.
    for (size_t i = 0; i < go.Components().size(); ++i) {
      Component* c = go.Components()[i].get();
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* r = ComponentCast<AnimationEventReceiver>(c)) {
        r->OnAnimationEvent(*name);
        if (!self) return;
      }
    }
    animationEvent.Raise(*name);
    if (!self) return;
  }
}

// ---------------------------------------------------------------- lifecycle

void Animator::OnEnable() { Runtime::Current().Get<AnimatorSystem>().Add(this); }

// The held pose must be applied before the machine is reset, or the parts would show the default
// state's start instead. The system is looked up with Find and checked for null.
void Animator::OnDisable() {
  if (auto* system = Runtime::Current().Find<AnimatorSystem>()) system->Remove(this);
  // What it showed last stays shown.
  ApplyDeferredPose();
  // Like a figure taken back to its pool: it starts over when enabled again.
  if (Ready()) ResetMachine();
}

// Unlike the destructor, this also applies a held pose, so the parts keep what was last due.
void Animator::OnDestroy() { ReleaseParts(); }

}  // namespace engine
