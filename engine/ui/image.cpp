// Image geometry: simple, 9-sliced and filled.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"

namespace engine {

namespace {

// Shapes are worked out in a unit square and then mapped to the image's rect and on to the screen,
// with the same unit coordinates picking the texture point in most paths. Populate ends in one of
// three forms: a triangle fan for a fill, nine quads for a bordered sprite, or one quad. A
// bordered bar takes its extent from FillPolygon, shrinks the rect to it and goes on to the nine
// quads.
constexpr float kPi = 3.14159265358979f;

// The point of the unit square's edge seen from its centre at `angle`.
Vec2 EdgePoint(float angle) {
  Vec2 d(std::cos(angle), std::sin(angle));
  // Dividing by the larger component pushes the direction out to the square's edge: 45° gives (1,
  // 1), 0° gives (1, 0.5).
  float m = std::max(std::abs(d.x), std::abs(d.y));
  return Vec2(0.5f) + d * (0.5f / m);
}

}  // namespace

std::vector<Vec2> FillPolygon(FillMethod method, int origin, float amount, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  std::vector<Vec2> out;
  if (amount <= 0) return out;
  if (method != FillMethod::Radial360) {
    // A rectangle growing from one side; its centre heads the fan.
    Vec2 mn(0), mx(1);
    bool fromFar = origin == 1;
    if (method == FillMethod::Horizontal) {
      if (fromFar)
        mn.x = 1 - amount;
      else
        mx.x = amount;
    } else {
      if (fromFar)
        mn.y = 1 - amount;
      else
        mx.y = amount;
    }
    // Centre, four corners, then the first corner again to close the fan. Populate relies on
    // points 1 and 3 being the minimum and maximum corners.
    out = {(mn + mx) * 0.5f, mn, {mx.x, mn.y}, mx, {mn.x, mx.y}, mn};
    return out;
  }
  static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
  float a0 = kStart[std::clamp(origin, 0, 3)];
  float dir = clockwise ? -1.0f : 1.0f;
  float sweep = amount * 2 * kPi;
  out.push_back(Vec2(0.5f));
  out.push_back(EdgePoint(a0));
  // Corners sit at 45° + k·90°; keep those the sweep passes, in order.
  std::vector<float> along;
  for (int k = 0; k < 4; ++k) {
    float c = kPi / 4 + kPi / 2 * float(k);
    // The angle travelled from the start to this corner; adding 4π keeps fmod's input positive.
    // Clockwise from the bottom (-90°), the corner at 225° gives -315 + 720 = 405, so 45°.
    float t = std::fmod((c - a0) * dir + 4 * kPi, 2 * kPi);
    // A corner where the sweep ends is left out, as the end point is added below.
    if (t > 1e-5f && t < sweep - 1e-5f) along.push_back(t);
  }
  std::sort(along.begin(), along.end());
  for (float t : along) out.push_back(EdgePoint(a0 + dir * t));
  out.push_back(EdgePoint(a0 + dir * sweep));
  return out;
}

void Image::SetSprite(const std::string& name) { sprite = SpriteAtlas::Get().Sprite(name); }

void Image::SetNativeSize() {
  if (RectTransform* r = Rect(); r && sprite) r->sizeDelta = sprite->size;
}

void Image::Populate(UiDrawContext& ctx, const RectTransform& rt) {
  const UiSprite& sp = sprite ? *sprite : *SpriteAtlas::White();
  Vec4 c = color;
  c.w *= ctx.alpha;
  if (c.w <= 0.0f) return;
  ctx.mesh->Use(sp.texture.get(), ctx.clipped, ctx.clip);
  UiRect r = rt.Rect();
  if (preserveAspect && type == ImageType::Simple && sp.size.x > 0 && sp.size.y > 0) {
    // The smaller ratio fits both ways: a 50×50 sprite in a 200×100 rect gets k = 2 and is drawn
    // 100×100, inset 50 on the left.
    float k = std::min(r.width / sp.size.x, r.height / sp.size.y);
    Vec2 s = sp.size * k;
    r = {r.x + (r.width - s.x) * 0.5f, r.y + (r.height - s.y) * 0.5f, s.x, s.y};
  }
  auto at = [&](Vec2 n) { return ctx.ToScreen(r.Min() + n * r.Size()); };

  // A bar of a 9-sliced sprite fills by shortening, keeping its rounded ends.
  bool slicedBar = type == ImageType::Filled && fillMethod != FillMethod::Radial360 && sp.border != Vec4(0);
  if (slicedBar) {
    std::vector<Vec2> fan = FillPolygon(fillMethod, fillOrigin, fillAmount, fillClockwise);
    if (fan.size() < 3) return;
    // At amount 0.25 from the left, a 200-wide rect becomes 50 wide.
    Vec2 mn = r.Min() + fan[1] * r.Size(), mx = r.Min() + fan[3] * r.Size();
    r = UiRect::MinMax(mn, mx);
  }
  if (type == ImageType::Filled && !slicedBar) {
    std::vector<Vec2> fan = FillPolygon(fillMethod, fillOrigin, fillAmount, fillClockwise);
    if (fan.size() < 3) return;
    uint32_t base = 0;
    for (size_t i = 0; i < fan.size(); ++i) {
      uint32_t v = ctx.mesh->AddVertex(at(fan[i]), sp.Uv(fan[i]), c);
      // The mesh may already hold vertices, so the fan's indices count from its own first one.
      if (i == 0) base = v;
    }
    for (uint32_t i = 1; i + 1 < fan.size(); ++i) ctx.mesh->AddTriangle(base, base + i, base + i + 1);
    return;
  }
  if ((type == ImageType::Sliced || slicedBar) && sp.border != Vec4(0)) {
    // Border widths shrink together when the rect is smaller than both.
    float sx = std::min(1.0f, r.width / std::max(1e-3f, sp.border.x + sp.border.z));
    float sy = std::min(1.0f, r.height / std::max(1e-3f, sp.border.y + sp.border.w));
    float xs[4] = {0, sp.border.x * sx / r.width, 1 - sp.border.z * sx / r.width, 1};
    float ys[4] = {0, sp.border.y * sy / r.height, 1 - sp.border.w * sy / r.height, 1};
    // The texture cuts use the unshrunk borders, so a squeezed corner still shows its whole
    // picture.
    float us[4] = {0, sp.border.x / sp.size.x, 1 - sp.border.z / sp.size.x, 1};
    float vs[4] = {0, sp.border.y / sp.size.y, 1 - sp.border.w / sp.size.y, 1};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        Vec2 n0(xs[i], ys[j]), n1(xs[i + 1], ys[j + 1]);
        Vec2 u0(us[i], vs[j]), u1(us[i + 1], vs[j + 1]);
        ctx.mesh->AddQuad(at(n0), at({n1.x, n0.y}), at(n1), at({n0.x, n1.y}), sp.Uv(u0), sp.Uv({u1.x, u0.y}), sp.Uv(u1),
                          sp.Uv({u0.x, u1.y}), c);
      }
    return;
  }
  // Simple images arrive here, and so do sliced ones whose sprite has no border.
  ctx.mesh->AddQuad(at({0, 0}), at({1, 0}), at({1, 1}), at({0, 1}), sp.Uv({0, 0}), sp.Uv({1, 0}), sp.Uv({1, 1}),
                    sp.Uv({0, 1}), c);
}

}  // namespace engine
