// Animation state machines as data: parameters (bool, trigger, float),
// states playing clips at a speed, transitions with conditions, exit times
// and blend times, and any-state transitions. Shared, immutable once read;
// many Animators play one controller. Format: docs/animation-format.md.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/scene/codec.h"

namespace engine {

class AnimatorController {
 public:
  enum class ParamType : uint8_t { Bool, Trigger, Float };
  struct Parameter {
    std::string name;
    ParamType type = ParamType::Bool;
    float defaultValue = 0;  // bools and triggers as 0 / 1
  };
  struct Condition {
    enum class Op : uint8_t { IsTrue, IsFalse, Greater, Less };
    int parameter = 0;
    Op op = Op::IsTrue;
    float threshold = 0;
  };
  struct Transition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;  // normalised time of the source state
    float duration = 0;  // blend time in seconds
    float offset = 0;    // normalised start time in the destination
    bool canTransitionToSelf = false;
  };
  struct State {
    std::string name;
    int nameHash = 0;
    int clip = -1;  // -1: an empty state of 1 s
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying `speed`
    std::vector<int> transitions;
  };

  // Reads a controller; null with the reason in `ctx` on failure. `source`
  // is the asset path it came from, empty for one written inline.
  static std::shared_ptr<const AnimatorController> Parse(const Json& j, std::string source, ReadContext& ctx);

  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  const AnimationClip* ClipOf(const State& s) const {
    return s.clip < 0 ? nullptr : &clips[static_cast<size_t>(s.clip)];
  }

  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<AnimationClip> clips;
  std::vector<Transition> transitions;
  std::vector<int> anyStateTransitions;
  AnimTargets targets;
  int defaultState = 0;
  std::string source;
  Json definition;  // kept to write an inline controller back
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// Controllers from assets ("anim/Customer"), read once per Runtime.
class AnimatorControllers {
 public:
  // Null, with a log line naming the file and the entry, when missing or broken.
  static AnimatorControllerPtr Load(const std::string& path);
  // The same without the log line; the reason goes to `error`.
  static AnimatorControllerPtr TryLoad(const std::string& path, std::string& error);
};

// A controller field: an asset path ("anim/Customer") or an inline object.
template <>
struct Codec<AnimatorControllerPtr> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, AnimatorControllerPtr& out, ReadContext& ctx);
  static Json Write(const AnimatorControllerPtr& v, WriteContext& ctx);
  static void Remap(AnimatorControllerPtr&, const RefRemap&) {}
};

// FNV-1a of a state or parameter name, for hashed comparisons.
int AnimatorStringToHash(std::string_view name);

}  // namespace engine
