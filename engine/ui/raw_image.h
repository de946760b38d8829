// RawImage: a whole texture (not an atlas sprite) stretched over its rect —
// the splash video's picture, or any texture drawn in code. Without a
// texture it draws nothing, so a surface whose picture never came shows no
// white box.
#pragma once

#include <memory>

#include "engine/ui/graphic.h"

namespace engine {

class Texture;

class RawImage : public ComponentT<RawImage, Graphic> {
 public:
  std::shared_ptr<const Texture> texture;
  // The part of the texture shown: x, y of its lower-left corner and its
  // width and height, 0 … 1 (y up, as on the screen).
  Vec4 uvRect{0, 0, 1, 1};

  // Loads "textures/<name>.png"; an empty name clears the texture.
  void SetTexture(const std::string& name);

  void Populate(UiDrawContext& ctx, const RectTransform& rect) override;
};

}  // namespace engine
