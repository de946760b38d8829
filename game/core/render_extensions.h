// The game's small helpers over the renderer: the material transparency
// switches of zrUtil, colour and material setters for renderers, the
// canvas position of a world point, and the billboard.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"

namespace game {

// Switches every material of the object's renderer (the renderer's own
// copies) to alpha blending — mode 2, blend SrcAlpha/OneMinusSrcAlpha, no
// depth writes, the alpha-blend keyword alone, queue 3000 — and, when
// `alpha` < 1, fades the colour's alpha to it over `duration`.
void SetMaterialTransparent(engine::GameObject& obj, float alpha, float duration);
// Back to opaque: mode 1, blend One/Zero, depth writes, no keywords, queue
// 2000, alpha 1.
void SetMaterialOpaque(engine::GameObject& obj);
// Every material slot of the object's renderer becomes `mat`.
void SetMaterial(engine::GameObject& obj, std::shared_ptr<engine::Material> mat);

}  // namespace game

namespace Plinth {

// Renderer helpers. Colour and alpha change the renderer's own material.
void SetColor(engine::MeshRenderer& r, const engine::Vec4& color);
void SetAlpha(engine::MeshRenderer& r, float alpha);
void SetMaterial(engine::MeshRenderer& r, int index, std::shared_ptr<engine::Material> mat);
void SetMaterials(engine::MeshRenderer& r, std::shared_ptr<engine::Material> mat);
void SetMaterials(engine::MeshRenderer& r, std::vector<std::shared_ptr<engine::Material>> mats);
void SetSharedMaterials(engine::MeshRenderer& r, std::shared_ptr<engine::Material> mat);

// Sets only the alpha of a UI image's colour.
inline void Alpha(engine::Image& image, float alpha) { image.color.w = alpha; }

// The canvas position of a world point, relative to the canvas centre: the
// screen point scaled by canvas size ÷ camera pixels, minus half the canvas.
engine::Vec2 WorldToCameraPoint(const engine::Camera& camera, const engine::Vec2& canvasSize,
                                const engine::Vec3& worldPos);

// Turns its object toward the main camera every frame, world up as up.
class BillBoard : public engine::ComponentT<BillBoard> {
 public:
  engine::Ref<engine::Transform> targetCamera;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Plinth
