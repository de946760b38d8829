// MissionService: the Missions port over MissionData.
#include "game/meta/mission_service.h"

#include "game/data/mission_data.h"

namespace game {

namespace {
// Answers the Missions port by handing mission calls on to the MissionData singleton, so the
// service keeps no mission state itself. One slot holds the service and its registration; the
// registration is declared last and so is destroyed first, before the service it refers to.
struct ServiceSlot {
  MissionService service;
  Port<Missions>::Registration registration;
};
ServiceSlot& Slot() {
  static ServiceSlot slot;
  return slot;
}
}  // namespace

void MissionService::Load() { MissionData::I()->Load(); }

void MissionService::SetProgress(MissionType type) { MissionData::I()->SetProgress(type); }

bool MissionService::TableHasType(MissionType type) const { return MissionData::I()->TableHasType(type); }

void MissionService::GetReward(MissionType type) { MissionData::I()->GetMissionReward(type); }

void MissionService::SetCheckAble() {
  MissionData* data = MissionData::I();
  if (!data->IsAbleCheckMission()) data->SetIsAbleCheckMission(true);
}

bool MissionService::CanCheck() const { return MissionData::I()->IsAbleCheckMission(); }

bool MissionService::RewardAble() const { return MissionData::I()->GetMissionRewardAble(); }

void MissionService::Install() {
  ServiceSlot& slot = Slot();
  // A registration still active is kept, so a second Install changes nothing; after Uninstall the
  // same service object is registered again.
  if (!slot.registration.Active()) slot.registration = Port<Missions>::Register(slot.service);
}

void MissionService::Uninstall() {
  ServiceSlot& slot = Slot();
  slot.registration.Reset();
}

}  // namespace game
