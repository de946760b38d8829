// Merging the parts that stand still, and breaking the merge when they do not.
#include "engine/render/static_batch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/core/gameobject.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

// Bakes renderers that have stood still into shared world-space meshes, and drops such a mesh once
// a member changes or goes missing. Update runs the cycle each frame: it hashes each part's look,
// counts its still frames, breaks stale batches, groups the settled newcomers by draw state and
// square, and hands each group to Merge. The link between part and batch lives in the renderer's
// batchSlot as owner id, batch index and generation; Draws trusts it only when all three fit.
// Broken entries stay in batches_ for reuse, so indices hold.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the raw bytes of the value, so a type with padding would give unsteady results; structs
  // are therefore added field by field.
  template <class T>
  void Add(const T& v) {
    Bytes(&v, sizeof v);
  }
};

// What can make a part look different without moving it: its mesh, its
// materials and their colours and states, its shadow flags, its layer.
uint64_t SignatureOf(const MeshRenderer& r, int layer) {
  Fnv f;
  const Mesh* mesh = r.GetMesh().get();
  f.Add(mesh ? mesh->Uid() : 0);
  f.Add(mesh ? mesh->Version() : 0u);
  f.Add(r.castShadows);
  f.Add(r.receiveShadows);
  f.Add(layer);
  for (const auto& m : r.SharedMaterials()) {
    const Material* p = m.get();
    // The pointer goes in even when null, so an emptied material slot changes the signature too.
    f.Add(p);
    if (!p) continue;
    const Vec4& c = p->Color();
    f.Add(c);
    const Material::BlendState& s = p->State();
    f.Add(s.queue);
    f.Add(s.src);
    f.Add(s.dst);
    f.Add(s.blend);
    f.Add(s.zWrite);
    f.Add(s.alphaTest);
    f.Add(s.cutoff);
    f.Add(s.premultiply);
    f.Add(s.unlit);
    f.Add(p->MainTexture().get());
  }
  return f.h;
}

// The one draw state every sub-mesh of `r` shares, when it is one a merged
// batch can take: solid, drawn in the opaque queues.
bool MergeableState(const MeshRenderer& r, const Mesh& mesh, DrawState& out) {
  const auto& mats = r.SharedMaterials();
  if (mats.empty() || mesh.SubMeshes().empty()) return false;
  for (size_t i = 0; i < mesh.SubMeshes().size(); ++i) {
    // When there are fewer materials than sub-meshes, the last one serves the rest: three
    // sub-meshes with two materials use 0, 1, 1.
    const Material* m = mats[std::min(i, mats.size() - 1)].get();
    if (!m) return false;
    DrawState s = DrawState::Of(*m, r.receiveShadows);
    // Blended or sorted parts need an order among themselves and other parts, which one merged
    // draw cannot give.
    if (s.blend || s.queue >= render_queue::kFirstSorted) return false;
    if (i == 0)
      out = s;
    else if (!(s == out))
      return false;
  }
  return true;
}

// Rounds down and not towards zero: with squares of 16, −0.5 falls in cell −1 and 0.5 in cell 0. A
// bare cast would put both in 0 and make that square twice as wide.
int CellOf(float v) { return static_cast<int>(std::floor(v / StaticBatches::kCellSize)); }

// Ids start at 1, so a fresh slot's owner of 0 matches no StaticBatches.
uint64_t NextBatchesId() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}

}  // namespace

StaticBatches::StaticBatches() : id_(NextBatchesId()) {}
StaticBatches::StaticBatches(const StaticBatches&) : id_(NextBatchesId()) {}
StaticBatches& StaticBatches::operator=(const StaticBatches&) {
  batches_.clear();
  // The new id disowns every slot that still names the old one; the next Update resets those it
  // meets.
  id_ = NextBatchesId();
  return *this;
}

bool StaticBatches::Draws(const MeshRenderer& r) const {
  const StaticBatchSlot& s = r.batchSlot;
  // The owner is checked first, because the index means nothing in another object's list.
  if (s.owner != id_ || s.batch < 0 || static_cast<size_t>(s.batch) >= batches_.size()) return false;
  const Batch& b = batches_[static_cast<size_t>(s.batch)];
  return b.live && b.generation == s.generation;
}

// The mesh object is kept, so that Merge can refill it when the entry is used again.
void StaticBatches::Break(Batch& b) {
  b.live = false;
  ++b.generation;  // every member's slot stops matching, without touching the members
  b.members.clear();
  b.parts = 0;
}

