// Reading clips from JSON and generating the walk cycle.
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns clip JSON into AnimationClips, either from keyed tracks or from the settings of a walk
// cycle. AnimationClip::Parse chooses: a "generate" key leads to ParseWalk and GenerateWalk,
// otherwise ParseTrack adds channels track by track, and both routes finish with ParseEvents.
// Channels name their part by the index that AnimTargets::Intern returns; equal targets get the
// same index, and entries are only appended, so indices stay valid across clips that share one
// AnimTargets. A failure is reported to the ReadContext under the open PartScopes and ends the
// parse with false.
int AnimTargets::Intern(const AnimTarget& t) {
  for (size_t i = 0; i < list_.size(); ++i)
    if (list_[i] == t) return static_cast<int>(i);
  list_.push_back(t);
  return static_cast<int>(list_.size() - 1);
}

namespace {

// A value that is not a string is read as empty text and so fails with the same message. On
// failure `mode` keeps its old value.
bool ReadMode(const Json& j, AnimationCurve::Mode& mode, ReadContext& ctx) {
  std::string m = j.is_string() ? j.get<std::string>() : "";
  if (m == "linear") {
    mode = AnimationCurve::Mode::Linear;
  } else if (m == "smooth") {
    mode = AnimationCurve::Mode::Smooth;
  } else if (m == "step") {
    mode = AnimationCurve::Mode::Step;
  } else {
    return ctx.Fail("\"mode\" must be \"linear\", \"smooth\" or \"step\", not " + Describe(j));
  }
  return true;
}

// Stops at the first key outside `allowed`, so a misspelt key is reported by name instead of being
// ignored. The callers have already made sure that j is an object.
bool CheckKeys(const Json& j, const std::initializer_list<const char*> allowed, ReadContext& ctx) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok |= it.key() == a;
    if (!ok) {
      PartScope part(ctx, it.key());
      return ctx.Fail("unknown key");
    }
  }
  return true;
}

// A track: one part's position/rotation/scale (per axis or all three) or a
// blend-shape weight, keyed in seconds.
bool ParseTrack(const Json& t, AnimTargets& targets, AnimationClip& clip, float& lastKey, ReadContext& ctx) {
  if (!t.is_object()) return ctx.Fail("a track is an object with path, property and keys");
  if (!CheckKeys(t, {"path", "property", "keys", "mode", "relative"}, ctx)) return false;
  std::string path;
  if (auto p = t.find("path"); p != t.end()) {
    PartScope part(ctx, "path");
    if (!Codec<std::string>::Read(*p, path, ctx)) return false;
  }
  auto prop = t.find("property");
  if (prop == t.end() || !prop->is_string()) return ctx.Fail("a track needs a \"property\"");
  std::string name = prop->get<std::string>();
  AnimTarget target{path};
  int first = 0, count = 1;
  // Matches a whole property or one axis of it, and sets count or first on the way. "rotation"
  // sets count to 3 and leaves first at 0; "rotation.y" leaves count at 1 and sets first to 1.
  auto base = [&](std::string_view stem) {
    if (name == stem) {
      count = 3;
      return true;
    }
    if (name.size() == stem.size() + 2 && name.starts_with(stem) && name[stem.size()] == '.' && name.back() >= 'x' &&
        name.back() <= 'z') {
      first = name.back() - 'x';
      return true;
    }
    return false;
  };
  if (base("position")) {
    // Relies on AnimProperty listing X, Y and Z next to each other: "position.z" gives PositionX +
    // 2, which is PositionZ.
    target.property = static_cast<AnimProperty>(static_cast<int>(AnimProperty::PositionX) + first);
  } else if (base("rotation")) {
    target.property = static_cast<AnimProperty>(static_cast<int>(AnimProperty::RotationX) + first);
  } else if (base("scale")) {
    target.property = static_cast<AnimProperty>(static_cast<int>(AnimProperty::ScaleX) + first);
  } else if (name.starts_with("blend:") && name.size() > 6) {
    target.property = AnimProperty::BlendShape;
    // The prefix "blend:" is six characters long; the size check above makes sure that at least
    // one character is left for the shape.
    target.shape = name.substr(6);
  } else {
    PartScope part(ctx, "property");
    return ctx.Fail("expected position, rotation, scale (or .x/.y/.z of them) or blend:<shape>, got " +
                    Describe(*prop));
  }
  AnimationCurve::Mode mode = AnimationCurve::Mode::Linear;
  if (auto m = t.find("mode"); m != t.end()) {
    PartScope part(ctx, "mode");
    if (!ReadMode(*m, mode, ctx)) return false;
  }
  bool relative = false;
  if (auto r = t.find("relative"); r != t.end()) {
    PartScope part(ctx, "relative");
    if (!Codec<bool>::Read(*r, relative, ctx)) return false;
  }
  auto keys = t.find("keys");
  if (keys == t.end() || !keys->is_array() || keys->empty()) return ctx.Fail("a track needs a list of \"keys\"");
  std::vector<Keyframe> axes[3];
  PartScope keysPart(ctx, "keys");
  for (size_t i = 0; i < keys->size(); ++i) {
    PartScope part(ctx, IndexPart(i));
    const Json& k = (*keys)[i];
    if (!k.is_array() || k.size() != 2 || !k[0].is_number())
      return ctx.Fail(count == 3 ? "a key is [seconds, [x, y, z]]" : "a key is [seconds, value]");
    float time = k[0].get<float>();
    if (time < 0) return ctx.Fail("key times start at 0");
    // Strictly increasing: after a key at 0.5 s another at 0.5 s is refused. Looking at axes[0] is
    // enough, since all axes in use get the same times.
    if (!axes[0].empty() && time <= axes[0].back().time) return ctx.Fail("key times must increase");
    float v[3] = {0, 0, 0};
    if (count == 3) {
      if (!codec_detail::ReadFloats(k[1], v, 3, ctx)) return false;
    } else {
      if (!k[1].is_number()) return ctx.Fail("a key is [seconds, value], got " + Describe(k[1]));
      v[0] = k[1].get<float>();
    }
    for (int a = 0; a < count; ++a) axes[a].push_back({time, v[a]});
    // Carried across all tracks of the clip; Parse takes it as the length when the file gives
    // none.
    lastKey = std::max(lastKey, time);
  }
  // A whole property becomes one channel per axis, so "scale" yields ScaleX, ScaleY and ScaleZ
  // with separate curves over the same times. A single axis or a blend shape runs once, with a =
  // 0.
  for (int a = 0; a < count; ++a) {
    AnimTarget ta = target;
    if (target.property != AnimProperty::BlendShape)
      ta.property = static_cast<AnimProperty>(static_cast<int>(target.property) + a);
    clip.channels.push_back({targets.Intern(ta), AnimationCurve(std::move(axes[a]), mode), relative});
  }
  return true;
}

