// Images: a sprite drawn whole, 9-sliced (corners keep their size, edges
// and middle stretch) or filled — horizontally, vertically or radially over
// 360° from any side, either way round — for progress bars and countdowns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom,
// 1 right, 2 top, 3 left.
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// The filled part of a unit square (0 … 1 both ways) as a triangle fan:
// the first point is the fan's centre. Empty when nothing shows.
std::vector<Vec2> FillPolygon(FillMethod method, int origin, float amount, bool clockwise);

class Image : public ComponentT<Image, Graphic> {
 public:
  std::shared_ptr<const UiSprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  // Keeps the sprite's proportions inside the rect (simple images).
  bool preserveAspect = false;

  void SetSprite(const std::string& name);
  // Sets the rect's size to the sprite's size in pixels.
  void SetNativeSize();

  void Populate(UiDrawContext& ctx, const RectTransform& rect) override;
};

}  // namespace engine
