// How field values of components read from and write to scene files.
//
// `Codec<T>` knows one C++ type: numbers, bools, texts, Vec2/3/4 (a Vec4 also
// reads a colour "#RRGGBB[AA]"), quaternions (Euler degrees or x, y, z, w),
// enumerations (by name or value, names from Registry::Enum), lists of any of
// these, references to objects, transforms and components (by path inside
// the file), and structs registered with Registry::Struct. Another module
// adds a value type by specialising Codec for it.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

// Ordered, so that written files keep a readable key order.
using Json = nlohmann::ordered_json;

// Where a value is being read from, for messages, and the reference queue.
class ReadContext {
 public:
  // Resolves the object part of a reference path; gets the object and the
  // component type named after ':' (empty when none). Fills `error` and
  // returns false when the object does not fit.
  using Assign = std::function<bool(GameObject& object, std::string_view componentType, std::string& error)>;

  virtual ~ReadContext() = default;

  // Records why the value at hand is bad and returns false. Only the first
  // failure is kept.
  bool Fail(std::string_view what);
  bool Failed() const { return !error_.empty(); }
  // "location, field 'part': what".
  const std::string& Error() const { return error_; }
  void ClearError() { error_.clear(); }

  // Said in front of every message ("scenes/Store.json: object 'Store/Door'").
  void SetLocation(std::string location) { location_ = std::move(location); }
  const std::string& Location() const { return location_; }

  // The name of the part being read ("Counter.lines", "[2]", ".price").
  void PushPart(std::string_view part) { parts_.emplace_back(part); }
  void PopPart() { parts_.pop_back(); }
  std::string PartPath() const;

  // A reference to resolve once every object of the file exists. Without a
  // file to resolve in, references are refused.
  virtual bool DeferReference(const std::string& path, Assign assign);

 private:
  std::string location_;
  std::vector<std::string> parts_;
  std::string error_;
};

// Where a value is being written, and how objects are named by path.
class WriteContext {
 public:
  virtual ~WriteContext() = default;
  bool Fail(std::string_view what);
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  void SetLocation(std::string location) { location_ = std::move(location); }
  void PushPart(std::string_view part) { parts_.emplace_back(part); }
  void PopPart() { parts_.pop_back(); }

  // The path of an object inside what is being written; empty when it lies
  // outside or its name cannot stand in a path.
  virtual std::string PathOf(const GameObject& object);

 private:
  std::string location_;
  std::vector<std::string> parts_;
  std::string error_;
};

// Keeps a part name pushed for the life of the scope.
template <class Ctx>
class PartScope {
 public:
  PartScope(Ctx& ctx, std::string_view part) : ctx_(ctx) { ctx_.PushPart(part); }
  ~PartScope() { ctx_.PopPart(); }
  PartScope(const PartScope&) = delete;
  PartScope& operator=(const PartScope&) = delete;

 private:
  Ctx& ctx_;
};

// Numbers for files: a float is written with the fewest digits that read
// back to the same float (0.1f as 0.1, not 0.10000000149011612).
Json FloatToJson(float v);
// "[3]": the part name of a list element.
std::string IndexPart(size_t index);
// A short picture of a value for messages: "abc" in quotes, 12, [..], {..}.
std::string Describe(const Json& j);
// "#RRGGBB" or "#RRGGBBAA" → 0 … 1 channels; false when malformed.
bool ParseHexColour(std::string_view text, Vec4& out);

namespace codec_detail {
bool ReadFloats(const Json& j, float* out, int n, ReadContext& ctx);
Json WriteFloats(const float* v, int n);
// Registered structs and enumerations, by type (see registry.h).
bool ReadStruct(std::type_index type, void* out, const Json& j, ReadContext& ctx);
Json WriteStruct(std::type_index type, const void* v, WriteContext& ctx);
void RemapStruct(std::type_index type, void* v, const RefRemap& map);
bool ReadEnum(std::type_index type, const Json& j, int64_t& out, ReadContext& ctx);
Json WriteEnum(std::type_index type, int64_t v);
// Component lookups for references.
std::string ComponentTypeName(const Component& c);
Component* FindNamedComponent(GameObject& obj, std::string_view typeName, std::string& error);
std::string RegisteredNameOf(std::type_index type);
}  // namespace codec_detail

