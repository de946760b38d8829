// Game time: scaled and unscaled clocks, the time scale and the fixed step.
// `Time` reads the clocks of the current Runtime.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;           // scaled seconds since start
  double unscaledTime = 0;   // real (frame) seconds since start
  double fixedTime = 0;      // scaled seconds of completed fixed steps
  float deltaTime = 0;       // scaled seconds of this frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // longest frame the simulation takes at once
  double fixedAccumulator = 0;
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;
  bool inFrame = false;  // inside Runtime::Step
  int targetFrameRate = 60;
};

class Time {
 public:
  // In a fixed step, DeltaTime is the fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double GameTime();      // scaled
  static double UnscaledTime();  // unscaled
  static double FixedTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int64_t FrameCount();
  static bool InFixedStep();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static TimeState& State();
};

}  // namespace engine
