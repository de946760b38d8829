// Reading and writing the properties tweeners drive: values through getters
// and setters, and the position, rotation and scale of a Transform.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/transform.h"
#include "engine/tween/tween_slot.h"

namespace engine::tween_internal {

namespace {

constexpr float kPi = 3.14159265358979f;

Vec4 ToVec4(float v) { return {v, 0, 0, 0}; }
Vec4 ToVec4(int v) { return {static_cast<float>(v), 0, 0, 0}; }
Vec4 ToVec4(const Vec2& v) { return {v.x, v.y, 0, 0}; }
Vec4 ToVec4(const Vec3& v) { return {v.x, v.y, v.z, 0}; }
Vec4 ToVec4(const Vec4& v) { return v; }

template <class T>
T FromVec4(const Vec4& v) {
  if constexpr (std::is_same_v<T, float>) return v.x;
  if constexpr (std::is_same_v<T, int>) return static_cast<int>(std::lround(v.x));
  if constexpr (std::is_same_v<T, Vec2>) return Vec2(v.x, v.y);
  if constexpr (std::is_same_v<T, Vec3>) return Vec3(v.x, v.y, v.z);
  if constexpr (std::is_same_v<T, Vec4>) return v;
}

Transform* Subject(const Slot& s) { return static_cast<Transform*>(Object::Find(s.subject)); }

Vec3 Xyz(const Vec4& v) { return Vec3(v.x, v.y, v.z); }

// Writes only the components in `axes`, keeping the others as they are now
// (another tween may be moving them).
Vec3 Masked(uint8_t axes, const Vec3& value, const Vec3& now) {
  if (axes == 7) return value;
  Vec3 r = now;
  for (int i = 0; i < 3; ++i)
    if (axes & (1 << i)) r[i] = value[i];
  return r;
}

// One parabola per jump, peaking at 1 half-way through it.
float JumpArc(float eased, int jumps) {
  float x = eased * static_cast<float>(jumps);
  float phase = x - std::floor(x);
  if (eased >= 1 || eased <= 0) return 0;
  return 4 * phase * (1 - phase);
}

// `swings` half-swings that die away linearly; swings away from the punch
// direction are scaled by the elasticity.
float PunchCurve(float eased, int swings, float elasticity) {
  if (eased <= 0 || eased >= 1) return 0;
  float s = std::sin(kPi * static_cast<float>(swings) * eased);
  return (1 - eased) * (s >= 0 ? s : s * elasticity);
}

// A repeatable pseudo-random value in −1 … 1 for a point of a shake.
float Noise(uint32_t seed, uint32_t k, uint32_t axis) {
  uint32_t x = seed * 0x9E3779B1u ^ (k * 0x85EBCA77u) ^ (axis * 0xC2B2AE3Du);
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return static_cast<float>(x & 0xFFFFFFu) / static_cast<float>(0xFFFFFF) * 2 - 1;
}

// Point k of a shake path of `points` segments: zero at both ends, the rest
// alternate sides, turned towards a random direction by the randomness
// (0: straight back and forth, 180: fully random).
Vec3 ShakePoint(const Slot& s, int k) {
  if (k <= 0 || k >= s.count) return Vec3(0);
  Vec3 alternate = Vec3(0.57735f) * ((k & 1) ? 1.0f : -1.0f);
  uint32_t seed = static_cast<uint32_t>(s.count) * 7919u + s.generation;
  Vec3 random(Noise(seed, k, 0), Noise(seed, k, 1), Noise(seed, k, 2));
  float mix = std::clamp(s.randomness / 180.0f, 0.0f, 1.0f);
  Vec3 dir = alternate * (1 - mix) + random * mix;
  float len = glm::length(dir);
  dir = len > 1e-4f ? dir / len : alternate;
  float fade = s.fadeOut ? 1 - static_cast<float>(k) / static_cast<float>(s.count) : 1.0f;
  return Xyz(s.param) * dir * fade;
}

Vec3 ShakeOffset(const Slot& s, float eased) {
  if (eased <= 0 || eased >= 1) return Vec3(0);
  float x = eased * static_cast<float>(s.count);
  int k = static_cast<int>(std::floor(x));
  float f = x - static_cast<float>(k);
  return ShakePoint(s, k) * (1 - f) + ShakePoint(s, k + 1) * f;
}

void SetPosition(Transform& tr, bool local, const Vec3& p) {
  if (local)
    tr.SetLocalPosition(p);
  else
    tr.SetPosition(p);
}

}  // namespace

void CaptureStart(Slot& s) {
  if (s.prop == Prop::Value) {
    std::visit(
        [&](auto& a) {
          using A = std::decay_t<decltype(a)>;
          if constexpr (!std::is_same_v<A, std::monostate> && !std::is_same_v<A, std::function<void()>>) {
            s.start = a.get ? ToVec4(a.get()) : Vec4(0.0f);
            s.change = s.relative ? s.param : s.param - s.start;
            s.end = s.relative ? s.start + s.param : s.param;
          }
        },
        s.access);
    return;
  }
  Transform* tr = Subject(s);
  if (!tr) return;
  switch (s.prop) {
    case Prop::Position:
    case Prop::Jump:
      s.start = Vec4(tr->Position(), 0);
      break;
    case Prop::LocalPosition:
    case Prop::LocalJump:
      s.start = Vec4(tr->LocalPosition(), 0);
      break;
    case Prop::Scale:
    case Prop::PunchScale:
    case Prop::ShakeScale:
      s.start = Vec4(tr->LocalScale(), 0);
      break;
    case Prop::Rotation:
    case Prop::LocalRotation: {
      s.qStart = s.prop == Prop::Rotation ? tr->Rotation() : tr->LocalRotation();
      if (s.relative && s.eulerGiven) {
        // Relative Euler turns go through the angles, so 360 is a full turn.
        s.eulerPath = true;
        s.start = Vec4(QuatToEuler(s.qStart), 0);
        s.change = s.param;
      } else if (s.relative) {
        s.qEnd = s.qStart * s.qEnd;
      }
      return;
    }
    case Prop::PunchRotation:
      s.qStart = tr->LocalRotation();
      return;
    case Prop::BlendRotation:
      s.qApplied = QuatIdentity();
      return;
    default:
      return;
  }
  if (s.prop == Prop::PunchScale || s.prop == Prop::ShakeScale) return;
  Vec4 end = s.param;
  if (s.axes != 7) {
    // An axis tween leaves the other components where they start.
    for (int i = 0; i < 3; ++i)
      if (!(s.axes & (1 << i))) end[i] = s.relative ? 0.0f : s.start[i];
  }
  s.change = s.relative ? end : end - s.start;
  s.change.w = 0;
  s.end = s.relative ? s.start + end : end;
}

void Apply(Slot& s, float e, int inc) {
  float k = e + static_cast<float>(inc);
  // start + (end − start) × 1 need not round to the end value itself.
  Vec4 lerped = (e == 1 && inc == 0) ? s.end : s.start + s.change * k;
  if (s.prop == Prop::Value) {
    const Vec4& v = lerped;
    std::visit(
        [&](auto& a) {
          using A = std::decay_t<decltype(a)>;
          if constexpr (!std::is_same_v<A, std::monostate> && !std::is_same_v<A, std::function<void()>>) {
            using T = std::decay_t<decltype(a.get())>;
            if (a.set) a.set(FromVec4<T>(v));
          }
        },
        s.access);
    return;
  }
  Transform* tr = Subject(s);
  if (!tr) return;
  switch (s.prop) {
    case Prop::Position:
    case Prop::LocalPosition: {
      bool local = s.prop == Prop::LocalPosition;
      Vec3 v = Xyz(lerped);
      SetPosition(*tr, local, Masked(s.axes, v, local ? tr->LocalPosition() : tr->Position()));
      return;
    }
    case Prop::Jump:
    case Prop::LocalJump: {
      Vec3 v = Xyz(lerped);
      v.y += s.power * JumpArc(e, s.count);
      SetPosition(*tr, s.prop == Prop::LocalJump, v);
      return;
    }
    case Prop::Scale: {
      Vec3 v = Xyz(lerped);
      tr->SetLocalScale(Masked(s.axes, v, tr->LocalScale()));
      return;
    }
    case Prop::Rotation:
    case Prop::LocalRotation: {
      Quat q = s.eulerPath ? EulerToQuat(Xyz(s.start) + Xyz(s.change) * k) : glm::slerp(s.qStart, s.qEnd, e);
      if (s.prop == Prop::Rotation)
        tr->SetRotation(q);
      else
        tr->SetLocalRotation(q);
      return;
    }
    case Prop::PunchScale:
      tr->SetLocalScale(Xyz(s.start) + Xyz(s.param) * PunchCurve(e, s.count, s.elasticity));
      return;
    case Prop::PunchRotation:
      tr->SetLocalRotation(s.qStart * EulerToQuat(Xyz(s.param) * PunchCurve(e, s.count, s.elasticity)));
      return;
    case Prop::ShakeScale:
      tr->SetLocalScale(Xyz(s.start) + ShakeOffset(s, e));
      return;
    case Prop::BlendRotation: {
      // Only the step since the last write is applied, so other rotations of
      // the same transform are kept.
      Quat now = EulerToQuat(Xyz(s.param) * e);
      Quat delta = now * glm::inverse(s.qApplied);
      tr->SetLocalRotation(glm::normalize(tr->LocalRotation() * delta));
      s.qApplied = now;
      return;
    }
    default:
      return;
  }
}

}  // namespace engine::tween_internal
