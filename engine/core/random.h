// The game's seeded random generator. The same seed gives the same run on
// every machine: the ranges are computed here, not by the standard library's
// distributions, whose results differ between implementations.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t GetSeed() const { return seed_; }

  uint32_t NextU32();
  // Integer in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // Float in [min, max].
  float Range(float min, float max);
  // Float in [0, 1].
  float Value();
  bool Chance(float probability) { return Value() < probability; }
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();

  // The generator the game draws from (seeded by --seed).
  static Random& Game();

 private:
  uint64_t seed_ = 1;
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace engine
