// Draws the canvases with GL over the world's picture: straight into the
// window each frame, or, for a screenshot, into an offscreen target that is
// blended over the picture the renderer read back. Needs a current GL 3.3
// core or GLES 3.0 context, like the renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ui/ui_mesh.h"

namespace engine {

struct UiStats {
  int drawCalls = 0;
  int vertices = 0;
};

class UiPainter {
 public:
  explicit UiPainter(bool gles);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;
  bool Ok() const { return program_ != 0; }

  // Builds the current world's UI and draws it into the bound framebuffer.
  void DrawToWindow(int width, int height);
  // Draws the UI offscreen and blends it over `rgba` (rows from the top).
  bool Composite(std::vector<uint8_t>& rgba, int width, int height);
  const UiStats& Stats() const { return stats_; }

 private:
  void Draw(const UiMesh& mesh, int width, int height);
  unsigned TextureFor(const Texture* t);

  bool gles_;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  int locScreen_ = -1, locTex_ = -1;
  struct Tex {
    unsigned id;
    uint32_t version;
  };
  std::unordered_map<uint64_t, Tex> textures_;
  UiMesh mesh_;
  UiStats stats_;
};

}  // namespace engine
