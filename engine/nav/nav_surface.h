// NavSurface: marks the floor the navigation mesh is built on, as one or more
// boxes in the object's own space. The mesh follows surfaces that are enabled,
// disabled or moved after it was built (a store section that opens later).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/nav/nav_geometry.h"

namespace engine {

// A box in the owner's local space. Height 0 is a flat floor at `center`.
struct NavBox {
  Vec3 center{0.0f};
  Vec3 size{10.0f, 0.0f, 10.0f};
};

class NavSurface : public ComponentT<NavSurface> {
 public:
  std::vector<NavBox> boxes{NavBox{}};

  // World triangles of every box; `maxSlopeDegrees` decides which ones can be
  // walked on.
  void AppendTriangles(float maxSlopeDegrees, std::vector<NavTriangle>& out) const;
  NavBounds WorldBounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
