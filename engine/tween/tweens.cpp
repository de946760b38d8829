// The tween factories: each takes a slot from the pool and fills in what the
// tween drives.
#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

using tween_internal::Prop;
using tween_internal::Slot;

namespace {

// Creation goes through TweenManager::Get().NewTweener, which returns the handle and points `s` at
// the pooled slot; the factory then writes what the tween drives into that slot before handing the
// handle back. Nothing reads the property's present value here: the slot only receives the end
// value or amount, and CaptureStart reads the start once the tween starts. The kill functions and
// TotalActive ask TweenManager::Active() instead and answer 0 when it gives null.
Tween Make(Prop prop, Transform& t, float duration, Slot*& s) {
  return TweenManager::Get().NewTweener(prop, duration, t.Id(), s);
}

// Serves scales as well as moves. `axes` is a bit mask, 1 for x, 2 for y and 4 for z, so 7 writes
// the whole vector. MoveY(t, 5, d) arrives as (0, 5, 0) with mask 2; the zeros are fillers for
// components the mask leaves out, not targets.
Tween MoveTo(Prop prop, Transform& t, const Vec3& to, uint8_t axes, float duration) {
  Slot* s;
  Tween tw = Make(prop, t, duration, s);
  s->param = Vec4(to, 0);
  s->axes = axes;
  return tw;
}

Tween JumpTo(Prop prop, Transform& t, const Vec3& to, float power, int jumps, float duration) {
  Slot* s;
  Tween tw = Make(prop, t, duration, s);
  s->param = Vec4(to, 0);
  s->power = power;
  // Zero or a negative number of jumps becomes a single one, so the count is at least 1.
  s->count = std::max(jumps, 1);
  return tw;
}

Tween RotateTo(Prop prop, Transform& t, const Quat& q, const Vec3* euler, float duration) {
  Slot* s;
  Tween tw = Make(prop, t, duration, s);
  // Callers may pass a quaternion that has drifted from unit length, while a rotation needs a unit
  // one.
  s->qEnd = glm::normalize(q);
  // The angles are kept beside the quaternion because a quaternion can't hold whole turns: 360
  // degrees about an axis gives the same orientation as 0. The pointer is read only during this
  // call, so it may refer to a caller's temporary.
  if (euler) {
    s->eulerGiven = true;
    s->param = Vec4(*euler, 0);
  }
  return tw;
}

// Swings a second over the tween's length, at least two so that it goes out
// and comes back.
int Swings(int vibrato, float duration) {
  // The product is cut to a whole number, not rounded: 10 a second over 0.25 s is 2.5 and gives 2,
  // and over 0.1 s it is 1 and is raised to 2.
  return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

Tween Punch(Prop prop, Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
  Slot* s;
  Tween tw = Make(prop, t, duration, s);
  s->param = Vec4(punch, 0);
  // Counts from the length held in the slot, not from the argument, so the slot has to be obtained
  // first.
  s->count = Swings(vibrato, s->duration);
  // Keeps elasticity within 0 to 1; 1.5 counts as 1, a full swing to the other side.
  s->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return tw;
}

// `T` selects which Access alternative the variant holds, so the getter and setter keep their own
// type while the end value travels as a Vec4 for every kind. Both functions are moved into the
// slot and neither is called here.
template <class T>
Tween MakeValue(ObjectId target, std::function<T()> get, std::function<void(T)> set, const Vec4& to, float d) {
  Slot* s;
  Tween tw = TweenManager::Get().NewTweener(Prop::Value, d, ObjectId{}, s);
  // A value tween has no Transform, so NewTweener gets an empty id and the target is set here. It
  // stays empty for the To overload without a target.
  s->target = target;
  s->param = to;
  s->access = tween_internal::Access<T>{std::move(get), std::move(set)};
  return tw;
}

}  // namespace

Tween Move(Transform& t, const Vec3& to, float d) { return MoveTo(Prop::Position, t, to, 7, d); }
Tween MoveX(Transform& t, float to, float d) { return MoveTo(Prop::Position, t, Vec3(to, 0, 0), 1, d); }
Tween MoveY(Transform& t, float to, float d) { return MoveTo(Prop::Position, t, Vec3(0, to, 0), 2, d); }
Tween MoveZ(Transform& t, float to, float d) { return MoveTo(Prop::Position, t, Vec3(0, 0, to), 4, d); }
Tween LocalMove(Transform& t, const Vec3& to, float d) { return MoveTo(Prop::LocalPosition, t, to, 7, d); }
Tween LocalMoveX(Transform& t, float to, float d) { return MoveTo(Prop::LocalPosition, t, Vec3(to, 0, 0), 1, d); }
Tween LocalMoveY(Transform& t, float to, float d) { return MoveTo(Prop::LocalPosition, t, Vec3(0, to, 0), 2, d); }
Tween LocalMoveZ(Transform& t, float to, float d) { return MoveTo(Prop::LocalPosition, t, Vec3(0, 0, to), 4, d); }

Tween Jump(Transform& t, const Vec3& to, float power, int jumps, float d) {
  return JumpTo(Prop::Jump, t, to, power, jumps, d);
}
Tween LocalJump(Transform& t, const Vec3& to, float power, int jumps, float d) {
  return JumpTo(Prop::LocalJump, t, to, power, jumps, d);
}

Tween Rotate(Transform& t, const Vec3& euler, float d) {
  // The quaternion and the angles describe the same end; RotateTo copies both before it returns.
  return RotateTo(Prop::Rotation, t, EulerToQuat(euler), &euler, d);
}
Tween LocalRotate(Transform& t, const Vec3& euler, float d) {
  return RotateTo(Prop::LocalRotation, t, EulerToQuat(euler), &euler, d);
}
// With no angles given, RotateTo leaves `eulerGiven` alone and only the end orientation counts.
Tween RotateQuaternion(Transform& t, const Quat& to, float d) { return RotateTo(Prop::Rotation, t, to, nullptr, d); }
Tween LocalRotateQuaternion(Transform& t, const Quat& to, float d) {
  return RotateTo(Prop::LocalRotation, t, to, nullptr, d);
}
Tween BlendableLocalRotateBy(Transform& t, const Vec3& euler, float d) {
  Slot* s;
  Tween tw = Make(Prop::BlendRotation, t, d, s);
  // These angles are an amount to add, not an end rotation, so `qEnd` is not filled in.
  s->param = Vec4(euler, 0);
  return tw;
}

Tween Scale(Transform& t, const Vec3& to, float d) { return MoveTo(Prop::Scale, t, to, 7, d); }
Tween Scale(Transform& t, float to, float d) { return MoveTo(Prop::Scale, t, Vec3(to), 7, d); }
Tween ScaleX(Transform& t, float to, float d) { return MoveTo(Prop::Scale, t, Vec3(to, 0, 0), 1, d); }
Tween ScaleY(Transform& t, float to, float d) { return MoveTo(Prop::Scale, t, Vec3(0, to, 0), 2, d); }
Tween ScaleZ(Transform& t, float to, float d) { return MoveTo(Prop::Scale, t, Vec3(0, 0, to), 4, d); }

Tween PunchScale(Transform& t, const Vec3& punch, float d, int vibrato, float elasticity) {
  return Punch(Prop::PunchScale, t, punch, d, vibrato, elasticity);
}
Tween PunchRotation(Transform& t, const Vec3& punch, float d, int vibrato, float elasticity) {
  return Punch(Prop::PunchRotation, t, punch, d, vibrato, elasticity);
}

Tween ShakeScale(Transform& t, float d, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  Slot* s;
  Tween tw = Make(Prop::ShakeScale, t, d, s);
  s->param = Vec4(strength, 0);
  // The same swing count as a punch: at least two, however short the shake.
  s->count = Swings(vibrato, s->duration);
  s->randomness = randomness;
  s->fadeOut = fadeOut;
  return tw;
}
Tween ShakeScale(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(t, d, Vec3(strength), vibrato, randomness, fadeOut);
}

namespace detail {
Tween ToValue(ObjectId target, std::function<float()> get, std::function<void(float)> set, float to, float d) {
  return MakeValue<float>(target, std::move(get), std::move(set), Vec4(to, 0, 0, 0), d);
}
Tween ToValue(ObjectId target, std::function<int()> get, std::function<void(int)> set, int to, float d) {
  // The end value is carried as a float like the other kinds; whole numbers up to 16,777,216 in
  // size pass through exactly.
  return MakeValue<int>(target, std::move(get), std::move(set), Vec4(static_cast<float>(to), 0, 0, 0), d);
}
Tween ToValue(ObjectId target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float d) {
  return MakeValue<Vec2>(target, std::move(get), std::move(set), Vec4(to, 0, 0), d);
}
Tween ToValue(ObjectId target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float d) {
  return MakeValue<Vec3>(target, std::move(get), std::move(set), Vec4(to, 0), d);
}
Tween ToValue(ObjectId target, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 to, float d) {
  return MakeValue<Vec4>(target, std::move(get), std::move(set), to, d);
}
}  // namespace detail

Tween Empty(float duration) {
  Slot* s;
  return TweenManager::Get().NewTweener(Prop::None, duration, ObjectId{}, s);
}

Sequence NewSequence() { return TweenManager::Get().NewSequence(); }

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  // Tested before a slot is taken, so a null callback costs nothing from the pool.
  if (!callback) return Tween();
  Slot* s;
  // The wait is passed as the tween's duration, not as its `delay` setting: DelayedCall(2, f) is a
  // two-second tween whose function runs at its end.
  Tween tw = TweenManager::Get().NewTweener(Prop::Call, delay, ObjectId{}, s);
  s->access = std::move(callback);
  s->ignoreTimeScale = ignoreTimeScale;
  s->ease = Ease::Linear;
  return tw;
}

int Kill(const Object& target, bool complete) {
  TweenManager* m = TweenManager::Active();
  // Without an active manager there is nothing to kill, so the answer is 0.
  return m ? m->Kill(target.Id(), complete) : 0;
}

int KillById(int id, bool complete) {
  TweenManager* m = TweenManager::Active();
  return m ? m->KillById(id, complete) : 0;
}

int KillAll(bool complete) {
  TweenManager* m = TweenManager::Active();
  return m ? m->KillAll(complete) : 0;
}

void SetCapacity(int tweeners, int sequences) { TweenManager::Get().SetCapacity(tweeners, sequences); }

int TotalActive() {
  TweenManager* m = TweenManager::Active();
  return m ? m->TotalActive() : 0;
}

}  // namespace engine::tween
