// The registry entries of the stations, goods piles and money piles. Each
// component is bound at the end of its own .cpp; RegisterStationComponents
// calls them in turn.
#pragma once

namespace game {

void RegisterStationComponents();

void BindStack();                 // stack.cpp
void BindMyObject();              // my_object.cpp
void BindClothes();               // my_object.cpp
void BindPack();                  // my_object.cpp
void BindTrash();                 // my_object.cpp
void BindMoney();                 // my_object.cpp
void BindStackMoney();            // stack_money.cpp
void BindMoneyBundle();           // money_bundle.cpp
void BindMachine();               // machine.cpp
void BindMachineAnimation();      // machine.cpp
void BindClothesIconAnimation();  // machine.cpp
void BindClothesStand();          // clothes_stand.cpp
void BindCounter();               // counter.cpp
void BindPackTable();             // pack_table.cpp
void BindPackingAnimation();      // pack_table.cpp
void BindDrivingThr();            // drive_thr.cpp
void BindFittingRoom();           // fitting_room.cpp
void BindTrashCan();              // trash_can.cpp
void BindDoor();                  // door.cpp
void BindUpgrade();               // upgrade.cpp
void BindRotationEvent();         // rotation_event.cpp: RotationEvent, RotationItem

}  // namespace game
