// Canvas placement of HUD elements.
#include "game/ui/hud_geometry.h"

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game::hud {

// Finds an element's canvas, reads its pivot in canvas units, and moves it to a given canvas
// point. CanvasOf starts at the element itself, so a canvas on the same object is found first.
engine::Canvas* CanvasOf(const engine::Transform& t) {
  for (const engine::Transform* p = &t; p; p = p->Parent())
    if (auto* c = p->gameObject().GetComponent<engine::Canvas>()) return c;
  return nullptr;
}

engine::Vec2 CanvasPointOf(const engine::RectTransform& rt) { return rt.LocalToCanvas(engine::Vec2(0)); }

bool PlaceAtCanvasPoint(engine::RectTransform& rt, engine::Vec2 canvasPoint) {
  engine::RectTransform* parent = rt.ParentRect();
  if (!parent) return false;
  const engine::UiRect& pr = parent->Rect();
  const engine::Vec2 local = parent->CanvasToLocal(canvasPoint);
  // The offset counts from the anchor, not from the parent's origin: with a parent minimum of
  // (-100, -50), size (200, 100) and anchorMin (0, 0), local point (30, 20) becomes offset (130,
  // 70).
  const engine::Vec2 anchor = pr.Min() + rt.anchorMin * pr.Size();
  rt.anchoredPosition = local - anchor;
  // Placed at once, so that a reading later in this frame sees the new place.
  rt.Replace();
  return true;
}

bool WorldToCanvasPoint(const engine::Canvas& canvas, const engine::Camera& camera, const engine::Vec3& world,
                        engine::Vec2& canvasPoint) {
  return canvas.WorldToCanvas(camera, world, canvasPoint);
}

}  // namespace game::hud
