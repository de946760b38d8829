// The one GL layer of the engine: the world's renderer and the passes drawn
// over its picture (the interface) get their GL objects from a GlDevice and
// set only draw state themselves. It compiles programs with the version line of its API in
// front, keeps one GPU copy of every texture (uploaded once, whoever draws
// it), makes vertex arrays and buffers and owns the offscreen target the
// frame is drawn into. Needs a current GL 3.3 core or GLES 3.0 context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

enum class GlApi { Core33, Gles30 };

// How a texture is read: with mipmaps (the world, seen at any distance) or
// from its full-size image alone (the interface, drawn at its own size).
enum class TextureSampling { Mipmapped, Linear };

enum class BufferUsage { Static, Dynamic, Stream };

// The default float precision of a program's shaders under GLES (GL 3.3
// core has only one). The world is drawn in high precision; the interface
// has always been drawn in medium, which the phones run faster.
enum class ShaderPrecision { High, Medium };

// A linked program and its uniforms' locations, looked up once.
class GlProgram {
 public:
  explicit GlProgram(unsigned id) : id_(id) {}
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned Id() const { return id_; }
  void Use() const;
  int Loc(const char* name);
  void Set(const char* name, int v);
  void Set(const char* name, float v);
  void Set(const char* name, const Vec2& v);
  void Set(const char* name, const Vec3& v);
  void Set(const char* name, const Mat4& m);

 private:
  unsigned id_;
  std::unordered_map<std::string, int> locations_;
};

// A GL buffer object, deleted with it.
class GlBuffer {
 public:
  GlBuffer();
  ~GlBuffer();
  GlBuffer(const GlBuffer&) = delete;
  GlBuffer& operator=(const GlBuffer&) = delete;
  unsigned Id() const { return id_; }
  // Binds it as the vertex (array) buffer and replaces its contents.
  void SetVertices(const void* data, size_t bytes, BufferUsage usage);
  // Binds it as the index buffer of the bound vertex array and replaces its
  // contents.
  void SetIndices(const void* data, size_t bytes, BufferUsage usage);
  void BindVertices() const;
  void BindIndices() const;

 private:
  unsigned id_ = 0;
};

// A vertex array object, deleted with it.
class GlVertexArray {
 public:
  GlVertexArray();
  ~GlVertexArray();
  GlVertexArray(const GlVertexArray&) = delete;
  GlVertexArray& operator=(const GlVertexArray&) = delete;
  void Bind() const;
  static void Unbind();
  // Float attribute `location` of the bound vertex array, read from the
  // bound vertex buffer: `floats` components every `stride` bytes from
  // `offset`; a divisor of 1 advances it once per instance.
  static void Attribute(unsigned location, int floats, size_t stride, size_t offset, unsigned divisor = 0);
  // Points an enabled attribute somewhere else in the bound vertex buffer.
  static void Point(unsigned location, int floats, size_t stride, size_t offset);

 private:
  unsigned id_ = 0;
};

// The frame's picture: drawn multisampled with depth and stencil, resolved
// into a plain RGBA8 colour target that the window shows and screenshots
// read. Passes over the world draw into the resolved picture.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height, int samples);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Samples() const { return samples_; }
  bool Complete() const { return complete_; }
  void BindMultisampled() const;
  void BindResolved() const;
  // Copies the multisampled picture into the resolved one.
  void Resolve() const;
  // Copies the resolved picture to the window's framebuffer.
  void ShowInWindow() const;
  // The resolved picture, rows from the top, RGBA with opaque alpha.
  bool Read(std::vector<uint8_t>& rgba) const;

 private:
  int width_, height_, samples_;
  bool complete_ = false;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  unsigned resolveFbo_ = 0, resolveColor_ = 0;
};

struct GlDeviceStats {
  int textureUploads = 0;  // images sent to the GPU (new textures and changed ones)
  int mipmapBuilds = 0;
  int programsBuilt = 0;
  int programsFailed = 0;
};

class GlDevice {
 public:
  explicit GlDevice(GlApi api);
  ~GlDevice();
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  GlApi Api() const { return api_; }
  // False when GL failed to set up the device's own objects (logged).
  bool Ok() const { return ok_; }
  // "OpenGL 3.3 (Core Profile) Mesa 22.3.6, llvmpipe …"
  const std::string& Description() const { return description_; }
  int MaxSamples() const { return maxSamples_; }

  // The lines put in front of every shader: the version and, for GLES,
  // the default precisions.
  std::string ShaderHeader(ShaderPrecision precision = ShaderPrecision::High) const;
  // Compiles and links `vertex` and `fragment` (GLSL without the version
  // line). Null when either does not compile or they do not link, with one
  // error line naming the program, the stage and GL's own log.
  std::unique_ptr<GlProgram> BuildProgram(std::string_view name, std::string_view vertex, std::string_view fragment,
                                          ShaderPrecision precision = ShaderPrecision::High);

  // Binds the GPU copy of `texture` (null: one white texel) to texture unit
  // 0 with that sampling, uploading it first when it is new or its pixels
  // changed. Every user shares the copy. A texture whose pixels do not fill
  // its size is drawn white, with one log line.
  void BindTexture(const Texture* texture, TextureSampling sampling);
  // Forgets the sampling chosen by BindTexture, so that other texture units
  // read with their textures' own settings.
  void ReleaseSampler();
  // Counts the frames, for EvictUnused.
  void BeginFrame() { ++frame_; }
  int64_t Frame() const { return frame_; }
  // Drops the GPU copies of textures not bound for more than `frames`.
  void EvictUnused(int64_t frames);
  size_t TextureCount() const { return textures_.size(); }

  // The offscreen target at that size (made again when the size or the
  // samples change).
  OffscreenTarget& Target(int width, int height, int samples);

  const GlDeviceStats& Stats() const { return stats_; }

 private:
  struct GpuTexture;
  unsigned Compile(unsigned stage, std::string_view name, std::string_view source, ShaderPrecision precision);

  GlApi api_;
  bool ok_ = false;
  std::string description_;
  int maxSamples_ = 0;
  unsigned white_ = 0;
  unsigned samplers_[2] = {0, 0};  // by TextureSampling
  std::unordered_map<uint64_t, std::unique_ptr<GpuTexture>> textures_;
  std::unordered_set<uint64_t> refused_;  // textures logged as broken
  std::unique_ptr<OffscreenTarget> target_;
  int64_t frame_ = 0;
  GlDeviceStats stats_;
};

// A pass drawn over the world's resolved picture each frame, before it is
// shown or read (the interface is one). It draws through the device into
// the bound target, `width` × `height` pixels.
class OverlayPass {
 public:
  virtual ~OverlayPass() = default;
  virtual void Draw(GlDevice& device, int width, int height) = 0;
};

}  // namespace engine
