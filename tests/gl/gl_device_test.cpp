// The GL device with a real context (Mesa's software renderer under a
// display of its own), with OpenGL 3.3 core and with OpenGL ES 3.0: a
// texture the world and the interface both draw is uploaded once, a broken
// texture or a shader that does not build is refused with its reason, and
// the device goes on working.
#include "engine/render/gl_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/window.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_sprite.h"
#include "support/runtime_fixture.h"
#include "support/xvfb_display.h"

// Mesa's drivers keep a little memory to the end on purpose, as the
// screenshot runs of the program note; this process loads them.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr int kWidth = 64, kHeight = 96;

struct Api {
  const char* name;
  bool gles;
};

void PrintTo(const Api& a, std::ostream* os) { *os << a.name; }

// One display for the whole run; empty with `Why()` when there is none.
const std::string& DisplayName() {
  static testing_support::XvfbDisplay display;
  static std::string why;
  static const std::string name = [] {
    std::string n = display.Open(why);
    if (!n.empty()) {
      setenv("DISPLAY", n.c_str(), 1);
      setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
    return n;
  }();
  return name.empty() ? why : name;
}

class GlDeviceTest : public testing_support::RuntimeTest, public testing::WithParamInterface<Api> {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    const std::string& display = DisplayName();
    if (display.empty() || display[0] != ':') GTEST_SKIP() << "no display can be opened: " << display;
    app::WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.gles = GetParam().gles;
    wo.hidden = true;
    wo.vsync = false;
    std::string error;
    if (!window_.Open(wo, error)) GTEST_SKIP() << "no GL window: " << error;
    renderer_ =
        std::make_unique<engine::GlRenderer>(GetParam().gles ? engine::GlApi::Gles30 : engine::GlApi::Core33, 0);
    ASSERT_TRUE(renderer_->Ok()) << renderer_->Description();
  }
  void TearDown() override {
    renderer_.reset();
    RuntimeTest::TearDown();
  }

  // The RGB of a pixel of the last picture, rows from the top.
  std::vector<int> PixelAt(int x, int y) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!renderer_->ReadPixels(rgba, w, h) || x >= w || y >= h) return {};
    const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
    return {p[0], p[1], p[2]};
  }

  app::Window window_;
  std::unique_ptr<engine::GlRenderer> renderer_;
};

std::shared_ptr<engine::Texture> SolidTexture(uint8_t r, uint8_t g, uint8_t b) {
  auto t = std::make_shared<engine::Texture>(8, 8, "solid");
  std::vector<uint8_t>& px = t->MutablePixels();
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  return t;
}

TEST_P(GlDeviceTest, ATextureTheWorldAndTheInterfaceDrawIsUploadedOnce) {
  engine::Screen::Get().SetSize(kWidth, kHeight);
  auto texture = SolidTexture(0, 255, 0);

  // The world: a big quad with the texture, filling the camera's view.
  engine::GameObject* cam = engine::GameObject::Create("Camera");
  cam->transform().SetPosition({0, 0, -5});
  cam->AddComponent<engine::Camera>();
  auto material = engine::Material::Create("Solid");
  material->SetMainTexture(texture);
  engine::GameObject* quad = engine::GameObject::Create("Quad");
  quad->transform().SetLocalScale({20, 20, 1});
  quad->AddComponent<engine::MeshRenderer>(engine::Primitives::Get(engine::PrimitiveType::Quad), material);

  // The interface: an image of the same texture over the middle third.
  engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->referenceResolution = {float(kWidth), float(kHeight)};
  engine::GameObject* imageObject = engine::GameObject::Create("Image", &canvasObject->transform());
  auto* rect = imageObject->AddComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {kWidth / 3.0f, kHeight / 3.0f};
  auto sprite = std::make_shared<engine::UiSprite>();
  sprite->texture = texture;
  imageObject->AddComponent<engine::Image>()->sprite = sprite;
  RunFrames(1);

  renderer_->AddOverlay(std::make_unique<engine::UiPainter>(renderer_->Device()));
  const engine::GlDeviceStats before = renderer_->Device().Stats();
  renderer_->Render(kWidth, kHeight, false);
  const engine::GlDeviceStats& stats = renderer_->Device().Stats();
  EXPECT_GT(renderer_->Stats().drawCalls, 0) << "the world drew nothing";
  EXPECT_EQ(stats.textureUploads - before.textureUploads, 1);
  EXPECT_EQ(stats.mipmapBuilds - before.mipmapBuilds, 1) << "the world reads the texture with its mipmaps";
  EXPECT_EQ(renderer_->Device().TextureCount(), 1u);
  // The interface is part of the picture: its middle is the texture's
  // own green, unlit.
  EXPECT_EQ(PixelAt(kWidth / 2, kHeight / 2), (std::vector<int>{0, 255, 0}));

  // Unchanged, it is not sent again; changed, it is sent once for both.
  renderer_->Render(kWidth, kHeight, false);
  EXPECT_EQ(stats.textureUploads - before.textureUploads, 1);
  std::vector<uint8_t>& px = texture->MutablePixels();
  for (size_t i = 0; i < px.size(); i += 4) px[i] = 255, px[i + 1] = 0;
  renderer_->Render(kWidth, kHeight, false);
  EXPECT_EQ(stats.textureUploads - before.textureUploads, 2);
  EXPECT_EQ(PixelAt(kWidth / 2, kHeight / 2), (std::vector<int>{255, 0, 0}));
}

