// GL drawing of the draw lists: shadow map, instanced meshes, sprites,
// multisampled target and its resolve.
#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/shaders.h"

namespace engine {

namespace {

// Draws each camera's draw list into a multisampled framebuffer, resolves that into a
// single-sampled one, and copies the result to the window on request. For each camera the list is
// rebuilt, the shadow map is drawn first if shadows are on, then opaque meshes, sorted meshes and
// sprites. Meshes and textures are uploaded on demand, re-uploaded when their version changes, and
// stamped with the frame number so idle ones can be dropped. The passes share GL state: a vertex
// array must be bound before instance attributes are set, and depth writes must be on before a
// depth clear.
constexpr int64_t kEvictAfterFrames = 300;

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
  return GL_ONE;
}

// Returns 0 on failure, which GL never gives out as a shader name, so the caller can test the
// result directly. The name is used for the log message alone.
GLuint Compile(GLenum kind, const std::string& source, const char* name) {
  GLuint s = glCreateShader(kind);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetShaderInfoLog(s, sizeof info, nullptr, info);
    log::Error("Render", "shader '{}' ({}) does not compile: {}", name,
               kind == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// Owns its GL objects: erasing the map entry frees them, so a GL context must be current at that
// moment. Names still 0 are ignored by the delete calls.
struct GlRenderer::GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint32_t version = 0;
  int64_t lastUsed = 0;
  ~GpuMesh() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
};

struct GlRenderer::GpuTexture {
  GLuint id = 0;
  uint32_t version = 0;
  int64_t lastUsed = 0;
  ~GpuTexture() { glDeleteTextures(1, &id); }
};

struct GlRenderer::Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  ~Program() { glDeleteProgram(id); }
  // Caches the location by name, including the -1 GL gives for a uniform the linked program does
  // not use. GL ignores writes to -1, so setting such a uniform does nothing.
  GLint Loc(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    GLint l = glGetUniformLocation(id, name);
    locations.emplace(name, l);
    return l;
  }
  // The Set overloads write to whichever program is in use, not to the one owning the locations,
  // so glUseProgram with this id must come first.
  void Set(const char* n, int v) { glUniform1i(Loc(n), v); }
  void Set(const char* n, float v) { glUniform1f(Loc(n), v); }
  void Set(const char* n, const Vec3& v) { glUniform3fv(Loc(n), 1, glm::value_ptr(v)); }
  void Set(const char* n, const Mat4& m) { glUniformMatrix4fv(Loc(n), 1, GL_FALSE, glm::value_ptr(m)); }
};

struct GlRenderer::Targets {
  int width = 0, height = 0, samples = 0;
  GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
  GLuint resolveFbo = 0, resolveColor = 0;
  ~Targets() {
    glDeleteFramebuffers(1, &msaaFbo);
    glDeleteFramebuffers(1, &resolveFbo);
    GLuint rbs[] = {msaaColor, msaaDepth, resolveColor};
    glDeleteRenderbuffers(3, rbs);
  }
};

GlRenderer::GlRenderer(GlApi api, int msaaSamples) : api_(api), samples_(std::max(0, msaaSamples)) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  description_ = std::string(version ? version : "?") + ", " + (renderer ? renderer : "?");
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The request is clamped at both ends: 8 samples on a context that allows 4 become 4, and -1
  // becomes 0, which gives ordinary single-sampled storage.
  samples_ = std::min(samples_, static_cast<int>(maxSamples));
  // Returning early leaves ok_ false, which turns Render and ReadPixels into no-ops. The buffer
  // names are then still 0, which the destructor can pass to GL without effect.
  if (!BuildPrograms()) return;

  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &casterBuffer_);
  glGenBuffers(1, &spriteBuffer_);

  // One white texel stands in for "no texture".
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // The sprite quad: four corners, drawn as a strip.
  const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &spriteVao_);
  glBindVertexArray(spriteVao_);
  glGenBuffers(1, &spriteCorners_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  // Attributes 1 to 4 advance once per sprite instead of once per corner. These switches are
  // stored in the vertex array, while SpritePass sets the pointers again for each batch.
  for (GLuint a = 1; a <= 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);

  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    log::Error("Render", "GL error 0x{:x} while setting up the renderer", err);
    return;
  }
  ok_ = true;
  log::Info("Render", "renderer ready: {} ({}x MSAA)", description_, samples_);
}

