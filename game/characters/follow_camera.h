// The camera rig of a store: the rig object follows a target with a smoothed
// lag in the physics step, keeps its child main camera at a rest distance,
// zooms by the camera's orthographic size and plays the short focus moves the
// game uses when something new arrives (look at it, then back to the player).
//
// Layout: the rig holds FollowCamera; the main camera is a child of the rig.
// "Rig position" is the rig's world position; "camera local position" is the
// main camera's position relative to the rig.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/core/singletons.h"

namespace Plinth {

class FollowCamera : public engine::ComponentT<FollowCamera, game::MonoSingleton<FollowCamera>> {
 public:
  // --- scene values ---
  engine::Ref<engine::Transform> target;  // empty while a target change is under way
  float speed = 10;                       // world units per second
  engine::Vec3 offset{0};
  bool bUseX = false;  // false keeps the rig's own x
  bool bUseZ = true;   // only toggled, never read by the follow step
  bool bUseAllAxis = false;
  bool bUseRotation = false;
  float fov = 60;
  engine::Vec3 beginLocalPos{0};
  engine::Vec3 fixedLocalPos{0};
  bool bDistanceOff = false;
  float distanceOffset = 0;
  float distanceMoveSpeed = 10;
  float distanceMoveDelay = 0;
  float prevDistanceMoveSign = 0;
  bool bShowLog = false;
  float cameraDelay = 0;
  engine::Tween seqMove;
  engine::Vec3 backward{0, 0, -1};
  float defaultZoom = 5;
  bool isZoom = false;
  float zoomSize = 0;
  float zoomSpeed = 10;
  float zoomTime = 0.1f;
  float zoomTimeDefault = 0.1f;

  // The camera the rig carries; empty uses Camera::Main().
  engine::Ref<engine::Camera> mainCamera;
  // Where a focus move comes back to. The store's player sets it when it
  // starts; empty leaves the camera on the focused object.
  engine::Ref<engine::Transform> player;

  engine::Camera* Cam() const;

  void InitCamera();
  // Looks at `targetObj` for `focusTime` seconds after `delayTime`, then
  // comes back to the player and sets the store playing (camera_move_target).
  void CameraMoveTarget(engine::Transform* targetObj, float focusTime, float delayTime);
  void ChangeTarget(engine::Transform* t, float duration);
  void MoveY(const engine::Vec3& pos, float duration);
  void TurnY(float angle);
  void TurnLeft() { TurnY(-90); }
  void TurnRight() { TurnY(90); }
  void SetDistance(float distance);
  void DistanceOff() { bDistanceOff = true; }
  void CameraDistance(float distance, float duration);
  void ChangeCamera(const engine::Camera& camera, float duration);
  void ResetCameraPos(float duration);
  void MoveForward(float distance, float duration);
  void MoveBackward(float distance, float duration) { MoveForward(-distance, duration); }
  void IncreaseFOV(float amount);
  void DecreaseFOV(float amount) { IncreaseFOV(-amount); }
  void StartZoom(float size, float speed, float time);
  void ReturnZoom(float speed, float time) { StartZoom(defaultZoom, speed, time); }
  void SetDelay(float delay) { cameraDelay = delay; }
  void SetOffsetY(float y) { offset.y = y; }
  void InverseUseAxis() {
    bUseX = !bUseX;
    bUseZ = !bUseZ;
  }
  void SetUseAllAxis(bool bUse) { bUseAllAxis = bUse; }

  // One camera step of `dt` seconds; FixedUpdate runs it with the fixed step.
  void Step(float dt);

  // Interpolates the directions and the lengths of two position vectors
  // separately (a straight lerp when either is at the origin).
  static engine::Vec3 SlerpVector(const engine::Vec3& a, const engine::Vec3& b, float t);
  // Critically damped smoothing toward `goal` with smoothing time `smoothTime`;
  // `velocity` is the running state. Never overshoots the goal, and lands
  // on it exactly once within 0.0001 of it.
  static float SmoothDamp(float current, float goal, float& velocity, float smoothTime, float dt);

 protected:
  void FixedUpdate() override;

 private:
  void ZoomStep(float dt);
};

}  // namespace Plinth
