// The store's own waypoints by Trans value.
#include "game/world/stage_transforms.h"

#include "engine/scene/registry.h"
#include "game/world/register_world.h"

namespace game {

namespace {
// Resolves a Trans value to a waypoint of the store. Single points are matched by name in Find's
// switch; the two rows of car pause points are turned into a list index and read through At, which
// answers null for an index outside the list. The references are filled through the registry
// binding at the end, so a point can also come back null because its reference is empty.
engine::Transform* At(const std::vector<engine::Ref<engine::Transform>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}
}  // namespace

// Callers must be ready for null: it stands for a kind without a point here, an empty reference
// and a car row that is too short.
engine::Transform* StageTransforms::Find(Trans kind) const {
  switch (kind) {
    case Trans::Player_Start:
      return start_playerTrans.Get();
    case Trans::Player_ReStart:
      return restart_playerTrans.Get();
    case Trans::Employ_HR:
      return EmployPos_HR.Get();
    case Trans::Customer_FirstStart:
      return CustomerFirstStartPos.Get();
    case Trans::Customer_Init:
      return CustomerInitPos.Get();
    case Trans::Customer_Door:
      return CustomerRoadInPos.Get();
    case Trans::Customer_DoorOut:
      return CustomerRoadOutPos.Get();
    case Trans::Customer_Inside:
      return CustomerInsideInPos.Get();
    case Trans::Customer_InsideOut:
      return CusmonerInsideOutPos.Get();
    case Trans::Customer_End:
      return CustomerEndPos.Get();
    case Trans::Delivery:
      return DeliveryPos.Get();
    case Trans::Car_Start:
      return CarStartPos.Get();
    case Trans::Car_Order:
      return CarOrderPos.Get();
    case Trans::Car_End:
      return CarEndPos.Get();
    // Not a failure yet: the car pause kinds come this way and are tried against the two rows
    // below.
    default:
      break;
  }
  // Index 0 is a valid first place, so only a negative result means the kind is not in this row.
  // Once a row claims the kind its answer is final, even when null: with three points listed,
  // index 3 gives null and the second row is not tried.
  if (int i = CarPauseIndex(kind); i >= 0) return At(Car_PausePosList, i);
  if (int i = CarAfterOrderIndex(kind); i >= 0) return At(Car_AfterOrderPausePosList, i);
  return nullptr;
}

}  // namespace game

// ---- scene file binding

namespace game {

// The strings are the names the fields are bound under, so renaming one means changing the scene
// data that uses it too.
void BindStageTransforms() {
  using engine::Registry;
  Registry::Component<StageTransforms>("StageTransforms")
      .Field("start_playerTrans", &StageTransforms::start_playerTrans)
      .Field("restart_playerTrans", &StageTransforms::restart_playerTrans)
      .Field("EmployPos_HR", &StageTransforms::EmployPos_HR)
      .Field("CustomerFirstStartPos", &StageTransforms::CustomerFirstStartPos)
      .Field("CustomerInitPos", &StageTransforms::CustomerInitPos)
      .Field("CustomerRoadInPos", &StageTransforms::CustomerRoadInPos)
      .Field("CustomerRoadOutPos", &StageTransforms::CustomerRoadOutPos)
      .Field("CustomerInsideInPos", &StageTransforms::CustomerInsideInPos)
      .Field("CusmonerInsideOutPos", &StageTransforms::CusmonerInsideOutPos)
      .Field("CustomerEndPos", &StageTransforms::CustomerEndPos)
      .Field("DeliveryPos", &StageTransforms::DeliveryPos)
      .Field("CarStartPos", &StageTransforms::CarStartPos)
      .Field("Car_PausePosList", &StageTransforms::Car_PausePosList)
      .Field("Car_AfterOrderPausePosList", &StageTransforms::Car_AfterOrderPausePosList)
      .Field("CarOrderPos", &StageTransforms::CarOrderPos)
      .Field("CarEndPos", &StageTransforms::CarEndPos);
}

}  // namespace game
