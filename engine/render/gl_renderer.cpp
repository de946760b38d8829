// GL drawing of the draw lists: shadow map, instanced meshes, sprites, then
// the overlays over the resolved picture.
#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/shaders.h"

namespace engine {

namespace {

// Draws a frame with OpenGL. Render sorts the world's cameras by depth, draws them one after
// another into a multisampled target, resolves it, and then runs the overlays and the optional
// copy to the window. For a camera, RenderCamera first builds list_, which the shadow, mesh and
// sprite passes read, so the build has to come before them. MeshFor finds or makes the GPU copy of
// a mesh and leaves its vertex array bound; BindInstances then aims the instance attributes at one
// batch. GL state carries over from pass to pass, so their order and the resets between them
// matter.
constexpr int64_t kEvictAfterFrames = 300;
// The per-vertex colour (shaders.cpp: aColor).
constexpr GLuint kColorAttribute = 8;
// The instance's rounding (shaders.cpp: iRounding).
constexpr GLuint kRoundingAttribute = 9;

// The switch has no default, so a compiler can warn when a factor is added to the enum and
// forgotten here.
GLenum GlFactor(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero:
      return GL_ZERO;
    case BlendFactor::One:
      return GL_ONE;
    case BlendFactor::DstColor:
      return GL_DST_COLOR;
    case BlendFactor::SrcColor:
      return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor:
      return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha:
      return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor:
      return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha:
      return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
      return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate:
      return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
  }
  // Reached only by a value outside the enum, which a cast from a number can produce.
  return GL_ONE;
}

}  // namespace

// The GPU copy of one Mesh, keyed in meshes_ by the mesh's uid. MeshFor compares version with the
// mesh's own to decide on a new upload, and Evict compares lastUsed with the current frame.
struct GlRenderer::GpuMesh {
  GlVertexArray vao;
  GlBuffer vbo, ibo, cbo;
  uint32_t version = 0;
  int64_t lastUsed = 0;
};

// ok_ turns true only at the very end, so a failed device, program or buffer setup leaves a
// renderer whose Render and ReadPixels return at once.
GlRenderer::GlRenderer(GlApi api, int msaaSamples)
    : device_(std::make_unique<GlDevice>(api)), samples_(std::max(0, msaaSamples)) {
  // Clamped from both sides: a request of -1 becomes 0, and a request of 8 on a device that allows
  // 4 becomes 4.
  samples_ = std::min(samples_, device_->MaxSamples());
  if (!device_->Ok() || !BuildPrograms()) return;

  instanceBuffer_ = std::make_unique<GlBuffer>();
  casterBuffer_ = std::make_unique<GlBuffer>();
  spriteBuffer_ = std::make_unique<GlBuffer>();

  // The sprite quad: four corners, drawn as a strip.
  const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  spriteVao_ = std::make_unique<GlVertexArray>();
  spriteVao_->Bind();
  spriteCorners_ = std::make_unique<GlBuffer>();
  spriteCorners_->SetVertices(corners, sizeof corners, BufferUsage::Static);
  // An attribute reads from the buffer bound when it is set. This one therefore comes after the
  // corner upload and before spriteBuffer_ is bound; swapped, the corners would be read from the
  // instance data.
  GlVertexArray::Attribute(0, 2, 0, 0);
  spriteBuffer_->BindVertices();
  // The final 1 is the divisor: these four attributes step once per sprite, while the corner steps
  // once per vertex. SpritePass points them again at the start of each batch.
  GlVertexArray::Attribute(1, 3, sizeof(SpriteInstance), offsetof(SpriteInstance, center), 1);
  GlVertexArray::Attribute(2, 3, sizeof(SpriteInstance), offsetof(SpriteInstance, right), 1);
  GlVertexArray::Attribute(3, 3, sizeof(SpriteInstance), offsetof(SpriteInstance, up), 1);
  GlVertexArray::Attribute(4, 4, sizeof(SpriteInstance), offsetof(SpriteInstance, color), 1);
  GlVertexArray::Unbind();

  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    log::Error("Render", "GL error 0x{:x} while setting up the renderer", err);
    return;
  }
  ok_ = true;
  log::Info("Render", "renderer ready: {} ({}x MSAA)", Description(), samples_);
}

// The GL objects have to go while the device still exists; device_ is the first member and so is
// destroyed last. Deleting the name 0, when no shadow map was ever made, is ignored by GL.
GlRenderer::~GlRenderer() {
  overlays_.clear();
  meshes_.clear();
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
}