// The fallback: a struct registered with Registry::Struct.
template <class T, class Enable = void>
struct Codec {
  static_assert(std::is_class_v<T>, "scene fields hold values, lists or Ref<T>, never raw pointers");
  static constexpr bool kHasRefs = true;  // known only once registered
  static bool Read(const Json& j, T& out, ReadContext& ctx) {
    return codec_detail::ReadStruct(std::type_index(typeid(T)), &out, j, ctx);
  }
  static Json Write(const T& v, WriteContext& ctx) {
    return codec_detail::WriteStruct(std::type_index(typeid(T)), &v, ctx);
  }
  static void Remap(T& v, const RefRemap& map) { codec_detail::RemapStruct(std::type_index(typeid(T)), &v, map); }
};

template <>
struct Codec<bool> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false, got " + Describe(j));
    out = j.get<bool>();
    return true;
  }
  static Json Write(bool v, WriteContext&) { return v; }
  static void Remap(bool&, const RefRemap&) {}
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, T& out, ReadContext& ctx) {
    if (j.is_number_unsigned()) {
      uint64_t v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return ctx.Fail("out of range: " + Describe(j));
      out = static_cast<T>(v);
      return true;
    }
    if (j.is_number_integer()) {
      int64_t v = j.get<int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (v < 0) return ctx.Fail("expected a whole number of at least 0, got " + Describe(j));
        if (static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
          return ctx.Fail("out of range: " + Describe(j));
      } else {
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<T>::max()))
          return ctx.Fail("out of range: " + Describe(j));
      }
      out = static_cast<T>(v);
      return true;
    }
    if (j.is_number_float()) {
      double d = j.get<double>();
      // 3.0 is a whole number; generators often write it so.
      if (std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
          d <= static_cast<double>(std::numeric_limits<T>::max())) {
        out = static_cast<T>(d);
        return true;
      }
    }
    return ctx.Fail("expected a whole number, got " + Describe(j));
  }
  static Json Write(T v, WriteContext&) { return v; }
  static void Remap(T&, const RefRemap&) {}
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, T& out, ReadContext& ctx) {
    if (!j.is_number()) return ctx.Fail("expected a number, got " + Describe(j));
    out = static_cast<T>(j.get<double>());
    return true;
  }
  static Json Write(T v, WriteContext& ctx) {
    if (!std::isfinite(v)) {
      ctx.Fail("cannot write a number that is not finite");
      return nullptr;
    }
    if constexpr (std::is_same_v<T, float>) return FloatToJson(v);
    return static_cast<double>(v);
  }
  static void Remap(T&, const RefRemap&) {}
};

template <>
struct Codec<std::string> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a text, got " + Describe(j));
    out = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v, WriteContext&) { return v; }
  static void Remap(std::string&, const RefRemap&) {}
};

template <int N>
struct VecCodec {
  using V = glm::vec<N, float, glm::defaultp>;
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, V& out, ReadContext& ctx) {
    if constexpr (N == 4) {
      // Colours are Vec4s; they read from hex text too.
      if (j.is_string()) {
        if (ParseHexColour(j.get_ref<const std::string&>(), out)) return true;
        return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Describe(j));
      }
      // [r, g, b] is an opaque colour.
      if (j.is_array() && j.size() == 3) {
        out.w = 1.0f;
        return codec_detail::ReadFloats(j, &out.x, 3, ctx);
      }
    }
    return codec_detail::ReadFloats(j, &out.x, N, ctx);
  }
  static Json Write(const V& v, WriteContext&) { return codec_detail::WriteFloats(&v.x, N); }
  static void Remap(V&, const RefRemap&) {}
};
template <>
struct Codec<Vec2> : VecCodec<2> {};
template <>
struct Codec<Vec3> : VecCodec<3> {};
template <>
struct Codec<Vec4> : VecCodec<4> {};

