// What one camera draws this frame, worked out on the CPU: visible
// renderers grouped into instanced batches (one per mesh, sub-mesh and
// material state — colours travel per instance, so goods of every colour
// share a batch), transparent ones sorted back to front, the shadow
// casters with the sun's shadow projection, and the sprites of billboards
// and particles. The GL renderer only replays it, so all of this is tested
// without a GPU.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_state.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/static_batch.h"

namespace engine {

class Camera;
class Light;
class RenderWorld;

struct InstanceData {
  Mat4 model{1.0f};
  Vec4 color{1.0f};
  // A rounded box's inner half size and radius (its mesh is the shape of
  // corner signs and normals); w < 0: the mesh as it is.
  Vec4 rounding{Mesh::kNotRounded};
};

struct MeshBatch {
  const Mesh* mesh = nullptr;
  uint32_t subMesh = 0;
  DrawState state;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

struct SpriteBatch {
  const Texture* texture = nullptr;
  SpriteBlend blend = SpriteBlend::Alpha;
  uint32_t first = 0, count = 0;
};

class DrawList {
 public:
  // Fills the lists for `camera` from everything registered in `world`.
  void Build(RenderWorld& world, const Camera& camera);

  std::vector<InstanceData> instances;  // of opaque and sorted batches
  std::vector<MeshBatch> opaque;        // queues below 2500, grouped by state
  std::vector<MeshBatch> sorted;        // queues from 2500, back to front

  // Shadows: on when there is a sun that casts them.
  bool shadows = false;
  Mat4 lightViewProj{1.0f};
  Vec3 lightDirection{0, -1, 0};
  Vec3 lightColor{1.0f};
  float shadowStrength = 0;
  float shadowBias = 0;
  bool softShadows = true;
  std::vector<InstanceData> casterInstances;
  std::vector<MeshBatch> casters;
  // False when the casters and the sun's view are those of the last build:
  // the shadow map drawn then still holds, and is not drawn again.
  bool shadowsChanged = true;

  std::vector<SpriteInstance> sprites;
  std::vector<SpriteBatch> spriteBatches;

  int visibleRenderers = 0;
  int culledRenderers = 0;
  int mergedBatches = 0;  // of the static batches, those drawn or casting

  // The merged batches of parts that stand still (RenderSettings::staticBatching).
  const StaticBatches& Statics() const { return statics_; }

  // The sun's view of the area the camera shows (the ground from y −0.5 to
  // y 4, no farther than `maxDistance`), snapped to whole shadow-map texels
  // so that shadows do not shimmer as the camera follows.
  static Mat4 FitShadow(const Camera& camera, const Vec3& lightDir, float maxDistance, int mapSize);

 private:
  struct Entry {
    int queue;
    uint64_t state;  // a sortable digest of the DrawState
    uint64_t mesh;
    uint32_t subMesh;
    float depth;
    uint32_t instance;  // into scratch_
    const Mesh* meshPtr;
    DrawState drawState;
  };
  void Group(std::vector<Entry>& entries, bool backToFront, const std::vector<InstanceData>& source,
             std::vector<InstanceData>& out, std::vector<MeshBatch>& batches);

  bool SameShadowsAsLast();

  StaticBatches statics_;
  // What the last build cast: its casters' instances, and per batch the
  // mesh (uid and version), sub-mesh, count and cut-out.
  struct CasterKey {
    uint64_t mesh;
    uint32_t version, subMesh, count;
    uint64_t state;
    bool operator==(const CasterKey&) const = default;
  };
  std::vector<InstanceData> lastCasterInstances_;
  std::vector<CasterKey> lastCasters_, casterKeys_;
  Mat4 lastLightViewProj_{0.0f};
  bool lastShadows_ = false;
  std::vector<Entry> opaqueEntries_, sortedEntries_, casterEntries_;
  std::vector<InstanceData> scratch_, casterScratch_;
  struct SortKey {
    uint64_t a, b;
    uint32_t index;
  };
  std::vector<SortKey> keys_;
  std::vector<uint32_t> order_;
  std::vector<std::pair<float, SpriteInstance>> spriteScratch_;
};

}  // namespace engine
