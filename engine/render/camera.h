// Camera: looks along its transform's +Z with +Y up, orthographic (zoom by
// the half height `orthographicSize`) or perspective (vertical field of
// view). Screen points are pixels from the bottom-left corner of the screen,
// with z the distance in world units in front of the camera; viewport points
// run 0 … 1 over the camera's rectangle.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_world.h"

namespace engine {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// The part of the screen a camera draws to, 0 … 1 from the bottom left.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public ComponentT<Camera> {
 public:
  // The first enabled camera tagged "MainCamera", or null.
  static Camera* Main();

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool b) { orthographic_ = b; }
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float s) { orthographicSize_ = s; }
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  const ViewportRect& Rect() const { return rect_; }
  void SetRect(const ViewportRect& r) { rect_ = r; }

  Vec4 backgroundColor{0.23f, 0.71f, 0.85f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  // Lower draws first.
  float depth = 0;
  // Layers this camera draws (bit per layer).
  uint32_t cullingMask = 0xFFFFFFFFu;

  // Size of the camera's rectangle on the current screen.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  // World → camera space: +Z ahead of the camera becomes −Z (GL's view).
  Mat4 WorldToCameraMatrix() const;
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  // From the near plane through the point, ahead of the camera.
  Ray ScreenPointToRay(const Vec3& screen) const;
  Ray ViewportPointToRay(const Vec3& viewport) const;

  RegistrySlot registrySlot;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The camera-space point (x right, y up, z ahead) a viewport point shows.
  Vec3 ViewportToCamera(const Vec3& viewport) const;

  bool orthographic_ = true;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  ViewportRect rect_;
  // The world-to-camera matrix as last made, for the transform and its
  // version it was made from: the HUD projects dozens of points a frame
  // through a camera that has not moved.
  mutable Mat4 view_{1.0f};
  mutable const Transform* viewOf_ = nullptr;
  mutable uint32_t viewVersion_ = 0;
};

}  // namespace engine
