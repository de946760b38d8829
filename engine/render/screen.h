// The size of what the world is drawn into, in pixels: the window's drawable
// area, or the offscreen target of a screenshot. Headless runs keep the
// default portrait size so that screen maths still means something.
#pragma once

#include "engine/core/runtime.h"

namespace engine {

class Screen final : public Service {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  static Screen& Get() { return Runtime::Current().Get<Screen>(); }
  static int Width() { return Get().width_; }
  static int Height() { return Get().height_; }

  // Sizes below one pixel are taken as one.
  void SetSize(int width, int height);

  // The phone keeps its screen on while the game runs; the window honours it
  // by holding off the screen saver.
  bool NeverSleep() const { return neverSleep_; }
  void SetNeverSleep(bool b) { neverSleep_ = b; }

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  bool neverSleep_ = false;
};

}  // namespace engine