void StaticBatches::Clear() {
  for (Batch& b : batches_) Break(b);
}

void StaticBatches::Update(const std::vector<MeshRenderer*>& renderers) {
  // How many parts draw each mesh (as drawn: a stretched primitive counts
  // for its unit mesh).
  meshUse_.clear();
  for (MeshRenderer* r : renderers) {
    const Mesh* m = r->GetMesh().get();
    if (!m) continue;
    meshUse_.push_back({m->DrawnAs() ? m->DrawnAs() : m, 1});
  }
  std::sort(meshUse_.begin(), meshUse_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  {
    size_t w = 0;
    // Squeezes equal neighbours in place, which the sort above makes possible: A1 A1 B1 becomes A2
    // B1.
    for (size_t i = 0; i < meshUse_.size(); ++i) {
      if (w > 0 && meshUse_[w - 1].first == meshUse_[i].first)
        ++meshUse_[w - 1].second;
      else
        meshUse_[w++] = meshUse_[i];
    }
    meshUse_.resize(w);
  }
  auto useOf = [&](const Mesh* m) {
    auto it =
        std::lower_bound(meshUse_.begin(), meshUse_.end(), m, [](const auto& e, const Mesh* k) { return e.first < k; });
    return it != meshUse_.end() && it->first == m ? it->second : 0;
  };

  for (Batch& b : batches_) b.seen = 0;
  candidates_.clear();
  for (MeshRenderer* r : renderers) {
    StaticBatchSlot& slot = r->batchSlot;
    // A reset slot holds a zero matrix, so a newly met part takes the changed path below and
    // starts its count from nothing.
    if (slot.owner != id_) slot.Reset(id_);
    const int layer = r->gameObject().Layer();
    const Mat4& model = r->transform().LocalToWorldMatrix();
    const uint64_t sig = SignatureOf(*r, layer);
    // Asked before the slot is touched, since Draws reads the batch index that is cleared below.
    const bool member = Draws(*r);
    if (sig != slot.signature || model != slot.model) {
      slot.signature = sig;
      slot.model = model;
      slot.stableFrames = 0;
      // The other members keep their still-frame counts, so they can become candidates as soon as
      // they are next looked at.
      if (member) Break(batches_[static_cast<size_t>(slot.batch)]);
      slot.batch = -1;
      continue;
    }
    // The frame of a change sets 0 and each still frame adds one, so a part qualifies on the
    // thirtieth still frame. The count stops there and cannot overflow.
    if (slot.stableFrames < kSettleFrames) ++slot.stableFrames;
    if (member) {
      ++batches_[static_cast<size_t>(slot.batch)].seen;
      continue;
    }
    slot.batch = -1;
    const Mesh* mesh = r->GetMesh().get();
    if (slot.stableFrames < kSettleFrames || !mesh || mesh->BlendShapeCount() > 0 || mesh->Indices().empty()) continue;
    // Merged parts are counted too: a mesh with seven users may merge, one with eight stays
    // instanced.
    if (useOf(mesh->DrawnAs() ? mesh->DrawnAs() : mesh) >= kInstancedEnough) continue;
    candidates_.push_back(r);
  }
  // A member that was switched off or destroyed is not met: its batch goes.
  for (Batch& b : batches_)
    if (b.live && b.seen != b.members.size()) Break(b);
  // Returns only after the breaks above, which are due even on frames without newcomers.
  if (candidates_.empty()) return;

  // The newcomers join the batch of their state and square; that batch is
  // merged again with its members (all met this frame, so all alive).
  struct Place {
    DrawState state;
    bool castShadows;
    int layer, cellX, cellZ;
    bool operator==(const Place&) const = default;
  };
  std::vector<std::pair<Place, std::vector<MeshRenderer*>>> groups;
  for (MeshRenderer* r : candidates_) {
    DrawState st;
    if (!MergeableState(*r, *r->GetMesh(), st)) continue;
    // The centre alone picks the square, so a large part may reach over its edge.
    Vec3 c = r->WorldBounds().center;
    Place p{st, r->castShadows, r->gameObject().Layer(), CellOf(c.x), CellOf(c.z)};
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == p; });
    if (it == groups.end()) {
      groups.push_back({p, {}});
      // push_back may have moved the vector's storage, so the iterator is taken anew.
      it = groups.end() - 1;
    }
    it->second.push_back(r);
  }
  for (auto& [place, parts] : groups) {
    if (parts.size() < 2) {
      // One part alone gains nothing from a merge; find a batch to join.
      bool joins = std::any_of(batches_.begin(), batches_.end(), [&](const Batch& b) {
        return b.live && b.state == place.state && b.castShadows == place.castShadows && b.layer == place.layer &&
               b.cellX == place.cellX && b.cellZ == place.cellZ;
      });
      if (!joins) continue;
    }
    Batch* target = nullptr;
    for (Batch& b : batches_)
      if (b.live && b.state == place.state && b.castShadows == place.castShadows && b.layer == place.layer &&
          b.cellX == place.cellX && b.cellZ == place.cellZ)
        target = &b;
    std::vector<MeshRenderer*> all;
    if (target) {
      // Copied before Break, which empties the member list.
      all = target->members;
      Break(*target);
    } else {
      // Takes over a broken entry first, so the list grows only when all are live.
      for (Batch& b : batches_)
        if (!b.live) {
          target = &b;
          break;
        }
      if (!target) {
        batches_.emplace_back();
        // Taken after emplace_back, as growth moves the entries and would leave an earlier pointer
        // dangling.
        target = &batches_.back();
      }
    }
    all.insert(all.end(), parts.begin(), parts.end());
    target->state = place.state;
    target->castShadows = place.castShadows;
    target->layer = place.layer;
    target->cellX = place.cellX;
    target->cellZ = place.cellZ;
    Merge(*target, all);
  }
}

