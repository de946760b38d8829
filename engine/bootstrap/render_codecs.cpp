// Meshes, materials, textures, colours and particle values in scene files.
#include "engine/bootstrap/render_codecs.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace engine {

namespace {

// ------------------------------------------------------------------ meshes

struct MeshBook {
  // Guards all four maps. It is not recursive, so no code that holds it may call MeshFor, RecipeOf
  // or RegisterNamedMesh.
  std::mutex mu;
  // Lets RecipeOf tell how a mesh was made when it is written back. It holds only the uid and does
  // not keep the mesh alive.
  std::unordered_map<uint64_t, MeshRecipe> recipes;  // by mesh uid
  // Stretched primitives other than the boxes, by type and size in millimetres; entries stay for
  // the rest of the run.
  std::map<std::tuple<int, int, int, int, int, int, int>, std::shared_ptr<const Mesh>> sized;
  std::map<std::string, std::function<std::shared_ptr<const Mesh>()>, std::less<>> makers;
  // What the makers returned, so that each name is made once and then shared until it is
  // registered again.
  std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> named;
};

// Built on first use, so a mesh may be registered from another file's static initialiser.
MeshBook& Book() {
  static MeshBook book;
  return book;
}

// Sizes that round to the same millimetre share one mesh: 1.2336 and 1.2344 both give 1234, and
// the first one asked for sets the geometry.
int Mm(float f) { return static_cast<int>(std::lround(f * 1000.0f)); }

// Feeds both the list in error messages and the search in RecipeOf. A primitive left out here
// could not be recognised there when it was got straight from Primitives::Get.
constexpr std::array<PrimitiveType, 8> kPrimitives = {
    PrimitiveType::Box,     PrimitiveType::RoundedBox, PrimitiveType::Cylinder, PrimitiveType::Sphere,
    PrimitiveType::Capsule, PrimitiveType::Cone,       PrimitiveType::Plane,    PrimitiveType::Quad};

std::string PrimitiveList() {
  std::string s;
  for (PrimitiveType t : kPrimitives) s += (s.empty() ? "" : ", ") + std::string(Primitives::Name(t));
  return s;
}

// Below this a stretch flattens the unit mesh's normals to nothing.
constexpr float kSmallestDrawnScale = 1e-4f;

// A primitive stretched to `size`; normals follow the stretch.
std::shared_ptr<const Mesh> Stretched(PrimitiveType type, const Vec3& size) {
  Mesh m = Primitives::Build(type);
  std::vector<Vertex> v = m.Vertices();
  // Normals scale by the inverse of the size. With size (2, 1, 1) a normal (0.707, 0.707, 0)
  // becomes (0.354, 0.707, 0), then (0.447, 0.894, 0) at unit length. An axis of size zero gets 0
  // instead of a division by zero.
  Vec3 inv(size.x != 0 ? 1 / size.x : 0, size.y != 0 ? 1 / size.y : 0, size.z != 0 ? 1 / size.z : 0);
  for (Vertex& p : v) {
    p.position *= size;
    Vec3 n = p.normal * inv;
    float len = glm::length(n);
    // A normal that lay wholly along a flattened axis has no length left and keeps its old
    // direction.
    if (len > 1e-7f) p.normal = n / len;
  }
  std::vector<uint32_t> idx = m.Indices();
  m.SetGeometry(std::move(v), std::move(idx));
  // Drawn as the shared unit mesh under the stretch (the shader turns the
  // normals the same way), so that every size batches together.
  if (std::min({size.x, size.y, size.z}) > kSmallestDrawnScale) m.SetDrawnAs(Primitives::Get(type), size);
  return std::make_shared<const Mesh>(std::move(m));
}

bool ReadRecipe(const Json& j, MeshRecipe& recipe, ReadContext& ctx) {
  if (j.is_string()) {
    const std::string& name = j.get_ref<const std::string&>();
    // Primitive names are tried first, so a mesh registered under one of them is not reached by
    // that name.
    if (auto t = Primitives::FromName(name)) {
      recipe.type = *t;
      return true;
    }
    MeshBook& b = Book();
    std::lock_guard lock(b.mu);
    // Only checks that the name is known; the maker runs later, in MeshFor.
    if (b.makers.count(name)) {
      recipe.named = name;
      return true;
    }
    return ctx.Fail("unknown mesh '" + name + "' (a primitive: " + PrimitiveList() + ", or a mesh made in code)");
  }
  if (!j.is_object()) return ctx.Fail("expected a mesh name or {\"primitive\": ...}, got " + Describe(j));
  auto p = j.find("primitive");
  if (p == j.end()) return ctx.Fail("a sized mesh needs \"primitive\"");
  if (!p->is_string() || !Primitives::FromName(p->get_ref<const std::string&>())) {
    PartScope part(ctx, ".primitive");
    return ctx.Fail("unknown primitive " + Describe(*p) + " (" + PrimitiveList() + ")");
  }
  // Settled before the loop, because whether radius and segments are allowed depends on the type,
  // and the keys may come in any order.
  recipe.type = *Primitives::FromName(p->get_ref<const std::string&>());
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    PartScope part(ctx, "." + key);
    if (key == "primitive") continue;
    if (key == "size") {
      Vec3 s(1.0f);
      if (!Codec<Vec3>::Read(it.value(), s, ctx)) return false;
      if (s.x < 0 || s.y < 0 || s.z < 0) return ctx.Fail("a size cannot be negative");
      // Zero is allowed. Without this key the size stays unset, and MeshFor gives the shared unit
      // primitive.
      recipe.size = s;
    } else if (key == "radius" || key == "segments") {
      if (recipe.type != PrimitiveType::RoundedBox) return ctx.Fail("only a RoundedBox has a " + key);
      bool ok = key == "radius" ? Codec<float>::Read(it.value(), recipe.radius, ctx)
                                : Codec<int>::Read(it.value(), recipe.segments, ctx);
      if (!ok) return false;
      if (recipe.radius < 0) return ctx.Fail("a radius cannot be negative");
      if (recipe.segments < 1 || recipe.segments > 16) return ctx.Fail("segments must be 1 … 16");
    } else {
      return ctx.Fail("unknown key (a sized mesh has primitive, size, radius, segments)");
    }
  }
  return true;
}

