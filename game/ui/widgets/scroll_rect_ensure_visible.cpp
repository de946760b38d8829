// Centring a scroll list on an item.
#include "game/ui/widgets/scroll_rect_ensure_visible.h"

#include <algorithm>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/ui/register_hud.h"

namespace game {

using engine::Vec2;

// Moves a scroll list's content so that a given item lands in the middle of the visible area.
// Enabling collects the scroll rect, its content and the mask, and CenterOnItem gives up without
// them, so it works only after that. It measures item and mask centres in the view's space and
// turns their gap into a scroll fraction clamped to 0 … 1, so items near an end stop short of the
// middle.
void ScrollRectEnsureVisible::OnEnable() {
  mScrollRect = GetComponent<engine::ScrollRect>();
  mScrollTransform = GetComponent<engine::RectTransform>();
  if (engine::ScrollRect* s = mScrollRect.Get()) mContent = s->content;
  if (maskTransform) return;
  std::vector<engine::RectMask*> masks;
  gameObject().GetComponentsInChildren(masks, true);
  if (!masks.empty()) {
    maskTransform = masks.front()->GetComponent<engine::RectTransform>();
  } else if (engine::ScrollRect* s = mScrollRect.Get(); s && s->viewport) {
    maskTransform = s->viewport;
  }
}

// With pivot (0, 1) and size 100 x 40 the local offset is (55, -20): half the padded width to the
// right, half the height down.
Vec2 ScrollRectEnsureVisible::WidgetCenter(const engine::RectTransform& rt) {
  const Vec2 size = rt.Rect().Size();
  return rt.LocalToCanvas({(0.5f - rt.pivot.x) * (size.x + 10.0f), (0.5f - rt.pivot.y) * size.y});
}

void ScrollRectEnsureVisible::CenterOnItem(engine::RectTransform* target) {
  if (!target) return;
  engine::ScrollRect* scroll = mScrollRect.Get();
  engine::RectTransform* view = mScrollTransform.Get();
  engine::RectTransform* content = mContent.Get();
  engine::RectTransform* mask = maskTransform.Get();
  if (!scroll || !view || !content || !mask) return;

  const Vec2 item = view->CanvasToLocal(WidgetCenter(*target));
  const Vec2 middle = view->CanvasToLocal(WidgetCenter(*mask));
  const Vec2 room = content->Rect().Size() - view->Rect().Size();

  // Content that fits its view has nowhere to go on that axis.
  if (scroll->horizontal && room.x > 0.0f) {
    const engine::UiRect cr = content->CanvasRect(), vr = view->CanvasRect();
    const float range = cr.width - vr.width;
    const float old = range > 0.0f ? std::clamp((vr.x - cr.x) / range, 0.0f, 1.0f) : 0.0f;
    // An item right of the middle raises the fraction: with 600 units of room, one 150 to the
    // right takes 0.5 to 0.75.
    const float want = std::clamp(old - (middle.x - item.x) / room.x, 0.0f, 1.0f);
    // Canvas units to the content's own, through its parent's scale.
    const float wantLeft = vr.x - want * range;
    const Vec2 a = content->LocalToCanvas(Vec2(0.0f)), b = content->LocalToCanvas(Vec2(1.0f, 0.0f));
    const float unit = b.x - a.x;
    // Dividing by `unit` gives the content's local units, and its own scale turns those into its
    // parent's, which anchoredPosition uses. A zero unit would divide by zero.
    if (unit != 0.0f) content->anchoredPosition.x += (wantLeft - cr.x) / unit * content->transform().LocalScale().x;
  }
  if (scroll->vertical && room.y > 0.0f) {
    // Vertically an item below the middle lowers the fraction: 150 below with 600 of room takes
    // 0.5 to 0.25.
    const float want = std::clamp(scroll->VerticalNormalizedPosition() - (middle.y - item.y) / room.y, 0.0f, 1.0f);
    scroll->SetVerticalNormalizedPosition(want);
  }
  scroll->StopMovement();
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindScrollRectEnsureVisible() {
  using engine::Registry;
  Registry::Component<ScrollRectEnsureVisible>("ScrollRectEnsureVisible")
      .Field("maskTransform", &ScrollRectEnsureVisible::maskTransform);
}

}  // namespace game
