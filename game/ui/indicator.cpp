// The off-screen direction indicator.
#include "game/ui/indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/register_hud.h"

namespace game {

namespace {

// Unsigned degrees between two screen directions.
float AngleBetween(engine::Vec2 a, engine::Vec2 b) {
  const float la = glm::length(a), lb = glm::length(b);
  // Too short a vector has no direction; returning 0 avoids dividing by zero and reads as "no
  // turn".
  if (la < 1e-5f || lb < 1e-5f) return 0;
  // Rounding can push the ratio just past 1, where acos would give NaN.
  const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * engine::kRad2Deg;
}

// The z turn that points an element's up along `d`, degrees.
float TurnOf(engine::Vec2 d) { return std::atan2(-d.x, d.y) * engine::kRad2Deg; }

// Shortest signed turn: from 170 to -170 the raw difference is -340, which becomes +20. fmod
// leaves less than a full turn either way, so one correction is enough.
float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

// The corner angle cuts the circle into four sides. With angleRU 30, top is -30 to 30, right 30 to
// 150, left -150 to -30, and the rest is bottom.
std::optional<engine::Vec2> Indicator::Anchor(const Figures& fig) const {
  const float a = fig.angleRU, f = fig.f, g = fig.g, h = fig.h;
  auto alongX = [&](float k) {
    // The computed value must stay the first argument: std::min and std::max then pass a NaN
    // through to the check below, where swapped arguments would hide it behind the limit.
    return g > 0 ? std::min(screenHalfWidth + k, rightX) : std::max(screenHalfWidth - k, leftX);
  };
  float x, y;
  if (-a < f && f <= a) {  // top
    y = kTopY;
    // With the default fields, g -0.05 and h 0.4 give 0.05 * 0.6 / 0.4 = 0.075, so x is 0.5 -
    // 0.075 = 0.425; g 0.1 would reach 0.65 and is held at 0.62.
    x = alongX(std::abs(g) * screenHalfHeight / h);
  } else if (a < f && f <= 180 - a) {  // right
    x = rightX;
    const float k = std::abs(h) * screenHalfWidth / g;
    y = h > 0 ? std::min(screenHalfHeight + std::abs(k), kTopY) : std::max(screenHalfHeight - k, kBottomY);
  } else if (f > 180 - a || f <= a - 180) {  // bottom (straight down included)
    y = kBottomY;
    x = alongX(std::abs(g) * screenHalfHeight / -h);
  } else if (a - 180 < f && f <= -a) {  // left
    x = leftX;
    const float k = std::abs(h) * screenHalfWidth / -g;
    y = h > 0 ? std::min(screenHalfWidth + k, kTopY) : std::max(screenHalfWidth - k, kBottomY);
  } else {
    return std::nullopt;
  }
  // A target right on the player's line divides by nothing: such an anchor
  // is clamped (or dropped) rather than sent off screen.
  if (std::isnan(x) || std::isnan(y)) return std::nullopt;
  return engine::Vec2(std::clamp(x, leftX, rightX), std::clamp(y, kBottomY, kTopY));
}

void Indicator::SetArrowType(int p0r1) {
  // Any value other than 1 selects pink.
  arrowType = p0r1 == 1 ? 1 : 0;
  if (engine::GameObject* g = img_pink.Get()) g->SetActive(arrowType == 0);
  if (engine::GameObject* g = img_red.Get()) g->SetActive(arrowType == 1);
}

void Indicator::Hide() {
  if (engine::GameObject* g = myArrow.Get()) g->SetActive(false);
  isFirst = true;
}

// The angle may come back wrapped by a full turn; Draw compares it through DeltaAngle, so that
// does no harm.
float Indicator::Turn() const {
  const engine::Transform* t = transform_my.Get();
  return t ? engine::QuatToEuler(t->LocalRotation()).z : 0.0f;
}

void Indicator::Draw(const engine::Camera& camera, const engine::Vec3& player, const engine::Vec3& target, float dt) {
  if (engine::GameObject* g = myArrow.Get()) g->SetActive(true);
  // Both the angles and the viewport offsets start from this raised point; the target is not
  // raised.
  const engine::Vec3 from = player + engine::Vec3(0, 2, 0);
  playerVec = from;
  playerScreenVec = camera.WorldToScreenPoint(from);
  const engine::Vec3 pv = camera.WorldToViewportPoint(from);
  const engine::Vec3 t = camera.WorldToScreenPoint(target);
  const engine::Vec3 tv = camera.WorldToViewportPoint(target);
  const engine::Vec2 p(playerScreenVec.x, playerScreenVec.y);
  const engine::Vec2 screen(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
  // For a player at the centre of a 1080 by 1920 screen this is about 29 degrees.
  angleRU = AngleBetween(engine::Vec2(0, 1), screen - p);
  engine::Vec2 d = engine::Vec2(t.x, t.y) - p;
  // Normalizing a zero vector would give NaN; a zero direction instead makes f 0 and ends the draw
  // before the turn.
  d = glm::length(d) < 1e-5f ? engine::Vec2(0) : glm::normalize(d);
  float f = AngleBetween(d, engine::Vec2(0, 1));
  // AngleBetween has no sign, so the left half is marked here: a target straight left gives -90.
  if (d.x < 0) f = -f;

  auto* rt = gameObject().GetComponent<engine::RectTransform>();
  if (rt) {
    // The side is chosen from pixel angles, the place along it from viewport offsets. Without a
    // result the previous anchor stays.
    if (std::optional<engine::Vec2> anchor = Anchor({angleRU, f, tv.x - pv.x, tv.y - pv.y})) {
      rt->anchorMin = rt->anchorMax = *anchor;
    }
    rt->anchoredPosition = engine::Vec2(0);
  }

  engine::Transform* turn = transform_my.Get();
  // Leaving before isFirst is cleared lets the first draw with a real direction still snap.
  if (!turn || glm::length(d) < 1e-5f) return;
  const float want = TurnOf(d) + axis;
  float now = want;
  if (!isFirst) {
    const float current = Turn();
    const float step = DeltaAngle(current, want);
    // At speed 500 and a dt of 0.02 the arrow turns at most 10 degrees in this frame.
    const float most = speed * dt;
    now = current + std::clamp(step, -most, most);
  }
  isFirst = false;
  turn->SetLocalRotation(engine::EulerToQuat({0, 0, now}));
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindIndicator() {
  using engine::Registry;
  Registry::Component<Indicator>("Indicator")
      .Field("myArrow", &Indicator::myArrow)
      .Field("img_pink", &Indicator::img_pink)
      .Field("img_red", &Indicator::img_red)
      .Field("screenHalfHeight", &Indicator::screenHalfHeight)
      .Field("screenHalfWidth", &Indicator::screenHalfWidth)
      .Field("transform_pink", &Indicator::transform_pink)
      .Field("transform_my", &Indicator::transform_my)
      .Field("arrowType", &Indicator::arrowType)
      .Field("leftX", &Indicator::leftX)
      .Field("rightX", &Indicator::rightX)
      .Field("speed", &Indicator::speed)
      .Field("axis", &Indicator::axis);
}

}  // namespace game
