// Reading state machines from JSON, and the per-Runtime cache of controller
// assets.
#include "engine/anim/animator_controller.h"

#include <fmt/format.h>

#include <charconv>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/tree_loader.h"

namespace engine {

// Builds state machines from JSON and shares the loaded ones. Parse reads parameters, clips,
// states, default and transitions in that order, since later parts look up names from earlier ones
// and store them as indices, which lets the Animator index its arrays without searching. A bad
// part records its error in the ReadContext and makes the whole Parse return null, so no
// half-built controller gets out. TryLoad puts a cache per Runtime in front of Parse, Load logs
// what went wrong, and the Codec accepts a path, an inline object or null.
int AnimatorStringToHash(std::string_view name) {
  // FNV-1a in 32 bits: XOR first, then multiply, with unsigned wrap-around. Another order or other
  // constants would change the hashes callers have kept.
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast stops characters above 127 from being sign-extended, so a name hashes alike whether
    // char is signed or not.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  // Hashes in the upper half come out negative, so compare them for equality only.
  return static_cast<int>(h);
}

// The match is exact and case-sensitive. The Animator's params_ follows the same order, so the
// index serves there too.
int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// ParseStates also uses this to refuse duplicates, calling it before the new state is added.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Strips spaces only, not tabs, and returns a view into the caller's text, which has to outlive
// it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// "Run", "!Run", "Speed > 0.5", "Speed < 0.5".
bool ParseCondition(const AnimatorController& c, std::string_view text, AnimatorController::Condition& out,
                    ReadContext& ctx) {
  using Op = AnimatorController::Condition::Op;
  using Type = AnimatorController::ParamType;
  std::string_view name = Trim(text);
  out.op = Op::IsTrue;
  size_t cmp = name.find_first_of("<>");
  // A leading '!' is tested first, so a '<' or '>' after it is taken as part of the name.
  if (!name.empty() && name.front() == '!') {
    out.op = Op::IsFalse;
    name = Trim(name.substr(1));
  } else if (cmp != std::string_view::npos) {
    // For "Speed > 0.5", cmp is 6, value becomes "0.5" and name becomes "Speed".
    out.op = name[cmp] == '>' ? Op::Greater : Op::Less;
    std::string_view value = Trim(name.substr(cmp + 1));
    name = Trim(name.substr(0, cmp));
    // from_chars accepts no leading spaces, hence the Trim, and stops at the first character it
    // cannot use. p must reach the end, so "0.5x" is refused.
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), out.threshold);
    if (value.empty() || ec != std::errc() || p != value.data() + value.size())
      return ctx.Fail(fmt::format("'{}': expected a number after the comparison", text));
  }
  out.parameter = c.FindParameter(name);
  if (out.parameter < 0) return ctx.Fail(fmt::format("unknown parameter '{}'", name));
  Type type = c.parameters[static_cast<size_t>(out.parameter)].type;
  // A bare name suits bools and triggers, '!' only bools, a comparison only floats. ConditionsHold
  // relies on this and does not look at the type again.
  bool fits = (out.op == Op::IsTrue && type != Type::Float) || (out.op == Op::IsFalse && type == Type::Bool) ||
              ((out.op == Op::Greater || out.op == Op::Less) && type == Type::Float);
  if (!fits) {
    const char* hint = type == Type::Float     ? "a float parameter is compared: \"Speed > 0.5\""
                       : type == Type::Trigger ? "a trigger is tested by its name alone"
                                               : "a bool is tested as \"Name\" or \"!Name\"";
    return ctx.Fail(fmt::format("'{}': {}", text, hint));
  }
  return true;
}

// Refuses the first key that is not listed, so a misspelt optional key is reported instead of
// quietly leaving its default in place.
bool Allowed(const Json& j, std::initializer_list<const char*> keys, ReadContext& ctx) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* k : keys) ok |= it.key() == k;
    if (!ok) {
      PartScope part(ctx, it.key());
      return ctx.Fail("unknown key");
    }
  }
  return true;
}

