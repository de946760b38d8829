// Culling, grouping and sorting of one camera's frame.
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "engine/core/gameobject.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/render_world.h"

namespace engine {

namespace {

// The six clip planes of a view-projection matrix, normals pointing inwards. A point is inside
// when −w ≤ x, y, z ≤ w in clip space; r3 + r0, for instance, is the test x + w ≥ 0. The planes
// stay unnormalised because Sees only looks at the sign of a sum that scales as a whole.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    // Rows of the matrix (GLM stores columns).
    Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }
  bool Sees(const Bounds& b) const {
    for (const Vec4& p : planes) {
      Vec3 n(p);
      // The box's reach along the plane normal. For the plane x ≥ −5, a box with centre x −6 and
      // extent 2 gives −6 + 5 + 2 = 1 and stays; at −8 it gives −1 and is culled. A box outside
      // near a frustum corner can still pass, which costs a draw but loses nothing.
      float r = glm::dot(glm::abs(n), b.extents);
      if (glm::dot(n, b.center) + p.w + r < 0) return false;
    }
    return true;
  }
};

// Packs the state into an integer so that equal states sort together. It is lossy: the cutoff
// keeps 8 bits (0.5 becomes 127) and the texture id its low 24, so Group also compares the full
// state before merging. src and dst have four bits each; a value above 15 would spill into the
// next field. The queue is left out on purpose.
uint64_t Digest(const DrawState& s) {
  uint64_t d = 0;
  d |= uint64_t(s.src) << 0;
  d |= uint64_t(s.dst) << 4;
  d |= uint64_t(s.blend) << 8;
  d |= uint64_t(s.zWrite) << 9;
  d |= uint64_t(s.alphaTest) << 10;
  d |= uint64_t(s.premultiply) << 11;
  d |= uint64_t(s.unlit) << 12;
  d |= uint64_t(s.receiveShadows) << 13;
  d |= uint64_t(std::clamp(s.cutoff, 0.0f, 1.0f) * 255.0f) << 14;
  d |= (s.texture ? s.texture->Uid() & 0xFFFFFFull : 0) << 22;
  return d;  // 46 bits: room for the queue above it in a sort key
}

// A float's bits as an unsigned number in the same order.
uint32_t OrderedBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  // Positive floats get the top bit set and negative ones are inverted, since their raw bits grow
  // as the value falls. So −1 becomes 0x407FFFFF, 0 becomes 0x80000000 and 1 becomes 0xBF800000.
  return (u & 0x80000000u) ? ~u : u | 0x80000000u;
}

// A rounded box of a corner radius up to this share of its smallest half
// size casts the shadow of a sharp box: soft and short, the two shadows
// differ by less than a texel or two at the corners.
constexpr float kSharpShadowRounding = 0.3f;

// A layer outside 0 … 31 has no bit in the mask and is always drawn; testing the range first also
// keeps the shift defined.
bool InMask(uint32_t mask, int layer) { return layer < 0 || layer > 31 || (mask >> layer) & 1u; }

}  // namespace

// Whether shadows are received comes from the renderer, the rest from the material. The texture is
// held as a plain pointer, so something else must keep it alive while the state is in use.
DrawState DrawState::Of(const Material& m, bool receiveShadows) {
  const Material::BlendState& b = m.State();
  DrawState s;
  s.queue = b.queue;
  s.src = b.src;
  s.dst = b.dst;
  s.blend = b.blend;
  s.zWrite = b.zWrite;
  s.alphaTest = b.alphaTest;
  s.cutoff = b.cutoff;
  s.premultiply = b.premultiply;
  s.unlit = b.unlit;
  s.receiveShadows = receiveShadows;
  s.texture = m.MainTexture().get();
  return s;
}

