// A screen-space canvas: the root of a UI tree, laid out at a reference
// resolution of 720 × 1280 and scaled to the screen. Portrait phones vary
// mostly in height, so the canvas matches the width by default (match 0):
// the layout keeps its horizontal proportions and a taller screen gains
// vertical room. Match 1 follows the height; values between blend the two
// in log space. Canvas units have their origin at the lower left, y up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_world.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Camera;

class Canvas : public ComponentT<Canvas> {
 public:
  Vec2 referenceResolution{720.0f, 1280.0f};
  float matchWidthOrHeight = 0.0f;
  // Canvases with a higher order draw above and take the pointer first.
  int sortingOrder = 0;

  // Canvas units → screen pixels.
  float ScaleFactor(int screenWidth, int screenHeight) const;
  float ScaleFactor() const;
  // The canvas's size in canvas units on that screen.
  Vec2 Size(int screenWidth, int screenHeight) const;
  Vec2 Size() const;

  // Window pixels (top-left origin, what Input reports) ↔ canvas units.
  Vec2 WindowToCanvas(Vec2 window) const;
  Vec2 CanvasToWindow(Vec2 canvas) const;
  // Screen pixels (bottom-left origin, what cameras use) → canvas units.
  Vec2 ScreenToCanvas(Vec2 screen) const;
  // Where a world point shows on this canvas through `camera`; false when it
  // is behind the camera.
  bool WorldToCanvas(const Camera& camera, const Vec3& world, Vec2& canvas) const;

  RegistrySlot registrySlot;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A point on the screen (window pixels) in the local space of `rect`.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 window, Vec2& local);

}  // namespace engine
