// Merged batches of the parts that stand still. A store is built of
// hundreds of parts, many of them of a size no other part has, so they do
// not share an instanced batch; drawn one by one they cost a draw (and a
// shadow draw) each. A part whose place, mesh and materials have not
// changed for a while joins the merged mesh of its neighbourhood and its
// material state: its vertices in world space, its colour in the vertices.
// The batches follow the world rather than a list made at load: a part that
// moves, changes colour, is switched off or destroyed breaks its batch at
// once (the others are drawn one by one until they settle again), and a
// section that appears joins once it has popped in and stands still.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw_state.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer;

class StaticBatches {
 public:
  StaticBatches();
  // A copy tracks nothing yet (the renderers name the batches they are in).
  StaticBatches(const StaticBatches&);
  StaticBatches& operator=(const StaticBatches&);

  // Frames a part must stand still before it is merged: what pops in or
  // sways is drawn on its own until it rests.
  static constexpr uint32_t kSettleFrames = 30;
  // A mesh drawn by this many parts or more already shares one instanced
  // batch; merging it would only make batches break more often.
  static constexpr int kInstancedEnough = 8;
  // Parts are merged per square of this size, so that a change rebuilds
  // only its neighbourhood and the camera can still leave far squares out.
  static constexpr float kCellSize = 16.0f;

  struct Batch {
    std::shared_ptr<Mesh> mesh;  // world space, colours in the vertices
    DrawState state;
    bool castShadows = true;
    int layer = 0;
    int cellX = 0, cellZ = 0;
    int parts = 0;
    bool live = false;
    uint32_t generation = 0;
    uint32_t seen = 0;                   // members met this frame
    std::vector<MeshRenderer*> members;  // valid only while the batch is live and every member was met
  };

  // Looks at every registered renderer once a frame, before drawing: breaks
  // the batches whose parts changed or went, and merges what has settled.
  void Update(const std::vector<MeshRenderer*>& renderers);
  // Breaks every batch (the parts are drawn one by one again).
  void Clear();
  // Whether a live batch draws `r` this frame (then it is not drawn alone).
  bool Draws(const MeshRenderer& r) const;
  const std::vector<Batch>& Batches() const { return batches_; }

 private:
  void Break(Batch& b);

  uint64_t id_;
  void Merge(Batch& b, const std::vector<MeshRenderer*>& parts);

  std::vector<Batch> batches_;
  std::vector<MeshRenderer*> candidates_;
  std::vector<std::pair<const Mesh*, int>> meshUse_;
};

}  // namespace engine
