// The registry entries of the walking figures, the player, the camera rig and the touch input.
#include "game/characters/register_characters.h"

namespace game {

void RegisterCharacterComponents() {
  // The customers.
  BindCustomer();
  BindUtuber();
  BindDelivery();
  // The staff and their spawner.
  BindEmployee();
  BindEmployeeSpawner();
  // The cars and the customer spawner, with the table rows it keeps.
  BindSpawnerRows();
  BindCar();
  BindCustomerSpawner();
  // The cleaning robot and the director.
  BindCleaningRobot();
  BindAIManager();
  // The queue sensors, the walking figure, the player, the camera rig and the touch input.
  BindLineCollider();
  BindCarLineCollider();
  BindMovingCharacter();
  BindCharacterSkin();
  BindPlayer();
  BindInputController();
  BindFollowCamera();
  BindPlinthTouchInput();
  BindTouchInput();
  BindSwipeRotateObject();
}

}  // namespace game
