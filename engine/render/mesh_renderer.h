// MeshRenderer: draws a mesh with one material per sub-mesh. Shared
// materials are the assets several renderers use; Material() / Materials()
// give this renderer its own copies the first time they are asked for, so
// that changing them (a fade, a colour) touches only this object.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_world.h"

namespace engine {

class MeshRenderer : public ComponentT<MeshRenderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);
  // The copy shares the mesh and the materials; it makes its own instances
  // again when asked.
  MeshRenderer(const MeshRenderer& o);

  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh);

  // Shared materials: no copy is made.
  std::shared_ptr<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);
  // This renderer's own materials (copied from the shared ones once).
  std::shared_ptr<Material> GetMaterial();
  const std::vector<std::shared_ptr<Material>>& GetMaterials();
  // Uses `m` itself as this renderer's material (no copy).
  void SetMaterial(std::shared_ptr<Material> m);
  void SetMaterial(int index, std::shared_ptr<Material> m);
  void SetMaterials(std::vector<std::shared_ptr<Material>> ms);
  int MaterialCount() const { return static_cast<int>(materials_.size()); }

  bool castShadows = true;
  bool receiveShadows = true;

  // Blend-shape weights 0 … 100 by the mesh's shape index. A BlendShapeSource
  // on the same object overrides them by name.
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(int index) const;
  bool SetBlendShapeWeight(std::string_view name, float weight);

  // What is drawn this frame: the mesh, or its deformed copy when blend
  // shapes are weighted.
  const Mesh* DrawMesh();
  // The mesh's box in world space.
  Bounds WorldBounds() const;

  RegistrySlot registrySlot;
  StaticBatchSlot batchSlot;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> ownMaterial_;
  std::vector<float> weights_;
  // Deformation cache; not copied.
  struct Deformed {
    std::shared_ptr<Mesh> mesh;
    std::vector<float> weights;
    uint64_t baseUid = 0;
    uint32_t baseVersion = 0;
    Deformed() = default;
    Deformed(const Deformed&) {}
    Deformed& operator=(const Deformed&) { return *this; }
  } deformed_;
  std::vector<Vertex> scratch_;
};

}  // namespace engine