// A coverage texture (the glyph atlas) keeps one byte a pixel and draws as
// white with that alpha: tinted where it covers, see-through where not.
TEST_P(GlDeviceTest, ACoverageTextureDrawsAsWhiteWithItsAlpha) {
  engine::Screen::Get().SetSize(kWidth, kHeight);
  auto texture = std::make_shared<engine::Texture>(8, 8, "cover", engine::Texture::Format::Coverage);
  ASSERT_EQ(texture->Pixels().size(), 64u);
  std::vector<uint8_t>& px = texture->MutablePixels();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) px[size_t(y) * 8 + x] = x < 4 ? 255 : 0;  // the left half covered
  engine::GameObject* cam = engine::GameObject::Create("Camera");
  cam->AddComponent<engine::Camera>()->backgroundColor = {0, 0, 1, 1};
  engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>()->referenceResolution = {float(kWidth), float(kHeight)};
  engine::GameObject* imageObject = engine::GameObject::Create("Glyphs", &canvasObject->transform());
  auto* rect = imageObject->AddComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {kWidth / 3.0f, kHeight / 3.0f};
  auto sprite = std::make_shared<engine::UiSprite>();
  sprite->texture = texture;
  auto* image = imageObject->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = {0, 1, 0, 1};
  RunFrames(1);
  renderer_->AddOverlay(std::make_unique<engine::UiPainter>(renderer_->Device()));
  renderer_->Render(kWidth, kHeight, false);
  EXPECT_EQ(PixelAt(kWidth / 2 - kWidth / 12, kHeight / 2), (std::vector<int>{0, 255, 0})) << "covered: the tint";
  EXPECT_EQ(PixelAt(kWidth / 2 + kWidth / 12, kHeight / 2), (std::vector<int>{0, 0, 255})) << "uncovered: the sky";
}

// A texture whose pixels were cut short (a broken image) is drawn white,
// said once, and the frame goes on.
TEST_P(GlDeviceTest, ATextureShortOfPixelsIsDrawnWhiteWithOneLine) {
  auto texture = SolidTexture(0, 0, 255);
  texture->MutablePixels().resize(10);
  engine::GlDevice& device = renderer_->Device();
  engine::log::Capture capture;
  const int uploads = device.Stats().textureUploads;
  for (int i = 0; i < 3; ++i) device.BindTexture(texture.get(), engine::TextureSampling::Linear);
  EXPECT_EQ(device.Stats().textureUploads, uploads);
  int lines = 0;
  for (const engine::log::Line& l : capture.Lines())
    lines += l.level == engine::log::Level::Error && l.message.find("texture 'solid' (8x8) holds 10 bytes") == 0;
  EXPECT_EQ(lines, 1);
  renderer_->Render(kWidth, kHeight, false);
  EXPECT_FALSE(PixelAt(0, 0).empty()) << "the frame is still drawn";
}

struct BadProgram {
  const char* name;
  const char* vertex;
  const char* fragment;
  const char* says;  // in the log line
};

const char* const kGoodVertex =
    "layout(location = 0) in vec2 aPos;\nvoid main() { gl_Position = vec4(aPos, 0.0, 1.0); }";
const char* const kGoodFragment = "out vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }";

TEST_P(GlDeviceTest, AShaderThatDoesNotBuildIsRefusedWithItsReason) {
  engine::GlDevice& device = renderer_->Device();
  const BadProgram cases[] = {
      {"no_semicolon", "void main() { gl_Position = vec4(1.0) }", kGoodFragment, "shader 'no_semicolon' (vertex, "},
      {"unknown_name", kGoodVertex, "out vec4 fragColor;\nvoid main() { fragColor = vNowhere; }",
       "shader 'unknown_name' (fragment, "},
      {"two_kinds_of_tint", "uniform float uTint;\nvoid main() { gl_Position = vec4(uTint); }",
       "uniform vec4 uTint;\nout vec4 fragColor;\nvoid main() { fragColor = uTint; }",
       "program 'two_kinds_of_tint' does not link: "},
  };
  for (const BadProgram& c : cases) {
    SCOPED_TRACE(c.name);
    const int failed = device.Stats().programsFailed;
    engine::log::Capture capture;
    EXPECT_EQ(device.BuildProgram(c.name, c.vertex, c.fragment), nullptr);
    EXPECT_EQ(device.Stats().programsFailed, failed + 1);
    int errors = 0;
    for (const engine::log::Line& l : capture.Lines()) {
      if (l.level != engine::log::Level::Error) continue;
      ++errors;
      EXPECT_NE(l.message.find(c.says), std::string::npos) << l.message;
      // GL's own reason follows the colon.
      EXPECT_GT(l.message.size(), l.message.find(": ") + 4) << l.message;
      EXPECT_NE(l.message.back(), '\n') << "a line of its own";
    }
    EXPECT_EQ(errors, 1);
  }
  // The device goes on working: a good program still builds.
  engine::log::Capture capture;
  EXPECT_NE(device.BuildProgram("good", kGoodVertex, kGoodFragment), nullptr);
  for (const engine::log::Line& l : capture.Lines()) EXPECT_NE(l.level, engine::log::Level::Error) << l.message;
}

INSTANTIATE_TEST_SUITE_P(Apis, GlDeviceTest, testing::Values(Api{"gl33", false}, Api{"gles30", true}),
                         [](const testing::TestParamInfo<Api>& i) { return std::string(i.param.name); });

}  // namespace