// Needs the context still current. The programs are freed after this body, when the unique_ptr
// members are destroyed, so the context has to outlive the whole object.
GlRenderer::~GlRenderer() {
  meshes_.clear();
  textures_.clear();
  targets_.reset();
  glDeleteTextures(1, &whiteTexture_);
  GLuint buffers[] = {instanceBuffer_, casterBuffer_, spriteBuffer_, spriteCorners_};
  glDeleteBuffers(4, buffers);
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
}

bool GlRenderer::BuildPrograms() {
  // GLSL wants the version directive ahead of everything else, so it is put in front of the shared
  // shader bodies. ES also needs default precisions, because its fragment shaders have none for
  // float.
  std::string head =
      api_ == GlApi::Gles30 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  auto link = [&](const char* vs, const char* fs, const char* name) -> std::unique_ptr<Program> {
    GLuint v = Compile(GL_VERTEX_SHADER, head + vs, name);
    GLuint f = Compile(GL_FRAGMENT_SHADER, head + fs, name);
    // Both stages are compiled before this test, so one run logs the errors of both. Deleting the
    // name 0 has no effect, which lets a half-failed pair share this path.
    if (!v || !f) {
      glDeleteShader(v);
      glDeleteShader(f);
      return nullptr;
    }
    auto p = std::make_unique<Program>();
    p->id = glCreateProgram();
    glAttachShader(p->id, v);
    glAttachShader(p->id, f);
    glLinkProgram(p->id);
    // The shaders are still attached, so GL only marks them for deletion and frees them together
    // with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p->id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char info[2048] = {};
      glGetProgramInfoLog(p->id, sizeof info, nullptr, info);
      log::Error("Render", "program '{}' does not link: {}", name, info);
      return nullptr;
    }
    return p;
  };
  // All three programs are built before the result is tested, so a failure in one does not hide
  // the log messages of the others.
  lit_ = link(shaders::kLitVertex, shaders::kLitFragment, "lit");
  depth_ = link(shaders::kDepthVertex, shaders::kDepthFragment, "depth");
  sprite_ = link(shaders::kSpriteVertex, shaders::kSpriteFragment, "sprite");
  return lit_ && depth_ && sprite_;
}

// Rebuilds the targets only when the size changes. The sample count needs no check because it is
// fixed after construction.
void GlRenderer::EnsureTargets(int width, int height) {
  if (targets_ && targets_->width == width && targets_->height == height) return;
  // The old targets go first, so that both sets do not take up GPU memory at once during a resize.
  targets_.reset();
  auto t = std::make_unique<Targets>();
  t->width = width;
  t->height = height;
  t->samples = samples_;
  GLuint rbs[3];
  glGenRenderbuffers(3, rbs);
  t->msaaColor = rbs[0];
  t->msaaDepth = rbs[1];
  t->resolveColor = rbs[2];
  glBindRenderbuffer(GL_RENDERBUFFER, t->msaaColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, t->msaaDepth);
  // Colour and depth must have the same sample count, or the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, t->resolveColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &t->msaaFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t->msaaFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->msaaColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t->msaaDepth);
  GLenum s1 = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glGenFramebuffers(1, &t->resolveFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t->resolveFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->resolveColor);
  GLenum s2 = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (s1 != GL_FRAMEBUFFER_COMPLETE || s2 != GL_FRAMEBUFFER_COMPLETE)
    log::Error("Render", "offscreen target {}x{} incomplete (0x{:x}, 0x{:x})", width, height, s1, s2);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  targets_ = std::move(t);
}

// Returns with the mesh's vertex array bound, and callers depend on that: BindInstances and the
// draw call after it both act on the bound array.
GlRenderer::GpuMesh& GlRenderer::MeshFor(const Mesh& mesh) {
  auto& slot = meshes_[mesh.Uid()];
  bool fresh = !slot;
  if (fresh) {
    slot = std::make_unique<GpuMesh>();
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ibo);
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    // The index buffer binding is recorded in the vertex array, so binding the array later brings
    // it back. The GL_ARRAY_BUFFER binding is not recorded; each attribute pointer captures it
    // when it is set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Attributes 3 to 6 take the columns of the model matrix and 7 the colour, one step per
    // instance. Their pointers are left to BindInstances, since they differ from batch to batch.
    for (GLuint a = 3; a <= 7; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  } else {
    glBindVertexArray(slot->vao);
  }
  // Only the contents are replaced here. The buffer names stay the same, so the attribute pointers
  // in the vertex array remain valid after a re-upload.
  if (fresh || slot->version != mesh.Version()) {
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
                 mesh.Vertices().data(), mesh.BlendShapeCount() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    // No bind is needed for the indices: the vertex array bound above already selects this mesh's
    // index buffer.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    slot->version = mesh.Version();
  }
  slot->lastUsed = frame_;
  return *slot;
}

