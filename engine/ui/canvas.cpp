// Canvas scaling and point conversion.
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_world.h"

namespace engine {

// Blends the width and height ratios in log space, which makes match 0.5 their geometric mean. On
// a 1080 × 2400 screen the ratios are 1.5 and 1.875: match 0 gives 1.5, hence a canvas of 720 ×
// 1600, and match 0.5 gives about 1.68.
float Canvas::ScaleFactor(int w, int h) const {
  float lw = std::log2(float(w) / referenceResolution.x);
  float lh = std::log2(float(h) / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

float Canvas::ScaleFactor() const { return ScaleFactor(Screen::Width(), Screen::Height()); }

Vec2 Canvas::Size(int w, int h) const { return Vec2(float(w), float(h)) / ScaleFactor(w, h); }

Vec2 Canvas::Size() const { return Size(Screen::Width(), Screen::Height()); }

Vec2 Canvas::WindowToCanvas(Vec2 window) const {
  // The flip comes before the division because the screen height is in pixels.
  return Vec2(window.x, float(Screen::Height()) - window.y) / ScaleFactor();
}

Vec2 Canvas::CanvasToWindow(Vec2 canvas) const {
  Vec2 s = canvas * ScaleFactor();
  return {s.x, float(Screen::Height()) - s.y};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return screen / ScaleFactor(); }

bool Canvas::WorldToCanvas(const Camera& camera, const Vec3& world, Vec2& canvas) const {
  Vec3 s = camera.WorldToScreenPoint(world);
  canvas = ScreenToCanvas(Vec2(s));
  // `canvas` is written even for a point behind the camera, so check the result before using it.
  return s.z > 0;
}

void Canvas::OnEnable() { UiWorld::Get().canvases.Add(this, registrySlot); }

void Canvas::OnDisable() {
  // Looks the UiWorld up without assuming a runtime or a UiWorld still exists.
  UiWorld* ui = Runtime::HasCurrent() ? Runtime::Current().Find<UiWorld>() : nullptr;
  if (ui) ui->canvases.Remove(registrySlot, [](Canvas* c) -> RegistrySlot& { return c->registrySlot; });
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 window, Vec2& local) {
  const Canvas* canvas = nullptr;
  // The search starts at `rect` itself and the nearest canvas wins; without one, `local` stays
  // untouched.
  for (const Transform* t = &rect.transform(); t && !canvas; t = t->Parent())
    canvas = t->gameObject().GetComponent<Canvas>();
  if (!canvas) return false;
  local = rect.CanvasToLocal(canvas->WindowToCanvas(window));
  return true;
}

}  // namespace engine
