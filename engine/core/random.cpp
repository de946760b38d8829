// PCG32 (O'Neill), small, fast and the same everywhere.
#include "engine/core/random.h"

#include <cmath>

namespace engine {

// Draws 32-bit numbers from a 64-bit state and shapes them into ranges, circles and spheres. Each
// draw advances the state, so a seed repeats its results only if the calls come in the same order.
void Random::Seed(uint64_t seed) {
  seed_ = seed;
  state_ = 0;
  // The increment must be odd for the state to pass through all 2^64 values.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  // Rejection sampling keeps the result unbiased.
  uint32_t threshold = (-span) % span;
  // For a span of 10 the threshold is 2^32 % 10 = 6: draws 0 to 5 are rejected, leaving a count
  // that divides evenly by 10.
  uint32_t r;
  do {
    r = NextU32();
  } while (r < threshold);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Random::InsideUnitCircle() {
  float a = Range(0.0f, 6.2831853f);
  // The square root spreads points evenly by area: a quarter of them fall within radius 0.5.
  float r = std::sqrt(Value());
  return Vec2(std::cos(a) * r, std::sin(a) * r);
}

Vec3 Random::OnUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 6.2831853f);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return Vec3(r * std::cos(a), r * std::sin(a), z);
}

Vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Random& Random::Game() {
  static Random r(1);
  return r;
}

}  // namespace engine
