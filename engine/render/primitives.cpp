// Generation of the primitive meshes. Triangles are wound so that their
// right-handed normal points out of the shape; the renderer accounts for the
// camera's mirrored (+Z forward) view. Round parts have smooth normals, flat
// parts their face normal: a clean, toy-like low-poly look.
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Few enough facets for a phone drawing a crowd, enough for round to read
// as round. Each detail level has its own count: the finest for parts a
// good part of the screen across, the coarsest for eyes and shadows.
constexpr int kRoundSegmentsOf[Primitives::kDetailLevels] = {16, 10, 6};  // around round parts
constexpr int kSphereRingsOf[Primitives::kDetailLevels] = {10, 6, 4};     // pole to pole
// Below these widths on the screen (pixels) a part takes the next level.
constexpr float kLevelPixels[Primitives::kDetailLevels - 1] = {40.0f, 14.0f};

// Indices are positions in v, so several parts can go into one mesh as long as each counts from
// its own first vertex. Finish moves both lists out, so a Builder serves for one mesh.
struct Builder {
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;

  uint32_t Add(Vec3 p, Vec3 n, Vec2 uv) {
    v.push_back({p, n, uv});
    return static_cast<uint32_t>(v.size() - 1);
  }
  // Keeps the triangle only when it has an area, wound to face along its
  // vertices' normals.
  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    Vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // The length is twice the triangle's area. This drops the empty half of each quad at the
    // cone's tip, where a whole ring lies on one point.
    if (glm::length(n) < 1e-9f) return;
    // Callers may therefore pass corners in either turning order, but the vertex normals must
    // already point outwards.
    if (glm::dot(n, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
    idx.insert(idx.end(), {a, b, c});
  }
  // The corners go round the edge in order. Each half is tested by itself, so a quad with one side
  // shrunk to a point still gives a triangle.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  // Rings of `segments + 1` vertices (the seam doubled for the texture),
  // joined ring to ring.
  void JoinRings(uint32_t first, int rings, int segments) {
    for (int r = 0; r + 1 < rings; ++r)
      for (int s = 0; s < segments; ++s) {
        uint32_t a = first + r * (segments + 1) + s;
        // With 16 segments a ring holds 17 vertices, so the matching vertex of the next ring is 17
        // further on.
        uint32_t b = a + segments + 1;
        Quad(a, a + 1, b + 1, b);
      }
  }
  Mesh Finish(const char* name) {
    Mesh m(name);
    m.SetGeometry(std::move(v), std::move(idx));
    return m;
  }
};

// A round profile swept about Y: each (radius, y, normal radius, normal y)
// ring point becomes a ring of vertices.
struct ProfilePoint {
  float radius, y, nr, ny;
};
// Profile normals need not have unit length, but must not be zero, as they are normalised here.
// The first point gets texture v = 1 and the last v = 0, so profiles run from top to bottom.
void Lathe(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
  uint32_t first = static_cast<uint32_t>(b.v.size());
  for (size_t r = 0; r < profile.size(); ++r) {
    const ProfilePoint& p = profile[r];
    for (int s = 0; s <= segments; ++s) {
      float phi = 2 * kPi * s / segments;
      float c = std::cos(phi), sn = std::sin(phi);
      Vec3 n = glm::normalize(Vec3(p.nr * c, p.ny, p.nr * sn));
      b.Add({p.radius * c, p.y, p.radius * sn}, n,
            {float(s) / segments, profile.size() > 1 ? 1.0f - float(r) / (profile.size() - 1) : 0.0f});
    }
  }
  b.JoinRings(first, static_cast<int>(profile.size()), segments);
}

// A fan round a centre vertex. The rim has its own vertices, although the side has some at the
// same places, because it needs the flat normal; sharing them would smear the shading over the
// edge.
void Disc(Builder& b, float y, float radius, bool up, int segments) {
  Vec3 n(0, up ? 1.0f : -1.0f, 0);
  uint32_t c = b.Add({0, y, 0}, n, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    float phi = 2 * kPi * s / segments;
    b.Add({radius * std::cos(phi), y, radius * std::sin(phi)}, n,
          {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
  }
  for (int s = 0; s < segments; ++s) b.Tri(c, c + 1 + s, c + 2 + s);
}

// Latitude rings of a hemisphere-capped shape with a straight band of
// 2 × `half` between the two hemispheres (0 gives a sphere).
void RoundBody(Builder& b, float radius, float half, int level) {
  std::vector<ProfilePoint> profile;
  int k = kSphereRingsOf[level] / 2;
  for (int i = 0; i <= k; ++i) {
    float t = kPi * 0.5f * i / k;  // from the top pole down to the equator
    profile.push_back({radius * std::sin(t), half + radius * std::cos(t), std::sin(t), std::cos(t)});
  }
  for (int i = half > 0 ? 0 : 1; i <= k; ++i) {
    float t = kPi * 0.5f + kPi * 0.5f * i / k;
    profile.push_back({radius * std::sin(t), -half + radius * std::cos(t), std::sin(t), std::cos(t)});
  }
  Lathe(b, profile, kRoundSegmentsOf[level]);
}

Mesh MakeSphere(int level) {
  Builder b;
  RoundBody(b, 0.5f, 0.0f, level);
  return b.Finish("Sphere");
}

Mesh MakeCapsule(int level) {
  Builder b;
  RoundBody(b, 0.5f, 0.5f, level);
  return b.Finish("Capsule");
}

Mesh MakeCylinder(int level) {
  Builder b;
  const int segments = kRoundSegmentsOf[level];
  Lathe(b, {{0.5f, 0.5f, 1, 0}, {0.5f, -0.5f, 1, 0}}, segments);
  Disc(b, 0.5f, 0.5f, true, segments);
  Disc(b, -0.5f, 0.5f, false, segments);
  return b.Finish("Cylinder");
}

Mesh MakeCone(int level) {
  Builder b;
  const int segments = kRoundSegmentsOf[level];
  // The side's normal leans up by the slope: radius 0.5 over height 1.
  float nr = 1.0f, ny = 0.5f;
  Lathe(b, {{0.0f, 0.5f, nr, ny}, {0.5f, -0.5f, nr, ny}}, segments);
  Disc(b, -0.5f, 0.5f, false, segments);
  return b.Finish("Cone");
}

// The round kinds, the only ones with coarser builds.
Mesh BuildRound(PrimitiveType type, int level) {
  switch (type) {
    case PrimitiveType::Sphere:
      return MakeSphere(level);
    case PrimitiveType::Capsule:
      return MakeCapsule(level);
    case PrimitiveType::Cylinder:
      return MakeCylinder(level);
    default:
      return MakeCone(level);
  }
}

// u and v are whole side vectors, and the texture coordinates grow along them. The normal alone
// decides which side faces out: for the Quad, u × v is +Z, so Tri turns the triangles round to
// face -Z.
Mesh MakeFlat(const char* name, Vec3 normal, Vec3 u, Vec3 v) {
  Builder b;
  uint32_t a = b.Add(-0.5f * u - 0.5f * v, normal, {0, 0});
  b.Add(0.5f * u - 0.5f * v, normal, {1, 0});
  b.Add(0.5f * u + 0.5f * v, normal, {1, 1});
  b.Add(-0.5f * u + 0.5f * v, normal, {0, 1});
  b.Quad(a, a + 1, a + 2, a + 3);
  return b.Finish(name);
}

}  // namespace

// Lays a grid over each of the six faces, then pulls its points onto the rounded surface: each
// point is clamped into an inner box, smaller by the radius, and set at distance r from there.
Mesh Primitives::BuildRoundedBox(const Vec3& size, float radius, int cornerSegments) {
  Vec3 h = size * 0.5f;
  // A larger radius would turn the inner box inside out. Size (2, 1, 1) with radius 0.8 gets r =
  // 0.5 and inner = (0.5, 0, 0).
  float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  Vec3 inner = h - Vec3(r);
  int k = r > 0 ? std::max(1, cornerSegments) : 0;
  Builder b;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    Vec3 v = glm::cross(n, u);
    // Grid lines along each face axis: the bevel bands spaced by equal
    // angles, then the flat middle.
    auto lines = [&](float hu, float iu) {
      std::vector<float> c;
      // The points still lie on the flat face, r above the inner box, so an offset of r ×
      // tan(angle) ends up at that angle once pulled in. With k = 2 the offsets are 0.414 r and r;
      // the last, at 45 degrees, is where the neighbouring face takes over.
      for (int i = k; i >= 1; --i) c.push_back(-iu - r * std::tan(kPi * 0.25f * i / k));
      c.push_back(-iu);
      c.push_back(iu);
      for (int i = 1; i <= k; ++i) c.push_back(iu + r * std::tan(kPi * 0.25f * i / k));
      if (k == 0) c = {-hu, hu};
      return c;
    };
    float hu = glm::dot(glm::abs(u), h), iu = glm::dot(glm::abs(u), inner);
    float hv = glm::dot(glm::abs(v), h), iv = glm::dot(glm::abs(v), inner);
    float hn = glm::dot(glm::abs(n), h);
    std::vector<float> cu = lines(hu, iu), cv = lines(hv, iv);
    uint32_t first = static_cast<uint32_t>(b.v.size());
    for (size_t j = 0; j < cv.size(); ++j)
      for (size_t i = 0; i < cu.size(); ++i) {
        Vec3 p = n * hn + u * cu[i] + v * cv[j];
        // On the flat middle only the axis along n is clamped, so d points along n; in an edge
        // band two axes are, at a corner three. Neighbouring faces thus reach the same position
        // and normal where they meet, and no crease shows.
        Vec3 c = glm::clamp(p, -inner, inner);
        Vec3 d = p - c;
        float len = glm::length(d);
        Vec3 nn = (r > 0 && len > 1e-7f) ? d / len : n;
        Vec3 pos = r > 0 ? c + nn * r : p;
        b.Add(pos, nn, {float(i) / (cu.size() - 1), float(j) / (cv.size() - 1)});
      }
    uint32_t w = static_cast<uint32_t>(cu.size());
    for (uint32_t j = 0; j + 1 < cv.size(); ++j)
      for (uint32_t i = 0; i + 1 < w; ++i) {
        uint32_t a = first + j * w + i;
        b.Quad(a, a + 1, a + 1 + w, a + w);
      }
  }
  return b.Finish(r > 0 ? "RoundedBox" : "Box");
}

// Counts below 1 become 1, which also keeps the divisions off zero. Vertices go row by row from
// the bottom left, columns + 1 to a row: 2 × 1 cells make 6 vertices and 4 triangles.
Mesh Primitives::BuildGrid(int columns, int rows) {
  columns = std::max(1, columns);
  rows = std::max(1, rows);
  Builder b;
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= columns; ++i) {
      float x = float(i) / columns, y = float(j) / rows;
      b.Add({x - 0.5f, y - 0.5f, 0}, {0, 0, -1}, {x, y});
    }
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      uint32_t a = j * (columns + 1) + i;
      b.Quad(a, a + 1, a + 2 + columns, a + 1 + columns);
    }
  return b.Finish("Grid");
}

