// GL drawing of the UI mesh.
#include "engine/ui/ui_painter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/ui_world.h"

namespace engine {

namespace {

// Positions arrive in pixels from the lower left and are mapped to clip space: on a screen 720
// wide, x = 0 gives -1, 360 gives 0 and 720 gives 1. The version line is missing here because the
// constructor puts it in front.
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

// Returns 0 after logging the compiler's message, and the failed shader is already deleted by
// then.
unsigned Compile(GLenum type, const std::string& src) {
  unsigned s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[1024];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    log::Error("UI", "UI shader does not compile: {}", buf);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// Needs a current GL context. program_ is set only after a successful link, so after a failure
// Ok() is false and Draw and Composite do nothing.
UiPainter::UiPainter(bool gles) : gles_(gles) {
  std::string head = gles ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
  unsigned vs = Compile(GL_VERTEX_SHADER, head + kVertex), fs = Compile(GL_FRAGMENT_SHADER, head + kFragment);
  if (!vs || !fs) return;
  unsigned p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // GL keeps attached shaders alive until the program itself is deleted, so they can be released
  // here even if the link failed.
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    log::Error("UI", "UI shader does not link");
    glDeleteProgram(p);
    return;
  }
  program_ = p;
  locScreen_ = glGetUniformLocation(p, "uScreen");
  locTex_ = glGetUniformLocation(p, "uTex");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array records the index buffer binding and, at each glVertexAttribPointer call, the
  // buffer bound to GL_ARRAY_BUFFER. Both buffers must therefore be bound after it and before the
  // attributes are set.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, color));
  glBindVertexArray(0);
  // A single white texel lets plain-coloured batches use the same shader, since white times the
  // vertex colour is the vertex colour.
  uint32_t white = 0xFFFFFFFFu;
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  // The default minifying filter expects mipmaps, and without them the texture would count as
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiPainter::~UiPainter() {
  for (auto& [uid, t] : textures_) glDeleteTextures(1, &t.id);
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

// Uploads are cached by Uid. A changed Version refills the same GL texture instead of making
// another, and entries stay until the painter is destroyed. A cache hit does not bind the texture,
// so the caller has to.
unsigned UiPainter::TextureFor(const Texture* t) {
  if (!t) return white_;
  auto it = textures_.find(t->Uid());
  if (it != textures_.end() && it->second.version == t->Version()) return it->second.id;
  unsigned id = it != textures_.end() ? it->second.id : 0;
  if (!id) glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->Pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  textures_[t->Uid()] = {id, t->Version()};
  return id;
}

void UiPainter::Draw(const UiMesh& mesh, int w, int h) {
  stats_ = {};
  if (!Ok() || mesh.indices.empty()) return;
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target collects coverage: two layers of 0.5 leave 0.5 +
  // 0.5 * 0.5 = 0.75. Over a cleared target the colours end up premultiplied by that alpha, which
  // Composite relies on.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(locScreen_, float(w), float(h));
  glUniform1i(locTex_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(UiVertex)), mesh.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STREAM_DRAW);
  for (const UiBatch& b : mesh.batches) {
    if (!b.indexCount) continue;
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // GL measures the scissor box from the lower left, as the mesh does. The corner is truncated
      // and the size rounded, so x = 10.7 becomes 10 and a width of 20.5 becomes 21.
      glScissor(int(b.clip.x), int(b.clip.y), int(b.clip.width + 0.5f), int(b.clip.height + 0.5f));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
    // With an index buffer bound, the pointer argument is a byte offset: a batch starting at index
    // 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT, (void*)(uintptr_t(b.firstIndex) * 4));
    ++stats_.drawCalls;
  }
  stats_.vertices = int(mesh.vertices.size());
  // Scissor and depth mask also restrict glClear, so leaving them set would spoil the next clear
  // of the frame.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void UiPainter::DrawToWindow(int w, int h) {
  UiWorld::Get().Build(mesh_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  Draw(mesh_, w, h);
}

bool UiPainter::Composite(std::vector<uint8_t>& rgba, int w, int h) {
  if (!Ok() || rgba.size() < size_t(w) * h * 4) return false;
  UiWorld::Get().Build(mesh_);
  // An empty interface counts as success and leaves the picture untouched.
  if (mesh_.indices.empty()) return true;
  unsigned fbo = 0, color = 0;
  glGenFramebuffers(1, &fbo);
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    Draw(mesh_, w, h);
    std::vector<uint8_t> ui(size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, ui.data());
    // The offscreen colours come out premultiplied: out = ui + world · (1 − a).
    for (int y = 0; y < h; ++y) {
      // glReadPixels delivers the bottom row first while rgba starts at the top, so with h = 720
      // the picture's row 0 takes row 719.
      const uint8_t* s = &ui[size_t(h - 1 - y) * w * 4];
      uint8_t* d = &rgba[size_t(y) * w * 4];
      for (int x = 0; x < w * 4; x += 4) {
        int a = s[x + 3];
        // Adding 127 rounds the division to nearest. A UI value of 100 with alpha 128 over a world
        // value of 200 gives 100 + (200 * 127 + 127) / 255 = 200. The picture's own alpha is left
        // alone.
        for (int k = 0; k < 3; ++k) d[x + k] = uint8_t(std::min(255, s[x + k] + (d[x + k] * (255 - a) + 127) / 255));
      }
    }
  } else {
    log::Error("UI", "the UI's offscreen target is incomplete");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &color);
  return ok;
}

}  // namespace engine
