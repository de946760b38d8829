// Transform helpers of the Plinth library.
#include "game/core/transform_extensions.h"

#include <algorithm>
#include <cmath>

namespace Plinth {

using engine::Transform;
using engine::Vec3;

// Single components of a transform are changed by reading the whole vector, replacing one entry
// and writing it back. The templates below take the axis as 0, 1 or 2 for x, y or z, and the
// public setters are thin calls to them. World scale is the exception: it has to be worked out
// from what the parents contribute.
void Scale(Transform& t, float scale) {
  // With the local scale at 1, the lossy scale read next is the parents' share alone. Reading it
  // first would mix in the object's old scale.
  t.SetLocalScale(Vec3(1.0f));
  Vec3 lossy = t.LossyScale();
  Vec3 local;
  // Under a parent scale of 2, a wanted world scale of 1 gives a local scale of 0.5. A zero,
  // infinite or NaN parent axis falls back to `scale`.
  for (int i = 0; i < 3; ++i) local[i] = lossy[i] != 0.0f && std::isfinite(lossy[i]) ? scale / lossy[i] : scale;
  t.SetLocalScale(local);
}

namespace {
template <int Axis>
void SetWorld(Transform& t, float v) {
  Vec3 p = t.Position();
  p[Axis] = v;
  t.SetPosition(p);
}
template <int Axis>
void SetLocal(Transform& t, float v) {
  Vec3 p = t.LocalPosition();
  p[Axis] = v;
  t.SetLocalPosition(p);
}
template <int Axis>
void SetLocalScaleAxis(Transform& t, float v) {
  Vec3 s = t.LocalScale();
  s[Axis] = v;
  t.SetLocalScale(s);
}
// `add` separates turning by an angle from setting it. The other two angles are written back as
// EulerAngles() reports them.
template <int Axis>
void SetWorldAngle(Transform& t, float degrees, bool add) {
  Vec3 e = t.EulerAngles();
  e[Axis] = add ? e[Axis] + degrees : degrees;
  t.SetEulerAngles(e);
}
template <int Axis>
void SetLocalAngle(Transform& t, float degrees) {
  Vec3 e = t.LocalEulerAngles();
  e[Axis] = degrees;
  t.SetLocalEulerAngles(e);
}
}  // namespace

// Despite the name, the value is the new coordinate and not a distance; the LocalMoveBy functions
// are the ones that add.
void MoveX(Transform& t, float x) { SetWorld<0>(t, x); }
void MoveY(Transform& t, float y) { SetWorld<1>(t, y); }
void MoveZ(Transform& t, float z) { SetWorld<2>(t, z); }

void LocalMoveX(Transform& t, float x) { SetLocal<0>(t, x); }
void LocalMoveY(Transform& t, float y) { SetLocal<1>(t, y); }
void LocalMoveZ(Transform& t, float z) { SetLocal<2>(t, z); }

void LocalMoveBy(Transform& t, const Vec3& offset) { t.SetLocalPosition(t.LocalPosition() + offset); }
void LocalMoveByX(Transform& t, float offset) { SetLocal<0>(t, t.LocalPosition().x + offset); }
void LocalMoveByY(Transform& t, float offset) {
  // A NaN or infinite offset leaves the position untouched.
  float y = t.LocalPosition().y + offset;
  if (std::isfinite(y)) SetLocal<1>(t, y);
}
void LocalMoveByZ(Transform& t, float offset) { SetLocal<2>(t, t.LocalPosition().z + offset); }
// With limit (−2, 3), x = 1 and offset 5 give 6, clamped to 3. With the limit reversed to (3, −2),
// the outer max gives 3 for any finite x.
void LocalMoveByX(Transform& t, float offset, const engine::Vec2& limit) {
  float x = t.LocalPosition().x + offset;
  // A reversed limit clamps to its minimum rather than failing.
  SetLocal<0>(t, std::max(limit.x, std::min(x, limit.y)));
}

void LocalScale(Transform& t, float scale) { t.SetLocalScale(Vec3(scale)); }
void LocalScale(Transform& t, float x, float y, float z) { t.SetLocalScale(Vec3(x, y, z)); }
void LocalScaleX(Transform& t, float x) { SetLocalScaleAxis<0>(t, x); }
void LocalScaleY(Transform& t, float y) { SetLocalScaleAxis<1>(t, y); }
void LocalScaleZ(Transform& t, float z) { SetLocalScaleAxis<2>(t, z); }

// These three set the angle outright, so repeating a call changes nothing further; the RotateBy
// ones add up.
void RotateX(Transform& t, float degrees) { SetWorldAngle<0>(t, degrees, false); }
void RotateY(Transform& t, float degrees) { SetWorldAngle<1>(t, degrees, false); }
void RotateZ(Transform& t, float degrees) { SetWorldAngle<2>(t, degrees, false); }
void RotateByX(Transform& t, float degrees) { SetWorldAngle<0>(t, degrees, true); }
void RotateByY(Transform& t, float degrees) { SetWorldAngle<1>(t, degrees, true); }
void RotateByZ(Transform& t, float degrees) { SetWorldAngle<2>(t, degrees, true); }

void LocalRotateX(Transform& t, float degrees) { SetLocalAngle<0>(t, degrees); }
void LocalRotateY(Transform& t, float degrees) { SetLocalAngle<1>(t, degrees); }
void LocalRotateZ(Transform& t, float degrees) { SetLocalAngle<2>(t, degrees); }

}  // namespace Plinth
