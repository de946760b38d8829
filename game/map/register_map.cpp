// The registry entries of the world map.
#include "game/map/register_map.h"

namespace game {

void RegisterMapComponents() {
  BindWorldMapBehaviour();
  BindWorldMapStageCell();
  BindUiPopupNext();
  BindUiPopupOpenNewStore();
  BindUiPopupYouareHere();
  BindUiPopupCollection();
}

}  // namespace game
