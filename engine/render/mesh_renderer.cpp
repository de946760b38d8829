// MeshRenderer: materials, blend-shape weights and registration.
#include "engine/render/mesh_renderer.h"

#include "engine/core/gameobject.h"
#include "engine/render/blend_shape_source.h"

namespace engine {

// A null material leaves the renderer with no slots, not with one null slot.
MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material) {
  SetMesh(std::move(mesh));
  if (material) SetSharedMaterial(std::move(material));
}

// The flags start false even for slots the source owned, because both renderers now point at the
// same materials; GetMaterials then clones them for the copy. The registry slot and the
// deformation cache are not taken over.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : ComponentT(o),
      castShadows(o.castShadows),
      receiveShadows(o.receiveShadows),
      mesh_(o.mesh_),
      materials_(o.materials_),
      ownMaterial_(o.materials_.size(), false),
      weights_(o.weights_) {}

// Weights are indexed by the mesh's shapes, so every call sets them back to zero, even with the
// same mesh.
void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  weights_.assign(mesh_ ? static_cast<size_t>(mesh_->BlendShapeCount()) : 0, 0.0f);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    ownMaterial_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    ownMaterial_[0] = false;
  }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
  materials_ = std::move(ms);
  ownMaterial_.assign(materials_.size(), false);
}

// Goes through GetMaterials, so asking for the first material clones the other shared slots too.
std::shared_ptr<Material> MeshRenderer::GetMaterial() {
  if (materials_.empty()) return nullptr;
  return GetMaterials()[0];
}

// Clones each shared slot once and marks it owned; null slots are skipped. The clone replaces the
// shared pointer in materials_, so SharedMaterial returns the clone from then on.
const std::vector<std::shared_ptr<Material>>& MeshRenderer::GetMaterials() {
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (ownMaterial_[i] || !materials_[i]) continue;
    materials_[i] = materials_[i]->Clone();
    ownMaterial_[i] = true;
  }
  return materials_;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) { SetMaterial(0, std::move(m)); }

// Grows the list when needed: index 2 on an empty list leaves slots 0 and 1 null. The slot is
// marked owned so that GetMaterials returns `m` itself.
void MeshRenderer::SetMaterial(int index, std::shared_ptr<Material> m) {
  if (index < 0) return;
  size_t i = static_cast<size_t>(index);
  if (i >= materials_.size()) {
    materials_.resize(i + 1);
    ownMaterial_.resize(i + 1, false);
  }
  materials_[i] = std::move(m);
  ownMaterial_[i] = true;
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> ms) {
  materials_ = std::move(ms);
  ownMaterial_.assign(materials_.size(), true);
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || static_cast<size_t>(index) >= weights_.size()) return;
  weights_[static_cast<size_t>(index)] = weight;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= weights_.size()) return 0.0f;
  return weights_[static_cast<size_t>(index)];
}

// An unknown name gives -1, which the index overload ignores, so only the return value tells of
// it.
bool MeshRenderer::SetBlendShapeWeight(std::string_view name, float weight) {
  int i = mesh_ ? mesh_->GetBlendShapeIndex(name) : -1;
  SetBlendShapeWeight(i, weight);
  return i >= 0;
}

// Returns a pointer owned by this renderer, either the base mesh or the cached copy; a later
// SetMesh or rebuild may release it.
const Mesh* MeshRenderer::DrawMesh() {
  if (!mesh_ || mesh_->BlendShapeCount() == 0) return mesh_.get();
  const BlendShapeSource* source = gameObject().GetComponent<BlendShapeSource>();
  // A copy, so that values from the source last for this call only and the stored weights stay.
  std::vector<float> w = weights_;
  bool any = false;
  for (int i = 0; i < mesh_->BlendShapeCount(); ++i) {
    float v;
    if (source && source->TryGetBlendShapeWeight(mesh_->GetBlendShape(i).name, v)) w[static_cast<size_t>(i)] = v;
    any |= w[static_cast<size_t>(i)] != 0.0f;
  }
  if (!any) return mesh_.get();
  Deformed& d = deformed_;
  // The mesh is copied again only when the base was swapped or changed. New weights alone rewrite
  // the vertices of the same copy, which keeps its uid and raises its version.
  if (!d.mesh || d.weights != w || d.baseUid != mesh_->Uid() || d.baseVersion != mesh_->Version()) {
    if (!d.mesh || d.baseUid != mesh_->Uid() || d.baseVersion != mesh_->Version()) {
      d.mesh = std::make_shared<Mesh>(*mesh_);
      d.baseUid = mesh_->Uid();
      d.baseVersion = mesh_->Version();
    }
    // Deforms from the base, not from the cached copy, so last frame's offsets are not added
    // twice.
    mesh_->Deform(w, scratch_);
    d.mesh->SetVertices(scratch_);
    d.weights = std::move(w);
  }
  return d.mesh.get();
}

Bounds MeshRenderer::WorldBounds() const {
  // Without a mesh the box is a point at the object's position.
  if (!mesh_) return {transform().Position(), Vec3(0)};
  return mesh_->GetBounds().Transformed(transform().LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() { RenderWorld::Get().meshRenderers.Add(this, registrySlot); }

void MeshRenderer::OnDisable() {
  RenderWorld::Get().meshRenderers.Remove(registrySlot,
                                          [](MeshRenderer* r) -> RegistrySlot& { return r->registrySlot; });
}

}  // namespace engine
