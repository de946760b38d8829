// The registry entries of the world map: its controller, the store cells,
// their balloons and the map's popups. Each component is bound at the end of
// its own .cpp; RegisterMapComponents calls them in turn.
#pragma once

namespace game {

void RegisterMapComponents();

void BindWorldMapBehaviour();
void BindWorldMapStageCell();
void BindUiPopupNext();
void BindUiPopupOpenNewStore();
void BindUiPopupYouareHere();
void BindUiPopupCollection();  // ui_popup_collection.cpp

}  // namespace game
