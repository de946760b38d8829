// Making tweens: transform moves, jumps, rotations, scales, punches and
// shakes, value tweens through a getter and a setter, sequences and delayed
// calls; and killing them by target, by id or all at once. Everything works
// on the current Runtime's TweenManager.
//
// A tween starts on its own (after its delay) and is killed when it
// completes. Its start value is read when it starts: after its delay, or for
// a tween inside a sequence when the sequence reaches it. Transform tweens
// target their Transform, so tween::Kill(transform) stops them, and they die
// quietly when the object is destroyed.
//
// Rotations given as an end rotation take the shortest way there; relative
// Euler rotations turn through the angles given (360 is a whole turn).
// Incremental loops apply to moves, scales, values and relative Euler turns.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

namespace tween {

Tween Move(Transform& t, const Vec3& to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween LocalMove(Transform& t, const Vec3& to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
Tween LocalMoveZ(Transform& t, float to, float duration);

// `numJumps` parabolic hops of height `jumpPower` (world up) on the way to
// `to`; the tween's ease runs along the whole flight.
Tween Jump(Transform& t, const Vec3& to, float jumpPower, int numJumps, float duration);
Tween LocalJump(Transform& t, const Vec3& to, float jumpPower, int numJumps, float duration);

// Euler angles in degrees, in the engine's convention (math.h).
Tween Rotate(Transform& t, const Vec3& euler, float duration);
Tween LocalRotate(Transform& t, const Vec3& euler, float duration);
Tween RotateQuaternion(Transform& t, const Quat& to, float duration);
Tween LocalRotateQuaternion(Transform& t, const Quat& to, float duration);
// Turns the local rotation by `euler` on top of whatever else turns it; with
// Restart loops it keeps turning.
Tween BlendableLocalRotateBy(Transform& t, const Vec3& euler, float duration);

// Local scale.
Tween Scale(Transform& t, const Vec3& to, float duration);
Tween Scale(Transform& t, float to, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween ScaleZ(Transform& t, float to, float duration);

// Swings the local scale (or rotation, in degrees) out by `punch` and back,
// `vibrato` swings a second, dying away to the start value. With elasticity 0
// it only swings between the start and the punch; with 1 as far to the other
// side.
Tween PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
// Shakes the local scale by up to `strength` per axis, `vibrato` times a
// second; randomness (0 … 180) turns the shakes away from straight back and
// forth. With fadeOut the shakes die away; it ends on the start value.
Tween ShakeScale(Transform& t, float duration, const Vec3& strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

namespace detail {
Tween ToValue(ObjectId target, std::function<float()> get, std::function<void(float)> set, float to, float d);
Tween ToValue(ObjectId target, std::function<int()> get, std::function<void(int)> set, int to, float d);
Tween ToValue(ObjectId target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float d);
Tween ToValue(ObjectId target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float d);
Tween ToValue(ObjectId target, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 to, float d);

template <class G>
using Value = std::remove_cvref_t<std::invoke_result_t<G&>>;
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Vec4>;
}  // namespace detail

// A value tween through `get` (read once, when the tween starts) and `set`
// (called every step). The getter's type decides the kind of value: float,
// int (rounded), Vec2, Vec3 or Vec4 (colours).
//   tween::To([this] { return alpha; }, [this](float a) { SetAlpha(a); }, 1.0f, 0.2f);
template <class G, class S, class V>
Tween To(G get, S set, const V& to, float duration) {
  using T = detail::Value<G>;
  static_assert(detail::Tweenable<T>, "tween::To tweens float, int, Vec2, Vec3 or Vec4 values");
  return detail::ToValue(ObjectId{}, std::function<T()>(std::move(get)), std::function<void(T)>(std::move(set)),
                         static_cast<T>(to), duration);
}
// The same with a target: tween::Kill(target) finds it, and it dies without
// calling `set` again once the target is destroyed.
template <class G, class S, class V>
Tween To(const Object& target, G get, S set, const V& to, float duration) {
  using T = detail::Value<G>;
  static_assert(detail::Tweenable<T>, "tween::To tweens float, int, Vec2, Vec3 or Vec4 values");
  return detail::ToValue(target.Id(), std::function<T()>(std::move(get)), std::function<void(T)>(std::move(set)),
                         static_cast<T>(to), duration);
}

// A tween that only takes time: for callbacks and as a spacer.
Tween Empty(float duration);

Sequence NewSequence();
// Calls `callback` after `delay` seconds of game time (real time with
// ignoreTimeScale). Killing the returned tween before then cancels it. A null
// callback schedules nothing and returns an empty handle.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

// Each returns how many tweens it killed.
int Kill(const Object& target, bool complete = false);
int KillById(int id, bool complete = false);
int KillAll(bool complete = false);

void SetCapacity(int tweeners, int sequences);
int TotalActive();

}  // namespace tween
}  // namespace engine
