// The registry entries of the fitting rooms, the trash can and the doors,
// and of the director's registry that hands the rooms out.
#include "engine/scene/registry.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer_spawner.h"
#include "game/characters/employee_spawner.h"
#include "game/core/register_game.h"
#include "game/stations/door.h"
#include "game/stations/fitting_room.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"
#include "game/stations/trash_can.h"

namespace game {

// Describes the fitting room, trash can and door components to the engine's registry, together
// with the AIManager that refers to the spawners and effect templates. Each chain names a
// component and ties string keys to its public members through member pointers, so a renamed
// member breaks the build here while a renamed key does not. The chains do not depend on one
// another and touch no component instance. RegisterStationComponents calls this function last,
// after the goods, money, machine and selling entries.
void RegisterRoomStations() {
  using engine::Registry;

  // myType is bound as a plain field, without the ObjectType property that register_selling.cpp
  // puts in front of its stations' myType.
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

  // isOpen is an ordinary field, so data can set it directly; doing so runs none of the can's own
  // code.
  Registry::Component<TrashCan>("TrashCan")
      .Field("myStack", &TrashCan::myStack)
      .Field("dumpTrans", &TrashCan::dumpTrans)
      .Field("employ_goPos", &TrashCan::employ_goPos)
      .Field("col", &TrashCan::col)
      .Field("aniList", &TrashCan::aniList)
      .Field("isOpen", &TrashCan::isOpen);

  // The keys repeat the members' spelling exactly, "rigntObj" and "isOpenning" included. Data that
  // uses a key has to change together with it.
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

  // The figures' lists are filled at run time; a scene sets the templates
  // and may set the flags.
  Registry::Component<AIManager>("AIManager")
      .Field("customerSpawner", &AIManager::customerSpawner)
      .Field("employeeSpawner", &AIManager::employeeSpawner)
      .Field("intervalWork", &AIManager::intervalWork)
      .Field("intervalCar", &AIManager::intervalCar)
      .Field("intervalCustomer", &AIManager::intervalCustomer)
      .Field("OP_fx_emoji_cool", &AIManager::OP_fx_emoji_cool)
      .Field("OP_fx_emoji_thumbs", &AIManager::OP_fx_emoji_thumbs)
      .Field("OP_fx_emoji_kiss", &AIManager::OP_fx_emoji_kiss)
      .Field("OP_fx_sleep", &AIManager::OP_fx_sleep)
      .Field("OP_fx_angry", &AIManager::OP_fx_angry)
      .Field("OP_fx_utuberLike", &AIManager::OP_fx_utuberLike)
      .Field("OP_fx_appear", &AIManager::OP_fx_appear)
      .Field("isAngryTime", &AIManager::isAngryTime)
      .Field("isFirstMachineGo", &AIManager::isFirstMachineGo)
      .Field("isFittingRoomDirty", &AIManager::isFittingRoomDirty);
}

}  // namespace game
