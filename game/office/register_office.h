// The registry entries of the office: its controller, its places and pools,
// the point sign and the choice panel. Each component is bound at the end of
// its own .cpp; RegisterOfficeComponents calls them in turn.
#pragma once

namespace game {

void RegisterOfficeComponents();

void BindOfficeBehaviour();  // office_behaviour.cpp: OfficeBehaviour, OfficeObject, OfficeObjectPool
void BindBuildSignPoint();
void BindPopupChoiceOfficeObject();

}  // namespace game
