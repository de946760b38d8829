// The static clock accessors read the current Runtime's clocks.
#include "engine/core/time.h"

#include "engine/core/runtime.h"

namespace engine {

// Gives game code its view of the clocks held by the current Runtime. Nothing is cached here, so a
// change of Runtime shows at the next call. DeltaTime and GameTime pick their clock by
// inFixedStep, which lets the same code run in frame updates and in fixed steps.
TimeState& Time::State() { return Runtime::Current().GetTime(); }
float Time::DeltaTime() {
  const TimeState& t = State();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::GameTime() {
  const TimeState& t = State();
  return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::FixedTime() { return State().fixedTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
float Time::TimeScale() { return State().timeScale; }
// A negative scale becomes 0.
void Time::SetTimeScale(float s) { State().timeScale = s < 0 ? 0 : s; }
int64_t Time::FrameCount() { return State().frameCount; }
bool Time::InFixedStep() { return State().inFixedStep; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

}  // namespace engine
