// HUD elements that stay over a point of the store.
#include "game/ui/world_follow.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/hud_geometry.h"
#include "game/ui/register_hud.h"

namespace game {

// Keeps a HUD element over a world point, either fixed or given in a target's local space. Place
// resolves the point, projects it through the camera onto the canvas, optionally clamps it to the
// screen and positions the element; it runs on each follow call and again in LateUpdate. Every
// placement also caches the point in `world_`, which takes over when the target is released or
// destroyed.
void WorldFollow::FollowPoint(const engine::Vec3& world) {
  target_ = nullptr;
  world_ = world;
  Place();
}

void WorldFollow::FollowTransform(engine::Transform& target, const engine::Vec3& local) {
  target_ = &target;
  local_ = local;
  world_ = target.TransformPoint(local);
  Place();
}

void WorldFollow::Unfollow() {
  // The point must be read before the target is cleared, or the element would fall back to the one
  // cached at the last placement.
  world_ = WorldPoint();
  target_ = nullptr;
}

// Null never matches, even while nothing is followed and the target is empty too.
bool WorldFollow::IsFollowing(const engine::Transform* t) const { return t && target_.Get() == t; }

engine::Vec3 WorldFollow::WorldPoint() const {
  // An object that went away leaves the element where it last was.
  if (const engine::Transform* t = target_.Get()) return t->TransformPoint(local_);
  return world_;
}

void WorldFollow::Place() {
  world_ = WorldPoint();
  engine::Camera* cam = worldCamera.Get();
  if (!cam) cam = engine::Camera::Main();
  engine::Canvas* canvas = hud::CanvasOf(transform());
  auto* rt = gameObject().GetComponent<engine::RectTransform>();
  if (!cam || !canvas || !rt) return;
  engine::Vec2 p;
  // When the point has no canvas position, the element stays where it was placed last.
  if (!hud::WorldToCanvasPoint(*canvas, *cam, world_, p)) return;
  if (stayOnScreen) p = KeptOnScreen(*canvas, *rt, p);
  hud::PlaceAtCanvasPoint(*rt, p);
}

engine::Vec2 WorldFollow::KeptOnScreen(const engine::Canvas& canvas, const engine::RectTransform& rt,
                                       engine::Vec2 p) const {
  const engine::RectTransform* root = canvas.gameObject().GetComponent<engine::RectTransform>();
  if (!root) return p;
  const engine::Vec2 screen = root->Rect().Size();
  const engine::Vec2 size = rt.sizeDelta;
  // p is where the pivot goes; the element spans p - size * pivot … + size.
  const engine::Vec2 lo = size * rt.pivot;
  const engine::Vec2 hi = size - lo;
  // With a width of 100, a centred pivot and a screen 800 wide, x stays within 50 … 750.
  // std::clamp needs its upper bound not below the lower, so std::max pins an element too wide for
  // the screen to the left edge.
  p.x = std::clamp(p.x, lo.x, std::max(lo.x, screen.x - hi.x));
  // The insets narrow the range: height 60, centred pivot, screen 600, bottom 20 and top 80 give
  // 50 … 490. If there is too little room, the bottom edge wins.
  p.y = std::clamp(p.y, bottomInset + lo.y, std::max(bottomInset + lo.y, screen.y - topInset - hi.y));
  return p;
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindWorldFollow() {
  using engine::Registry;
  Registry::Component<WorldFollow>("WorldFollow")
      .Field("worldCamera", &WorldFollow::worldCamera)
      .Field("stayOnScreen", &WorldFollow::stayOnScreen)
      .Field("topInset", &WorldFollow::topInset)
      .Field("bottomInset", &WorldFollow::bottomInset);
}

}  // namespace game