// ---------------------------------------------------------------- materials

// Materials named in each file, so that later renderers can share them.
struct MaterialBook {
  std::mutex mu;
  // By file, then by material name, so equal names in two files do not mix. The weak pointers
  // leave ownership to the users: a name can be found only while something still holds its
  // material.
  std::map<std::string, std::map<std::string, std::weak_ptr<Material>, std::less<>>, std::less<>> byFile;
};

MaterialBook& Materials() {
  static MaterialBook book;
  return book;
}

// "scenes/Store.json: object 'Store/Door'" → "scenes/Store.json".
std::string FileOf(const ReadContext& ctx) {
  // A location without an object part is returned whole and then serves as the key.
  const std::string& where = ctx.Location();
  size_t at = where.find(": object '");
  return at == std::string::npos ? where : where.substr(0, at);
}

RenderMode ModeOf(const Material& m) {
  // The mode is stored as a float property that could hold anything; only the whole numbers 0 to 3
  // count as modes, and 2.5 is taken as Opaque.
  float f = m.GetFloat("_Mode");
  int i = static_cast<int>(f);
  return (f == static_cast<float>(i) && i >= 0 && i <= 3) ? static_cast<RenderMode>(i) : RenderMode::Opaque;
}

int QueueOfMode(RenderMode mode) {
  // Asks a fresh material, so the queue belonging to each mode is not listed a second time here.
  Material probe;
  probe.SetRenderMode(mode);
  return probe.RenderQueue();
}

constexpr float kDefaultCutoff = 0.5f;

bool IsPlain(const Material& m) {
  // Has to test whatever a bare colour would lose, since such a material is written as its colour
  // alone and read back with defaults. The raw _Mode is tested as well because ModeOf reports a
  // value such as 7 as Opaque.
  return m.Name() == "Material" && ModeOf(m) == RenderMode::Opaque && m.GetFloat("_Mode") == 0.0f && !m.Unlit() &&
         !m.MainTexture() && m.RenderQueue() == render_queue::kGeometry && m.Cutoff() == kDefaultCutoff;
}