Mesh Primitives::Build(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box:
      return BuildRoundedBox(Vec3(1), 0.0f);
    case PrimitiveType::RoundedBox:
      return BuildRoundedBox(Vec3(1), 0.15f);
    case PrimitiveType::Cylinder:
    case PrimitiveType::Sphere:
    case PrimitiveType::Capsule:
    case PrimitiveType::Cone:
      return BuildRound(type, 0);
    case PrimitiveType::Plane:
      return MakeFlat("Plane", {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    case PrimitiveType::Quad:
      return MakeFlat("Quad", {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
  }
  return Mesh();
}

// The mesh is built under the lock, so two threads asking for the same kind cannot build it twice.
std::shared_ptr<const Mesh> Primitives::Get(PrimitiveType type) {
  static std::mutex mu;
  static std::map<PrimitiveType, std::shared_ptr<const Mesh>> cache;
  std::lock_guard lock(mu);
  auto& slot = cache[type];
  if (!slot) slot = std::make_shared<const Mesh>(Build(type));
  return slot;
}

const Mesh* Primitives::AtLevel(const Mesh& unit, int level) {
  // Built once: the round kinds' shared meshes and their coarser builds.
  struct Levels {
    uint64_t unit;
    std::shared_ptr<const Mesh> coarser[kDetailLevels - 1];
  };
  static const std::vector<Levels> table = [] {
    std::vector<Levels> t;
    for (PrimitiveType type :
         {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder, PrimitiveType::Cone}) {
      Levels l{Get(type)->Uid(), {}};
      for (int i = 1; i < kDetailLevels; ++i) l.coarser[i - 1] = std::make_shared<const Mesh>(BuildRound(type, i));
      t.push_back(std::move(l));
    }
    return t;
  }();
  // Rounded boxes of two or more segments round each edge become bevels.
  static const std::vector<uint64_t> roundedShapes = [] {
    std::vector<uint64_t> t;
    for (int k = 2; k <= 4; ++k) t.push_back(RoundedBoxShape(k)->Uid());
    return t;
  }();
  static const Mesh* const bevel = RoundedBoxShape(1).get();
  if (level <= 0) return &unit;
  for (const Levels& l : table)
    if (l.unit == unit.Uid()) return l.coarser[std::min(level, kDetailLevels - 1) - 1].get();
  if (std::find(roundedShapes.begin(), roundedShapes.end(), unit.Uid()) != roundedShapes.end()) return bevel;
  return &unit;
}

int Primitives::DetailLevel(float pixels) {
  int level = 0;
  while (level < kDetailLevels - 1 && pixels < kLevelPixels[level]) ++level;
  return level;
}

std::shared_ptr<const Mesh> Primitives::RoundedBox(const Vec3& size, float radius, int segments) {
  static std::mutex mu;
  static std::map<std::tuple<int, int, int, int, int>, std::shared_ptr<const Mesh>> cache;
  auto mm = [](float f) { return static_cast<int>(std::lround(f * 1000.0f)); };
  std::lock_guard lock(mu);
  auto& slot = cache[{mm(size.x), mm(size.y), mm(size.z), mm(radius), segments}];
  if (!slot) {
    Mesh m = BuildRoundedBox(size, radius, segments);
    // A sharp box is the unit box stretched: drawn as that, every size of it
    // shares one batch.
    if (radius <= 0 && std::min({size.x, size.y, size.z}) > 1e-4f) m.SetDrawnAs(Get(PrimitiveType::Box), size);
    // A rounded one is the rounded-box shape under its inner size and radius
    // (the same clamp as the builder's).
    const Vec3 h = size * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    if (r > 0) m.SetDrawnAs(RoundedBoxShape(segments), Vec3(1.0f), Vec4(h - Vec3(r), r));
    slot = std::make_shared<const Mesh>(std::move(m));
  }
  return slot;
}

std::shared_ptr<const Mesh> Primitives::RoundedBoxShape(int segments) {
  static std::mutex mu;
  static std::map<int, std::shared_ptr<const Mesh>> cache;
  const int k = std::clamp(segments, 1, 16);
  std::lock_guard lock(mu);
  auto& slot = cache[k];
  if (!slot) {
    // Built at inner half size 1/2 and radius 1/2, where no triangle is
    // flat; the corner of each vertex is read back off its position.
    constexpr float kInner = 0.5f, kRadius = 0.5f;
    Mesh m = BuildRoundedBox(Vec3(2.0f * (kInner + kRadius)), kRadius, k);
    std::vector<Vertex> v = m.Vertices();
    for (Vertex& p : v) {
      Vec3 corner = (p.position - p.normal * kRadius) / kInner;
      p.position = glm::sign(glm::round(corner));
    }
    std::vector<uint32_t> idx = m.Indices();
    m.SetGeometry(std::move(v), std::move(idx));
    m.SetName("RoundedBoxShape");
    slot = std::make_shared<const Mesh>(std::move(m));
  }
  return slot;
}

// Matches exactly, case included. A new kind must be added to this list as well as to Name, or it
// is not found.
std::optional<PrimitiveType> Primitives::FromName(std::string_view name) {
  for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::RoundedBox, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                          PrimitiveType::Capsule, PrimitiveType::Cone, PrimitiveType::Plane, PrimitiveType::Quad})
    if (Name(t) == name) return t;
  return std::nullopt;
}

std::string_view Primitives::Name(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box:
      return "Box";
    case PrimitiveType::RoundedBox:
      return "RoundedBox";
    case PrimitiveType::Cylinder:
      return "Cylinder";
    case PrimitiveType::Sphere:
      return "Sphere";
    case PrimitiveType::Capsule:
      return "Capsule";
    case PrimitiveType::Cone:
      return "Cone";
    case PrimitiveType::Plane:
      return "Plane";
    case PrimitiveType::Quad:
      return "Quad";
  }
  return "";
}

}  // namespace engine
