// The registry entries of the store's waypoints.
#include "game/world/register_world.h"

#include "engine/scene/registry.h"
#include "game/world/stage_transforms.h"

namespace game {

void RegisterWorldComponents() {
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
