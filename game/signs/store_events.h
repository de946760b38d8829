// The store's events (the flash sale and the fan sign): their start-up with
// the store, and the start of a sale once its group is built for the first
// time. Nothing implements it yet; without it the events do nothing.
#pragma once

#include "game/core/enums.h"

namespace game {

class StoreEvents {
 public:
  static constexpr const char* kPortName = "store events";
  virtual ~StoreEvents() = default;

  // The events' start-up, once per store start.
  virtual void InitEvents() {}
  // The event `event` (SaleEvent or FanSignEvent) starts its sale.
  virtual void StartEventSale(ObjectType /*event*/) {}
  // The rotation event starts dropping its items (the store's script starts
  // it at its step; a store start past that step starts it itself).
  virtual void StartRotationEvent() {}
};

}  // namespace game