bool ParseParameters(const Json& j, AnimatorController& c, ReadContext& ctx) {
  PartScope part(ctx, "parameters");
  if (!j.is_object()) return ctx.Fail("expected {\"Name\": \"bool\" | \"trigger\" | \"float\"}");
  for (auto it = j.begin(); it != j.end(); ++it) {
    PartScope at(ctx, it.key());
    AnimatorController::Parameter p;
    p.name = it.key();
    // Accepts both "Speed": "float" and "Speed": {"type": "float", "default": 1}; type points at
    // whichever value names the type.
    const Json* type = &it.value();
    if (it.value().is_object()) {
      if (!Allowed(it.value(), {"type", "default"}, ctx)) return false;
      auto t = it.value().find("type");
      if (t == it.value().end()) return ctx.Fail("a parameter needs a \"type\"");
      type = &*t;
    }
    std::string name = type->is_string() ? type->get<std::string>() : "";
    if (name == "bool") {
      p.type = AnimatorController::ParamType::Bool;
    } else if (name == "trigger") {
      p.type = AnimatorController::ParamType::Trigger;
    } else if (name == "float") {
      p.type = AnimatorController::ParamType::Float;
    } else {
      return ctx.Fail("a parameter type is \"bool\", \"trigger\" or \"float\", not " + Describe(*type));
    }
    if (it.value().is_object()) {
      if (auto d = it.value().find("default"); d != it.value().end()) {
        PartScope def(ctx, "default");
        if (p.type == AnimatorController::ParamType::Float) {
          if (!Codec<float>::Read(*d, p.defaultValue, ctx)) return false;
        } else {
          bool b = false;
          if (!Codec<bool>::Read(*d, b, ctx)) return false;
          // Bools and triggers share the float storage. A trigger whose default is true starts out
          // set.
          p.defaultValue = b ? 1.0f : 0.0f;
        }
      }
    }
    // The position in this list is the index that conditions, speedParameter and params_ use.
    c.parameters.push_back(std::move(p));
  }
  return true;
}

bool ParseStates(const Json& j, AnimatorController& c, const std::vector<std::string>& clipNames, ReadContext& ctx) {
  PartScope part(ctx, "states");
  // At least one state is required, as Animator::Prepare refuses to run a controller without
  // states.
  if (!j.is_array() || j.empty()) return ctx.Fail("expected a list of states");
  for (size_t i = 0; i < j.size(); ++i) {
    PartScope at(ctx, IndexPart(i));
    const Json& s = j[i];
    if (!s.is_object()) return ctx.Fail("a state is {\"name\": ..., \"clip\": ...}");
    if (!Allowed(s, {"name", "clip", "speed", "speedParameter"}, ctx)) return false;
    AnimatorController::State st;
    // An empty name is refused because GetNextStateInfo uses it to say that no transition is
    // running.
    auto n = s.find("name");
    if (n == s.end() || !n->is_string() || n->get_ref<const std::string&>().empty())
      return ctx.Fail("a state needs a \"name\"");
    st.name = n->get<std::string>();
    if (c.FindState(st.name) >= 0) return ctx.Fail("two states are named '" + st.name + "'");
    st.nameHash = AnimatorStringToHash(st.name);
    // The clip is optional, but a name that is given must exist.
    if (auto cl = s.find("clip"); cl != s.end()) {
      PartScope clipPart(ctx, "clip");
      std::string clip;
      if (!Codec<std::string>::Read(*cl, clip, ctx)) return false;
      // clipNames runs parallel to c.clips, so k is also the clip's index there.
      for (size_t k = 0; k < clipNames.size(); ++k)
        if (clipNames[k] == clip) st.clip = static_cast<int>(k);
      if (st.clip < 0) return ctx.Fail("no clip named '" + clip + "'");
    }
    if (auto sp = s.find("speed"); sp != s.end()) {
      PartScope speedPart(ctx, "speed");
      if (!Codec<float>::Read(*sp, st.speed, ctx)) return false;
    }
    if (auto sp = s.find("speedParameter"); sp != s.end()) {
      PartScope speedPart(ctx, "speedParameter");
      std::string name;
      if (!Codec<std::string>::Read(*sp, name, ctx)) return false;
      // Parameters are parsed before states, so the name can be resolved and its type checked
      // here; StateSpeed then multiplies by the value without checking the type.
      st.speedParameter = c.FindParameter(name);
      if (st.speedParameter < 0 ||
          c.parameters[static_cast<size_t>(st.speedParameter)].type != AnimatorController::ParamType::Float)
        return ctx.Fail("'" + name + "' is not a float parameter");
    }
    c.states.push_back(std::move(st));
  }
  return true;
}

