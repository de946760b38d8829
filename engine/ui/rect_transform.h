// The rectangle a UI element fills: anchors in its parent's rectangle, a
// pivot, a size delta and the pivot's offset from the anchors. It lives
// beside the object's Transform, whose local scale and Z rotation still turn
// and scale the element (the button punch scales the Transform).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform;

// How many UI worlds skipped a layout pass nobody needed yet; while one has,
// reading a placed rect places it first (ui_world.cpp), so that a rect reads
// the same whether or not its frame was laid out.
extern int g_uiWorldsLaidOutLate;
void LayOutLateUi(const RectTransform& read);
inline void SettleUiLayout(const RectTransform& read) {
  if (g_uiWorldsLaidOutLate) LayOutLateUi(read);
}

// An axis-aligned rectangle: x, y of the lower-left corner, width, height.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  static UiRect MinMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
  UiRect Intersect(const UiRect& o) const;
};

class RectTransform : public ComponentT<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 anchoredPosition{0.0f, 0.0f};

  // Edges relative to the anchor corners (lower left and upper right).
  Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot); }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Fills the parent: anchors at the corners, offsets zero.
  void Stretch(Vec2 insetMin = Vec2(0), Vec2 insetMax = Vec2(0));

  // Computed by the layout pass: the rectangle in local space (origin at the
  // pivot) and the local → canvas matrix.
  const UiRect& Rect() const {
    SettleUiLayout(*this);
    return rect_;
  }
  const Mat3& CanvasMatrix() const {
    SettleUiLayout(*this);
    return canvasMatrix_;
  }
  Vec2 LocalToCanvas(Vec2 local) const;
  Vec2 CanvasToLocal(Vec2 canvas) const;
  // The rect's bounding box in canvas space.
  UiRect CanvasRect() const;

  // Places this element in a parent whose local rectangle is `parentRect`
  // and whose local → canvas matrix is `parentMatrix`.
  void Place(const UiRect& parentRect, const Mat3& parentMatrix);

  // Places it again in the parent of the last Place (after a size change
  // made while laying out).
  void Replace() { Place(parentRect_, parentMatrix_); }

  // The parent's RectTransform, or null at a canvas root.
  RectTransform* ParentRect() const;

 private:
  UiRect rect_, parentRect_;
  Mat3 canvasMatrix_{1.0f}, parentMatrix_{1.0f};
};

}  // namespace engine
