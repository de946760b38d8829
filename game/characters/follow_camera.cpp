// The camera rig's physics step (follow, distance keeping, zoom) and its
// animated moves.
#include "game/characters/follow_camera.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "game/characters/camera_move_target.h"
#include "game/characters/register_characters.h"

namespace Plinth {

using engine::Vec3;

// Moves a camera rig in physics steps and by tweens. Step brings the rig toward its target, then
// the camera toward beginLocalPos plus backward times distanceOffset, and last advances a running
// zoom. InitCamera takes the starting pose and sizes from the camera, so it belongs before calls
// that build on them. ChangeTarget and MoveY clear target so that the follow does not pull against
// their tween. The camera is looked up on each use, mainCamera first and then the main one, and
// may be null.
engine::Camera* FollowCamera::Cam() const {
  if (engine::Camera* c = mainCamera.Get()) return c;
  return engine::Camera::Main();
}

void FollowCamera::InitCamera() {
  if (engine::Camera* cam = Cam()) {
    fov = cam->FieldOfView();
    beginLocalPos = fixedLocalPos = cam->transform().LocalPosition();
    backward = -cam->transform().Forward();
    // The size ReturnZoom goes back to.
    defaultZoom = cam->OrthographicSize();
  }
  if (engine::Transform* t = target.Get()) transform().SetPosition(t->Position());
}

void FollowCamera::CameraMoveTarget(engine::Transform* targetObj, float focusTime, float delayTime) {
  game::CameraMoveTarget(*this, targetObj, focusTime, delayTime);
}

void FollowCamera::ChangeTarget(engine::Transform* t, float duration) {
  // An empty target stops the follow in Step while the tween moves the rig. A null t leaves it
  // empty, so the rig stays where it is.
  target.Reset();
  if (!t) return;
  engine::Ref<engine::Transform> next(t);
  if (duration <= 0) {
    transform().SetPosition(t->Position());
    target = next;
    return;
  }
  engine::Ref<FollowCamera> self(this);
  // The tween heads for where t stood at the call. If t walks on meanwhile, the follow catches up
  // once target is set on completion.
  engine::tween::Move(transform(), t->Position(), duration).OnComplete([self, next] {
    if (FollowCamera* c = self.Get()) c->target = next;
  });
}

// Moves to the whole of pos, not just its height. Target stays empty afterwards, so the rig
// remains there until a target is set again.
void FollowCamera::MoveY(const Vec3& pos, float duration) {
  target.Reset();
  if (duration <= 0)
    transform().SetPosition(pos);
  else
    engine::tween::Move(transform(), pos, duration);
}

void FollowCamera::TurnY(float angle) {
  engine::tween::BlendableLocalRotateBy(transform(), Vec3(0, angle, 0), 0.3f);
  // The offset turns with the rig, which keeps it on the same side of the target as seen from the
  // rig: at 90 degrees an offset of (0, 0, -10) becomes (-10, 0, 0).
  Vec3 turned = engine::EulerToQuat(Vec3(0, angle, 0)) * offset;
  engine::Ref<FollowCamera> self(this);
  engine::tween::To(
      *this, [self] { return self.Get() ? self->offset : Vec3(0); },
      [self](Vec3 v) {
        if (FollowCamera* c = self.Get()) c->offset = v;
      },
      turned, 0.3f);
}

void FollowCamera::SetDistance(float distance) {
  float change = distance - distanceOffset;
  // Turning from pulling back to pushing in holds the camera for a moment,
  // so that it does not jitter when the distance wobbles.
  if (prevDistanceMoveSign > 0 && change < 0) distanceMoveDelay = 0.1f;
  // Holds the whole change, though only its sign is read. Going from 0 to 3 and then to 2 gives +3
  // and -1, which starts the hold; setting 3 twice stores 0 first, and the step down to 2 then
  // starts none.
  prevDistanceMoveSign = change;
  distanceOffset = distance;
}

void FollowCamera::CameraDistance(float distance, float duration) {
  // Measured from beginLocalPos and leaves distanceOffset alone. Unless bDistanceOff is set, Step
  // goes on steering for the place distanceOffset gives.
  fixedLocalPos = beginLocalPos + backward * distance;
  engine::Camera* cam = Cam();
  if (!cam) return;
  engine::tween::LocalMove(cam->transform(), fixedLocalPos, duration).SetDelay(0.1f);
}

void FollowCamera::ChangeCamera(const engine::Camera& other, float duration) {
  beginLocalPos = other.transform().LocalPosition();
  backward = -other.transform().Forward();
  // With no offset, the rest place in Step is beginLocalPos itself, the same point the tween below
  // ends at.
  distanceOffset = 0;
  engine::Camera* cam = Cam();
  if (!cam) return;
  engine::tween::LocalMove(cam->transform(), beginLocalPos, duration);
  engine::tween::LocalRotate(cam->transform(), other.transform().LocalEulerAngles(), duration);
  engine::Ref<engine::Camera> c(cam);
  engine::tween::To(
      *cam, [c] { return c.Get() ? c->FieldOfView() : 0.0f; },
      [c](float v) {
        if (engine::Camera* cc = c.Get()) cc->SetFieldOfView(v);
      },
      other.FieldOfView(), duration);
}

void FollowCamera::ResetCameraPos(float duration) {
  if (engine::Camera* cam = Cam()) engine::tween::LocalMove(cam->transform(), beginLocalPos, duration);
}

void FollowCamera::MoveForward(float distance, float duration) {
  engine::Camera* cam = Cam();
  if (!cam) return;
  // A relative move that adds to whatever else moves the camera: each step
  // applies only the change since the last one.
  Vec3 by = cam->transform().Forward() * distance;
  // Shared with the setter, which runs on after this call returns. Tween values of 1, 3 and 4 move
  // the camera by 1, 2 and 1, together 4.
  auto applied = std::make_shared<Vec3>(0.0f);
  engine::Ref<engine::Transform> t(cam->transform());
  engine::tween::To(
      cam->transform(), [] { return Vec3(0); },
      [t, applied](Vec3 v) {
        if (engine::Transform* tr = t.Get()) tr->SetPosition(tr->Position() + (v - *applied));
        *applied = v;
      },
      by, duration);
}

void FollowCamera::IncreaseFOV(float amount) {
  // Adds to the stored goal, not to the camera's present angle, so quick calls add up: from 60,
  // two calls of 10 end at 80 even if the first tween is still running.
  fov += amount;
  engine::Camera* cam = Cam();
  if (!cam) return;
  engine::Ref<engine::Camera> c(cam);
  engine::tween::To(
      *cam, [c] { return c.Get() ? c->FieldOfView() : 0.0f; },
      [c](float v) {
        if (engine::Camera* cc = c.Get()) cc->SetFieldOfView(v);
      },
      fov, 0.3f);
}

void FollowCamera::StartZoom(float size, float speedSeed, float time) {
  zoomSize = size;
  // A starting velocity for SmoothDamp, which changes it on each step, not a fixed pace.
  zoomSpeed = speedSeed;
  isZoom = true;
  zoomTime = time == 0 ? zoomTimeDefault : time;
}

Vec3 FollowCamera::SlerpVector(const Vec3& a, const Vec3& b, float t) {
  float la = glm::length(a), lb = glm::length(b);
  // A vector of no length has no direction to turn from, and dividing by its length would fail.
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  Vec3 da = a / la, db = b / lb;
  // Rounding can put the dot product just past 1, where acos gives no number.
  float dot = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  Vec3 dir;
  // Within about 1.8 degrees the right-angled part is too small to divide by reliably, so the
  // directions are blended straight.
  if (dot > 0.9995f) {
    dir = glm::normalize(da + (db - da) * t);
  } else {
    // The part of db at right angles to da. Turning from da toward it by theta reaches db at t =
    // 1.
    Vec3 ortho = db - da * dot;
    float ol = glm::length(ortho);
    if (ol < 1e-6f) {
      // Opposite directions: turn about any axis at right angles to a.
      Vec3 axis = std::abs(da.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
      ortho = glm::normalize(glm::cross(da, axis));
    } else {
      ortho /= ol;
    }
    dir = da * std::cos(theta) + ortho * std::sin(theta);
  }
  // Length is blended apart from direction: halfway from (2, 0, 0) to (0, 4, 0) lies at 45 degrees
  // with length 3, about (2.12, 2.12, 0).
  return dir * (la + (lb - la) * t);
}

float FollowCamera::SmoothDamp(float current, float goal, float& velocity, float smoothTime, float dt) {
  float T = std::max(0.0001f, smoothTime);
  float w = 2.0f / T;
  float x = w * dt;
  // Approximates exp(-x), the decay of a critically damped spring. From 5 to 10 at rest, with
  // smoothTime 0.1 and dt 0.02, x is 0.4, e about 0.67 and the next value about 5.31.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float c = current - goal;
  float k = (velocity + w * c) * dt;
  velocity = (velocity - w * k) * e;
  float next = goal + (c + k) * e;
  // Rounding can hold the size one step of float precision short of the
  // goal for ever; that close counts as there, so the zoom ends.
  constexpr float kArrived = 1e-4f;
  // Equal comparisons mean the goal was reached or passed: from 5 to 10, a next of 10.2 gives true
  // twice and is cut to 10.
  if ((goal > current) == (next > goal) || std::abs(next - goal) <= kArrived) {
    next = goal;
    velocity = 0;
  }
  return next;
}

void FollowCamera::FixedUpdate() { Step(engine::Time::FixedDeltaTime()); }

void FollowCamera::Step(float dt) {
  // Holds follow, distance and zoom alike. A delay of 0.05 with steps of 0.02 skips three steps.
  if (cameraDelay > 0) {
    cameraDelay -= dt;
    return;
  }
  engine::Transform& rig = transform();
  if (engine::Transform* t = target.Get()) {
    Vec3 tp = t->Position();
    Vec3 here = rig.Position();
    Vec3 goal(bUseX ? tp.x : here.x, tp.y, tp.z);
    float d = glm::length(goal - here);
    // The pace comes from the distance to the target itself, though the rig
    // heads for the target plus the offset.
    if (d > 0) {
      // The share of the way for this step: speed 10, dt 0.02 and d = 4 give 0.05. The cap at 1
      // lands the rig on its goal instead of beyond it.
      Vec3 next = SlerpVector(here, goal + offset, std::min(dt * speed / d, 1.0f));
      // The arc of the interpolation bends x too; a rig that keeps its own x
      // must not wander sideways on the way.
      if (!bUseX) next.x = here.x;
      rig.SetPosition(next);
    }
    if (bUseRotation) rig.SetRotation(t->Rotation());
  }
  if (!bDistanceOff) {
    // This return skips the zoom too, so a zoom under way waits out the hold. With bDistanceOff
    // set, the hold neither counts down nor blocks.
    if (distanceMoveDelay > 0) {
      distanceMoveDelay -= dt;
      return;
    }
    if (engine::Camera* cam = Cam()) {
      engine::Transform& ct = cam->transform();
      Vec3 rest = beginLocalPos + backward * distanceOffset;
      Vec3 local = ct.LocalPosition();
      float d = glm::length(rest - local);
      if (d > 0) ct.SetLocalPosition(SlerpVector(local, rest, std::min(dt * distanceMoveSpeed / d, 1.0f)));
    }
  }
  if (isZoom) ZoomStep(dt);
}

void FollowCamera::ZoomStep(float dt) {
  engine::Camera* cam = Cam();
  if (!cam) return;
  float size = SmoothDamp(cam->OrthographicSize(), zoomSize, zoomSpeed, zoomTime, dt);
  cam->SetOrthographicSize(size);
  // An exact comparison works because SmoothDamp returns the goal itself on arrival. Without a
  // camera this is not reached and the zoom stays pending.
  if (size == zoomSize) {
    isZoom = false;
    zoomTime = zoomTimeDefault;
  }
}

}  // namespace Plinth

// ---- scene file binding

namespace game {

void BindFollowCamera() {
  using engine::Registry;
  using Plinth::FollowCamera;
  // Running state such as isZoom and cameraDelay is bound beside the settings; seqMove is not.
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
}

}  // namespace game
