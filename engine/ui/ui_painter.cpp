// GL drawing of the UI mesh.
#include "engine/ui/ui_painter.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

#include "engine/core/runtime.h"
#include "engine/ui/ui_world.h"

namespace engine {

namespace {

// Turns the UI mesh into GL draw calls over the picture in the bound framebuffer. The constructor
// compiles the two shaders and records the vertex layout once. Draw then has the current UiWorld
// rebuild the mesh, uploads it whole and issues one indexed draw per batch, in batch order, since
// no depth test decides what lies on top.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; })";

}  // namespace

UiPainter::UiPainter(GlDevice& device) {
  program_ = device.BuildProgram("ui", kVertex, kFragment, ShaderPrecision::Medium);
  if (!program_) return;
  vao_ = std::make_unique<GlVertexArray>();
  vbo_ = std::make_unique<GlBuffer>();
  ibo_ = std::make_unique<GlBuffer>();
  // The vertex array must be bound first, as it records the index buffer and the attribute layout
  // set below.
  vao_->Bind();
  vbo_->BindVertices();
  ibo_->BindIndices();
  GlVertexArray::Attribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
  GlVertexArray::Attribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
  GlVertexArray::Attribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
  GlVertexArray::Unbind();
}

UiPainter::~UiPainter() = default;

void UiPainter::Draw(GlDevice& device, int w, int h) {
  stats_ = {};
  // Ok() is false when the program failed to build; the array and buffers are then null.
  if (!Ok() || !Runtime::HasCurrent()) return;
  UiWorld::Get().Build(mesh_);
  if (mesh_.indices.empty()) return;
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_->Use();
  // With w = 800, x = 200 lands at 200 / 800 * 2 - 1 = -0.5 in clip space.
  program_->Set("uScreen", Vec2(float(w), float(h)));
  program_->Set("uTex", 0);
  vao_->Bind();
  vbo_->SetVertices(mesh_.vertices.data(), mesh_.vertices.size() * sizeof(UiVertex), BufferUsage::Stream);
  ibo_->SetIndices(mesh_.indices.data(), mesh_.indices.size() * sizeof(uint32_t), BufferUsage::Stream);
  for (const UiBatch& b : mesh_.batches) {
    if (!b.indexCount) continue;
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(int(b.clip.x), int(b.clip.y), int(b.clip.width + 0.5f), int(b.clip.height + 0.5f));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    device.BindTexture(b.texture, TextureSampling::Linear);
    // GL takes the start as a byte offset into the bound index buffer: firstIndex 6 is byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(uintptr_t(b.firstIndex) * sizeof(uint32_t)));
    ++stats_.drawCalls;
  }
  stats_.vertices = int(mesh_.vertices.size());
  glDisable(GL_SCISSOR_TEST);
  GlVertexArray::Unbind();
  glDepthMask(GL_TRUE);
}

}  // namespace engine
