// The GL device: programs, the shared texture copies, buffers, vertex arrays
// and the offscreen target.
#include "engine/render/gl_device.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

GLenum GlUsage(BufferUsage u) {
  switch (u) {
    case BufferUsage::Static:
      return GL_STATIC_DRAW;
    case BufferUsage::Dynamic:
      return GL_DYNAMIC_DRAW;
    case BufferUsage::Stream:
      return GL_STREAM_DRAW;
  }
  // Reached only by a value outside the enumerators, since each of the three returns in its case.
  return GL_STATIC_DRAW;
}

// Anything but the vertex stage reads as "fragment", which holds because BuildProgram compiles
// just those two.
const char* StageName(GLenum stage) { return stage == GL_VERTEX_SHADER ? "vertex" : "fragment"; }

// GL's info log, without the trailing line break most drivers add.
std::string TrimmedLog(std::string text) {
  // The NUL matters: callers size the string by GL's log length, which counts the terminator, so
  // "bad\n" arrives as five characters and leaves as "bad". A log holding nothing but its
  // terminator ends empty and gets the placeholder text.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\0'))
    text.pop_back();
  return text.empty() ? "(the driver gives no reason)" : text;
}

}  // namespace

// ---------------------------------------------------------------- programs

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::Use() const { glUseProgram(id_); }

// A name the linked program does not use gives -1, which is remembered like any other location; GL
// silently ignores uniforms set at -1, so setting one the compiler removed is harmless. Remembered
// locations hold as long as the program is not linked again.
int GlProgram::Loc(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint l = glGetUniformLocation(id_, name);
  locations_.emplace(name, l);
  return l;
}

// The glUniform calls write to the program in use, not to id_, so Use() must come before any Set;
// otherwise the location is applied to whichever program is current.
void GlProgram::Set(const char* n, int v) { glUniform1i(Loc(n), v); }
void GlProgram::Set(const char* n, float v) { glUniform1f(Loc(n), v); }
void GlProgram::Set(const char* n, const Vec2& v) { glUniform2fv(Loc(n), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* n, const Vec3& v) { glUniform3fv(Loc(n), 1, glm::value_ptr(v)); }
// No transpose: glm stores matrices by column, as GL expects them.
void GlProgram::Set(const char* n, const Mat4& m) { glUniformMatrix4fv(Loc(n), 1, GL_FALSE, glm::value_ptr(m)); }

// ---------------------------------------------------------------- buffers

GlBuffer::GlBuffer() { glGenBuffers(1, &id_); }
GlBuffer::~GlBuffer() { glDeleteBuffers(1, &id_); }

void GlBuffer::BindVertices() const { glBindBuffer(GL_ARRAY_BUFFER, id_); }
// Unlike the vertex buffer binding, this one is recorded in the bound vertex array, so binding
// indices while another object's array is bound changes what that array draws.
void GlBuffer::BindIndices() const { glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, id_); }

void GlBuffer::SetVertices(const void* data, size_t bytes, BufferUsage usage) {
  glBindBuffer(GL_ARRAY_BUFFER, id_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GlUsage(usage));
}

void GlBuffer::SetIndices(const void* data, size_t bytes, BufferUsage usage) {
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, id_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GlUsage(usage));
}

GlVertexArray::GlVertexArray() { glGenVertexArrays(1, &id_); }
GlVertexArray::~GlVertexArray() { glDeleteVertexArrays(1, &id_); }
void GlVertexArray::Bind() const { glBindVertexArray(id_); }
void GlVertexArray::Unbind() { glBindVertexArray(0); }

// The attribute remembers the vertex buffer bound at this moment; binding another one later does
// not move it, only a new call of Point does.
void GlVertexArray::Attribute(unsigned location, int floats, size_t stride, size_t offset, unsigned divisor) {
  glEnableVertexAttribArray(location);
  Point(location, floats, stride, offset);
  // A new vertex array has divisor 0 everywhere, so per-vertex attributes need no call.
  if (divisor) glVertexAttribDivisor(location, divisor);
}

void GlVertexArray::Point(unsigned location, int floats, size_t stride, size_t offset) {
  // GL takes the byte offset into the bound buffer in the form of a pointer; it is never
  // dereferenced here.
  glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
}

// ---------------------------------------------------------------- the offscreen target

OffscreenTarget::OffscreenTarget(int width, int height, int samples)
    : width_(width), height_(height), samples_(samples) {
  GLuint rbs[3];
  glGenRenderbuffers(3, rbs);
  msaaColor_ = rbs[0];
  msaaDepth_ = rbs[1];
  resolveColor_ = rbs[2];
  glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
  // Colour and depth must have the same sample count, or the framebuffer they share is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &msaaFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  // The check looks at the framebuffer bound right now, so each one is asked before the next is
  // bound.
  GLenum s1 = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  GLenum s2 = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // A failure is logged but does not throw; the object still exists, and users learn of it through
  // Complete().
  complete_ = s1 == GL_FRAMEBUFFER_COMPLETE && s2 == GL_FRAMEBUFFER_COMPLETE;
  if (!complete_) log::Error("Render", "offscreen target {}x{} incomplete (0x{:x}, 0x{:x})", width, height, s1, s2);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

OffscreenTarget::~OffscreenTarget() {
  glDeleteFramebuffers(1, &msaaFbo_);
  glDeleteFramebuffers(1, &resolveFbo_);
  GLuint rbs[] = {msaaColor_, msaaDepth_, resolveColor_};
  glDeleteRenderbuffers(3, rbs);
}

void OffscreenTarget::BindMultisampled() const { glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_); }
void OffscreenTarget::BindResolved() const { glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_); }

