// The windowed run: opens the window, draws every frame of the Runtime and
// paces the loop to the target frame rate; or, for a screenshot, advances
// simulated time in fixed 1/60 s frames to the asked moment, draws that one
// frame offscreen and writes it as a PNG.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/window.h"

namespace engine {
class Runtime;
}

namespace app {

struct RenderHostOptions {
  WindowOptions window;
  // Called before every frame with its number and real length; returns the
  // length to simulate (a replay gives the recorded one).
  std::function<double(int64_t frame, double seconds)> beforeFrame;
  int msaa = 4;
  // Off: every part is drawn on its own (the reference for the look).
  bool batching = true;
  std::string screenshotFile;
  double screenshotAt = 0;
  std::optional<int64_t> frames;
  std::optional<double> simSeconds;
  // When the program started: the first picture shown logs how long after.
  std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
};

// Exit status of a windowed run: 0 done, 1 the screenshot could not be
// written, 3 no window or no usable GL.
constexpr int kNoDisplayStatus = 3;

// `quit` is polled once a frame (the signal handler's flag). Frames run are
// added to `frames`.
int RunWindowed(engine::Runtime& rt, const RenderHostOptions& options, const volatile std::sig_atomic_t& quit,
                int64_t& frames);

}  // namespace app
