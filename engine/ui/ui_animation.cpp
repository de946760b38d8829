// UI animation clips.
#include "engine/ui/ui_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Vec4 UiTrack::Evaluate(float t) const {
  if (keys.empty()) return Vec4(0);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The two checks above leave t strictly inside the keyed range, so the search finds a key after
  // the first and it - 1 is valid. This needs the keys sorted by time.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const UiKey& k) { return v < k.time; });
  const UiKey& b = *it;
  const UiKey& a = *(it - 1);
  float u = (t - a.time) / std::max(1e-6f, b.time - a.time);
  // Smoothstep flattens the speed to zero at both keys: a quarter of the way, u = 0.25 becomes
  // 0.0625 * 2.5 = 0.156.
  u = u * u * (3 - 2 * u);
  return a.value + (b.value - a.value) * u;
}

bool UiAnimator::Play(const std::string& name) {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) {
      playing_ = int(i);
      time_ = 0;
      // Applies the first pose at once, so the element does not keep its old one until the next
      // Update.
      Sample(clips[i], 0);
      return true;
    }
  log::Warn("UI", "'{}' has no animation clip '{}'", gameObject().Name(), name);
  return false;
}

bool UiAnimator::IsPlaying(const std::string& name) const {
  return playing_ >= 0 && clips[size_t(playing_)].name == name;
}

void UiAnimator::Sample(const UiAnimationClip& clip, float t) {
  RectTransform* rt = GetComponent<RectTransform>();
  for (const UiTrack& tr : clip.tracks) {
    Vec4 v = tr.Evaluate(t);
    switch (tr.property) {
      case UiAnimProperty::Position:
        if (rt) rt->anchoredPosition = Vec2(v);
        break;
      case UiAnimProperty::Size:
        if (rt) rt->sizeDelta = Vec2(v);
        break;
      case UiAnimProperty::Scale:
        transform().SetLocalScale(Vec3(v.x, v.y, 1));
        break;
      case UiAnimProperty::Rotation:
        transform().SetLocalEulerAngles(Vec3(0, 0, v.x));
        break;
      case UiAnimProperty::Alpha:
        if (auto* g = GetComponent<CanvasGroup>())
          g->alpha = v.x;
        else if (auto* gr = GetComponent<Graphic>())
          gr->color.w = v.x;
        break;
      case UiAnimProperty::Color:
        if (auto* gr = GetComponent<Graphic>()) gr->color = v;
        break;
    }
  }
}

void UiAnimator::Update() {
  // The clips vector is public and may have shrunk since Play, hence the upper check.
  if (playing_ < 0 || size_t(playing_) >= clips.size()) return;
  const UiAnimationClip& clip = clips[size_t(playing_)];
  time_ += unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  if (time_ >= clip.duration) {
    if (clip.loop && clip.duration > 0) {
      // Carries the overshoot into the next round: with a duration of 1.2, a time of 1.3 goes on
      // at 0.1.
      time_ = std::fmod(time_, clip.duration);
    } else {
      // Lands exactly on the end pose however far the frame overshot. playing_ is cleared before
      // the event so that a listener may call Play, and the return keeps this frame from sampling
      // over the new clip.
      Sample(clip, clip.duration);
      playing_ = -1;
      onFinished.Raise(clip.name);
      return;
    }
  }
  Sample(clip, time_);
}

}  // namespace engine
