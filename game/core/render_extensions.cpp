// Material switches, renderer setters, canvas points and the billboard.
#include "game/core/render_extensions.h"

#include "engine/core/gameobject.h"
#include "engine/tween/tweens.h"

namespace game {

namespace {
// Switches materials between see-through and solid, replaces them, converts world points to canvas
// points and turns billboards to the camera. The functions in game take an object, look up its
// MeshRenderer here and do nothing without one; those in Plinth are given the renderer directly.
// BillBoard picks its camera in Start and follows it in Update.
engine::MeshRenderer* RendererOf(engine::GameObject& obj) { return obj.GetComponent<engine::MeshRenderer>(); }
}  // namespace

void SetMaterialTransparent(engine::GameObject& obj, float alpha, float duration) {
  engine::MeshRenderer* r = RendererOf(obj);
  if (!r) return;
  for (const auto& m : r->GetMaterials()) {
    if (!m) continue;
    m->SetFloat("_Mode", 2);
    // Mixes by alpha: at 0.25 the pixel is a quarter this material and three quarters what lies
    // behind.
    m->SetInt("_SrcBlend", static_cast<int>(engine::BlendFactor::SrcAlpha));
    m->SetInt("_DstBlend", static_cast<int>(engine::BlendFactor::OneMinusSrcAlpha));
    // Without depth writes, the surface does not hide things drawn after it. The queue below,
    // higher than the one in SetMaterialOpaque, places it after solid materials.
    m->SetInt("_ZWrite", 0);
    m->DisableKeyword("_ALPHATEST_ON");
    m->EnableKeyword("_ALPHABLEND_ON");
    m->DisableKeyword("_ALPHAPREMULTIPLY_ON");
    m->SetRenderQueue(3000);
    // An alpha of 1 or more only switches the blending and leaves the material's alpha as it is.
    if (alpha < 1) {
      // The tween must not keep the material alive, so it holds a weak pointer; once the material
      // is gone it reads 0 and writes nothing.
      std::weak_ptr<engine::Material> weak = m;
      engine::tween::To(
          *r, [weak] { auto p = weak.lock(); return p ? p->Alpha() : 0.0f; },
          [weak](float a) {
            if (auto p = weak.lock()) p->SetAlpha(a);
          },
          alpha, duration);
    }
  }
}

void SetMaterialOpaque(engine::GameObject& obj) {
  engine::MeshRenderer* r = RendererOf(obj);
  if (!r) return;
  for (const auto& m : r->GetMaterials()) {
    if (!m) continue;
    m->SetFloat("_Mode", 1);
    // One and Zero replace what lies behind and ignore alpha.
    m->SetInt("_SrcBlend", static_cast<int>(engine::BlendFactor::One));
    m->SetInt("_DstBlend", static_cast<int>(engine::BlendFactor::Zero));
    m->SetInt("_ZWrite", 1);
    m->DisableKeyword("_ALPHATEST_ON");
    m->DisableKeyword("_ALPHABLEND_ON");
    m->DisableKeyword("_ALPHAPREMULTIPLY_ON");
    m->SetRenderQueue(2000);
    // Undoes an earlier fade, so the stored alpha matches the solid look.
    m->SetAlpha(1);
  }
}

void SetMaterial(engine::GameObject& obj, std::shared_ptr<engine::Material> mat) {
  engine::MeshRenderer* r = RendererOf(obj);
  if (!r) return;
  // Each slot gets the same material, and a renderer with no slots still gets one.
  std::vector<std::shared_ptr<engine::Material>> all(static_cast<size_t>(std::max(1, r->MaterialCount())), mat);
  r->SetSharedMaterials(std::move(all));
}

}  // namespace game

namespace Plinth {

void SetColor(engine::MeshRenderer& r, const engine::Vec4& color) {
  if (auto m = r.GetMaterial()) m->SetColor(color);
}

void SetAlpha(engine::MeshRenderer& r, float alpha) {
  if (auto m = r.GetMaterial()) m->SetAlpha(alpha);
}

void SetMaterial(engine::MeshRenderer& r, int index, std::shared_ptr<engine::Material> mat) {
  // An index outside the existing slots is ignored, so this call cannot add a slot.
  if (index < 0 || index >= r.MaterialCount()) return;
  r.SetMaterial(index, std::move(mat));
}

void SetMaterials(engine::MeshRenderer& r, std::shared_ptr<engine::Material> mat) {
  std::vector<std::shared_ptr<engine::Material>> all(static_cast<size_t>(std::max(1, r.MaterialCount())), mat);
  r.SetMaterials(std::move(all));
}

// The list is passed on as given, so its length need not match the present number of slots.
void SetMaterials(engine::MeshRenderer& r, std::vector<std::shared_ptr<engine::Material>> mats) {
  r.SetMaterials(std::move(mats));
}

void SetSharedMaterials(engine::MeshRenderer& r, std::shared_ptr<engine::Material> mat) {
  std::vector<std::shared_ptr<engine::Material>> all(static_cast<size_t>(std::max(1, r.MaterialCount())), mat);
  r.SetSharedMaterials(std::move(all));
}

// Scales screen pixels to canvas units and moves the origin to the canvas centre. For a 1080 by
// 1920 canvas and a 540 by 960 camera the scale is 2, so pixel (270, 480) becomes (0, 0) and (540,
// 960) becomes (540, 960). The minimum of 1 prevents division by zero.
engine::Vec2 WorldToCameraPoint(const engine::Camera& camera, const engine::Vec2& canvasSize,
                                const engine::Vec3& worldPos) {
  engine::Vec3 screen = camera.WorldToScreenPoint(worldPos);
  float sx = canvasSize.x / static_cast<float>(std::max(1, camera.PixelWidth()));
  float sy = canvasSize.y / static_cast<float>(std::max(1, camera.PixelHeight()));
  return engine::Vec2(screen.x * sx, screen.y * sy) - canvasSize * 0.5f;
}

void BillBoard::Start() {
  // Replaces a camera set beforehand if a main one exists; a later change of main camera is not
  // followed.
  if (engine::Camera* cam = engine::Camera::Main()) targetCamera = cam->transform();
}

void BillBoard::Update() {
  // Aims at the camera's position with world up; without a camera the rotation stays as it is.
  if (engine::Transform* cam = targetCamera.Get()) transform().LookAt(cam->Position(), engine::Vec3(0, 1, 0));
}

}  // namespace Plinth
