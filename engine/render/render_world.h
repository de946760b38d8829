// What there is to draw in one world: the enabled renderers, cameras,
// lights and effects register here while they are active, and the ambient
// light settings. Pure data: headless runs keep it without ever drawing.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class BillboardRenderer;
class ParticleSystem;

// A component's place in a registry list; copies start unregistered.
struct RegistrySlot {
  int index = -1;
  RegistrySlot() = default;
  RegistrySlot(const RegistrySlot&) {}
  RegistrySlot& operator=(const RegistrySlot&) { return *this; }
};

// What the merged static batches know of a renderer; copies start afresh.
struct StaticBatchSlot {
  uint64_t owner = 0;  // the batches that track it (their id)
  Mat4 model{0.0f};
  uint64_t signature = 0;
  uint32_t stableFrames = 0;
  int batch = -1;
  uint32_t generation = 0;
  StaticBatchSlot() = default;
  StaticBatchSlot(const StaticBatchSlot&) {}
  StaticBatchSlot& operator=(const StaticBatchSlot&) { return *this; }
  void Reset(uint64_t by) {
    owner = by;
    model = Mat4(0.0f);
    signature = 0;
    stableFrames = 0;
    batch = -1;
    generation = 0;
  }
};

template <class T>
class RegistryList {
 public:
  void Add(T* item, RegistrySlot& slot) {
    if (slot.index >= 0) return;
    slot.index = static_cast<int>(items_.size());
    items_.push_back(item);
  }
  // Swap-remove; `slotOf` finds the slot of the item moved into the hole.
  template <class F>
  void Remove(RegistrySlot& slot, F&& slotOf) {
    if (slot.index < 0) return;
    size_t i = static_cast<size_t>(slot.index);
    if (i + 1 != items_.size()) {
      items_[i] = items_.back();
      slotOf(items_[i]).index = static_cast<int>(i);
    }
    items_.pop_back();
    slot.index = -1;
  }
  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
};

struct RenderSettings {
  // Light from the sky on faces turned up, from the ground on faces turned
  // down, mixed in between: the soft fill that keeps shadows from going
  // black.
  Vec3 ambientSky{0.58f, 0.60f, 0.66f};
  Vec3 ambientGround{0.50f, 0.47f, 0.45f};
  float ambientIntensity = 1.0f;
  // A faint light from the viewer, so that faces turned from the sun still
  // read as the colour they are.
  Vec3 viewerFill{0.12f, 0.12f, 0.13f};
  // Shadows are drawn up to this far from the camera's view.
  float shadowDistance = 40.0f;
  int shadowMapSize = 1024;
  // Parts that stand still are merged into a few batches (off: every part
  // is drawn on its own, as a reference for the look).
  bool staticBatching = true;
  // Stretched primitives are drawn as their unit mesh under the stretch, so
  // that every size shares a batch (off: each size is its own mesh).
  bool sharedPrimitives = true;
  // Parts smaller than this across (eyes, buttons, a nose) cast no shadow:
  // theirs would be a texel or two of the shadow map, mostly on the part
  // they sit on. 0: everything that casts does.
  float smallestCaster = 0.12f;
};

class RenderWorld final : public Service {
 public:
  static RenderWorld& Get() { return Runtime::Current().Get<RenderWorld>(); }

  RegistryList<MeshRenderer> meshRenderers;
  RegistryList<Camera> cameras;
  RegistryList<Light> lights;
  RegistryList<BillboardRenderer> billboards;
  RegistryList<ParticleSystem> particleSystems;
  RenderSettings settings;
};

}  // namespace engine
