// Joystick steering of the player, one physics step at a time.
#include "game/characters/input_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "game/characters/register_characters.h"
#include "game/data/game_info.h"

namespace game {

// Turns stick input into the player's walk. On each physics step while the store is playing, Step
// reads the stick, turns it by the camera's yaw, and derives from it the facing, the speed and the
// stack's sway. It then moves the rigid body, or the transform when there is none. An active
// joystick is used even when it rests at zero; keyboard and gamepad count only without one.
JoystickReading ReadJoystick(const engine::FloatingJoystick* joystick) {
  JoystickReading r;
  if (joystick && joystick->IsActiveAndEnabled()) {
    r.direction = joystick->Direction();
  } else {
    engine::Input& in = engine::Input::Get();
    engine::Vec2 keys = in.KeyboardStick();
    engine::Vec2 v = glm::length(keys) > 0 ? keys : in.GamepadStick();
    float len = glm::length(v);
    // Longer readings are cut to length 1, so a diagonal of (1, 1) becomes about (0.71, 0.71),
    // while a light push keeps its strength.
    r.direction = len > 1 ? v / len : v;
  }
  r.horizontal = r.direction.x;
  r.vertical = r.direction.y;
  return r;
}

engine::Quat InputController::Facing(float horizontal, float vertical) {
  // The horizontal part comes first, so the angle is measured from +z toward +x: up gives 0
  // degrees, right 90.
  float degrees = std::atan2(horizontal, vertical) * 180.0f / 3.1415927f;
  return engine::EulerToQuat(engine::Vec3(0, degrees, 0));
}

float InputController::CameraYaw() {
  const engine::Camera* cam = engine::Camera::Main();
  if (!cam) return 0;
  engine::Vec3 f = cam->transform().Forward();
  // A camera looking straight down has no heading on the ground, so the stick is left unturned.
  if (f.x * f.x + f.z * f.z < 1e-8f) return 0;
  return std::atan2(f.x, f.z) * 180.0f / 3.1415927f;
}

JoystickReading InputController::ScreenRelative(JoystickReading r, float yawDegrees) {
  if (yawDegrees == 0) return r;
  float a = yawDegrees * 3.1415927f / 180.0f;
  float c = std::cos(a), s = std::sin(a);
  // Turning the stick by the camera's yaw: x right, y up on the screen
  // become world x and z.
  engine::Vec2 d = r.direction;
  // At yaw 90 the camera looks along +x, and pushing up, (0, 1), becomes (1, 0). The length is
  // unchanged, so dead zone and speed do not depend on the camera.
  r.direction = engine::Vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
  r.horizontal = r.direction.x;
  r.vertical = r.direction.y;
  return r;
}

float InputController::SpeedFactor(float m) {
  if (m < kDeadZone) return 0;
  // Rises evenly and meets full speed without a jump: 0.1 gives 0.2, 0.25 gives 0.5 and 0.5 gives
  // 1.
  return m >= kFullSpeedDeflection ? 1.0f : 2.0f * m;
}

void InputController::Start() {
  if (engine::GameObject* p = playerObject.Get(); p && !playerRigid.Get())
    playerRigid = p->GetComponent<engine::Rigidbody>();
}

void InputController::FixedUpdate() { Step(engine::Time::FixedDeltaTime()); }

void InputController::Step(float dt) {
  GameInfo* info = GameInfo::Instance();
  if (!info || !info->IsPlaying()) return;
  engine::GameObject* player = playerObject.Get();
  SteeredFigure* figure = player ? player->GetComponent<SteeredFigure>() : nullptr;
  if (!figure) return;
  playerSpeed = figure->Speed();
  // Must come before the reading, since ReadJoystick passes over a joystick that is not active.
  if (engine::FloatingJoystick* j = JoyStick.Get()) j->gameObject().SetActive(true);

  JoystickReading stick = ScreenRelative(ReadJoystick(JoyStick.Get()), CameraYaw());
  float m = glm::length(stick.direction);
  engine::Transform& body = player->transform();
  engine::Vec3 next = body.Position();
  if (m >= kDeadZone) {
    engine::Vec3 from = body.Position();
    // The step walks along the facing the player had before this turn; the
    // new facing shows from the next step on.
    engine::Vec3 forward = body.Forward();
    body.SetRotation(Facing(stick.horizontal, stick.vertical));
    figure->Move(true);
    float& sway = figure->StackGradient();
    // Written straight into the figure. As m is a length, this only raises the sway: 0.2 adds 0.1
    // a step, up to 0.3.
    sway = std::clamp(sway + m * 0.5f, -kStackSway, kStackSway);
    next = from + SpeedFactor(m) * (forward * playerSpeed * dt);
    info->SetPlayerPosition(next);
  } else {
    figure->Move(false);
  }
  if (engine::Rigidbody* rb = playerRigid.Get()) {
    rb->MovePosition(next);
    // Also runs with the stick at rest, when next is the present place, so no leftover velocity
    // carries the player on.
    rb->SetVelocity(engine::Vec3(0));
  } else {
    body.SetPosition(next);
  }
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindInputController() {
  using engine::Registry;
  // Step overwrites playerSpeed with the figure's own speed, so a bound value does not set the
  // pace.
  Registry::Component<InputController>("InputController")
      .Field("playerObject", &InputController::playerObject)
      .Field("JoyStick", &InputController::JoyStick)
      .Field("playerRigid", &InputController::playerRigid)
      .Field("playerSpeed", &InputController::playerSpeed);
}

}  // namespace game
