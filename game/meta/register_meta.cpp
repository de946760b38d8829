// The registry entries of the build scripts.
#include "game/meta/register_meta.h"

namespace game {

void RegisterMetaComponents() {
  BindTutorials();
  BindEventZones();
}

}  // namespace game
