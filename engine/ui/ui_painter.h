// Draws the canvases over the world's picture: an overlay pass of the
// renderer, drawing through its GL device into the resolved frame, so the
// window and a screenshot show the same interface. Textures are the
// device's, shared with the world.
#pragma once

#include <memory>

#include "engine/render/gl_device.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

struct UiStats {
  int drawCalls = 0;
  int vertices = 0;
};

class UiPainter : public OverlayPass {
 public:
  // Builds its program on `device`; check Ok() (the reason is in the log).
  explicit UiPainter(GlDevice& device);
  ~UiPainter() override;
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;
  bool Ok() const { return program_ != nullptr; }

  // Builds the current world's UI and draws it into the bound framebuffer.
  void Draw(GlDevice& device, int width, int height) override;
  const UiStats& Stats() const { return stats_; }

 private:
  std::unique_ptr<GlProgram> program_;
  std::unique_ptr<GlVertexArray> vao_;
  std::unique_ptr<GlBuffer> vbo_, ibo_;
  UiMesh mesh_;
  UiStats stats_;
};

}  // namespace engine
