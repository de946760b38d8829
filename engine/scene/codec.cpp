// Reading and writing the basic field values of scene files.
#include "engine/scene/codec.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>

#include "engine/scene/registry.h"

namespace engine {

// Parts are joined as pushed, with a dot added only before a part that starts with neither '[' nor
// '.'. "Counter.lines", "[2]" and ".price" become "Counter.lines[2].price".
std::string ReadContext::PartPath() const {
  std::string out;
  for (const std::string& p : parts_) {
    if (!out.empty() && !p.empty() && p[0] != '[' && p[0] != '.') out += '.';
    out += p;
  }
  return out;
}

// The part path is read at the moment of failure, so the parts must still be pushed when this is
// called. The result is always false, which lets a reader return the call directly, and an outer
// reader that fails again cannot replace the more precise inner message.
bool ReadContext::Fail(std::string_view what) {
  if (!error_.empty()) return false;
  error_ = location_;
  std::string part = PartPath();
  if (!part.empty()) error_ += (error_.empty() ? "field '" : ", field '") + part + "'";
  error_ += (error_.empty() ? "" : ": ") + std::string(what);
  return false;
}

// The base context has no objects to look in, so every non-empty reference fails here and the
// callback is dropped. A context that can resolve paths overrides this.
bool ReadContext::DeferReference(const std::string& path, Assign) {
  return Fail("references (here '" + path + "') can only be read from a scene or prefab file");
}

// Builds the message the same way as ReadContext::Fail. Writers usually ignore the result and
// return a null value, so a caller learns of the failure from Failed().
bool WriteContext::Fail(std::string_view what) {
  if (!error_.empty()) return false;
  error_ = location_;
  std::string part;
  for (const std::string& p : parts_) {
    if (!part.empty() && !p.empty() && p[0] != '[' && p[0] != '.') part += '.';
    part += p;
  }
  if (!part.empty()) error_ += (error_.empty() ? "field '" : ", field '") + part + "'";
  error_ += (error_.empty() ? "" : ": ") + std::string(what);
  return false;
}

// An empty path makes Codec<Ref<T>>::Write fail, so with this base context only empty references
// can be written.
std::string WriteContext::PathOf(const GameObject&) { return {}; }

Json FloatToJson(float v) {
  // fmt prints the shortest text that reads back as the same float; as a
  // double that text is what the file should show.
  std::string s = fmt::format("{}", v);
  return std::strtod(s.c_str(), nullptr);
}

std::string IndexPart(size_t index) { return fmt::format("[{}]", index); }

std::string Describe(const Json& j) {
  switch (j.type()) {
    case Json::value_t::string: {
      const std::string& s = j.get_ref<const std::string&>();
      return "\"" + (s.size() > 40 ? s.substr(0, 40) + "…" : s) + "\"";
    }
    case Json::value_t::array:
      return j.empty() ? "[]" : "a list of " + std::to_string(j.size());
    case Json::value_t::object:
      return "an object";
    case Json::value_t::null:
      return "null";
    default:
      // Numbers and booleans are shown as their plain JSON text.
      return j.dump();
  }
}

// `out` is assigned only once all digits have parsed. "#FF8000" gives 1, 128/255 (about 0.502), 0
// and, as six digits leave the preset alpha alone, 1.
bool ParseHexColour(std::string_view text, Vec4& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  float ch[4] = {0, 0, 0, 1};
  // Runs three times for 7 characters and four times for 9, one pair of digits per channel.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned v = 0;
    const char* b = text.data() + 1 + i * 2;
    auto [p, ec] = std::from_chars(b, b + 2, v, 16);
    // Parsing stops at the first character that is not a hex digit, so a pair like "1G" yields a
    // value without an error. Only the end position shows that both digits were used.
    if (ec != std::errc() || p != b + 2) return false;
    ch[i] = static_cast<float>(v) / 255.0f;
  }
  out = Vec4(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

namespace codec_detail {

// `out` must point at n floats in a row, such as the x of a vector. They are stored one by one, so
// a bad entry leaves the earlier ones already overwritten.
bool ReadFloats(const Json& j, float* out, int n, ReadContext& ctx) {
  if (!j.is_array() || j.size() != static_cast<size_t>(n))
    return ctx.Fail(fmt::format("expected {} numbers, got {}", n, Describe(j)));
  for (int i = 0; i < n; ++i) {
    const Json& e = j[static_cast<size_t>(i)];
    if (!e.is_number()) return ctx.Fail(fmt::format("expected {} numbers, got {} at [{}]", n, Describe(e), i));
    out[i] = static_cast<float>(e.get<double>());
  }
  return true;
}

Json WriteFloats(const float* v, int n) {
  Json arr = Json::array();
  for (int i = 0; i < n; ++i) arr.push_back(FloatToJson(v[i]));
  return arr;
}

// `out` is untyped, so it must point at an object of exactly the type that `type` names; the
// registered binding fills its fields.
bool ReadStruct(std::type_index type, void* out, const Json& j, ReadContext& ctx) {
  const TypeBinding* t = Registry::FindStruct(type);
  if (!t) return ctx.Fail(fmt::format("the value type '{}' is not registered", type.name()));
  if (!j.is_object()) return ctx.Fail("expected an object of " + t->Name() + ", got " + Describe(j));
  return t->ReadFields(out, j, ctx);
}

Json WriteStruct(std::type_index type, const void* v, WriteContext& ctx) {
  const TypeBinding* t = Registry::FindStruct(type);
  if (!t) {
    ctx.Fail(fmt::format("the value type '{}' is not registered", type.name()));
    return nullptr;
  }
  Json out = Json::object();
  t->WriteFields(v, out, ctx);
  return out;
}

void RemapStruct(std::type_index type, void* v, const RefRemap& map) {
  if (const TypeBinding* t = Registry::FindStruct(type)) t->RemapFields(v, map);
}

// A number is taken as it stands, without a check against the table, so it works for unregistered
// enumerations and for values WriteEnum had no name for. Only text needs the table.
bool ReadEnum(std::type_index type, const Json& j, int64_t& out, ReadContext& ctx) {
  const EnumTable* t = Registry::FindEnum(type);
  if (j.is_number_integer() || j.is_number_unsigned()) {
    out = j.get<int64_t>();
    return true;
  }
  if (j.is_string()) {
    if (!t) return ctx.Fail("this enumeration has no registered names; use its value, not " + Describe(j));
    if (t->ValueOf(j.get_ref<const std::string&>(), out)) return true;
    std::string names;
    // At most eight names are listed, to keep the message short for large enumerations.
    for (size_t i = 0; i < t->values.size() && i < 8; ++i) names += (i ? ", " : "") + t->values[i].first;
    if (t->values.size() > 8) names += ", …";
    return ctx.Fail(fmt::format("{} is not a {} (one of {})", Describe(j), t->typeName, names));
  }
  return ctx.Fail("expected a name or a whole number, got " + Describe(j));
}

// Falls back to the plain number when the type or the value has no name, which ReadEnum accepts
// again.
Json WriteEnum(std::type_index type, int64_t v) {
  if (const EnumTable* t = Registry::FindEnum(type))
    if (const std::string* n = t->NameOf(v)) return *n;
  return v;
}

// Empty for an unregistered type; Codec<Ref<T>>::Write reports that as a failure.
std::string ComponentTypeName(const Component& c) {
  const ComponentType* t = Registry::TypeOf(c);
  return t ? t->Name() : std::string();
}

Component* FindNamedComponent(GameObject& obj, std::string_view typeName, std::string& error) {
  const ComponentType* t = Registry::FindComponent(typeName);
  if (!t) {
    error = "unknown component '" + std::string(typeName) + "'";
    return nullptr;
  }
  // Components already marked destroyed are passed over, so a reference never binds to one. With
  // several matches the first in the object's order wins.
  for (auto& c : obj.Components())
    if (!c->IsDestroyed())
      if (Component* found = t->Cast(c.get())) return found;
  error = "the object has no " + std::string(typeName);
  return nullptr;
}

// Used only in messages, hence a readable phrase instead of an empty text for an unregistered
// type.
std::string RegisteredNameOf(std::type_index type) {
  if (const ComponentType* t = Registry::FindComponent(type)) return t->Name();
  return "component of the field's type";
}

}  // namespace codec_detail

bool Codec<Quat>::Read(const Json& j, Quat& out, ReadContext& ctx) {
  if (j.is_array() && j.size() == 3) {
    Vec3 e;
    if (!codec_detail::ReadFloats(j, &e.x, 3, ctx)) return false;
    out = EulerToQuat(e);
    return true;
  }
  if (j.is_array() && j.size() == 4) {
    Vec4 q;
    if (!codec_detail::ReadFloats(j, &q.x, 4, ctx)) return false;
    float len = glm::length(q);
    if (len < 1e-6f) return ctx.Fail("a rotation quaternion cannot be zero");
    // Scaled to unit length, so rounded or unscaled input still gives a pure rotation: [0, 0, 0,
    // 2] becomes the identity. The check above keeps this from dividing by almost zero.
    q /= len;
    // The file keeps w last, while the constructor takes it first.
    out = Quat(q.w, q.x, q.y, q.z);
    return true;
  }
  return ctx.Fail("expected a rotation as [x, y, z] degrees or [x, y, z, w], got " + Describe(j));
}

// Always writes three angles, so a rotation read as [x, y, z, w] is saved in Euler form.
Json Codec<Quat>::Write(const Quat& v, WriteContext&) {
  Vec3 e = QuatToEuler(v);
  // −180 … 180 reads better than 0 … 360, and tiny noise is dropped.
  for (int i = 0; i < 3; ++i) {
    // 270 becomes -90. Wrapping comes before the noise test so that an angle just under 360 turns
    // into a tiny negative one and is then dropped to 0.
    if (e[i] > 180.0f) e[i] -= 360.0f;
    if (std::abs(e[i]) < 1e-4f) e[i] = 0.0f;
  }
  return codec_detail::WriteFloats(&e.x, 3);
}

}  // namespace engine
