// The application's life as the game sees it: pausing when the app goes to
// the background (the window is minimised on desktop) and resuming, quitting.
// The window raises these; game code subscribes, headless runs never pause.
#pragma once

#include "engine/core/event.h"
#include "engine/core/runtime.h"

namespace engine {

class Application final : public Service {
 public:
  static Application& Get() { return Runtime::Current().Get<Application>(); }

  // true when the app goes to the background, false when it comes back.
  Event<bool> onPause;
  // Raised once, just before the program stops (window closed, Quit(), end
  // of a headless run), while the world still exists.
  Event<> onQuitting;

  bool IsPaused() const { return paused_; }
  // Raises onPause only on a change.
  void SetPaused(bool paused);

  // Asks the frame loop to stop after the current frame.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Raises onQuitting the first time only.
  void NotifyQuitting();

 private:
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quittingRaised_ = false;
};

}  // namespace engine