bool ParseEvents(const Json& j, AnimationClip& clip, ReadContext& ctx) {
  PartScope part(ctx, "events");
  if (!j.is_array()) return ctx.Fail("expected a list of {\"time\": 0 … 1, \"name\": \"...\"}");
  for (size_t i = 0; i < j.size(); ++i) {
    PartScope at(ctx, IndexPart(i));
    const Json& e = j[i];
    if (!e.is_object()) return ctx.Fail("an event is {\"time\": 0 … 1, \"name\": \"...\"}");
    if (!CheckKeys(e, {"time", "name"}, ctx)) return false;
    AnimationEvent ev;
    auto t = e.find("time");
    auto n = e.find("name");
    if (t == e.end() || !t->is_number()) return ctx.Fail("an event needs a normalised \"time\"");
    if (n == e.end() || !n->is_string() || n->get_ref<const std::string&>().empty())
      return ctx.Fail("an event needs a \"name\"");
    ev.time = t->get<float>();
    if (ev.time < 0 || ev.time > 1) return ctx.Fail("an event's time is normalised: 0 … 1");
    ev.name = n->get<std::string>();
    clip.events.push_back(std::move(ev));
  }
  // The file may list events in any order, but clip.events must be in time order. The stable sort
  // keeps events with equal times in file order.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return true;
}

bool ParseWalk(const Json& j, const std::string& name, AnimTargets& targets, AnimationClip& out, ReadContext& ctx) {
  if (!CheckKeys(j, {"generate", "length", "swing", "axis", "limbs", "bob", "bobPath", "loop", "events"}, ctx))
    return false;
  AnimationClip::Walk w;
  // A missing key counts as success and leaves the default of Walk in place, such as a length of
  // 0.6 s.
  auto num = [&](const char* key, float& v) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    PartScope part(ctx, key);
    return Codec<float>::Read(*it, v, ctx);
  };
  if (!num("length", w.length) || !num("swing", w.swing) || !num("bob", w.bob)) return false;
  if (w.length <= 0) {
    PartScope part(ctx, "length");
    return ctx.Fail("a walk cycle needs a length above 0");
  }
  if (auto a = j.find("axis"); a != j.end()) {
    PartScope part(ctx, "axis");
    std::string s = a->is_string() ? a->get<std::string>() : "";
    // GenerateWalk turns this letter into an offset from RotationX, so another letter would pick a
    // wrong property.
    if (s != "x" && s != "y" && s != "z") return ctx.Fail("the swing axis is \"x\", \"y\" or \"z\"");
    w.axis = s[0];
  }
  if (auto b = j.find("bobPath"); b != j.end()) {
    PartScope part(ctx, "bobPath");
    if (!Codec<std::string>::Read(*b, w.bobPath, ctx)) return false;
  }
  auto limbs = j.find("limbs");
  if (limbs == j.end() || !limbs->is_object() || limbs->empty())
    return ctx.Fail("a walk cycle needs \"limbs\": {\"path\": weight, ...}");
  for (auto it = limbs->begin(); it != limbs->end(); ++it) {
    PartScope part(ctx, "limbs." + it.key());
    float weight = 0;
    if (!Codec<float>::Read(it.value(), weight, ctx)) return false;
    w.limbs.emplace_back(it.key(), weight);
  }
  // This replaces the whole clip, so loop and events have to be read after it. GenerateWalk turns
  // looping on, and "loop": false in the file turns it off again.
  out = AnimationClip::GenerateWalk(name, w, targets);
  if (auto l = j.find("loop"); l != j.end()) {
    PartScope part(ctx, "loop");
    if (!Codec<bool>::Read(*l, out.loop, ctx)) return false;
  }
  if (auto e = j.find("events"); e != j.end() && !ParseEvents(*e, out, ctx)) return false;
  return true;
}

}  // namespace