bool ReadMaterialObject(const Json& j, Material& m, ReadContext& ctx) {
  // The mode first: it sets the queue and the blend fields the other keys
  // may then change.
  if (auto it = j.find("mode"); it != j.end()) {
    PartScope part(ctx, ".mode");
    RenderMode mode = RenderMode::Opaque;
    if (!Codec<RenderMode>::Read(*it, mode, ctx)) return false;
    m.SetRenderMode(mode);
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    PartScope part(ctx, "." + key);
    const Json& v = it.value();
    if (key == "mode") continue;
    if (key == "name") {
      std::string name;
      if (!Codec<std::string>::Read(v, name, ctx)) return false;
      // A string that is empty or starts with '#' is read as a colour, so such a name could not be
      // referred to later in the file.
      if (name.empty() || name[0] == '#') return ctx.Fail("a material's name cannot be empty or start with '#'");
      m.SetName(std::move(name));
    } else if (key == "color") {
      HexColor c;
      if (!Codec<HexColor>::Read(v, c, ctx)) return false;
      m.SetColor(c.value);
    } else if (key == "unlit") {
      bool b = false;
      if (!Codec<bool>::Read(v, b, ctx)) return false;
      m.SetUnlit(b);
    } else if (key == "texture") {
      std::shared_ptr<const Texture> t;
      if (!Codec<std::shared_ptr<const Texture>>::Read(v, t, ctx)) return false;
      m.SetMainTexture(std::move(t));
    } else if (key == "cutoff") {
      float c = 0;
      if (!Codec<float>::Read(v, c, ctx)) return false;
      m.SetFloat("_Cutoff", c);
    } else if (key == "renderQueue") {
      int q = 0;
      if (!Codec<int>::Read(v, q, ctx)) return false;
      if (q < 0 || q > 5000) return ctx.Fail("a render queue is 0 … 5000");
      m.SetRenderQueue(q);
    } else {
      return ctx.Fail("unknown key (a material has name, color, mode, unlit, texture, cutoff, renderQueue)");
    }
  }
  return true;
}

bool IsByte(float c) {
  // True only if the value survives the trip through a byte: 128/255 does, while 0.5 rounds to
  // 128, which gives back about 0.502.
  float b = std::round(c * 255.0f);
  return b >= 0 && b <= 255 && b / 255.0f == c;
}

// ---------------------------------------------------------------- textures

bool IsBuiltinTexture(std::string_view name) {
  // Decides whether a name goes to Texture::Builtin or to Texture::Load, so a new built-in texture
  // has to be listed here to be read from a file.
  static const char* const kNames[] = {"white",       "dot",         "ring",       "sparkle",      "star",
                                       "heart",       "smoke",       "emoji_cool", "emoji_thumbs", "emoji_kiss",
                                       "emoji_sleep", "emoji_angry", "emoji_like"};
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

bool ReadKeyT(const Json& k, float& t, ReadContext& ctx) {
  // Callers read the key's second element right after this succeeds and rely on the length checked
  // here.
  if (!k.is_array() || k.size() != 2) return ctx.Fail("expected a key [t, value], got " + Describe(k));
  if (!Codec<float>::Read(k[0], t, ctx)) return false;
  if (t < 0 || t > 1) return ctx.Fail("a key's t is 0 … 1");
  return true;
}

}  // namespace

// ------------------------------------------------------------------ meshes