// Binds on the active texture unit while uploading, so unit 0 has to be active or the shadow map
// on unit 1 would be displaced. For null it returns the white texel unbound, which is why callers
// bind the returned name themselves.
unsigned GlRenderer::TextureFor(const Texture* texture) {
  if (!texture) return whiteTexture_;
  auto& slot = textures_[texture->Uid()];
  bool fresh = !slot;
  if (fresh) {
    slot = std::make_unique<GpuTexture>();
    glGenTextures(1, &slot->id);
  }
  glBindTexture(GL_TEXTURE_2D, slot->id);
  if (fresh || slot->version != texture->Version()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->Pixels().data());
    // The minifying filter below reads mipmaps, so they must be rebuilt with each upload or
    // smaller views would show old pixels.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    slot->version = texture->Version();
  }
  slot->lastUsed = frame_;
  return slot->id;
}

// Starts the instance attributes at a byte offset, because GL 3.3 and GLES 3.0 draws have no
// base-instance argument. A batch whose first instance is 10 passes 10 * sizeof(InstanceData), and
// instance 0 of the draw then reads element 10. The vertex array of the mesh must be bound
// already.
void GlRenderer::BindInstances(unsigned buffer, size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const GLsizei stride = sizeof(InstanceData);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(InstanceData, model) + c * sizeof(Vec4)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offset + offsetof(InstanceData, color)));
}

void GlRenderer::Render(int width, int height, bool toWindow) {
  if (!ok_) return;
  // Counted up before anything is drawn, so resources used in this frame are stamped with its
  // number.
  ++frame_;
  stats_ = {};
  // A minimised window can report a size of 0, and a framebuffer with a zero-sized attachment is
  // incomplete.
  width = std::max(1, width);
  height = std::max(1, height);
  EnsureTargets(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, targets_->msaaFbo);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  // Clears obey the depth and colour masks and the scissor, so all three are reset in case other
  // code drawing in the same context changed them.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  std::vector<Camera*> cameras;
  if (Runtime::HasCurrent())
    if (RenderWorld* w = Runtime::Current().Find<RenderWorld>()) cameras = w->cameras.Items();
  // Lower depth is drawn first, so higher cameras land on top. The stable sort keeps the list
  // order for equal depths, and it works on a copy, leaving the registry untouched.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) {
    // Nothing looks at the world: a calm dark blue, never black.
    glClearColor(0.12f, 0.16f, 0.22f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* c : cameras) RenderCamera(*c, width, height);

  glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_->msaaFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targets_->resolveFbo);
  // Averages the samples into the plain target. A multisampled blit needs source and destination
  // rectangles of equal size, which is why both come from the same width and height.
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  if (toWindow) {
    // Copying from the resolved picture keeps the window's colour format out of the multisample
    // resolve, which is stricter about matching formats.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_->resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (frame_ % 60 == 0) Evict();
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    // Static, so the limit of five messages holds for the whole process and an error repeated
    // every frame does not flood the log.
    static int reported = 0;
    if (reported++ < 5) log::Error("Render", "GL error 0x{:x} in frame {}", err, frame_);
  }
}

