// The registry entries of the fitting rooms, the trash can and the doors.
#include "engine/scene/registry.h"
#include "game/stations/door.h"
#include "game/stations/fitting_room.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"
#include "game/stations/trash_can.h"

namespace game {

// Tells the registry which members of FittingRoom, TrashCan and Door can be reached by name. Each
// entry pairs a text key with a pointer to a public member, and all of them are plain fields
// without accessor functions. Nothing is created here; the call only describes the types.
void RegisterRoomStations() {
  using engine::Registry;

  // state and myType are bound directly, with no conversion through an enumeration accessor.
  Registry::Component<FittingRoom>("FittingRoom")
      .Field("index", &FittingRoom::index)
      .Field("cleaningSign", &FittingRoom::cleaningSign)
      .Field("trashObj", &FittingRoom::trashObj)
      .Field("myStack", &FittingRoom::myStack)
      .Field("myMoneyStack", &FittingRoom::myMoneyStack)
      .Field("goPos", &FittingRoom::goPos)
      .Field("roomGoPos", &FittingRoom::roomGoPos)
      .Field("skinnedRenderer", &FittingRoom::skinnedRenderer)
      .Field("state", &FittingRoom::state)
      .Field("isToDo", &FittingRoom::isToDo)
      .Field("myType", &FittingRoom::myType)
      .Field("isVIP", &FittingRoom::isVIP)
      .Field("vip_ui", &FittingRoom::vip_ui)
      .Field("fxObj", &FittingRoom::fxObj);

  Registry::Component<TrashCan>("TrashCan")
      .Field("myStack", &TrashCan::myStack)
      .Field("dumpTrans", &TrashCan::dumpTrans)
      .Field("employ_goPos", &TrashCan::employ_goPos)
      .Field("col", &TrashCan::col)
      .Field("aniList", &TrashCan::aniList)
      .Field("isOpen", &TrashCan::isOpen);

  // The keys repeat the members' spelling, rigntObj and isOpenning included. Data that names these
  // fields has to use the same spelling.
  Registry::Component<Door>("Door")
      .Field("Type", &Door::Type)
      .Field("isDoorOpen", &Door::isDoorOpen)
      .Field("leftObj", &Door::leftObj)
      .Field("rigntObj", &Door::rigntObj)
      .Field("zoomTarget", &Door::zoomTarget)
      .Field("fx_doorOpen", &Door::fx_doorOpen)
      .Field("singDoorType", &Door::singDoorType)
      .Field("isOpenning", &Door::isOpenning)
      .Field("isCanOpen", &Door::isCanOpen)
      .Field("isClosing", &Door::isClosing);
}

}  // namespace game
