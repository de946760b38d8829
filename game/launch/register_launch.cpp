// The registry entries of the launch.
#include "game/launch/register_launch.h"

namespace game {

void RegisterLaunchComponents() {
  BindLoadingProgress();
  BindLoadingController();
  BindIntro();
}

}  // namespace game