std::shared_ptr<const Mesh> MeshFor(const MeshRecipe& recipe) {
  // Has three sources: a registered maker, the shared unit primitives, and meshes built to a size.
  // Whichever is used, the recipe is noted under the mesh's uid, so that Write can name the mesh
  // again.
  MeshBook& b = Book();
  std::shared_ptr<const Mesh> mesh;
  if (!recipe.named.empty()) {
    std::function<std::shared_ptr<const Mesh>()> make;
    {
      std::lock_guard lock(b.mu);
      if (auto it = b.named.find(recipe.named); it != b.named.end()) return it->second;
      auto m = b.makers.find(recipe.named);
      if (m == b.makers.end()) return nullptr;
      // Copied so that it can run with the lock released; a maker that itself calls MeshFor would
      // otherwise lock the same mutex twice.
      make = m->second;
    }
    mesh = make();
    if (!mesh) return nullptr;
    std::lock_guard lock(b.mu);
    b.named[recipe.named] = mesh;
  } else if (!recipe.size) {
    mesh = Primitives::Get(recipe.type);
  } else if (recipe.type == PrimitiveType::Box || recipe.type == PrimitiveType::RoundedBox) {
    // A plain Box is a rounded one with radius 0 and one segment. Both are built at their real
    // size, not stretched from the unit mesh.
    mesh = Primitives::RoundedBox(*recipe.size, recipe.type == PrimitiveType::Box ? 0.0f : recipe.radius,
                                  recipe.type == PrimitiveType::Box ? 1 : recipe.segments);
  } else {
    const Vec3& s = *recipe.size;
    // A cylinder of 1.5 by 2 by 1.5 is keyed by its type, 1500, 2000, 1500 and three zeros.
    auto key = std::make_tuple(static_cast<int>(recipe.type), Mm(s.x), Mm(s.y), Mm(s.z), 0, 0, 0);
    // Released at the end of this branch, as it must be before the lock below is taken.
    std::lock_guard lock(b.mu);
    auto& slot = b.sized[key];
    if (!slot) slot = Stretched(recipe.type, s);
    mesh = slot;
  }
  std::lock_guard lock(b.mu);
  MeshRecipe kept = recipe;
  // Stores the values the Box was really built with, whatever the caller's recipe held.
  if (recipe.type == PrimitiveType::Box) kept.radius = 0, kept.segments = 1;
  // Emplace keeps the first recipe of a mesh. Where two sizes share one mesh, that is the size its
  // geometry was made from.
  b.recipes.emplace(mesh->Uid(), kept);
  return mesh;
}

std::optional<MeshRecipe> RecipeOf(const Mesh& mesh) {
  {
    MeshBook& b = Book();
    std::lock_guard lock(b.mu);
    // The search ends the lock's block, so the primitives below are compared without holding it.
    if (auto it = b.recipes.find(mesh.Uid()); it != b.recipes.end()) return it->second;
  }
  // The shared primitives, however they were got.
  for (PrimitiveType t : kPrimitives)
    if (Primitives::Get(t)->Uid() == mesh.Uid()) return MeshRecipe{t, std::nullopt, 0.15f, 2, ""};
  return std::nullopt;
}

void RegisterNamedMesh(const std::string& name, std::function<std::shared_ptr<const Mesh>()> make) {
  MeshBook& b = Book();
  std::lock_guard lock(b.mu);
  b.makers[name] = std::move(make);
  // Drops the mesh of the earlier maker, so the next MeshFor calls the new one. Meshes already
  // handed out stay as they are.
  b.named.erase(name);
}

bool Codec<std::shared_ptr<const Mesh>>::Read(const Json& j, std::shared_ptr<const Mesh>& out, ReadContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  MeshRecipe recipe;
  if (!ReadRecipe(j, recipe, ctx)) return false;
  out = MeshFor(recipe);
  // Of the recipes, only a named one can give null here, when its maker returns nothing, hence the
  // name in the message.
  if (!out) return ctx.Fail("the mesh '" + recipe.named + "' could not be made");
  return true;
}

Json Codec<std::shared_ptr<const Mesh>>::Write(const std::shared_ptr<const Mesh>& v, WriteContext& ctx) {
  if (!v) return nullptr;
  std::optional<MeshRecipe> recipe = RecipeOf(*v);
  if (!recipe) {
    ctx.Fail("the mesh '" + v->Name() + "' is neither a primitive nor a registered mesh, so no file can name it");
    return nullptr;
  }
  // Comes before the type is looked at, because a named recipe leaves the type at its default.
  if (!recipe->named.empty()) return recipe->named;
  std::string name(Primitives::Name(recipe->type));
  if (!recipe->size) return name;
  Json o = Json::object();
  o["primitive"] = name;
  o["size"] = Codec<Vec3>::Write(*recipe->size, ctx);
  // Written for this type alone, since ReadRecipe refuses both keys on the others.
  if (recipe->type == PrimitiveType::RoundedBox) {
    o["radius"] = FloatToJson(recipe->radius);
    o["segments"] = recipe->segments;
  }
  return o;
}