// The rectangles are equal because a multisampled blit may not scale. Only colour is copied, as
// the resolved framebuffer has no depth or stencil. It stays bound for drawing afterwards, so
// passes over the world can follow directly.
void OffscreenTarget::Resolve() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Copies pixel for pixel from the lower left corner without scaling, and leaves the window's
// framebuffer bound for drawing.
void OffscreenTarget::ShowInWindow() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

bool OffscreenTarget::Read(std::vector<uint8_t>& rgba) const {
  std::vector<uint8_t> raw(size_t(width_) * height_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  // Rows are packed without padding, whatever alignment was set before; the buffer above has room
  // for exactly width × height × 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run from the bottom.
  rgba.resize(raw.size());
  size_t row = size_t(width_) * 4;
  // Turns the rows over: with a height of 3, row 0 comes from raw row 2, row 1 from row 1 and row
  // 2 from row 0.
  for (int y = 0; y < height_; ++y) std::memcpy(&rgba[size_t(y) * row], &raw[size_t(height_ - 1 - y) * row], row);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // GL keeps an error until it is asked for, so this also reports one left by an earlier call. The
  // pixels are handed over either way.
  return glGetError() == GL_NO_ERROR;
}

// ---------------------------------------------------------------- the device

struct GlDevice::GpuTexture {
  GLuint id = 0;
  // Starts at 0, so the first bind uploads as long as texture versions are above 0.
  uint32_t version = 0;     // of the pixels uploaded
  uint32_t mipVersion = 0;  // of the pixels the mipmaps were built from (0: none)
  int64_t lastUsed = 0;
  // Runs when the entry leaves the device's map, so the GL context must be current whenever copies
  // are dropped.
  ~GpuTexture() { glDeleteTextures(1, &id); }
};

// Creates the objects every bind relies on and asks for GL errors once at the end, since an error
// stays set until read. Until then ok_ is false, and it remains so on failure.
GlDevice::GlDevice(GlApi api) : api_(api) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  description_ = std::string(version ? version : "?") + ", " + (renderer ? renderer : "?");
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  maxSamples_ = maxSamples;

  // One white texel stands in for "no texture".
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // A single texel is already a complete mipmap chain, so this texture also reads correctly
  // through the mipmapped sampler.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // The two ways of reading a texture, as sampler objects: the texture
  // itself keeps one copy of the pixels for both.
  glGenSamplers(2, samplers_);
  for (int i = 0; i < 2; ++i) {
    const bool mip = i == static_cast<int>(TextureSampling::Mipmapped);
    // The linear filter never looks beyond the full-size image, which lets a texture without
    // mipmaps be drawn; the mipmapped one would find it incomplete.
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, mip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    log::Error("Render", "GL error 0x{:x} while setting up the GL device on {}", err, description_);
    return;
  }
  ok_ = true;
}

GlDevice::~GlDevice() {
  // The target's and the copies' destructors call GL, so the device must go before its context
  // does.
  target_.reset();
  textures_.clear();
  glDeleteSamplers(2, samplers_);
  glDeleteTextures(1, &white_);
}

// GLSL wants the version line before everything else, which is why shader sources come without
// one. Core GL ignores the precision argument; under GLES, medium sets only the float default and
// leaves integers at each stage's own.
std::string GlDevice::ShaderHeader(ShaderPrecision precision) const {
  std::string head = api_ == GlApi::Gles30 ? "#version 300 es\n" : "#version 330 core\n";
  if (api_ == GlApi::Gles30)
    head += precision == ShaderPrecision::High ? "precision highp float;\nprecision highp int;\n"
                                               : "precision mediump float;\n";
  // The driver's messages count the lines of the source as written.
  return head + "#line 1\n";
}