// Fits an orthographic light volume around what the camera can see between the heights −0.5 and 4.
// Each of the four viewport corner rays gives one point per height, eight in all, and their extent
// in light space sets the square that the map covers.
Mat4 DrawList::FitShadow(const Camera& camera, const Vec3& lightDir, float maxDistance, int mapSize) {
  std::vector<Vec3> pts;
  const float far = std::min(camera.FarClipPlane(), maxDistance);
  for (float vx : {0.0f, 1.0f})
    for (float vy : {0.0f, 1.0f}) {
      Ray ray = camera.ViewportPointToRay(Vec3(vx, vy, 0));
      for (float y : {-0.5f, 4.0f}) {
        float t = far;
        // A ray that is nearly level, or that meets the height behind its origin, uses the far
        // limit. From y = 10 with a direction y of −0.8, height 4 is met after (4 − 10) / −0.8 =
        // 7.5 units.
        if (std::fabs(ray.direction.y) > 1e-4f) {
          float hit = (y - ray.origin.y) / ray.direction.y;
          if (hit > 0) t = std::min(hit, far);
        }
        pts.push_back(ray.GetPoint(t));
      }
    }
  // Rotation only, without the camera's position, so light-space coordinates stay fixed to the
  // world. The texel snapping below depends on that.
  Mat4 view = glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(glm::mat4_cast(LookRotation(lightDir)));
  Vec3 lo(1e30f), hi(-1e30f);
  for (const Vec3& p : pts) {
    Vec3 q = Vec3(view * Vec4(p, 1.0f));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  float size = std::max(hi.x - lo.x, hi.y - lo.y) + 1.0f;
  float texel = size / static_cast<float>(std::max(1, mapSize));
  float cx = (lo.x + hi.x) * 0.5f, cy = (lo.y + hi.y) * 0.5f;
  // Snaps the corner to whole texels, so that while the size holds, a moving camera shifts the map
  // by full texels and shadow edges do not crawl. A size of 20.48 on a 2048 map gives steps of
  // 0.01. The extra unit in the size leaves room for the shift.
  float x0 = std::floor((cx - size * 0.5f) / texel) * texel;
  float y0 = std::floor((cy - size * 0.5f) / texel) * texel;
  // View depth is −z; keep room towards the sun for tall casters.
  float nearD = -hi.z - 30.0f, farD = -lo.z + 5.0f;
  return glm::ortho(x0, x0 + size, y0, y0 + size, nearD, farD) * view;
}

// Sorts the entries through integer keys, then appends their instances to `out` so that each batch
// is one contiguous run. Solid entries order by queue, state, mesh and sub-mesh to make long runs;
// back-to-front ones by queue and falling depth, so only neighbours that happen to match are
// merged.
void DrawList::Group(std::vector<Entry>& entries, bool backToFront, const std::vector<InstanceData>& source,
                     std::vector<InstanceData>& out, std::vector<MeshBatch>& batches) {
  // Sorting plain integer keys is several times faster than comparing the
  // entries field by field.
  keys_.resize(entries.size());
  for (uint32_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    // The queue takes the top 16 bits, hence the clamp; the state digest fits in the 48 below. The
    // depth is inverted so that 8 sorts before 3, and the entry number settles ties to keep the
    // order stable from frame to frame.
    uint64_t queue = static_cast<uint64_t>(std::clamp(e.queue, 0, 0xFFFF)) << 48;
    if (backToFront)
      keys_[i] = {queue, uint64_t(~OrderedBits(e.depth)) << 32 | i, i};
    else
      keys_[i] = {queue | (e.state & 0xFFFFFFFFFFFFull), (e.mesh << 8 | (e.subMesh & 0xFF)) << 20 | (i & 0xFFFFF), i};
  }
  std::sort(keys_.begin(), keys_.end(),
            [](const SortKey& x, const SortKey& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
  order_.resize(entries.size());
  for (size_t i = 0; i < keys_.size(); ++i) order_[i] = keys_[i].index;
  // Compares the full fields, because keys hold shortened ones: different states may share a
  // digest, and sub-meshes keep only their low byte in the key.
  auto same = [&](const Entry& a, const Entry& b) {
    return a.queue == b.queue && a.state == b.state && a.mesh == b.mesh && a.subMesh == b.subMesh &&
           a.drawState == b.drawState;
  };
  for (size_t k = 0; k < order_.size(); ++k) {
    const Entry& e = entries[order_[k]];
    if (k == 0 || !same(entries[order_[k - 1]], e)) {
      MeshBatch b;
      b.mesh = e.meshPtr;
      b.subMesh = e.subMesh;
      b.state = e.drawState;
      // Taken before the instance is appended, so it indexes the batch's first one. A sorted order
      // A A B A gives the ranges (0, 2), (2, 1) and (3, 1).
      b.firstInstance = static_cast<uint32_t>(out.size());
      batches.push_back(b);
    }
    out.push_back(source[e.instance]);
    ++batches.back().instanceCount;
  }
}

// Compares this frame's casters with the last stored ones and stores them when they differ, so
// call it once per build, after the casters are grouped. With shadows off it returns false.
// Instances are compared byte by byte: any change of bits counts as a change.
bool DrawList::SameShadowsAsLast() {
  casterKeys_.clear();
  for (const MeshBatch& b : casters)
    casterKeys_.push_back({b.mesh->Uid(), b.mesh->Version(), b.subMesh, b.instanceCount, Digest(b.state)});
  const bool same = shadows && lastShadows_ && lightViewProj == lastLightViewProj_ && casterKeys_ == lastCasters_ &&
                    casterInstances.size() == lastCasterInstances_.size() &&
                    (casterInstances.empty() || std::memcmp(casterInstances.data(), lastCasterInstances_.data(),
                                                            casterInstances.size() * sizeof(InstanceData)) == 0);
  if (!same) {
    lastShadows_ = shadows;
    lastLightViewProj_ = lightViewProj;
    // The swap hands the old key storage back for the next call, while the instances are copied
    // because this frame's list is still needed by its batches.
    lastCasters_.swap(casterKeys_);
    lastCasterInstances_ = casterInstances;
  }
  return same;
}

void DrawList::Build(RenderWorld& world, const Camera& camera) {
  instances.clear();
  opaque.clear();
  sorted.clear();
  casterInstances.clear();
  casters.clear();
  sprites.clear();
  spriteBatches.clear();
  opaqueEntries_.clear();
  sortedEntries_.clear();
  casterEntries_.clear();
  scratch_.clear();
  casterScratch_.clear();
  visibleRenderers = culledRenderers = 0;

  const Transform& camT = camera.transform();
  const Vec3 camPos = camT.Position(), camFwd = camT.Forward(), camRight = camT.Right(), camUp = camT.Up();
  Frustum view(camera.ViewProjectionMatrix());

  // The first light that casts shadows is the sun; failing that, the first light of all. With
  // lights None, Soft, Hard the Soft one is taken.
  Light* sun = nullptr;
  for (Light* l : world.lights.Items())
    if (l->shadows != LightShadows::None || !sun) {
      sun = l;
      if (l->shadows != LightShadows::None) break;
    }
  shadows = sun && sun->shadows != LightShadows::None && sun->shadowStrength > 0;
  lightDirection = sun ? sun->Direction() : Vec3(0.3f, -1.0f, 0.4f);
  lightDirection = glm::normalize(lightDirection);
  lightColor = sun ? sun->color * sun->intensity : Vec3(0.0f);
  shadowStrength = sun ? std::clamp(sun->shadowStrength, 0.0f, 1.0f) : 0.0f;
  shadowBias = sun ? sun->shadowBias : 0.0f;
  softShadows = sun && sun->shadows == LightShadows::Soft;
  if (shadows)
    lightViewProj = FitShadow(camera, lightDirection, world.settings.shadowDistance, world.settings.shadowMapSize);
  // With shadows off this holds an older matrix, but every caster test checks `shadows` first.
  Frustum shadowVolume(lightViewProj);

  // One sub-mesh of something drawn: into the camera's lists when seen,
  // into the shadow casters when it casts.
  // `casterMesh` draws the part into the shadow map (a coarser build of a
  // round primitive; the mesh itself otherwise).
  struct Caster {
    const Mesh* mesh;
    Mat4 model;
    Vec4 rounding;
  };
  // Visible parts and casters keep separate instance lists, so an entry's `instance` is only valid
  // with the list it was pushed beside. A part out of view can still be added as a caster alone.
  auto add = [&](const Mesh* mesh, const Caster& caster, uint32_t sub, const DrawState& st, const Mat4& model,
                 const Vec4& color, const Vec4& rounding, float depth, bool visible, bool casts) {
    Entry e{st.queue, Digest(st), mesh->Uid(), sub, depth, 0, mesh, st};
    if (visible) {
      e.instance = static_cast<uint32_t>(scratch_.size());
      scratch_.push_back({model, color, rounding});
      (st.queue >= render_queue::kFirstSorted ? sortedEntries_ : opaqueEntries_).push_back(e);
    }
    // Only solid surfaces cast; see-through ones would cast a hard block.
    if (casts && !st.blend) {
      Entry c = e;
      // The queue does not matter to a shadow map, and the texture only when it cuts holes.
      // Clearing both lets casters with different materials share a batch.
      c.queue = 0;
      c.mesh = caster.mesh->Uid();
      c.meshPtr = caster.mesh;
      DrawState cs;  // casters differ only in mesh and cut-out
      cs.alphaTest = st.alphaTest;
      cs.cutoff = st.cutoff;
      cs.texture = st.alphaTest ? st.texture : nullptr;
      c.drawState = cs;
      c.state = Digest(cs);
      c.instance = static_cast<uint32_t>(casterScratch_.size());
      casterScratch_.push_back({caster.model, color, caster.rounding});
      casterEntries_.push_back(c);
    }
  };

  const float smallestCaster = world.settings.smallestCaster;
  const Mesh* const boxMesh = Primitives::Get(PrimitiveType::Box).get();
  // Pixels on the screen per unit across at clip w 1 (an orthographic
  // camera's w is always 1; a perspective one's is the depth).
  const Mat4 viewProj = camera.ViewProjectionMatrix();
  // Element [1][1] of an orthographic projection is 1 / half height: 1080 pixels and a size of 5
  // give 0.5 · 1080 · 0.2 = 108 pixels per unit. For perspective the value holds at depth 1 and is
  // divided by w below.
  const float pixelsPerUnit =
      0.5f * static_cast<float>(camera.PixelHeight()) * std::fabs(camera.ProjectionMatrix()[1][1]);
  const Vec4 clipW(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
  if (world.settings.staticBatching)
    statics_.Update(world.meshRenderers.Items());
  else
    statics_.Clear();
  for (MeshRenderer* r : world.meshRenderers.Items()) {
    if (!InMask(camera.cullingMask, r->gameObject().Layer()) || !r->GetMesh()) continue;
    // Renderers merged into static batches are drawn by the loop over the batches further down;
    // without this skip they would appear twice.
    if (statics_.Draws(*r)) continue;
    Bounds b = r->WorldBounds();
    bool visible = view.Sees(b);
    bool casts = shadows && r->castShadows &&
                 2.0f * std::max({b.extents.x, b.extents.y, b.extents.z}) >= smallestCaster && shadowVolume.Sees(b);
    if (!visible) ++culledRenderers;
    // Something outside the view may still throw its shadow into it, so only what fails both tests
    // is dropped.
    if (!visible && !casts) continue;
    const Mesh* mesh = r->DrawMesh();
    if (!mesh || mesh->Indices().empty()) continue;
    if (visible) ++visibleRenderers;
    Mat4 model = r->transform().LocalToWorldMatrix();
    // A stretched primitive is drawn as the unit one under the stretch.
    Vec4 rounding = Mesh::kNotRounded;
    if (const Mesh* unit = mesh->DrawnAs(); unit && world.settings.sharedPrimitives) {
      // Putting the stretch into the matrix lets primitives of different sizes share one unit
      // mesh, and so one batch.
      model = glm::scale(model, mesh->DrawnScale());
      rounding = mesh->DrawnRounding();
      mesh = unit;
    }
    // Round primitives by the width they cover on the screen: an eye of a
    // few pixels needs no 300 triangles. Shadows take the coarsest build.
    Caster caster{mesh, model, rounding};
    if (world.settings.sharedPrimitives) {
      // The floor and the absolute value keep the division defined when the centre lies level with
      // the camera or behind it.
      const float w = std::max(1e-3f, std::fabs(glm::dot(clipW, Vec4(b.center, 1.0f))));
      const float pixels = 2.0f * std::max({b.extents.x, b.extents.y, b.extents.z}) * pixelsPerUnit / w;
      // Must come before the next line, which replaces `mesh` with the level chosen for the
      // screen.
      caster.mesh = Primitives::AtLevel(*mesh, Primitives::kDetailLevels - 1);
      mesh = Primitives::AtLevel(*mesh, Primitives::DetailLevel(pixels));
      // A rounded box whose corners are small beside its size casts the
      // shadow of the sharp box around it (12 triangles, not a hundred).
      const Vec3 inner(rounding), half = inner + Vec3(rounding.w);
      // A box with half sizes 0.5 may have a corner radius up to 0.3 · 0.5 = 0.15 here: 0.1 casts
      // as a sharp box, 0.2 keeps its rounding. A negative radius is left alone. The box is
      // stretched to the full size, corners included.
      if (rounding.w >= 0 && rounding.w <= kSharpShadowRounding * std::min({half.x, half.y, half.z}))
        caster = {boxMesh, glm::scale(model, 2.0f * half), Mesh::kNotRounded};
    }
    // Distance along the view direction, not from the eye, so that objects side by side on a plane
    // facing the camera sort as equal.
    float depth = glm::dot(b.center - camPos, camFwd);
    const auto& mats = r->SharedMaterials();
    size_t subs = mesh->SubMeshes().size();
    for (size_t i = 0; i < subs && !mats.empty(); ++i) {
      // When there are fewer materials than sub-meshes the last one repeats: three sub-meshes with
      // two materials use 0, 1, 1. A null material skips its sub-mesh.
      const Material* m = mats[std::min(i, mats.size() - 1)].get();
      if (!m) continue;
      add(mesh, caster, static_cast<uint32_t>(i), DrawState::Of(*m, r->receiveShadows), model, m->Color(), rounding,
          depth, visible, casts);
    }
  }
  mergedBatches = 0;
  for (const StaticBatches::Batch& sb : statics_.Batches()) {
    if (!sb.live || !InMask(camera.cullingMask, sb.layer)) continue;
    // The bounds are used as world bounds and the model is the identity, so merged meshes must
    // hold world-space vertices. The counters add every part, keeping the totals in renderers
    // rather than batches.
    const Bounds& b = sb.mesh->GetBounds();
    bool visible = view.Sees(b);
    bool casts = shadows && sb.castShadows && shadowVolume.Sees(b);
    if (!visible) culledRenderers += sb.parts;
    if (!visible && !casts) continue;
    if (visible) visibleRenderers += sb.parts;
    ++mergedBatches;
    add(sb.mesh.get(), {sb.mesh.get(), Mat4(1.0f), Mesh::kNotRounded}, 0, sb.state, Mat4(1.0f), Vec4(1.0f),
        Mesh::kNotRounded, glm::dot(b.center - camPos, camFwd), visible, casts);
  }
  // Solid and sorted batches append to the same `instances`, so the sorted ranges start after the
  // solid ones. Casters have a list of their own.
  Group(opaqueEntries_, false, scratch_, instances, opaque);
  Group(sortedEntries_, true, scratch_, instances, sorted);
  Group(casterEntries_, false, casterScratch_, casterInstances, casters);
  shadowsChanged = !SameShadowsAsLast();

  // Sprites: batched per texture and blend, each batch back to front, the
  // batches by their farthest sprite.
  std::map<std::pair<const Texture*, SpriteBlend>, std::vector<SpriteInstance>> groups;
  std::vector<SpriteInstance> tmp;
  for (BillboardRenderer* b : world.billboards.Items()) {
    if (!InMask(camera.cullingMask, b->gameObject().Layer())) continue;
    // Billboards and particles with the same texture and blend land in one group, so they are
    // sorted against each other and drawn together.
    groups[{b->texture.get(), b->blend}].push_back(b->MakeSprite(camRight, camUp, camFwd));
  }
  for (ParticleSystem* p : world.particleSystems.Items()) {
    if (p->ParticleCount() == 0 || !InMask(camera.cullingMask, p->gameObject().Layer())) continue;
    p->AppendSprites(camRight, camUp, camFwd, groups[{p->texture.get(), p->blend}]);
  }
  std::vector<std::pair<float, SpriteBatch>> batchOrder;
  for (auto& [key, list] : groups) {
    spriteScratch_.clear();
    for (const SpriteInstance& s : list) {
      // The lengths of both axes together reach past every corner however the sprite is turned, so
      // this box never culls a sprite that shows.
      float radius = glm::length(s.right) + glm::length(s.up);
      if (!view.Sees({s.center, Vec3(radius)})) continue;
      spriteScratch_.push_back({glm::dot(s.center - camPos, camFwd), s});
    }
    if (spriteScratch_.empty()) continue;
    std::stable_sort(spriteScratch_.begin(), spriteScratch_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    SpriteBatch batch{key.first, key.second, static_cast<uint32_t>(sprites.size()), 0};
    for (auto& [d, s] : spriteScratch_) sprites.push_back(s);
    batch.count = static_cast<uint32_t>(spriteScratch_.size());
    // The list is sorted farthest first, so its front gives the depth the whole batch is ordered
    // by. A batch with sprites at 9 and 2 goes entirely before one with a sprite at 5.
    batchOrder.push_back({spriteScratch_.front().first, batch});
  }
  std::stable_sort(batchOrder.begin(), batchOrder.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [d, b] : batchOrder) spriteBatches.push_back(b);
}

}  // namespace engine
