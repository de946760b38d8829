// The player's steering: the on-screen joystick (or the arrow keys, WASD and
// a gamepad stick when no joystick is in the scene) turns the player, moves
// its rigid body against the walls, drives the run animation and the sway of
// the carried stack, and records the player's position in the store state.
// It acts only while the store is Playing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/joystick.h"
#include "game/core/singletons.h"

namespace game {

// What the steering needs of the figure it walks: the player implements it.
class SteeredFigure {
 public:
  virtual ~SteeredFigure() = default;
  // Walking speed, world units per second.
  virtual float Speed() const = 0;
  // Switches the run animation on or off.
  virtual void Move(bool run) = 0;
  // Sideways sway of the carried stack, −0.3 … 0.3.
  virtual float& StackGradient() = 0;
};

// The joystick deflection the steering reads: the floating joystick's when
// one is given, otherwise the keyboard stick, or the gamepad stick when no
// key is held. Each axis −1 … 1; right is +x, up is +y.
struct JoystickReading {
  float horizontal = 0;
  float vertical = 0;
  engine::Vec2 direction{0};
};
JoystickReading ReadJoystick(const engine::FloatingJoystick* joystick);

class InputController : public engine::ComponentT<InputController, MonoSingleton<InputController>> {
 public:
  static constexpr float kDeadZone = 0.1f;
  static constexpr float kFullSpeedDeflection = 0.5f;
  static constexpr float kStackSway = 0.3f;

  // The object holding the player (a SteeredFigure component, and usually a
  // Rigidbody); playerRigid is found on it at start when not set.
  engine::Ref<engine::GameObject> playerObject;
  engine::Ref<engine::FloatingJoystick> JoyStick;
  engine::Ref<engine::Rigidbody> playerRigid;
  float playerSpeed = 0;

  void ShowJoyStick(bool) {}

  // One steering step of `dt` seconds; FixedUpdate runs it with the fixed step.
  void Step(float dt);

  // The facing for a deflection: joystick up faces world +z, right faces +x.
  static engine::Quat Facing(float horizontal, float vertical);
  // The main camera's turn about the vertical, degrees (0 without a camera).
  static float CameraYaw();
  // The stick as the screen shows it: pushing up walks up the screen
  // whatever way the camera looks at the store.
  static JoystickReading ScreenRelative(JoystickReading r, float yawDegrees);
  // Share of the walking speed for a deflection of length m (zero in the dead zone).
  static float SpeedFactor(float m);

 protected:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
