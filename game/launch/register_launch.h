// The registry entries of the launch: the splash, the loading scene's
// controller and the loading screen that performs every scene change. Each
// component is bound at the end of its own .cpp; RegisterLaunchComponents
// calls them in turn.
#pragma once

namespace game {

void RegisterLaunchComponents();

void BindLoadingProgress();    // loading_progress.cpp: LoadingCell, LoadingProgress
void BindLoadingController();  // loading_controller.cpp
void BindIntro();              // intro.cpp

}  // namespace game
