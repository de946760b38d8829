// The registry entries of the stage manager, the store root and the game
// controller.
#include "game/stage/register_stage.h"

namespace game {

void RegisterStageComponents() {
  BindStagePrefab();
  BindStageManager();
  BindGameController();
}

}  // namespace game
