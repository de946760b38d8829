// EventBoard: finds the store's event zones and rotation event.
#include "game/meta/event_board.h"

#include "engine/core/log.h"
#include "game/core/port.h"
#include "game/meta/event_zones.h"
#include "game/stations/rotation_event.h"
#include "game/stations/store_directory.h"

namespace game {

namespace {

// Passes requests for store events on to the zones and the rotation event of the current store.
// ZoneOf looks the zone up afresh on each call, first through the directory's own reference and
// then by object type, so nothing is kept from one store to the next. A missing zone is skipped,
// with a warning when a sale was asked for.
EventZone* ZoneOf(ObjectType type) {
  StoreDirectory* stage = StoreDirectory::Current();
  if (!stage) return nullptr;
  engine::GameObject* piece = type == ObjectType::SaleEvent ? stage->flashSaleEvent.Get() : stage->fanSignEvent.Get();
  if (!piece) piece = stage->GetObject(type);
  if (!piece) return nullptr;
  if (type == ObjectType::SaleEvent) return piece->GetComponentInChildren<SaleEvent>(true);
  return piece->GetComponentInChildren<FanSignEvent>(true);
}

struct BoardSlot {
  EventBoard board;
  Port<StoreEvents>::Registration registration;
};
BoardSlot& Board() {
  // Built on first use and kept until the program ends, so the board outlives changes of store.
  static BoardSlot slot;
  return slot;
}

}  // namespace

void EventBoard::InitEvents() {
  for (ObjectType t : {ObjectType::SaleEvent, ObjectType::FanSignEvent})
    if (EventZone* zone = ZoneOf(t)) zone->Init();
  if (RotationEvent* rotation = RotationEvent::Current()) rotation->Init();
}

void EventBoard::StartEventSale(ObjectType event) {
  EventZone* zone = ZoneOf(event);
  if (!zone) {
    engine::log::Warn("EventBoard", "the store has no event zone {}; its first sale does not start", ToInt(event));
    return;
  }
  zone->StartSale();
}

void EventBoard::StartRotationEvent() {
  if (RotationEvent* rotation = RotationEvent::Current()) rotation->StartEvent();
}

void EventBoard::Install() {
  BoardSlot& slot = Board();
  // A second Install while the registration is active changes nothing.
  if (!slot.registration.Active()) slot.registration = Port<StoreEvents>::Register(slot.board);
}

void EventBoard::Uninstall() { Board().registration.Reset(); }

}  // namespace game