// On failure `out` may be partly filled, and targets interned before the error stay in `targets`.
bool AnimationClip::Parse(const Json& j, const std::string& name, AnimTargets& targets, AnimationClip& out,
                          ReadContext& ctx) {
  if (!j.is_object()) return ctx.Fail("a clip is an object with length, loop, tracks and events");
  if (auto g = j.find("generate"); g != j.end()) {
    if (*g != "walk") {
      PartScope part(ctx, "generate");
      return ctx.Fail("the only generated clip is \"walk\", not " + Describe(*g));
    }
    return ParseWalk(j, name, targets, out, ctx);
  }
  if (!CheckKeys(j, {"length", "loop", "tracks", "events"}, ctx)) return false;
  // Clears channels and events left from an earlier use, since the parsers below only append to
  // them.
  out = AnimationClip();
  out.name = name;
  if (auto l = j.find("loop"); l != j.end()) {
    PartScope part(ctx, "loop");
    if (!Codec<bool>::Read(*l, out.loop, ctx)) return false;
  }
  float lastKey = 0;
  if (auto t = j.find("tracks"); t != j.end()) {
    PartScope part(ctx, "tracks");
    if (!t->is_array()) return ctx.Fail("expected a list of tracks");
    for (size_t i = 0; i < t->size(); ++i) {
      PartScope at(ctx, IndexPart(i));
      if (!ParseTrack((*t)[i], targets, out, lastKey, ctx)) return false;
    }
  }
  // Keys at 0 and 0.8 s give a length of 0.8 s unless "length" overrides it. A clip without
  // tracks, or with keys only at 0, stays at 0 here and must give a length.
  out.length = lastKey;
  if (auto l = j.find("length"); l != j.end()) {
    PartScope part(ctx, "length");
    if (!Codec<float>::Read(*l, out.length, ctx)) return false;
  }
  if (out.length <= 0) return ctx.Fail("the clip needs a \"length\" above 0 (or keys after 0 s)");
  if (auto e = j.find("events"); e != j.end() && !ParseEvents(*e, out, ctx)) return false;
  return true;
}

AnimationClip AnimationClip::GenerateWalk(const std::string& name, const Walk& w, AnimTargets& targets) {
  AnimationClip clip;
  clip.name = name;
  clip.length = w.length;
  clip.loop = true;
  const float L = w.length;
  // The curve follows a * sin(omega * t), one full turn in L seconds. Its slope, a * omega *
  // cos(omega * t), is a * omega at 0 and L, -a * omega at L/2, and 0 at the quarter points
  // between them.
  const float omega = 2.0f * 3.14159265f / L;
  // 'x' adds 0 and 'z' adds 2, which is RotationZ. The caller must pass x, y or z; ParseWalk
  // checks this for clips from JSON.
  auto axis = static_cast<AnimProperty>(static_cast<int>(AnimProperty::RotationX) + (w.axis - 'x'));
  for (auto& [path, weight] : w.limbs) {
    // A sine through its quarter points, with the sine's own slopes.
    float a = w.swing * weight;
    // With swing 35 and weight 1 the limb reaches 35 degrees at L/4 and -35 at 3L/4; weight -1
    // swaps the two, so that opposite limbs can alternate. The first and last keys agree in value
    // and slope, so the loop closes without a jerk.
    std::vector<Keyframe> keys = {
        {0, 0, a * omega, a * omega}, {L / 4, a, 0, 0}, {L / 2, 0, -a * omega, -a * omega}, {3 * L / 4, -a, 0, 0},
        {L, 0, a * omega, a * omega},
    };
    clip.channels.push_back(
        {targets.Intern({path, axis, ""}), AnimationCurve(std::move(keys), AnimationCurve::Mode::Smooth, true), true});
  }
  // A bob of 0 adds no position channel at all. With a length of 0.8 s and a bob of 0.1 the part
  // is 0.1 up at 0.2 s and 0.6 s, and back at rest height at 0, 0.4 and 0.8 s.
  if (w.bob != 0) {
    // Up at each stride, down at each foot fall: two bounces per cycle.
    std::vector<Keyframe> keys = {{0, 0}, {L / 4, w.bob}, {L / 2, 0}, {3 * L / 4, w.bob}, {L, 0}};
    clip.channels.push_back({targets.Intern({w.bobPath, AnimProperty::PositionY, ""}),
                             AnimationCurve(std::move(keys), AnimationCurve::Mode::Smooth, true), true});
  }
  return clip;
}

}  // namespace engine
