// The store's waypoints: where the player starts and comes back, where staff
// come in, the customers' road into and out of the store, the delivery point
// and the drive-through cars' road with their two rows of pause points. The
// stage manager resolves a Trans value to one of these (or to a station's own
// point).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/core/enums.h"

namespace game {

class StageTransforms : public engine::ComponentT<StageTransforms> {
 public:
  engine::Ref<engine::Transform> start_playerTrans;
  engine::Ref<engine::Transform> restart_playerTrans;
  engine::Ref<engine::Transform> EmployPos_HR;
  engine::Ref<engine::Transform> CustomerFirstStartPos;
  engine::Ref<engine::Transform> CustomerInitPos;
  engine::Ref<engine::Transform> CustomerRoadInPos;
  engine::Ref<engine::Transform> CustomerRoadOutPos;
  engine::Ref<engine::Transform> CustomerInsideInPos;
  engine::Ref<engine::Transform> CusmonerInsideOutPos;
  engine::Ref<engine::Transform> CustomerEndPos;
  engine::Ref<engine::Transform> DeliveryPos;
  engine::Ref<engine::Transform> CarStartPos;
  // Where cars wait before the order window, nearest the window first.
  std::vector<engine::Ref<engine::Transform>> Car_PausePosList;
  // Where cars wait after ordering, before the pick-up window.
  std::vector<engine::Ref<engine::Transform>> Car_AfterOrderPausePosList;
  engine::Ref<engine::Transform> CarOrderPos;
  engine::Ref<engine::Transform> CarEndPos;

  // The point of its own for a Trans value; null for the points that belong
  // to stations (3, 4, 5, 12, 13, 14), for 18 and 19, and past either car
  // list's end.
  engine::Transform* Find(Trans kind) const;
};

}  // namespace game