// --------------------------------------------------------------- colours

bool Codec<HexColor>::Read(const Json& j, HexColor& out, ReadContext& ctx) {
  // Reading accepts what the Vec4 codec accepts; the type of its own exists for the shorter form
  // in Write.
  return Codec<Vec4>::Read(j, out.value, ctx);
}

Json Codec<HexColor>::Write(const HexColor& v, WriteContext& ctx) {
  const Vec4& c = v.value;
  // Hex is used only when it loses nothing, otherwise the four numbers are written. Opaque red
  // becomes "#FF0000"; with alpha 128/255 it becomes "#FF000080".
  if (IsByte(c.x) && IsByte(c.y) && IsByte(c.z) && IsByte(c.w)) {
    auto b = [](float f) { return static_cast<int>(std::round(f * 255.0f)); };
    std::string s = fmt::format("#{:02X}{:02X}{:02X}", b(c.x), b(c.y), b(c.z));
    if (b(c.w) != 255) s += fmt::format("{:02X}", b(c.w));
    return s;
  }
  return Codec<Vec4>::Write(c, ctx);
}

// --------------------------------------------------------------- materials

bool Codec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& out, ReadContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  // A string that does not start with '#' refers to a material read earlier. An empty one falls
  // through to the colour reader.
  if (j.is_string() && !j.get_ref<const std::string&>().empty() && j.get_ref<const std::string&>()[0] != '#') {
    const std::string& name = j.get_ref<const std::string&>();
    MaterialBook& b = Materials();
    std::lock_guard lock(b.mu);
    auto file = b.byFile.find(FileOf(ctx));
    if (file != b.byFile.end())
      if (auto it = file->second.find(name); it != file->second.end())
        if ((out = it->second.lock())) return true;
    // Reached for a name not yet read and also for one whose material has since been released.
    return ctx.Fail("no material named '" + name + "' earlier in this file (a colour is written \"#RRGGBB\")");
  }
  if (j.is_string() || j.is_array()) {
    HexColor c;
    if (!Codec<HexColor>::Read(j, c, ctx)) return false;
    // Each colour makes a material of its own. The name is the one IsPlain looks for, so it is
    // written back as a colour.
    out = Material::Create("Material", c.value);
    return true;
  }
  if (!j.is_object()) return ctx.Fail("expected a colour, a material name or a material {...}, got " + Describe(j));
  auto m = Material::Create("Material");
  // Read in full before it is entered in the book, so a material that failed cannot be found by
  // name.
  if (!ReadMaterialObject(j, *m, ctx)) return false;
  if (j.contains("name")) {
    MaterialBook& b = Materials();
    std::lock_guard lock(b.mu);
    // A name used again in the same file replaces the earlier entry: later references get the new
    // material, while renderers that hold the old one keep it.
    b.byFile[FileOf(ctx)][m->Name()] = m;
  }
  out = std::move(m);
  return true;
}

Json Codec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& v, WriteContext& ctx) {
  if (!v) return nullptr;
  const Material& m = *v;
  if (IsPlain(m)) return Codec<HexColor>::Write(HexColor{m.Color()}, ctx);
  Json o = Json::object();
  // Leaves out the default name and the names that ReadMaterialObject would refuse.
  if (m.Name() != "Material" && !m.Name().empty() && m.Name()[0] != '#') o["name"] = m.Name();
  o["color"] = Codec<HexColor>::Write(HexColor{m.Color()}, ctx);
  RenderMode mode = ModeOf(m);
  if (mode != RenderMode::Opaque) o["mode"] = Codec<RenderMode>::Write(mode, ctx);
  if (m.Unlit()) o["unlit"] = true;
  if (m.MainTexture()) o["texture"] = Codec<std::shared_ptr<const Texture>>::Write(m.MainTexture(), ctx);
  if (m.Cutoff() != kDefaultCutoff) o["cutoff"] = FloatToJson(m.Cutoff());
  // Compared with the queue of the mode, not with a fixed number, because reading the mode sets
  // that queue again.
  if (m.RenderQueue() != QueueOfMode(mode)) o["renderQueue"] = m.RenderQueue();
  return o;
}

