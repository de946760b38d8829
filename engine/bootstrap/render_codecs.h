// How the renderer's values stand in scene files: meshes by primitive name
// (or a sized primitive, or a mesh made in code under a name), materials as
// a colour or an object with their mode, textures by name, colours in the
// palette's hex notation, and the particle system's ranges, curves and
// gradients.
//
//   "mesh": "Sphere"
//   "mesh": {"primitive": "RoundedBox", "size": [0.9, 0.9, 0.9], "radius": 0.12, "segments": 2}
//   "materials": ["#FF6F91", {"name": "Glass", "color": "#E8F7FA59", "mode": "Fade"}, "Glass"]
//
// A material object with a name may be named again, as a plain text, by
// later renderers of the same file: they share it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"
#include "engine/scene/codec.h"

namespace engine {

// What a mesh in a file is: a primitive, optionally of a given size (a box
// of that size keeps its corners round; other kinds are stretched), or a
// mesh made in code and registered under `named`.
struct MeshRecipe {
  PrimitiveType type = PrimitiveType::Box;
  std::optional<Vec3> size;
  float radius = 0.15f;  // RoundedBox only
  int segments = 2;      // RoundedBox only
  std::string named;     // non-empty: a registered mesh, the rest unused
};

// The mesh of a recipe, shared per recipe, and remembered so that files can
// write it back. Null for an unknown named mesh.
std::shared_ptr<const Mesh> MeshFor(const MeshRecipe& recipe);
// The recipe a mesh was made from; nullopt for a mesh the files do not know.
std::optional<MeshRecipe> RecipeOf(const Mesh& mesh);
// A mesh built in code that files may name ("BoothCurtain"); built once on
// first use.
void RegisterNamedMesh(const std::string& name, std::function<std::shared_ptr<const Mesh>()> make);

// A colour field written as "#RRGGBB" / "#RRGGBBAA" when the channels are
// whole bytes, else as [r, g, b, a]; reads either, or [r, g, b].
struct HexColor {
  Vec4 value{1.0f};
};

template <>
struct Codec<HexColor> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, HexColor& out, ReadContext& ctx);
  static Json Write(const HexColor& v, WriteContext& ctx);
  static void Remap(HexColor&, const RefRemap&) {}
};

template <>
struct Codec<std::shared_ptr<const Mesh>> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, std::shared_ptr<const Mesh>& out, ReadContext& ctx);
  static Json Write(const std::shared_ptr<const Mesh>& v, WriteContext& ctx);
  static void Remap(std::shared_ptr<const Mesh>&, const RefRemap&) {}
};

template <>
struct Codec<std::shared_ptr<Material>> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, std::shared_ptr<Material>& out, ReadContext& ctx);
  static Json Write(const std::shared_ptr<Material>& v, WriteContext& ctx);
  static void Remap(std::shared_ptr<Material>&, const RefRemap&) {}
};

// A texture by name: a built-in one ("sparkle", "emoji_cool") or
// textures/<name>.png; null or "" for none.
template <>
struct Codec<std::shared_ptr<const Texture>> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, std::shared_ptr<const Texture>& out, ReadContext& ctx);
  static Json Write(const std::shared_ptr<const Texture>& v, WriteContext& ctx);
  static void Remap(std::shared_ptr<const Texture>&, const RefRemap&) {}
};

// One number, or [min, max].
template <>
struct Codec<MinMax> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, MinMax& out, ReadContext& ctx);
  static Json Write(const MinMax& v, WriteContext& ctx);
  static void Remap(MinMax&, const RefRemap&) {}
};

// [[t, value], ...], t rising; [] reads as 1 throughout.
template <>
struct Codec<Curve> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, Curve& out, ReadContext& ctx);
  static Json Write(const Curve& v, WriteContext& ctx);
  static void Remap(Curve&, const RefRemap&) {}
};

// [[t, colour], ...], t rising; [] reads as white throughout.
template <>
struct Codec<Gradient> {
  static constexpr bool kHasRefs = false;
  static bool Read(const Json& j, Gradient& out, ReadContext& ctx);
  static Json Write(const Gradient& v, WriteContext& ctx);
  static void Remap(Gradient&, const RefRemap&) {}
};

}  // namespace engine