void GlRenderer::RenderCamera(const Camera& camera, int width, int height) {
  RenderWorld& world = Runtime::Current().Get<RenderWorld>();
  list_.Build(world, camera);
  // Statistics add up over the cameras, so a renderer seen by two of them is counted twice.
  stats_.visibleRenderers += list_.visibleRenderers;
  stats_.culledRenderers += list_.culledRenderers;
  // Runs before the main framebuffer is bound, because the shadow pass changes both the
  // framebuffer and the viewport.
  if (list_.shadows) ShadowPass();

  glBindFramebuffer(GL_FRAMEBUFFER, targets_->msaaFbo);
  const ViewportRect& r = camera.Rect();
  // The rectangle holds fractions of the target, with y counted from the bottom as in GL: x = 0.5
  // at a width of 1280 starts at pixel 640.
  GLint x = static_cast<GLint>(r.x * width), y = static_cast<GLint>(r.y * height);
  glViewport(x, y, camera.PixelWidth(), camera.PixelHeight());
  // A clear ignores the viewport, so the scissor is what keeps this camera from wiping the areas
  // of the others. It is switched off again below, since a shadow map clear must cover the whole
  // map.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, camera.PixelWidth(), camera.PixelHeight());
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

  glUseProgram(lit_->id);
  const RenderSettings& s = world.settings;
  lit_->Set("uViewProj", camera.ViewProjectionMatrix());
  lit_->Set("uLightViewProj", list_.lightViewProj);
  lit_->Set("uLightDir", list_.lightDirection);
  lit_->Set("uLightColor", list_.lightColor);
  lit_->Set("uAmbientSky", s.ambientSky * s.ambientIntensity);
  lit_->Set("uAmbientGround", s.ambientGround * s.ambientIntensity);
  // Negated so that it points from the scene back towards the viewer.
  lit_->Set("uViewDir", -camera.transform().Forward());
  lit_->Set("uViewerFill", s.viewerFill);
  // 0 means no shadows, 1 hard and 2 soft. MeshPass sets this again per batch, as a material may
  // refuse shadows.
  lit_->Set("uShadows", list_.shadows ? (list_.softShadows ? 2 : 1) : 0);
  lit_->Set("uShadowStrength", list_.shadowStrength);
  lit_->Set("uShadowBias", list_.shadowBias * 0.01f);
  lit_->Set("uShadowTexel", shadowSize_ > 0 ? 1.0f / static_cast<float>(shadowSize_) : 0.0f);
  // Look up the shadow a little off the surface, by about a texel.
  float texelWorld = 2.0f / std::max(1e-6f, std::fabs(list_.lightViewProj[0][0])) / std::max(1, shadowSize_);
  lit_->Set("uNormalOffset", texelWorld * 1.5f);
  lit_->Set("uTexture", 0);
  lit_->Set("uShadowMap", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  // Back to unit 0, where TextureFor and the passes bind their textures.
  glActiveTexture(GL_TEXTURE0);

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // One upload serves both mesh passes, with each batch picking its range by offset. Giving the
  // buffer new storage also lets draws already queued for an earlier camera keep their old data.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list_.instances.size() * sizeof(InstanceData)),
               list_.instances.data(), GL_STREAM_DRAW);
  glDisable(GL_BLEND);
  // Opaque meshes go first so that their depth is in place when the sorted ones and the sprites
  // are tested against it.
  MeshPass(list_.opaque, camera);
  MeshPass(list_.sorted, camera);
  SpritePass(camera);
  glDisable(GL_BLEND);
  // Sprites and some materials turn depth writes off; left that way, a later depth clear would do
  // nothing.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlRenderer::ShadowPass() {
  int size = std::max(256, Runtime::Current().Get<RenderWorld>().settings.shadowMapSize);
  // shadowSize_ starts at 0 and the wanted size is at least 256, so the first pass creates the
  // map. After that it is rebuilt only when the setting changes.
  if (size != shadowSize_) {
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns the result of testing a reference depth instead of the
    // stored depth, and linear filtering blends neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are both switched off. The
    // plural call is used because GLES lacks glDrawBuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      log::Error("Render", "shadow map {}x{} incomplete", size, size);
    shadowSize_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both sides of a triangle cast, so open or single-sided meshes throw a shadow whichever way
  // they face the light.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more on steep slopes, to stop surfaces from
  // shadowing themselves. It is disabled after the loop so that normal drawing is not shifted.
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depth_->id);
  depth_->Set("uLightViewProj", list_.lightViewProj);
  depth_->Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, casterBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list_.casterInstances.size() * sizeof(InstanceData)),
               list_.casterInstances.data(), GL_STREAM_DRAW);
  for (const MeshBatch& b : list_.casters) {
    // Called for its side effect of binding the vertex array, which must happen before
    // BindInstances writes pointers into it.
    GpuMesh& gm = MeshFor(*b.mesh);
    BindInstances(casterBuffer_, b.firstInstance * sizeof(InstanceData));
    depth_->Set("uAlphaTest", b.state.alphaTest ? 1 : 0);
    depth_->Set("uCutoff", b.state.cutoff);
    if (b.state.alphaTest) glBindTexture(GL_TEXTURE_2D, TextureFor(b.state.texture));
    const SubMesh& sm = b.mesh->SubMeshes()[b.subMesh];
    // The index start is turned into bytes: with 4-byte indices, a submesh starting at index 36 is
    // read from byte 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(sm.indexStart * sizeof(uint32_t)),
                            static_cast<GLsizei>(b.instanceCount));
    (void)gm;
    ++stats_.drawCalls;
    ++stats_.shadowDrawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Expects lit_ to be in use and the camera's instances to be in instanceBuffer_, both arranged by