void StaticBatches::Merge(Batch& b, const std::vector<MeshRenderer*>& parts) {
  std::vector<Vertex> vertices;
  std::vector<Vec4> colors;
  std::vector<uint32_t> indices;
  size_t nv = 0, ni = 0;
  for (MeshRenderer* r : parts) {
    nv += r->GetMesh()->Vertices().size();
    ni += r->GetMesh()->Indices().size();
  }
  vertices.reserve(nv);
  colors.reserve(nv);
  indices.reserve(ni);
  // Worked out from the address, so `b` must be an element of batches_.
  const uint32_t index = static_cast<uint32_t>(&b - batches_.data());
  for (MeshRenderer* r : parts) {
    const Mesh& mesh = *r->GetMesh();
    const Mat4& m = r->transform().LocalToWorldMatrix();
    // The inverse transpose keeps normals square to their faces under uneven scale.
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(m)));
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    for (const Vertex& v : mesh.Vertices()) {
      Vertex w = v;
      w.position = Vec3(m * Vec4(v.position, 1.0f));
      Vec3 n = normalMatrix * v.normal;
      float len = glm::length(n);
      w.normal = len > 1e-12f ? n / len : v.normal;
      vertices.push_back(w);
    }
    // Each sub-mesh's material colour goes into its vertices (a vertex used
    // by two sub-meshes takes the first one's; primitives share none).
    colors.resize(vertices.size(), Vec4(-1.0f));
    const auto& mats = r->SharedMaterials();
    for (size_t s = 0; s < mesh.SubMeshes().size(); ++s) {
      const SubMesh& sm = mesh.SubMeshes()[s];
      const Vec4 c = mats[std::min(s, mats.size() - 1)]->Color();
      for (uint32_t k = sm.indexStart; k < sm.indexStart + sm.indexCount; ++k) {
        uint32_t i = mesh.Indices()[k];
        Vec4& slot = colors[base + i];
        // A negative red marks a vertex without a colour yet, so this relies on material colours
        // not being negative.
        if (slot.x < 0) slot = c;
        // Indices shift by the vertices already merged: after a part of 24 vertices, the next
        // part's index 3 becomes 27.
        indices.push_back(base + i);
      }
    }
    for (size_t i = base; i < colors.size(); ++i)
      if (colors[i].x < 0) colors[i] = Vec4(1.0f);
    r->batchSlot.batch = static_cast<int>(index);
  }
  if (!b.mesh) b.mesh = std::make_shared<Mesh>("StaticBatch");
  b.mesh->SetGeometry(std::move(vertices), std::move(indices));
  b.mesh->SetColors(std::move(colors));
  b.members = parts;
  b.parts = static_cast<int>(parts.size());
  b.seen = static_cast<uint32_t>(b.members.size());
  b.live = true;
  // Stamped last with the generation that Break raised; from here on Draws answers true for these
  // parts.
  for (MeshRenderer* r : parts) r->batchSlot.generation = b.generation;
}

}  // namespace engine