// Gives the shader's name, owned by the caller, or 0 after logging and deleting the failed one.
unsigned GlDevice::Compile(unsigned stage, std::string_view name, std::string_view source, ShaderPrecision precision) {
  GLuint s = glCreateShader(stage);
  const std::string text = ShaderHeader(precision) + std::string(source);
  const char* src = text.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // At least one character, so the buffer is not empty when the driver reports a length of 0.
    std::string info(size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(s, static_cast<GLsizei>(info.size()), nullptr, info.data());
    log::Error("Render", "shader '{}' ({}, {}) does not compile: {}", name, StageName(stage),
               api_ == GlApi::Gles30 ? "GLES 3.0" : "GL 3.3 core", TrimmedLog(std::move(info)));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

std::unique_ptr<GlProgram> GlDevice::BuildProgram(std::string_view name, std::string_view vertex,
                                                  std::string_view fragment, ShaderPrecision precision) {
  // Both stages are compiled before either is tested, so mistakes in both are logged in one run.
  GLuint v = Compile(GL_VERTEX_SHADER, name, vertex, precision);
  GLuint f = Compile(GL_FRAGMENT_SHADER, name, fragment, precision);
  if (!v || !f) {
    // One of the two may be 0, which glDeleteShader ignores.
    glDeleteShader(v);
    glDeleteShader(f);
    ++stats_.programsFailed;
    return nullptr;
  }
  // Owned from here on, so the early return after a failed link deletes the program too.
  auto p = std::make_unique<GlProgram>(glCreateProgram());
  glAttachShader(p->Id(), v);
  glAttachShader(p->Id(), f);
  glLinkProgram(p->Id());
  // An attached shader is only marked for deletion and disappears with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p->Id(), GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(p->Id(), GL_INFO_LOG_LENGTH, &length);
    std::string info(size_t(std::max(length, 1)), '\0');
    glGetProgramInfoLog(p->Id(), static_cast<GLsizei>(info.size()), nullptr, info.data());
    log::Error("Render", "program '{}' does not link: {}", name, TrimmedLog(std::move(info)));
    ++stats_.programsFailed;
    return nullptr;
  }
  ++stats_.programsBuilt;
  return p;
}

// Picks the sampler, checks the pixels, then uploads and builds mipmaps only where the versions
// show that the copy is behind. It always leaves unit 0 active with some texture bound, white if
// need be.
void GlDevice::BindTexture(const Texture* texture, TextureSampling sampling) {
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, samplers_[static_cast<int>(sampling)]);
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, white_);
    return;
  }
  // A 64×32 texture at 4 bytes a pixel must hold 8192 bytes. Negative sizes count as 0, as they
  // would otherwise wrap to huge values in size_t.
  const size_t expected =
      size_t(std::max(0, texture->Width())) * size_t(std::max(0, texture->Height())) * size_t(texture->BytesPerPixel());
  if (expected == 0 || texture->Pixels().size() != expected) {
    // Drawn white rather than read past its pixels; said once per texture.
    if (refused_.insert(texture->Uid()).second)
      log::Error("Render", "texture '{}' ({}x{}) holds {} bytes of pixels instead of {}; drawn white", texture->Name(),
                 texture->Width(), texture->Height(), texture->Pixels().size(), expected);
    glBindTexture(GL_TEXTURE_2D, white_);
    return;
  }
  auto& slot = textures_[texture->Uid()];
  if (!slot) {
    slot = std::make_unique<GpuTexture>();
    glGenTextures(1, &slot->id);
  }
  glBindTexture(GL_TEXTURE_2D, slot->id);
  if (slot->version != texture->Version()) {
    // One-byte pixels make rows of any length: at a width of 5, GL's default alignment of 4 would
    // step 8 bytes per row and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture->PixelFormat() == Texture::Format::Coverage) {
      // One byte a pixel on the GPU too; the sampler reads it as white with
      // that alpha, so every program draws it like an RGBA texture.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->Width(), texture->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                   texture->Pixels().data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texture->Pixels().data());
    }
    slot->version = texture->Version();
    // The upload replaced only the full-size image, so smaller levels still show the old pixels
    // until they are built again.
    slot->mipVersion = 0;
    ++stats_.textureUploads;
  }
  // Mipmaps are built the first time something reads them, so a texture
  // only the interface draws never has any.
  if (sampling == TextureSampling::Mipmapped && slot->mipVersion != slot->version) {
    glGenerateMipmap(GL_TEXTURE_2D);
    slot->mipVersion = slot->version;
    ++stats_.mipmapBuilds;
  }
  // Null and refused textures return earlier and have no copy to keep alive.
  slot->lastUsed = frame_;
}

// Clears unit 0 alone, the one BindTexture sets.
void GlDevice::ReleaseSampler() { glBindSampler(0, 0); }

void GlDevice::EvictUnused(int64_t frames) {
  // With a limit of 100 at frame 250, a copy last bound in frame 150 stays and one from 149 goes.
  // A dropped texture is simply uploaded again at its next bind.
  std::erase_if(textures_, [&](const auto& kv) { return frame_ - kv.second->lastUsed > frames; });
}

OffscreenTarget& GlDevice::Target(int width, int height, int samples) {
  if (!target_ || target_->Width() != width || target_->Height() != height || target_->Samples() != samples) {
    // The old target is freed before the new one is allocated, so both never occupy memory
    // together. References handed out earlier end here, so callers should ask again each frame.
    target_.reset();
    target_ = std::make_unique<OffscreenTarget>(width, height, samples);
  }
  return *target_;
}

}  // namespace engine
