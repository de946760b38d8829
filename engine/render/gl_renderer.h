// The GL renderer: draws the current world's cameras into an offscreen,
// multisampled framebuffer and resolves it into a plain one, which is shown
// in the window or read back for a screenshot. It needs a current GL 3.3
// core or GLES 3.0 context (the window's, made by app/); nothing else in the
// engine needs one. GPU copies of meshes and textures are made on first use
// and dropped when unused for a while.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

enum class GlApi { Core33, Gles30 };

struct RenderStats {
  int drawCalls = 0;  // every draw call of the frame, shadows included
  int shadowDrawCalls = 0;
  int instances = 0;
  int64_t triangles = 0;
  int sprites = 0;
  int visibleRenderers = 0;
  int culledRenderers = 0;
};

class GlRenderer {
 public:
  // Compiles the programs; check Ok() (the reason is in the log).
  GlRenderer(GlApi api, int msaaSamples = 4);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool Ok() const { return ok_; }
  GlApi Api() const { return api_; }
  int Samples() const { return samples_; }
  // "OpenGL 3.3 (Core Profile) Mesa 22.3.6, llvmpipe …"
  const std::string& Description() const { return description_; }

  // Draws the current Runtime's world at width × height pixels; with
  // `toWindow` also copies the picture to the default framebuffer.
  void Render(int width, int height, bool toWindow);
  // The last picture, rows from the top, RGBA.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  const RenderStats& Stats() const { return stats_; }
  // Waits until the GPU has finished the frame (for timing it).
  void Finish();

 private:
  struct GpuMesh;
  struct GpuTexture;
  struct Program;
  struct Targets;

  bool BuildPrograms();
  void EnsureTargets(int width, int height);
  GpuMesh& MeshFor(const Mesh& mesh);
  unsigned TextureFor(const Texture* texture);
  void RenderCamera(const Camera& camera, int width, int height);
  void ShadowPass();
  void MeshPass(const std::vector<MeshBatch>& batches, const Camera& camera);
  void SpritePass(const Camera& camera);
  void BindInstances(unsigned buffer, size_t offset);
  void Evict();

  GlApi api_;
  bool ok_ = false;
  int samples_;
  std::string description_;
  std::unique_ptr<Program> lit_, depth_, sprite_;
  std::unique_ptr<Targets> targets_;
  std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<uint64_t, std::unique_ptr<GpuTexture>> textures_;
  unsigned whiteTexture_ = 0;
  unsigned instanceBuffer_ = 0, casterBuffer_ = 0, spriteBuffer_ = 0;
  unsigned spriteVao_ = 0, spriteCorners_ = 0;
  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  int64_t frame_ = 0;
  DrawList list_;
  RenderStats stats_;
};

}  // namespace engine
