// The registry entries of goods piles, goods items, money piles, machines,
// the clothes stand, the selling stations, the fitting rooms, the trash can,
// the doors and the upgrade station.
#include "game/stations/register_stations.h"

namespace game {

void RegisterStationComponents() {
  // Goods piles and goods items.
  BindStack();
  BindMyObject();
  BindClothes();
  BindPack();
  BindTrash();
  BindMoney();
  // Money piles.
  BindStackMoney();
  BindMoneyBundle();
  // Machines and the clothes stand.
  BindMachine();
  BindMachineAnimation();
  BindClothesIconAnimation();
  BindClothesStand();
  // The selling stations.
  BindCounter();
  BindPackTable();
  BindPackingAnimation();
  BindDrivingThr();
  // Rooms, the trash can and the doors.
  BindFittingRoom();
  BindTrashCan();
  BindDoor();
  // The upgrade station's marker.
  BindUpgrade();
  BindRotationEvent();
}

}  // namespace game