// Takes ownership of the pass; a null one is ignored, so Render can call each entry without a
// check.
void GlRenderer::AddOverlay(std::unique_ptr<OverlayPass> pass) {
  if (pass) overlays_.push_back(std::move(pass));
}

bool GlRenderer::BuildPrograms() {
  // Each pass in two builds: without the cut-out's discard, so that the
  // software rasteriser can test depth before shading (a shader that may
  // discard is shaded first), and with it for the cut-out materials.
  const std::string cutout = "#define CUTOUT 1\n";
  lit_ = device_->BuildProgram("lit", shaders::kLitVertex, shaders::kLitFragment);
  litCutout_ = device_->BuildProgram("lit cut-out", shaders::kLitVertex, cutout + shaders::kLitFragment);
  depth_ = device_->BuildProgram("depth", shaders::kDepthVertex, shaders::kDepthFragment);
  depthCutout_ = device_->BuildProgram("depth cut-out", shaders::kDepthVertex, cutout + shaders::kDepthFragment);
  sprite_ = device_->BuildProgram("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment);
  // One failed build is enough to leave the renderer unusable, so the passes need no null checks
  // on their programs.
  return lit_ && litCutout_ && depth_ && depthCutout_ && sprite_;
}

// Returns the mesh's GPU copy with its vertex array bound, which the callers rely on for
// BindInstances and the draw. Keying by uid rather than address means a new mesh at a freed
// address can't pick up the old copy.
GlRenderer::GpuMesh& GlRenderer::MeshFor(const Mesh& mesh) {
  auto& slot = meshes_[mesh.Uid()];
  bool fresh = !slot;
  if (fresh) {
    slot = std::make_unique<GpuMesh>();
    slot->vao.Bind();
    // The vertex array records the buffer names, not their contents, so the layout is set once
    // here, before there is data. Later uploads into the same buffers need no new pointers.
    slot->vbo.BindVertices();
    slot->ibo.BindIndices();
    const size_t stride = sizeof(Vertex);
    GlVertexArray::Attribute(0, 3, stride, offsetof(Vertex, position));
    GlVertexArray::Attribute(1, 3, stride, offsetof(Vertex, normal));
    GlVertexArray::Attribute(2, 2, stride, offsetof(Vertex, uv));
    // The instance's model matrix (four columns) and colour, pointed at the
    // batch's part of the instance buffer before each draw.
    for (GLuint a : {3u, 4u, 5u, 6u, 7u, kRoundingAttribute}) {
      // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
      // Without it the matrix would change between the corners of a triangle.
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  } else {
    slot->vao.Bind();
  }
  // An unchanged mesh costs only the bind. Changes reach the GPU through the version alone, so a
  // change to vertices, indices or colours that does not raise it stays invisible here.
  if (fresh || slot->version != mesh.Version()) {
    slot->vbo.SetVertices(mesh.Vertices().data(), mesh.Vertices().size() * sizeof(Vertex),
                          mesh.BlendShapeCount() ? BufferUsage::Dynamic : BufferUsage::Static);
    slot->ibo.SetIndices(mesh.Indices().data(), mesh.Indices().size() * sizeof(uint32_t), BufferUsage::Static);
    // Vertex colours when the mesh has them (a merged batch); otherwise the
    // attribute reads the constant white set before each pass.
    if (!mesh.Colors().empty()) {
      slot->cbo.SetVertices(mesh.Colors().data(), mesh.Colors().size() * sizeof(Vec4), BufferUsage::Static);
      // Has to follow the colour upload directly, since the pointer takes the buffer bound at that
      // moment.
      GlVertexArray::Attribute(kColorAttribute, 4, sizeof(Vec4), 0);
    } else {
      // A mesh can lose its colours between versions; an array left enabled would go on reading
      // the old ones.
      glDisableVertexAttribArray(kColorAttribute);
    }
    slot->version = mesh.Version();
  }
  slot->lastUsed = device_->Frame();
  return *slot;
}

void GlRenderer::BindTexture(const Texture* texture) { device_->BindTexture(texture, TextureSampling::Mipmapped); }

// Selects a batch by moving the attribute pointers, because GL 3.3 and GLES 3.0 have no draw call
// with a base instance. The pointers are stored in the bound vertex array, so MeshFor must run
// first. A batch with firstInstance 10 starts 10 * sizeof(InstanceData) bytes into the buffer.
void GlRenderer::BindInstances(const GlBuffer& buffer, size_t offset) {
  buffer.BindVertices();
  const size_t stride = sizeof(InstanceData);
  for (GLuint c = 0; c < 4; ++c)
    GlVertexArray::Point(3 + c, 4, stride, offset + offsetof(InstanceData, model) + c * sizeof(Vec4));
  GlVertexArray::Point(7, 4, stride, offset + offsetof(InstanceData, color));
  GlVertexArray::Point(kRoundingAttribute, 4, stride, offset + offsetof(InstanceData, rounding));
}

void GlRenderer::Render(int width, int height, bool toWindow) {
  if (!ok_) return;
  device_->BeginFrame();
  stats_ = {};
  // A window without area reports 0; the target and the viewport get at least one pixel a side.
  width = std::max(1, width);
  height = std::max(1, height);
  target_ = &device_->Target(width, height, samples_);
  target_->BindMultisampled();
  glViewport(0, 0, width, height);
  // Clears obey the scissor box and the write masks, so values left from an earlier frame could
  // keep part of the target from being cleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  std::vector<Camera*> cameras;
  // Without a current runtime or a RenderWorld the camera list stays empty and the frame is just
  // the clear colour below.
  if (Runtime::HasCurrent())
    if (RenderWorld* w = Runtime::Current().Find<RenderWorld>()) cameras = w->cameras.Items();
  // Lower depth draws first, so higher ones land on top. The sort is stable, so cameras of equal
  // depth keep the world's order and don't swap between frames. It works on a copy of the list.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) {
    // Nothing looks at the world: a calm dark blue, never black.
    glClearColor(0.12f, 0.16f, 0.22f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* c : cameras) RenderCamera(*c, width, height);
  device_->ReleaseSampler();

  target_->Resolve();
  // The overlays draw over the resolved picture, so the window and a
  // screenshot show the same frame.
  if (!overlays_.empty()) {
    target_->BindResolved();
    for (auto& pass : overlays_) pass->Draw(*device_, width, height);
    device_->ReleaseSampler();
  }
  if (toWindow) target_->ShowInWindow();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Runs after the drawing, when the meshes of this frame have already been stamped with its
  // number.
  if (device_->Frame() % 60 == 0) Evict();
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    // The counter is static, so at most five such errors are logged per process, not per renderer;
    // a fault that repeats each frame would otherwise flood the log.
    static int reported = 0;
    if (reported++ < 5) log::Error("Render", "GL error 0x{:x} in frame {}", err, device_->Frame());
  }
}

// Draws one camera into its own rectangle of the target. Statistics are added up rather than set,
// since several cameras can share a frame.
void GlRenderer::RenderCamera(const Camera& camera, int width, int height) {
  RenderWorld& world = Runtime::Current().Get<RenderWorld>();
  list_.Build(world, camera);
  stats_.visibleRenderers += list_.visibleRenderers;
  stats_.culledRenderers += list_.culledRenderers;
  if (list_.shadows) ShadowPass();

  // ShadowPass may have left its own framebuffer and viewport in place, so both are set again
  // here.
  target_->BindMultisampled();
  const ViewportRect& r = camera.Rect();
  GLint x = static_cast<GLint>(r.x * width), y = static_cast<GLint>(r.y * height);
  glViewport(x, y, camera.PixelWidth(), camera.PixelHeight());
  // glClear ignores the viewport but obeys the scissor. Without the box, a camera covering half
  // the picture would wipe the other half too.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, camera.PixelWidth(), camera.PixelHeight());
  // The depth clear does nothing while depth writes are off.
  glDepthMask(GL_TRUE);
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    const Vec4& c = camera.backgroundColor;
    glClearColor(c.x, c.y, c.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  // Meshes are wound with outward right-handed normals; the +Z-forward view
  // mirrors them, so their front faces arrive clockwise.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  const RenderSettings& s = world.settings;
  // Uniforms belong to a program, so both builds need the full set. lit_ comes last and is
  // therefore the one in use when current_ is set to it below.
  for (GlProgram* lit : {litCutout_.get(), lit_.get()}) {
    lit->Use();
    lit->Set("uViewProj", camera.ViewProjectionMatrix());
    lit->Set("uLightViewProj", list_.lightViewProj);
    lit->Set("uLightDir", list_.lightDirection);
    lit->Set("uLightColor", list_.lightColor);
    lit->Set("uAmbientSky", s.ambientSky * s.ambientIntensity);
    lit->Set("uAmbientGround", s.ambientGround * s.ambientIntensity);
    lit->Set("uViewDir", -camera.transform().Forward());
    lit->Set("uViewerFill", s.viewerFill);
    lit->Set("uShadows", list_.shadows ? (list_.softShadows ? 2 : 1) : 0);
    lit->Set("uShadowStrength", list_.shadowStrength);
    // Scaled down for the shader: a bias of 0.04 arrives as 0.0004.
    lit->Set("uShadowBias", list_.shadowBias * 0.01f);
    lit->Set("uShadowTexel", shadowSize_ > 0 ? 1.0f / static_cast<float>(shadowSize_) : 0.0f);
    // Look up the shadow a little off the surface, by about a texel.
    float texelWorld = 2.0f / std::max(1e-6f, std::fabs(list_.lightViewProj[0][0])) / std::max(1, shadowSize_);
    lit->Set("uNormalOffset", texelWorld * 1.5f);
    lit->Set("uTexture", 0);
    lit->Set("uShadowMap", 1);
  }
  current_ = lit_.get();
  // The shadow map sits on unit 1, where uShadowMap looks. Unit 0 is made active again for the
  // material textures.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE0);

  // This constant belongs to the context, not to a vertex array, so one call serves all meshes
  // without colours.
  glVertexAttrib4f(kColorAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
  // One upload holds the instances of both mesh passes; the batches only differ in their offset
  // into it.
  instanceBuffer_->SetVertices(list_.instances.data(), list_.instances.size() * sizeof(InstanceData),
                               BufferUsage::Stream);
  glDisable(GL_BLEND);
  // Opaque meshes fill the depth buffer first, so that the sorted ones and the sprites blend over
  // a finished picture and are hidden behind nearer surfaces.
  MeshPass(list_.opaque, camera);
  MeshPass(list_.sorted, camera);
  SpritePass(camera);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // With no vertex array bound, a later index buffer bind can't alter the last mesh's.
  glBindVertexArray(0);
}

// Renders the casters' depth from the light into shadowTexture_, or keeps the map from an earlier
// frame. The texture is made anew when the wanted size, at least 256, differs from shadowSize_;
// that starts at 0, so the first call makes it.
void GlRenderer::ShadowPass() {
  int size = std::max(256, Runtime::Current().Get<RenderWorld>().settings.shadowMapSize);
  if (size != shadowSize_) {
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Only level 0 exists, so the filter must not use mipmaps; GL's default would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing depths, not the depth itself, and linear filtering
    // can then blend neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // There is no colour attachment, so drawing and reading colour are switched off. glDrawBuffers
    // is used because GLES has no glDrawBuffer.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      log::Error("Render", "shadow map {}x{} incomplete", size, size);
    shadowSize_ = size;
    // The new texture is empty, so it has to be drawn even if no caster moved.
    shadowDrawn_ = false;
  }
  // Standing still, the store casts the same shadows frame after frame.
  if (shadowDrawn_ && !list_.shadowsChanged) {
    ++stats_.shadowMapsKept;
    return;
  }
  shadowDrawn_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both sides of a surface cast, so open or single-sided meshes throw a shadow whichever way they
  // face the light.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep slopes (factor 1.5) plus 3 of the
  // smallest depth steps, so that lit surfaces don't shadow themselves. It adds to the bias in the
  // lit shader.
  glPolygonOffset(1.5f, 3.0f);
  glVertexAttrib4f(kColorAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
  // As with the lit builds, the plain one comes last and matches current below.
  for (GlProgram* depth : {depthCutout_.get(), depth_.get()}) {
    depth->Use();
    depth->Set("uLightViewProj", list_.lightViewProj);
    depth->Set("uTexture", 0);
  }
  GlProgram* current = depth_.get();
  glActiveTexture(GL_TEXTURE0);
  casterBuffer_->SetVertices(list_.casterInstances.data(), list_.casterInstances.size() * sizeof(InstanceData),
                             BufferUsage::Stream);
  for (const MeshBatch& b : list_.casters) {
    GpuMesh& gm = MeshFor(*b.mesh);
    BindInstances(*casterBuffer_, b.firstInstance * sizeof(InstanceData));
    GlProgram* wanted = b.state.alphaTest ? depthCutout_.get() : depth_.get();
    if (wanted != current) (current = wanted)->Use();
    current->Set("uAlphaTest", b.state.alphaTest ? 1 : 0);
    current->Set("uCutoff", b.state.cutoff);
    if (b.state.alphaTest) BindTexture(b.state.texture);
    const SubMesh& sm = b.mesh->SubMeshes()[b.subMesh];
    // The start is given in bytes: indexStart 6 is offset 24 with four-byte indices.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(sm.indexStart * sizeof(uint32_t)),
                            static_cast<GLsizei>(b.instanceCount));
    (void)gm;
    // Widened before multiplying: 36 indices in 10 instances count as 12 * 10 = 120 triangles.
    stats_.shadowTriangles += int64_t(sm.indexCount / 3) * b.instanceCount;
    ++stats_.drawCalls;
    ++stats_.shadowDrawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws batches in the order given, which the blended ones depend on. Blend and depth-write state
// is set for each batch and left as the last one had it; RenderCamera resets it afterwards.
void GlRenderer::MeshPass(const std::vector<MeshBatch>& batches, const Camera&) {
  for (const MeshBatch& b : batches) {
    const DrawState& st = b.state;
    if (st.blend) {
      glEnable(GL_BLEND);
      glBlendFunc(GlFactor(st.src), GlFactor(st.dst));
    } else {
      glDisable(GL_BLEND);
    }
    glDepthMask(st.zWrite ? GL_TRUE : GL_FALSE);
    GlProgram* wanted = st.alphaTest ? litCutout_.get() : lit_.get();
    // current_ lasts across the opaque and sorted passes, so the program is switched only when the
    // cut-out need changes.
    if (wanted != current_) (current_ = wanted)->Use();
    GlProgram& lit = *current_;
    lit.Set("uUseTexture", st.texture ? 1 : 0);
    lit.Set("uAlphaTest", st.alphaTest ? 1 : 0);
    lit.Set("uCutoff", st.cutoff);
    lit.Set("uBlend", st.blend ? 1 : 0);
    lit.Set("uPremultiply", st.premultiply ? 1 : 0);
    lit.Set("uUnlit", st.unlit ? 1 : 0);
    // Overrides the camera-wide value, as a material can refuse shadows: 0 none, 1 hard, 2 soft.
    lit.Set("uShadows", list_.shadows && st.receiveShadows ? (list_.softShadows ? 2 : 1) : 0);
    BindTexture(st.texture);
    MeshFor(*b.mesh);
    BindInstances(*instanceBuffer_, b.firstInstance * sizeof(InstanceData));
    const SubMesh& sm = b.mesh->SubMeshes()[b.subMesh];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(sm.indexStart * sizeof(uint32_t)),
                            static_cast<GLsizei>(b.instanceCount));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(b.instanceCount);
    stats_.triangles += int64_t(sm.indexCount / 3) * b.instanceCount;
  }
}

// Puts another program in use without touching current_, so it has to run after the mesh passes.
// Culling is turned back on at the end.
void GlRenderer::SpritePass(const Camera& camera) {
  if (list_.spriteBatches.empty()) return;
  sprite_->Use();
  sprite_->Set("uViewProj", camera.ViewProjectionMatrix());
  sprite_->Set("uTexture", 0);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Sprites are still tested against the meshes' depth but write none, so one sprite can't cut a
  // hole in another.
  glDepthMask(GL_FALSE);
  spriteVao_->Bind();
  spriteBuffer_->SetVertices(list_.sprites.data(), list_.sprites.size() * sizeof(SpriteInstance), BufferUsage::Stream);
  const size_t stride = sizeof(SpriteInstance);
  for (const SpriteBatch& b : list_.spriteBatches) {
    size_t base = b.first * sizeof(SpriteInstance);
    GlVertexArray::Point(1, 3, stride, base + offsetof(SpriteInstance, center));
    GlVertexArray::Point(2, 3, stride, base + offsetof(SpriteInstance, right));
    GlVertexArray::Point(3, 3, stride, base + offsetof(SpriteInstance, up));
    GlVertexArray::Point(4, 4, stride, base + offsetof(SpriteInstance, color));
    // With alpha 0.5, a sprite value of 0.8 over 0.4 gives 0.4 + 0.4 = 0.8 when additive and 0.4 +
    // 0.2 = 0.6 otherwise.
    glBlendFunc(GL_SRC_ALPHA, b.blend == SpriteBlend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    BindTexture(b.texture);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
    stats_.sprites += static_cast<int>(b.count);
  }
  glEnable(GL_CULL_FACE);
}

// False before the first Render, as there is no target yet. The size is that of the last frame
// drawn and is filled in even if the read fails.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!ok_ || !target_) return false;
  width = target_->Width();
  height = target_->Height();
  return target_->Read(rgba);
}

void GlRenderer::Finish() { glFinish(); }

// Render calls this when the frame number divides by 60, so a copy can outlive the limit a little.
// One last used in frame 100 stays at frame 360 (260 frames) and goes at 420 (320). A mesh drawn
// again later is simply uploaded anew.
void GlRenderer::Evict() {
  const int64_t frame = device_->Frame();
  std::erase_if(meshes_, [&](const auto& kv) { return frame - kv.second->lastUsed > kEvictAfterFrames; });
  device_->EvictUnused(kEvictAfterFrames);
}

}  // namespace engine
