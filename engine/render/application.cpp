// Pause, resume and quit of the application.
#include "engine/render/application.h"

#include "engine/core/log.h"

namespace engine {

void Application::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  log::Info("App", "application {}", paused ? "paused" : "resumed");
  onPause.Raise(paused);
}

void Application::NotifyQuitting() {
  if (quittingRaised_) return;
  quittingRaised_ = true;
  onQuitting.Raise();
}

}  // namespace engine
