// Where things sit on the HUD: world points seen through the store camera
// and screen pixels, turned into the canvas units the HUD's elements are
// placed in.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace game::hud {

// The canvas the element belongs to (the nearest one above it), or null.
engine::Canvas* CanvasOf(const engine::Transform& t);
// The canvas point of an element's pivot, after the last layout.
engine::Vec2 CanvasPointOf(const engine::RectTransform& rt);
// Moves an element (anchored at a single point of its parent) so that its
// pivot lands on a canvas point. False when it has no parent rect.
bool PlaceAtCanvasPoint(engine::RectTransform& rt, engine::Vec2 canvasPoint);
// The canvas point where `camera` shows a world point; false behind it.
bool WorldToCanvasPoint(const engine::Canvas& canvas, const engine::Camera& camera, const engine::Vec3& world,
                        engine::Vec2& canvasPoint);

}  // namespace game::hud