bool ParseTransitions(const Json& j, AnimatorController& c, ReadContext& ctx) {
  PartScope part(ctx, "transitions");
  if (!j.is_array()) return ctx.Fail("expected a list of transitions");
  for (size_t i = 0; i < j.size(); ++i) {
    PartScope at(ctx, IndexPart(i));
    const Json& t = j[i];
    if (!t.is_object()) return ctx.Fail("a transition is {\"from\": ..., \"to\": ..., \"when\": [...]}");
    if (!Allowed(t, {"from", "to", "when", "exitTime", "duration", "offset", "canTransitionToSelf"}, ctx)) return false;
    AnimatorController::Transition tr;
    // Resolves a state name to its index. "any" is special only for "from", where it wins over a
    // state of that name and gives -1.
    auto state = [&](const char* key, int& out, bool allowAny) {
      PartScope sp(ctx, key);
      auto it = t.find(key);
      if (it == t.end() || !it->is_string()) return ctx.Fail("a transition needs a state name here");
      const std::string& name = it->get_ref<const std::string&>();
      if (allowAny && name == "any") {
        out = -1;
        return true;
      }
      out = c.FindState(name);
      return out >= 0 || ctx.Fail("no state named '" + name + "'");
    };
    if (!state("from", tr.from, true) || !state("to", tr.to, false)) return false;
    if (auto w = t.find("when"); w != t.end()) {
      PartScope when(ctx, "when");
      if (w->is_string()) {
        // A single text means the same as a list of one.
        tr.conditions.emplace_back();
        if (!ParseCondition(c, w->get_ref<const std::string&>(), tr.conditions.back(), ctx)) return false;
      } else if (w->is_array()) {
        for (size_t k = 0; k < w->size(); ++k) {
          PartScope cond(ctx, IndexPart(k));
          if (!(*w)[k].is_string())
            return ctx.Fail("a condition is a text such as \"Run\", \"!Run\" or \"Speed > 0.5\"");
          tr.conditions.emplace_back();
          if (!ParseCondition(c, (*w)[k].get_ref<const std::string&>(), tr.conditions.back(), ctx)) return false;
        }
      } else {
        return ctx.Fail("expected a condition or a list of them");
      }
    }
    // A missing key leaves the field's initial value and counts as success.
    auto number = [&](const char* key, float& out) {
      auto it = t.find(key);
      if (it == t.end()) return true;
      PartScope np(ctx, key);
      return Codec<float>::Read(*it, out, ctx);
    };
    // Presence decides, not the value: an exitTime of 0 still sets the flag.
    if (t.contains("exitTime")) tr.hasExitTime = true;
    if (!number("exitTime", tr.exitTime) || !number("duration", tr.duration) || !number("offset", tr.offset))
      return false;
    // Zero is allowed and means a cut, which Begin makes without a blend.
    if (tr.duration < 0) return ctx.Fail("a blend time cannot be negative");
    if (auto self = t.find("canTransitionToSelf"); self != t.end()) {
      PartScope sp(ctx, "canTransitionToSelf");
      if (!Codec<bool>::Read(*self, tr.canTransitionToSelf, ctx)) return false;
    }
    // Without either it would fire in every frame.
    if (tr.conditions.empty() && !tr.hasExitTime) return ctx.Fail("a transition needs \"when\" or \"exitTime\"");
    // Taken before the push, so it is the position tr is about to get. The lists fill in file
    // order and EvaluateTransitions takes the first match, so order in the JSON is priority.
    int index = static_cast<int>(c.transitions.size());
    if (tr.from < 0)
      c.anyStateTransitions.push_back(index);
    else
      c.states[static_cast<size_t>(tr.from)].transitions.push_back(index);
    c.transitions.push_back(std::move(tr));
  }
  return true;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& j, std::string source,
                                                                    ReadContext& ctx) {
  auto c = std::make_shared<AnimatorController>();
  c->source = std::move(source);
  // The JSON is kept whole so that Write can give back a controller that has no path.
  c->definition = j;
  if (!j.is_object()) {
    ctx.Fail("a controller is an object with parameters, clips, states and transitions");
    return nullptr;
  }
  if (!Allowed(j, {"parameters", "clips", "states", "default", "transitions"}, ctx)) return nullptr;
  if (auto p = j.find("parameters"); p != j.end() && !ParseParameters(*p, *c, ctx)) return nullptr;
  std::vector<std::string> clipNames;
  if (auto clips = j.find("clips"); clips != j.end()) {
    PartScope part(ctx, "clips");
    if (!clips->is_object()) {
      ctx.Fail("expected {\"Name\": clip}");
      return nullptr;
    }
    for (auto it = clips->begin(); it != clips->end(); ++it) {
      PartScope at(ctx, it.key());
      AnimationClip clip;
      // The clips share one target list, so a channel's target index means the same in each, and
      // ApplyPose can blend two states index by index.
      if (!AnimationClip::Parse(it.value(), it.key(), c->targets, clip, ctx)) return nullptr;
      clipNames.push_back(it.key());
      c->clips.push_back(std::move(clip));
    }
  }
  auto states = j.find("states");
  if (states == j.end()) {
    ctx.Fail("a controller needs \"states\"");
    return nullptr;
  }
  if (!ParseStates(*states, *c, clipNames, ctx)) return nullptr;
  // Without this key defaultState keeps its initial value.
  if (auto d = j.find("default"); d != j.end()) {
    PartScope part(ctx, "default");
    // Anything but a string gives -1 and ends in the same error as an unknown name.
    c->defaultState = d->is_string() ? c->FindState(d->get<std::string>()) : -1;
    if (c->defaultState < 0) {
      ctx.Fail("no state named " + Describe(*d));
      return nullptr;
    }
  }
  if (auto t = j.find("transitions"); t != j.end() && !ParseTransitions(*t, *c, ctx)) return nullptr;
  return c;
}

