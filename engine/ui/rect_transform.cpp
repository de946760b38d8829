// Rect layout maths.
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"

namespace engine {

UiRect UiRect::Intersect(const UiRect& o) const {
  Vec2 mn = glm::max(Min(), o.Min());
  Vec2 mx = glm::min(Max(), o.Max());
  // Rectangles that do not meet give an empty one, not a negative size: 0 … 10 and 20 … 30 end as
  // x 20, width 0.
  mx = glm::max(mx, mn);
  return MinMax(mn, mx);
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // Read before sizeDelta changes, so the opposite edge stays put: with size 100, pivot 0.5 and
  // position 0, moving the lower edge from -50 to -20 gives size 70 and position 15.
  Vec2 offsetMax = OffsetMax();
  sizeDelta = offsetMax - v;
  anchoredPosition = v + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 offsetMin = OffsetMin();
  sizeDelta = v - offsetMin;
  anchoredPosition = offsetMin + sizeDelta * pivot;
}

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
  anchorMin = Vec2(0);
  anchorMax = Vec2(1);
  SetOffsetMin(insetMin);
  // Offsets grow up and right, so an inset from the upper right is negative.
  SetOffsetMax(-insetMax);
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const { return Vec2(CanvasMatrix() * Vec3(local, 1.0f)); }

Vec2 RectTransform::CanvasToLocal(Vec2 canvas) const { return Vec2(glm::inverse(CanvasMatrix()) * Vec3(canvas, 1.0f)); }

UiRect RectTransform::CanvasRect() const {
  // rect_ is read directly below, past the accessor that would settle the layout.
  SettleUiLayout(*this);
  Vec2 c[4] = {LocalToCanvas(rect_.Min()), LocalToCanvas({rect_.x + rect_.width, rect_.y}), LocalToCanvas(rect_.Max()),
               LocalToCanvas({rect_.x, rect_.y + rect_.height})};
  // Under rotation any corner can be the outermost, so all four are compared.
  Vec2 mn = c[0], mx = c[0];
  for (Vec2 p : c) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  return UiRect::MinMax(mn, mx);
}

void RectTransform::Place(const UiRect& parentRect, const Mat3& parentMatrix) {
  // Kept so that Replace can repeat the placement.
  parentRect_ = parentRect;
  parentMatrix_ = parentMatrix;
  Vec2 aMin = parentRect.Min() + anchorMin * parentRect.Size();
  Vec2 aMax = parentRect.Min() + anchorMax * parentRect.Size();
  // Apart anchors make sizeDelta a correction: spanning a parent 720 wide, -40 gives 680.
  Vec2 size = (aMax - aMin) + sizeDelta;
  Vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

  const Transform& t = transform();
  float angle = t.LocalEulerAngles().z * kDeg2Rad;
  Vec2 s(t.LocalScale().x, t.LocalScale().y);
  float c = std::cos(angle), sn = std::sin(angle);
  // Column-major: translate · rotate · scale.
  Mat3 local(Vec3(c * s.x, sn * s.x, 0), Vec3(-sn * s.y, c * s.y, 0), Vec3(pivotPos, 1));
  // The parent's matrix applies last, so its turn and scale carry down to this element.
  canvasMatrix_ = parentMatrix * local;
}

RectTransform* RectTransform::ParentRect() const {
  Transform* p = transform().Parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace engine
