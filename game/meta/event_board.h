// The store's events as the stage and the unlock groups reach them: the
// events' start with the store, the first sale of a newly built zone, the
// rotation event's start by the store's script. Registered for the whole run
// by the game's start.
#pragma once

#include "game/signs/store_events.h"

namespace game {

class EventBoard : public StoreEvents {
 public:
  void InitEvents() override;
  void StartEventSale(ObjectType event) override;
  void StartRotationEvent() override;

  static void Install();
  static void Uninstall();
};

}  // namespace game
