// Camera projection and the world ↔ screen conversions.
#include "engine/render/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/gameobject.h"
#include "engine/render/screen.h"

namespace engine {

// Among the registered cameras tagged "MainCamera" the lowest depth wins, and the strict
// comparison keeps the earlier one on a tie. The result is null without a runtime or render world,
// so callers must check it.
Camera* Camera::Main() {
  if (!Runtime::HasCurrent()) return nullptr;
  RenderWorld* world = Runtime::Current().Find<RenderWorld>();
  if (!world) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : world->cameras.Items())
    if (c->gameObject().CompareTag("MainCamera") && (!best || c->depth < best->depth)) best = c;
  return best;
}

// The floor of 1 keeps Aspect from dividing by zero when the rectangle or the screen is empty.
// Half of a screen 1081 pixels wide is 540.5 and rounds to 541.
int Camera::PixelWidth() const { return std::max(1, static_cast<int>(std::lround(rect_.width * Screen::Width()))); }
int Camera::PixelHeight() const { return std::max(1, static_cast<int>(std::lround(rect_.height * Screen::Height()))); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = transform();
  const uint32_t version = t.Version();
  if (viewOf_ == &t && viewVersion_ == version) return view_;
  // Position and rotation only: a camera's scale does not zoom it.
  Mat4 camToWorld = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  // The inverse leaves a point 5 units ahead at z = 5; the flip makes it −5, the side the GL
  // projections look towards.
  view_ = glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(camToWorld);
  viewOf_ = &t;
  viewVersion_ = version;
  return view_;
}

Mat4 Camera::ProjectionMatrix() const {
  float aspect = Aspect();
  if (orthographic_) {
    float h = orthographicSize_, w = h * aspect;
    return glm::ortho(-w, w, -h, h, near_, far_);
  }
  return glm::perspective(glm::radians(fieldOfView_), aspect, near_, far_);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  Vec4 view = WorldToCameraMatrix() * Vec4(world, 1.0f);
  Vec4 clip = ProjectionMatrix() * view;
  // A perspective clip w is the distance ahead of the camera, so a point level with the camera
  // would divide by zero without the small floor. Points behind it come back with a negative z.
  float w = orthographic_ ? 1.0f : clip.w;
  if (std::fabs(w) < 1e-12f) w = 1e-12f;
  return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z);
}

// Undoes the projection at distance vp.z. With a 60 degree field of view, the top edge (y = 1) at
// distance 10 lies 10 · tan 30° ≈ 5.77 up; an orthographic camera's x and y ignore the distance.
Vec3 Camera::ViewportToCamera(const Vec3& vp) const {
  float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
  if (orthographic_) return Vec3(nx * orthographicSize_ * Aspect(), ny * orthographicSize_, vp.z);
  float t = std::tan(glm::radians(fieldOfView_) * 0.5f);
  return Vec3(nx * t * Aspect() * vp.z, ny * t * vp.z, vp.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& vp) const {
  const Transform& t = transform();
  return t.Position() + t.Rotation() * ViewportToCamera(vp);
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& vp) const {
  // The same rounded pixel sizes serve here and in ScreenToViewportPoint, so the two undo each
  // other.
  return Vec3(rect_.x * Screen::Width() + vp.x * PixelWidth(), rect_.y * Screen::Height() + vp.y * PixelHeight(), vp.z);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
  return Vec3((s.x - rect_.x * Screen::Width()) / PixelWidth(), (s.y - rect_.y * Screen::Height()) / PixelHeight(),
              s.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec3& vp) const {
  const Transform& t = transform();
  Vec3 origin = ViewportToWorldPoint(Vec3(vp.x, vp.y, near_));
  // A perspective direction runs from the eye through the near-plane point, so the near distance
  // must not be 0: the two points would coincide and leave nothing to normalise.
  Vec3 dir = orthographic_ ? t.Forward() : glm::normalize(origin - t.Position());
  return {origin, dir};
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::OnEnable() { RenderWorld::Get().cameras.Add(this, registrySlot); }
void Camera::OnDisable() {
  RenderWorld::Get().cameras.Remove(registrySlot, [](Camera* c) -> RegistrySlot& { return c->registrySlot; });
}

}  // namespace engine
