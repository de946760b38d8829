// Something a canvas draws: images and texts. A graphic builds its
// triangles in its own rect's space; the context maps them to the screen
// and carries the opacity of the groups above it and the mask's clip.
#pragma once

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

struct UiDrawContext {
  UiMesh* mesh = nullptr;
  Mat3 toScreen{1.0f};  // local → screen pixels
  float alpha = 1.0f;
  bool clipped = false;
  UiRect clip;  // screen pixels
  Vec2 ToScreen(Vec2 local) const { return Vec2(toScreen * Vec3(local, 1.0f)); }
};

class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  Vec4 color{1.0f};
  // Takes the pointer (a plain decoration lets it through).
  bool raycastTarget = true;

  RectTransform* Rect() const { return GetComponent<RectTransform>(); }
  virtual void Populate(UiDrawContext& ctx, const RectTransform& rect) = 0;
};

}  // namespace engine
