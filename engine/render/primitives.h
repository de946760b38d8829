// The primitive parts every model is built from, generated once and shared.
// Sizes, centred on the origin:
//   Box, RoundedBox   1 × 1 × 1
//   Sphere            diameter 1
//   Cylinder, Cone    diameter 1, height 1 (the cone's tip points up +Y)
//   Capsule           diameter 1, height 2 (like a standing figure's body)
//   Plane             1 × 1 on XZ, facing up (+Y)
//   Quad              1 × 1 on XY, facing −Z (towards a camera looking +Z)
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/mesh.h"

namespace engine {

enum class PrimitiveType { Box, RoundedBox, Cylinder, Sphere, Capsule, Cone, Plane, Quad };

class Primitives {
 public:
  // The shared mesh of a kind (RoundedBox with a 0.15 corner radius).
  static std::shared_ptr<const Mesh> Get(PrimitiveType type);
  // A rounded box of exactly this size, so that corners stay round whatever
  // the proportions, with `segments` steps round each edge (1 is a bevel,
  // the cheap choice for goods there are thousands of). Shared per size,
  // radius (to 1 mm) and segments.
  static std::shared_ptr<const Mesh> RoundedBox(const Vec3& size, float radius, int segments = 2);
  // Every rounded box of `segments` in one mesh: each vertex's position is
  // the sign of its corner (±1 per axis), its normal the box's normal there.
  // A box of inner half size h and radius r has its vertex at
  // sign × h + normal × r, so one mesh draws every size (the renderer passes
  // h and r per instance). Shared per segments.
  static std::shared_ptr<const Mesh> RoundedBoxShape(int segments);
  // Levels of detail of the round kinds (sphere, capsule, cylinder, cone):
  // level 0 is the shared mesh of Get(), each further level has fewer
  // facets, for parts that cover few pixels (and for shadows, which are
  // soft anyway). A rounded-box shape of several segments is the bevelled
  // one (RoundedBoxShape(1)) from level 1. Any other mesh is its own every
  // level.
  static constexpr int kDetailLevels = 3;
  static const Mesh* AtLevel(const Mesh& unit, int level);
  // The level for a part `pixels` across on the screen.
  static int DetailLevel(float pixels);
  static std::optional<PrimitiveType> FromName(std::string_view name);
  static std::string_view Name(PrimitiveType type);

  // Builders, for meshes that need their own copy (blend shapes).
  static Mesh Build(PrimitiveType type);
  static Mesh BuildRoundedBox(const Vec3& size, float radius, int cornerSegments = 2);
  // A flat grid on XY facing −Z, `columns` × `rows` cells of a 1 × 1 square.
  static Mesh BuildGrid(int columns, int rows);
};

}  // namespace engine
