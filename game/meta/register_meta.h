// The meta folder's components, bound to their scene-file names.
#pragma once

namespace game {

void RegisterMetaComponents();

void BindTutorials();   // tutorial.cpp: Tutorial, Tutorial01, Tutorial02
void BindEventZones();  // event_zones.cpp: SaleEvent, FanSignEvent

}  // namespace game