// [x, y, z] Euler degrees (the engine's Z, X, Y order) or [x, y, z, w].
template <>
struct Codec<Quat> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, Quat& out, ReadContext& ctx);
  static Json Write(const Quat& v, WriteContext& ctx);
  static void Remap(Quat&, const RefRemap&) {}
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, E& out, ReadContext& ctx) {
    int64_t v = 0;
    if (!codec_detail::ReadEnum(std::type_index(typeid(E)), j, v, ctx)) return false;
    out = static_cast<E>(v);
    return true;
  }
  static Json Write(E v, WriteContext&) {
    return codec_detail::WriteEnum(std::type_index(typeid(E)), static_cast<int64_t>(v));
  }
  static void Remap(E&, const RefRemap&) {}
};

template <class T, class A>
struct Codec<std::vector<T, A>> {
  static constexpr bool kHasRefs = Codec<T>::kHasRefs;
  static bool Read(const Json& j, std::vector<T, A>& out, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list, got " + Describe(j));
    // Sized first: deferred references keep pointers to the elements.
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      PartScope part(ctx, IndexPart(i));
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        if (!Codec<bool>::Read(j[i], b, ctx)) return false;
        out[i] = b;
      } else {
        if (!Codec<T>::Read(j[i], out[i], ctx)) return false;
      }
    }
    return true;
  }
  static Json Write(const std::vector<T, A>& v, WriteContext& ctx) {
    Json arr = Json::array();
    for (size_t i = 0; i < v.size(); ++i) {
      PartScope part(ctx, IndexPart(i));
      if constexpr (std::is_same_v<T, bool>) {
        arr.push_back(static_cast<bool>(v[i]));
      } else {
        arr.push_back(Codec<T>::Write(v[i], ctx));
      }
    }
    return arr;
  }
  static void Remap(std::vector<T, A>& v, const RefRemap& map) {
    if constexpr (kHasRefs)
      for (auto& e : v) Codec<T>::Remap(e, map);
  }
};

// A reference: "Body/Head" names an object (or its transform, or its
// first component of the field's type); "Body/Head:Animator" names the
// object's component registered as "Animator". null or "" is empty.
template <class T>
struct Codec<Ref<T>> {
  static_assert(std::is_same_v<T, GameObject> || std::is_same_v<T, Transform> || std::is_base_of_v<Component, T>,
                "references name objects, transforms or components");
  static constexpr bool kHasRefs = true;

  static bool Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
      out.Reset();
      return true;
    }
    if (!j.is_string()) return ctx.Fail("expected a path to an object, got " + Describe(j));
    Ref<T>* target = &out;
    return ctx.DeferReference(j.get<std::string>(), [target](GameObject& obj, std::string_view type, std::string& err) {
      if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
        if (!type.empty()) {
          err = "a component is named where an object is expected";
          return false;
        }
        if constexpr (std::is_same_v<T, GameObject>)
          *target = Ref<T>(obj);
        else
          *target = Ref<T>(obj.transform());
        return true;
      } else {
        T* found = nullptr;
        if (type.empty()) {
          found = obj.GetComponent<T>();
          if (!found) {
            err = "the object has no " + codec_detail::RegisteredNameOf(std::type_index(typeid(T)));
            return false;
          }
        } else {
          Component* c = codec_detail::FindNamedComponent(obj, type, err);
          if (!c) return false;
          found = dynamic_cast<T*>(c);
          if (!found) {
            err = "'" + std::string(type) + "' is not a " + codec_detail::RegisteredNameOf(std::type_index(typeid(T)));
            return false;
          }
        }
        *target = Ref<T>(found);
        return true;
      }
    });
  }

  static Json Write(const Ref<T>& v, WriteContext& ctx) {
    T* p = v.Get();
    if (!p) return nullptr;
    std::string path;
    if constexpr (std::is_same_v<T, GameObject>) {
      path = ctx.PathOf(*p);
    } else {
      path = ctx.PathOf(p->gameObject());
    }
    if (path.empty()) {
      ctx.Fail("refers to an object outside what is being saved, or one whose name cannot stand in a path");
      return nullptr;
    }
    if constexpr (std::is_base_of_v<Component, T>) {
      std::string name = codec_detail::ComponentTypeName(*p);
      if (name.empty()) {
        ctx.Fail("refers to a component of a type that is not registered");
        return nullptr;
      }
      path += ":" + name;
    }
    return path;
  }

  static void Remap(Ref<T>& v, const RefRemap& map) { map.Apply(v); }
};

}  // namespace engine