namespace {
// Fetched from the current Runtime, so controllers are shared within one Runtime and not across
// several. The entries own their controllers, which therefore stay loaded when no Animator uses
// them.
class ControllerCache : public Service {
 public:
  std::unordered_map<std::string, AnimatorControllerPtr> byPath;
};
}  // namespace

AnimatorControllerPtr AnimatorControllers::TryLoad(const std::string& path, std::string& error) {
  // "anim/Customer.json" and "anim/Customer" share one key. The key also becomes the controller's
  // source, so Write saves the path without the extension.
  std::string key = path.ends_with(".json") ? path.substr(0, path.size() - 5) : path;
  ControllerCache& cache = Runtime::Current().Get<ControllerCache>();
  // One object per path matters beyond speed: Animator::Prepare compares pointers, so assigning
  // the same path again does not restart the machine.
  if (auto it = cache.byPath.find(key); it != cache.byPath.end()) return it->second;
  Json doc;
  std::string file;
  if (!TreeLoader::ReadAsset(key, doc, file, error)) return nullptr;
  ReadContext ctx;
  ctx.SetLocation(file);
  AnimatorControllerPtr c = AnimatorController::Parse(doc, key, ctx);
  // Failures are not cached, so the next call for this path reads the asset again.
  if (!c) {
    error = ctx.Error();
    return nullptr;
  }
  cache.byPath.emplace(key, c);
  return c;
}

// For callers with no use for the error text: it goes to the log, and they still have to handle a
// null result.
AnimatorControllerPtr AnimatorControllers::Load(const std::string& path) {
  std::string error;
  AnimatorControllerPtr c = TryLoad(path, error);
  if (!c) log::Error("Animation", "{}", error);
  return c;
}

bool Codec<AnimatorControllerPtr>::Read(const Json& j, AnimatorControllerPtr& out, ReadContext& ctx) {
  // Null is a valid value and means no controller.
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (j.is_string()) {
    std::string error;
    // out is overwritten on failure too, so a bad path leaves it null and not at its former
    // controller.
    out = AnimatorControllers::TryLoad(j.get<std::string>(), error);
    return out != nullptr || ctx.Fail("controller " + error);
  }
  if (j.is_object()) {
    // An inline controller goes past the cache: each read builds its own object, even from equal
    // JSON.
    out = AnimatorController::Parse(j, "", ctx);
    return out != nullptr;
  }
  return ctx.Fail("expected a controller path such as \"anim/Customer\" or a controller object, got " + Describe(j));
}

// The counterpart of Read: null for no controller, the path when there is a source, otherwise the
// full definition.
Json Codec<AnimatorControllerPtr>::Write(const AnimatorControllerPtr& v, WriteContext&) {
  if (!v) return nullptr;
  if (!v->source.empty()) return v->source;
  return v->definition;
}

}  // namespace engine
