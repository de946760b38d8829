// Animation clips: keyed channels of named parts (local position, rotation
// in Euler degrees, scale, per axis) and blend-shape weights, with events at
// normalised times. A clip can also be generated: "walk" swings limbs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/codec.h"
#include "engine/scene/curve.h"

namespace engine {

enum class AnimProperty : uint8_t {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  BlendShape,
};

// One animated value of a part: "Body/ArmL" rotation.x, or "Belt" blend "Move".
struct AnimTarget {
  std::string path;  // below the animator's object; "" is the object itself
  AnimProperty property = AnimProperty::PositionX;
  std::string shape;  // for BlendShape
  bool operator==(const AnimTarget&) const = default;
};

// The targets of every clip of a controller, each once.
class AnimTargets {
 public:
  int Intern(const AnimTarget& t);
  const std::vector<AnimTarget>& List() const { return list_; }

 private:
  std::vector<AnimTarget> list_;
};

struct AnimChannel {
  int target = 0;  // index in AnimTargets
  AnimationCurve curve;
  // The curve adds to the part's rest value instead of replacing it.
  bool relative = false;
};

struct AnimationEvent {
  float time = 0;  // normalised: 0 start, 1 end of the clip
  std::string name;
};

class AnimationClip {
 public:
  std::string name;
  float length = 1;  // seconds at speed 1
  bool loop = false;
  std::vector<AnimChannel> channels;
  std::vector<AnimationEvent> events;  // in time order

  // A clip from its JSON (see docs/animation-format.md). Targets are added
  // to `targets`; failures go to `ctx`.
  static bool Parse(const Json& j, const std::string& name, AnimTargets& targets, AnimationClip& out, ReadContext& ctx);
  // The procedural walk cycle: each limb swings ±`swing` degrees about
  // `axis` once per `length` (sign and size from its weight), and `bobPath`
  // rises `bob` twice per cycle. Channels are relative to the rest pose.
  struct Walk {
    float length = 0.6f;
    float swing = 35.0f;
    char axis = 'x';
    std::vector<std::pair<std::string, float>> limbs;
    std::string bobPath;
    float bob = 0.0f;
  };
  static AnimationClip GenerateWalk(const std::string& name, const Walk& walk, AnimTargets& targets);
};

}  // namespace engine
