// Named UI animation clips: keyframed anchored position, size, scale,
// rotation, opacity and colour of one element, played by name (a popup's
// "Open", a button's "Wiggle"). Opacity drives the element's CanvasGroup
// when it has one, else its graphic's colour. Clips run on unscaled time by
// default, so they play while the game is paused.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

enum class UiAnimProperty { Position, Size, Scale, Rotation, Alpha, Color };

struct UiKey {
  float time = 0;
  Vec4 value{0};  // x, y for position, size and scale; x for rotation and alpha; rgba for colour
};

struct UiTrack {
  UiAnimProperty property = UiAnimProperty::Scale;
  std::vector<UiKey> keys;  // by time
  // The value at `t`: held before the first key and after the last,
  // smoothly eased between keys.
  Vec4 Evaluate(float t) const;
};

struct UiAnimationClip {
  std::string name;
  float duration = 1;
  bool loop = false;
  std::vector<UiTrack> tracks;
};

class UiAnimator : public ComponentT<UiAnimator> {
 public:
  std::vector<UiAnimationClip> clips;
  bool unscaledTime = true;
  // A clip to play when the element starts (empty: none).
  std::string playOnStart;
  // Raised with the clip's name when a clip that does not loop ends.
  Event<std::string> onFinished;

  // False, with a log line, when there is no clip of that name.
  bool Play(const std::string& name);
  void Stop() { playing_ = -1; }
  bool IsPlaying() const { return playing_ >= 0; }
  bool IsPlaying(const std::string& name) const;
  // Applies the clip at a time, without playing it.
  void Sample(const UiAnimationClip& clip, float t);

 protected:
  void Start() override {
    if (!playOnStart.empty()) Play(playOnStart);
  }
  void Update() override;

 private:
  int playing_ = -1;
  float time_ = 0;
};

}  // namespace engine
