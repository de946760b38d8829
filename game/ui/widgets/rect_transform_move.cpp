// The flying reward icon.
#include "game/ui/widgets/rect_transform_move.h"

#include "engine/core/gameobject.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/register_hud.h"
#include "game/ui/widgets/ui_space.h"

namespace game {

using engine::Vec2;

// Maps t from 0 to 1 onto the three points: 0.25 is halfway through the first segment, 0.5 is
// exactly the middle point and 1 is the last. Clamping holds the icon at an end point when an ease
// overshoots.
Vec2 RectTransformMove::PathPoint(PathType type, const Vec2 (&p)[3], float t) {
  t = engine::Clamp01(t);
  // Two segments of equal share.
  const int seg = t < 0.5f ? 0 : 1;
  const float u = seg == 0 ? t * 2.0f : (t - 0.5f) * 2.0f;
  const Vec2 a = p[seg], b = p[seg + 1];
  if (type == PathType::Linear) return a + (b - a) * u;
  // Catmull-Rom with the end points doubled, so the curve starts and ends on
  // them: with three points the outer controls are always the first and last.
  const Vec2 before = p[0], after = p[2];
  const float u2 = u * u, u3 = u2 * u;
  // At u = 0 the terms reduce to a and at u = 1 to b, so the two segments meet at the middle point
  // without a jump.
  return 0.5f * ((2.0f * a) + (-before + b) * u + (2.0f * before - 5.0f * a + 4.0f * b - after) * u2 +
                 (-before + 3.0f * a - 3.0f * b + after) * u3);
}

// Sends an icon from the source to the target along a randomly bent path, then shakes, shrinks and
// destroys it. The icon is used up, so callers pass a fresh copy; a null icon or a missing end
// point does nothing.
void RectTransformMove::MoveRectTransformWithParabola(engine::RectTransform* rtf) {
  engine::RectTransform* src = from.Get();
  engine::RectTransform* dst = to.Get();
  if (!rtf || !src || !dst) return;
  engine::Random& rnd = engine::Random::Game();

  // The icon, source and target may have different parents, so both ends are converted into the
  // icon's own anchored space before the path is built.
  const Vec2 start = ui_space::AnchoredFor(*rtf, ui_space::PivotOnCanvas(*src));
  const Vec2 end = ui_space::AnchoredFor(*rtf, ui_space::PivotOnCanvas(*dst));
  rtf->anchoredPosition = start;
  rtf->transform().SetLocalScale(1.0f);

  const float duration = rnd.Range(durationfactor.x, durationfactor.y);
  // The upper limit grows with the flight time, so a slower icon may swing further.
  const float spin = rnd.Range(0.0f, duration * rotationfactor);
  // The bend goes to either side but never downwards: a startfactor of (100, 50) gives x from -100
  // to 100 and y from 0 to 50.
  const Vec2 swing(rnd.Range(-startfactor.x, startfactor.x), rnd.Range(0.0f, startfactor.y));
  const Vec2 path[3] = {start, start + swing, end};

  // The tweens outlast this call, and each of the three objects may be destroyed in the meantime,
  // so the callbacks hold Refs and check them.
  engine::Ref<engine::RectTransform> srcRef = src, dstRef = dst, icon = rtf;
  // The scale is set to exactly 1 at the end, so punches from several icons leaving the same
  // source cannot leave it off size.
  engine::tween::PunchScale(src->transform(), engine::Vec3(kFromPunch), kFromPunchSeconds, 10, 1.0f)
      .OnComplete([srcRef] {
        if (engine::RectTransform* s = srcRef.Get()) s->transform().SetLocalScale(1.0f);
      });

  const PathType type = pathtype;
  // Only the progress from 0 to 1 is tweened, and PathPoint turns it into a position. The points
  // are copied into the callback because the local path array is gone when it runs.
  engine::tween::To(
      *rtf, [] { return 0.0f; },
      [icon, type, a = path[0], b = path[1], c = path[2]](float t) {
        const Vec2 pts[3] = {a, b, c};
        if (engine::RectTransform* r = icon.Get()) r->anchoredPosition = PathPoint(type, pts, t);
      },
      1.0f, duration)
      .SetEase(moveEase)
      .OnComplete([icon, dstRef] {
        // The target's shake and the icon's exit start together and do not depend on each other;
        // if the target is gone, the icon still finishes and removes itself.
        if (engine::RectTransform* d = dstRef.Get())
          engine::tween::ShakeScale(d->transform(), kLandShakeSeconds, 1.0f, 10, 90.0f, true)
              .SetEase(engine::Ease::OutElastic)
              .OnComplete([dstRef] {
                if (engine::RectTransform* x = dstRef.Get()) x->transform().SetLocalScale(1.0f);
              });
        engine::RectTransform* r = icon.Get();
        if (!r) return;
        engine::Sequence out = engine::tween::NewSequence();
        // The steps run in order: shake, shrink to nothing, then destroy, so the icon has vanished
        // from view before its object goes.
        out.Append(engine::tween::ShakeScale(r->transform(), kIconShakeSeconds, 0.5f, 10, 90.0f, true))
            .Append(engine::tween::Scale(r->transform(), 0.0f, kShrinkSeconds))
            .AppendCallback([icon] {
              if (engine::RectTransform* x = icon.Get()) engine::GameObject::Destroy(&x->gameObject());
            });
      });
  // Lasts as long as the flight, so the swing has died down by the time the icon lands.
  engine::tween::PunchRotation(rtf->transform(), engine::Vec3(0.0f, 0.0f, spin), duration, 10, 1.0f)
      .SetEase(engine::Ease::InQuad);
}

void RectTransformMove::Update() {
  // Each press of Space launches one new copy of the prefab, activated before it flies. Nothing
  // happens unless both the prefab and the parent are set.
  if (!engine::Input::Get().GetKeyDown(engine::Key::Space)) return;
  engine::GameObject* tpl = fromPrefab.Get();
  engine::Transform* under = parent.Get();
  if (!tpl || !under) return;
  engine::GameObject* copy = engine::GameObject::Instantiate(*tpl, under);
  copy->SetActive(true);
  MoveRectTransformWithParabola(copy->GetComponent<engine::RectTransform>());
}

}  // namespace game

// ---- scene file binding

namespace game {

// In durationfactor x is the shortest and y the longest flight in seconds, as the random range
// above reads them.
void BindRectTransformMove() {
  using engine::Registry;
  Registry::Component<RectTransformMove>("RectTransformMove")
      .Field("parent", &RectTransformMove::parent)
      .Field("fromPrefab", &RectTransformMove::fromPrefab)
      .Field("from", &RectTransformMove::from)
      .Field("to", &RectTransformMove::to)
      .Field("durationfactor", &RectTransformMove::durationfactor)
      .Field("startfactor", &RectTransformMove::startfactor)
      .Field("rotationfactor", &RectTransformMove::rotationfactor)
      .Field("pathtype", &RectTransformMove::pathtype)
      .Field("moveEase", &RectTransformMove::moveEase);
}

}  // namespace game
