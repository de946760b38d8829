// The registry entries of the figures, the director, the camera rig and the
// touch input. Each component is bound at the end of its own .cpp;
// RegisterCharacterComponents calls them in turn.
#pragma once

namespace game {

void RegisterCharacterComponents();

void BindCustomer();           // customer.cpp
void BindUtuber();             // utuber.cpp
void BindDelivery();           // delivery.cpp
void BindEmployee();           // employee.cpp
void BindEmployeeSpawner();    // employee_spawner.cpp
void BindSpawnerRows();        // customer_spawner.cpp
void BindCar();                // car.cpp
void BindCustomerSpawner();    // customer_spawner.cpp
void BindCleaningRobot();      // cleaning_robot.cpp
void BindAIManager();          // ai_manager.cpp
void BindLineCollider();       // line_collider.cpp
void BindCarLineCollider();    // line_collider.cpp
void BindMovingCharacter();    // moving_character.cpp
void BindCharacterSkin();      // character_skin.cpp
void BindPlayer();             // player.cpp
void BindInputController();    // input_controller.cpp
void BindFollowCamera();       // follow_camera.cpp
void BindPlinthTouchInput();   // touch_input.cpp
void BindTouchInput();         // touch_input.cpp
void BindSwipeRotateObject();  // swipe_rotate_object.cpp

}  // namespace game
