// The registry entries of floor signs and unlock groups.
#include "game/signs/register_signs.h"

namespace game {

void RegisterSignComponents() {
  BindBuildSign();
  BindBuildSignBuild();
  BindBuildSignClothes();
  BindBuildSignUpgrade();
  BindUnlockObject();
}

}  // namespace game
