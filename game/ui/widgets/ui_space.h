// Points between the spaces of UI elements: where an element's pivot shows
// on its canvas, and the anchored position that puts an element's pivot on a
// canvas point. Rects come from the last layout pass.
#pragma once

#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

namespace game::ui_space {

// The canvas point of the element's pivot.
engine::Vec2 PivotOnCanvas(const engine::RectTransform& rt);
// The anchored position that puts `rt`'s pivot on `canvasPoint`.
engine::Vec2 AnchoredFor(const engine::RectTransform& rt, engine::Vec2 canvasPoint);
// The canvas height of the canvas above `rt` (the screen's when there is none).
float CanvasHeight(const engine::RectTransform& rt);

// Moves `current` towards `target` as a critically damped spring that takes
// about `smoothTime` seconds, without a speed limit.
engine::Vec2 SmoothDamp(engine::Vec2 current, engine::Vec2 target, engine::Vec2& velocity, float smoothTime, float dt);

}  // namespace game::ui_space
