// The GL renderer: draws the current world's cameras into the device's
// offscreen, multisampled target, resolves it into a plain one, draws the
// overlay passes (the interface) over that, and shows it in the window or
// reads it back for a screenshot. It needs a current GL 3.3 core or GLES 3.0
// context (the window's, made by app/); its programs, textures, buffers and
// target come from its GlDevice. GPU copies of meshes and textures are made on first use and
// dropped when unused for a while.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl_device.h"

namespace engine {

struct RenderStats {
  int drawCalls = 0;  // every draw call of the frame, shadows included
  int shadowDrawCalls = 0;
  int shadowMapsKept = 0;  // shadow maps not drawn again: nothing that casts moved
  int instances = 0;
  int64_t triangles = 0;
  int64_t shadowTriangles = 0;  // drawn into the shadow map
  int sprites = 0;
  int visibleRenderers = 0;
  int culledRenderers = 0;

  // The draw calls the frame report counts for a frame: the one place that
  // says which passes are in it.
  int FrameDrawCalls() const { return drawCalls; }
};

class GlRenderer {
 public:
  // Compiles the programs; check Ok() (the reason is in the log).
  GlRenderer(GlApi api, int msaaSamples = 4);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool Ok() const { return ok_; }
  GlApi Api() const { return device_->Api(); }
  int Samples() const { return samples_; }
  // "OpenGL 3.3 (Core Profile) Mesa 22.3.6, llvmpipe …"
  const std::string& Description() const { return device_->Description(); }
  GlDevice& Device() { return *device_; }

  // Passes drawn over the world's picture every frame, in the order added.
  void AddOverlay(std::unique_ptr<OverlayPass> pass);

  // Draws the current Runtime's world at width × height pixels, then the
  // overlays; with `toWindow` also copies the picture to the default
  // framebuffer.
  void Render(int width, int height, bool toWindow);
  // The last picture, rows from the top, RGBA.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  const RenderStats& Stats() const { return stats_; }
  // Waits until the GPU has finished the frame (for timing it).
  void Finish();

 private:
  struct GpuMesh;

  bool BuildPrograms();
  GpuMesh& MeshFor(const Mesh& mesh);
  void BindTexture(const Texture* texture);
  void RenderCamera(const Camera& camera, int width, int height);
  void ShadowPass();
  void MeshPass(const std::vector<MeshBatch>& batches, const Camera& camera);
  void SpritePass(const Camera& camera);
  void BindInstances(const GlBuffer& buffer, size_t offset);
  void Evict();

  // Declared first, so that it goes last: everything below holds GL objects.
  std::unique_ptr<GlDevice> device_;
  bool ok_ = false;
  int samples_;
  std::unique_ptr<GlProgram> lit_, litCutout_, depth_, depthCutout_, sprite_;
  GlProgram* current_ = nullptr;       // the lit build in use while the camera's meshes draw
  OffscreenTarget* target_ = nullptr;  // the device's
  std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
  std::unique_ptr<GlBuffer> instanceBuffer_, casterBuffer_, spriteBuffer_, spriteCorners_;
  std::unique_ptr<GlVertexArray> spriteVao_;
  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  bool shadowDrawn_ = false;  // the map holds the casters of the last draw list
  std::vector<std::unique_ptr<OverlayPass>> overlays_;
  DrawList list_;
  RenderStats stats_;
};

}  // namespace engine