// ---------------------------------------------------------------- textures

bool Codec<std::shared_ptr<const Texture>>::Read(const Json& j, std::shared_ptr<const Texture>& out, ReadContext& ctx) {
  // An empty name means no texture, the same as null.
  if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
    out.reset();
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected a texture name, got " + Describe(j));
  const std::string& name = j.get_ref<const std::string&>();
  out = IsBuiltinTexture(name) ? Texture::Builtin(name) : Texture::Load(name);
  if (!out) return ctx.Fail("no texture '" + name + "' (neither built in nor a readable textures/" + name + ".png)");
  return true;
}

Json Codec<std::shared_ptr<const Texture>>::Write(const std::shared_ptr<const Texture>& v, WriteContext& ctx) {
  if (!v) return nullptr;
  // The name is all that a file stores of a texture, so without one there is nothing to find it by
  // again.
  if (v->Name().empty()) {
    ctx.Fail("a texture drawn in code without a name cannot be written");
    return nullptr;
  }
  return v->Name();
}

// ---------------------------------------------------------------- particles

bool Codec<MinMax>::Read(const Json& j, MinMax& out, ReadContext& ctx) {
  if (j.is_number()) {
    float v = 0;
    if (!Codec<float>::Read(j, v, ctx)) return false;
    out = MinMax(v);
    return true;
  }
  // The length is checked here so that the error speaks of a range, not of a vector.
  if (!j.is_array() || j.size() != 2) return ctx.Fail("expected a number or [min, max], got " + Describe(j));
  Vec2 v;
  if (!Codec<Vec2>::Read(j, v, ctx)) return false;
  out = MinMax(v.x, v.y);
  return true;
}

Json Codec<MinMax>::Write(const MinMax& v, WriteContext& ctx) {
  // A range without width is written as one number, so [2, 2] comes back from a file as 2.
  if (v.min == v.max) return Codec<float>::Write(v.min, ctx);
  return Json::array({FloatToJson(v.min), FloatToJson(v.max)});
}

bool Codec<Curve>::Read(const Json& j, Curve& out, ReadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list of keys [t, value], got " + Describe(j));
  // Cleared before reading, so after a failure the list holds the keys up to the bad one, not the
  // old curve.
  out.keys.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    PartScope part(ctx, IndexPart(i));
    float t = 0, v = 0;
    if (!ReadKeyT(j[i], t, ctx) || !Codec<float>::Read(j[i][1], v, ctx)) return false;
    // Equal t is accepted, so two keys may stand at 0.5; a key at 0.4 after one at 0.5 fails.
    if (!out.keys.empty() && t < out.keys.back().x) return ctx.Fail("keys must be in rising t");
    out.keys.emplace_back(t, v);
  }
  return true;
}

Json Codec<Curve>::Write(const Curve& v, WriteContext&) {
  Json arr = Json::array();
  for (const Vec2& k : v.keys) arr.push_back(Json::array({FloatToJson(k.x), FloatToJson(k.y)}));
  return arr;
}

bool Codec<Gradient>::Read(const Json& j, Gradient& out, ReadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list of keys [t, colour], got " + Describe(j));
  // Follows the same rules as a Curve: old keys go first, t stays within 0 to 1 and may not fall.
  out.keys.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    PartScope part(ctx, IndexPart(i));
    float t = 0;
    HexColor c;
    if (!ReadKeyT(j[i], t, ctx) || !Codec<HexColor>::Read(j[i][1], c, ctx)) return false;
    if (!out.keys.empty() && t < out.keys.back().t) return ctx.Fail("keys must be in rising t");
    // The alpha is part of the key's colour, so a fade is written here as well, for example as
    // "#FFFFFF00".
    out.keys.push_back({t, c.value});
  }
  return true;
}

Json Codec<Gradient>::Write(const Gradient& v, WriteContext& ctx) {
  // An empty gradient gives an empty list, which Read accepts.
  Json arr = Json::array();
  for (const Gradient::Key& k : v.keys)
    arr.push_back(Json::array({FloatToJson(k.t), Codec<HexColor>::Write(HexColor{k.color}, ctx)}));
  return arr;
}

}  // namespace engine
