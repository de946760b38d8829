// NavSurface registration and its world geometry.
#include "engine/nav/nav_surface.h"

#include "engine/core/gameobject.h"
#include "engine/nav/navmesh.h"

namespace engine {

void NavSurface::AppendTriangles(float maxSlopeDegrees, std::vector<NavTriangle>& out) const {
  const Mat4& m = transform().LocalToWorldMatrix();
  for (const NavBox& b : boxes) AppendBoxTriangles(m, b.center, b.size, maxSlopeDegrees, out);
}

NavBounds NavSurface::WorldBounds() const {
  std::vector<NavTriangle> tris;
  // The slope limit only sets the walkable flags, which the bounds ignore, so its value does not
  // matter here.
  AppendTriangles(45.0f, tris);
  // Without boxes, or with only collapsed ones, the bounds shrink to the transform's position,
  // which also keeps tris[0] below valid.
  if (tris.empty()) return NavBounds::Of(transform().Position());
  NavBounds b = NavBounds::Of(tris[0].a);
  for (const NavTriangle& t : tris) {
    b.Add(t.a);
    b.Add(t.b);
    b.Add(t.c);
  }
  return b;
}

void NavSurface::OnEnable() { NavMesh::Get().AddSurface(this); }

void NavSurface::OnDisable() {
  if (NavMesh* nav = NavMesh::Find()) nav->RemoveSurface(this);
}

}  // namespace engine
