// The pooled state of one tween or sequence. Only the tween engine's own
// files use it; game code holds Tween handles.
#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine::tween_internal {

// What a tweener drives.
enum class Prop : uint8_t {
  None,           // an empty tween: only time and callbacks
  Call,           // a delayed call: its function runs at the end
  Value,          // a getter/setter pair
  Position,       // world position
  LocalPosition,  // local position
  Jump,           // world position on jump arcs
  LocalJump,      // local position on jump arcs
  Rotation,       // world rotation
  LocalRotation,  // local rotation
  Scale,          // local scale
  PunchScale,     // local scale swinging around its start
  PunchRotation,  // local rotation swinging around its start
  ShakeScale,     // local scale shaken around its start
  BlendRotation,  // adds its turn to the local rotation, step by step
};

template <class T>
struct Access {
  std::function<T()> get;
  std::function<void(T)> set;
};
using AccessVariant = std::variant<std::monostate, Access<float>, Access<int>, Access<Vec2>, Access<Vec3>, Access<Vec4>,
                                   std::function<void()>>;

struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;
};

struct SeqItem {
  float at = 0;
  float span = 0;  // the child's delay and loops; 0 for a callback
  uint32_t uid = 0;
  Handle child;  // generation 0 for a callback
  std::function<void()> callback;
};

struct Slot {
  // Identity.
  uint32_t index = 0;       // its place in the pool
  uint32_t generation = 0;  // 0: free
  uint32_t epoch = 0;       // bumped when it is completed, restarted or moved by hand
  bool sequencePool = false;
  bool isSequence = false;
  uint32_t parent = 0;  // index + 1 of the sequence that owns it; 0 for a root

  // Progress.
  bool killed = false;
  bool started = false;
  bool complete = false;
  bool playing = true;
  int loop = 0;   // loops completed
  float pos = 0;  // seconds into the current loop
  float delayElapsed = 0;
  float seqLocal = -1;  // the local time its sequence last moved it to; -1: not reached

  // Settings.
  Ease ease = Ease::Unset;
  float overshoot = kEaseDefault;
  float period = kEaseDefault;
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool autoKill = true;
  bool ignoreTimeScale = false;
  int id = -1;
  ObjectId target;   // Kill(target) and lifetime
  ObjectId subject;  // the Transform a transform tween writes
  ObjectId link;
  LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Tweener.
  Prop prop = Prop::None;
  uint8_t axes = 7;         // components written by position and scale tweens
  bool eulerGiven = false;  // a rotation given as Euler angles (relative ones turn through them)
  bool eulerPath = false;   // decided at start: interpolate Euler angles instead of slerping
  Vec4 param{0.0f};         // the end value, or the amount for relative, punch and shake tweens
  Vec4 start{0.0f};
  Vec4 change{0.0f};
  Vec4 end{0.0f};  // written as it stands at the end, free of rounding
  Quat qEnd = QuatIdentity();
  Quat qStart = QuatIdentity();
  Quat qApplied = QuatIdentity();
  float power = 0;  // jump height
  int count = 0;    // jumps, or swings of a punch or shake
  float elasticity = 1;
  float randomness = 0;
  bool fadeOut = true;
  AccessVariant access;

  // Sequence.
  std::vector<SeqItem> items;  // sorted by `at`; ties in insertion order
  float lastInsert = 0;
  float timeline = 0;             // current position on the timeline
  bool timelineInclusive = true;  // callbacks exactly at `timeline` are still due
  uint32_t itemsVersion = 0;
  uint32_t nextUid = 0;
};

// What a tweener does to its property (tween_props.cpp): read the start
// values when it starts, and write the value for an eased fraction. Loops of
// an Incremental tween add `increments` whole changes.
void CaptureStart(Slot& s);
void Apply(Slot& s, float eased, int increments);

}  // namespace engine::tween_internal
