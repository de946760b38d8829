// Vector maths for the whole engine: GLM types under short names, and the
// Euler-angle convention the scenes use (degrees, applied Z, then X, then Y).
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

inline Quat QuatIdentity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation from Euler angles in degrees: roll about Z first, then pitch about
// X, then yaw about Y (q = qy * qx * qz).
Quat EulerToQuat(const Vec3& degrees);
// The inverse of EulerToQuat, angles in 0 … 360.
Vec3 QuatToEuler(const Quat& q);

// Rotation that turns +Z onto `forward` with `up` as up.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float Repeat(float t, float length);

}  // namespace engine
