// The registry entries of the walking figures, the player, the camera rig and the touch input.
#include "game/characters/register_characters.h"

#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "game/characters/character_skin.h"
#include "game/characters/customer.h"
#include "game/characters/follow_camera.h"
#include "game/characters/input_controller.h"
#include "game/characters/line_collider.h"
#include "game/characters/moving_character.h"
#include "game/characters/moving_character_fields.h"
#include "game/characters/player.h"
#include "game/characters/swipe_rotate_object.h"
#include "game/characters/touch_input.h"
#include "game/stations/drive_thr.h"
#include "game/stations/stack.h"

namespace game {

void RegisterCustomerComponents();  // register_customers.cpp
void RegisterStaffComponents();     // register_staff.cpp
void RegisterCarsComponents();      // register_cars.cpp
void RegisterRobotComponents();     // register_robot.cpp
void RegisterDirectorComponents();  // register_director.cpp

void RegisterCharacterComponents() {
  RegisterCustomerComponents();
  RegisterStaffComponents();
  RegisterCarsComponents();
  RegisterRobotComponents();
  RegisterDirectorComponents();
  using engine::Registry;

  // The queue sensors in front of customers and cars.
  Registry::Component<LineCollider>("LineCollider")
      .Field("myCustomer", &LineCollider::myCustomer)
      .Field("targetCust", &LineCollider::targetCust);
  Registry::Component<CarLineCollider>("CarLineCollider")
      .Field("myCar", &CarLineCollider::myCar)
      .Field("targetCol", &CarLineCollider::targetCol);

  auto character = Registry::Component<MovingCharacter>("MovingCharacter");
  MovingCharacterFields(character);

  Registry::Component<CharacterSkin>("CharacterSkin")
      .Field("myCharacter", &CharacterSkin::myCharacter)
      .Field("SkinPrefabList", &CharacterSkin::SkinPrefabList)
      .Field("cartStackTrans", &CharacterSkin::cartStackTrans)
      .Field("cartPrefab", &CharacterSkin::cartPrefab)
      .Field("rollerLeftPrefab", &CharacterSkin::rollerLeftPrefab)
      .Field("rollerRightPrefab", &CharacterSkin::rollerRightPrefab)
      .Field("cartPos", &CharacterSkin::cartPos)
      .Field("skinId", &CharacterSkin::skinId)
      .Field("myModel", &CharacterSkin::myModel)
      .Field("equipFlag", &CharacterSkin::equipFlag)
      .Field("footLeftObj", &CharacterSkin::footLeftObj)
      .Field("footRightObj", &CharacterSkin::footRightObj)
      .Field("cartObj", &CharacterSkin::cartObj);

  Registry::Component<Player>("Player")
      .Field("myChar", &Player::myChar)
      .Field("myStack", &Player::myStack)
      .Field("moneyStack", &Player::moneyStack)
      .Field("fx_move", &Player::fx_move)
      .Field("skin", &Player::skin)
      .Field("rotateTrans", &Player::rotateTrans)
      .Field("speed", &Player::speed)
      .Field("maxUI", &Player::maxUI)
      .Field("speechUI", &Player::speechUI)
      .Field("isMoveMoneyFromPlayer", &Player::isMoveMoneyFromPlayer)
      .Field("isCoroutineIng", &Player::isCoroutineIng)
      .Field("mySkin", &Player::mySkin)
      .Field("SpeedX", &Player::SpeedX)
      .Field("StackX", &Player::StackX)
      .Field("playerStackPos", &Player::playerStackPos)
      .Field("playerStackRotate", &Player::playerStackRotate)
      .Field("isCustomerStay", &Player::isCustomerStay)
      .Field("isSpecialCustomerGiveCoroutine", &Player::isSpecialCustomerGiveCoroutine);

  Registry::Component<InputController>("InputController")
      .Field("playerObject", &InputController::playerObject)
      .Field("JoyStick", &InputController::JoyStick)
      .Field("playerRigid", &InputController::playerRigid)
      .Field("playerSpeed", &InputController::playerSpeed);

  using Plinth::FollowCamera;
  Registry::Component<FollowCamera>("FollowCamera")
      .Field("target", &FollowCamera::target)
      .Field("speed", &FollowCamera::speed)
      .Field("offset", &FollowCamera::offset)
      .Field("bUseX", &FollowCamera::bUseX)
      .Field("bUseZ", &FollowCamera::bUseZ)
      .Field("bUseAllAxis", &FollowCamera::bUseAllAxis)
      .Field("bUseRotation", &FollowCamera::bUseRotation)
      .Field("fov", &FollowCamera::fov)
      .Field("beginLocalPos", &FollowCamera::beginLocalPos)
      .Field("fixedLocalPos", &FollowCamera::fixedLocalPos)
      .Field("bDistanceOff", &FollowCamera::bDistanceOff)
      .Field("distanceOffset", &FollowCamera::distanceOffset)
      .Field("distanceMoveSpeed", &FollowCamera::distanceMoveSpeed)
      .Field("distanceMoveDelay", &FollowCamera::distanceMoveDelay)
      .Field("prevDistanceMoveSign", &FollowCamera::prevDistanceMoveSign)
      .Field("bShowLog", &FollowCamera::bShowLog)
      .Field("cameraDelay", &FollowCamera::cameraDelay)
      .Field("backward", &FollowCamera::backward)
      .Field("defaultZoom", &FollowCamera::defaultZoom)
      .Field("isZoom", &FollowCamera::isZoom)
      .Field("zoomSize", &FollowCamera::zoomSize)
      .Field("zoomSpeed", &FollowCamera::zoomSpeed)
      .Field("zoomTime", &FollowCamera::zoomTime)
      .Field("zoomTimeDefault", &FollowCamera::zoomTimeDefault)
      .Field("mainCamera", &FollowCamera::mainCamera)
      .Field("player", &FollowCamera::player);

  // The two touch notifiers share a class name; the utility library's keeps its namespace.
  Registry::Component<Plinth::TouchInput>("Plinth.TouchInput")
      .Field("subscriptionList", &Plinth::TouchInput::subscriptionList)
      .Field("prevTouchPos", &Plinth::TouchInput::prevTouchPos)
      .Field("bPressed", &Plinth::TouchInput::bPressed);
  Registry::Component<TouchInput>("TouchInput")
      .Field("subscriptionList", &TouchInput::subscriptionList)
      .Field("bPressed", &TouchInput::bPressed);

  Registry::Component<SwipeRotateObject>("SwipeRotateObject")
      .Field("targetObject", &SwipeRotateObject::targetObject)
      .Field("firstAngle", &SwipeRotateObject::firstAngle)
      .Field("rotationSpeed", &SwipeRotateObject::rotationSpeed)
      .Field("lastTouchPosition", &SwipeRotateObject::lastTouchPosition);
}

}  // namespace game