// RenderCamera. State is set for every batch, so none leaks from one to the next.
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
    lit_->Set("uUseTexture", st.texture ? 1 : 0);
    lit_->Set("uAlphaTest", st.alphaTest ? 1 : 0);
    lit_->Set("uCutoff", st.cutoff);
    lit_->Set("uBlend", st.blend ? 1 : 0);
    lit_->Set("uPremultiply", st.premultiply ? 1 : 0);
    lit_->Set("uUnlit", st.unlit ? 1 : 0);
    lit_->Set("uShadows", list_.shadows && st.receiveShadows ? (list_.softShadows ? 2 : 1) : 0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(st.texture));
    MeshFor(*b.mesh);
    BindInstances(instanceBuffer_, b.firstInstance * sizeof(InstanceData));
    const SubMesh& sm = b.mesh->SubMeshes()[b.subMesh];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(sm.indexStart * sizeof(uint32_t)),
                            static_cast<GLsizei>(b.instanceCount));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(b.instanceCount);
    // A submesh of 36 indices drawn 10 times adds 12 * 10 = 120. The cast comes first so that the
    // product is formed in 64 bits.
    stats_.triangles += int64_t(sm.indexCount / 3) * b.instanceCount;
  }
}

void GlRenderer::SpritePass(const Camera& camera) {
  if (list_.spriteBatches.empty()) return;
  glUseProgram(sprite_->id);
  sprite_->Set("uViewProj", camera.ViewProjectionMatrix());
  sprite_->Set("uTexture", 0);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Sprites are still tested against depth, so nearer meshes hide them, but they write none and so
  // cannot cut holes in one another.
  glDepthMask(GL_FALSE);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list_.sprites.size() * sizeof(SpriteInstance)),
               list_.sprites.data(), GL_STREAM_DRAW);
  const GLsizei stride = sizeof(SpriteInstance);
  for (const SpriteBatch& b : list_.spriteBatches) {
    size_t base = b.first * sizeof(SpriteInstance);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(SpriteInstance, center)));
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(SpriteInstance, right)));
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(SpriteInstance, up)));
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(SpriteInstance, color)));
    // Both modes weight the sprite by its alpha. Additive keeps the full background and so only
    // brightens, while the other fades the background out by the same alpha.
    glBlendFunc(GL_SRC_ALPHA, b.blend == SpriteBlend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
    stats_.sprites += static_cast<int>(b.count);
  }
  glEnable(GL_CULL_FACE);
}

// Reads the resolved target, since glReadPixels cannot read a multisampled one. Returns false
// before the first Render, leaving the outputs untouched.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!ok_ || !targets_) return false;
  width = targets_->width;
  height = targets_->height;
  std::vector<uint8_t> raw(size_t(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_->resolveFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run from the bottom.
  rgba.resize(raw.size());
  size_t row = size_t(width) * 4;
  // Flips the rows: at a height of 3, output row 0 comes from raw row 2 and row 2 from raw row 0.
  for (int y = 0; y < height; ++y) std::memcpy(&rgba[size_t(y) * row], &raw[size_t(height - 1 - y) * row], row);
  // Blending also changes the target's alpha, so it is overwritten to keep the picture opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return glGetError() == GL_NO_ERROR;
}

void GlRenderer::Finish() { glFinish(); }

// Runs every 60th frame. A mesh last used in frame 100 is kept at frame 360, being 260 frames old,
// and dropped at frame 420, when its age of 320 exceeds the limit.
void GlRenderer::Evict() {
  std::erase_if(meshes_, [&](const auto& kv) { return frame_ - kv.second->lastUsed > kEvictAfterFrames; });
  std::erase_if(textures_, [&](const auto& kv) { return frame_ - kv.second->lastUsed > kEvictAfterFrames; });
}

}  // namespace engine
