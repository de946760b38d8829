// The picture itself: the program draws the render test scene into a PNG
// under a display of its own (Xvfb and Mesa's software renderer), with
// OpenGL 3.3 core and with OpenGL ES 3.0. The picture has the window's size,
// is not blank, and the marker shows its pink at the pixel the camera maths
// puts it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/render_scenes.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/png.h"
#include "engine/render/screen.h"
#include "support/runtime_fixture.h"
#include "support/xvfb_display.h"

#ifdef COASTIQUE_EXE

namespace {

using Display = testing_support::XvfbDisplay;

struct Api {
  const char* name;
  const char* flag;
  int width, height;
};

void PrintTo(const Api& a, std::ostream* os) { *os << a.name; }

// One picture the program draws: `args` (what to show, when, at what size)
// run under a display of its own, into a folder of its own that is removed
// once the test is done with it (kept, with the program's log, when the run
// failed). `skip` says why no picture could be had at all; `failure` that
// the program failed.
struct ProgramShot {
  ProgramShot(const std::string& tag, const std::string& args) {
    std::string why;
    std::string name = display.Open(why);
    if (name.empty()) {
      skip = "no display can be opened: " + why;
      return;
    }
    dir = std::filesystem::temp_directory_path() / ("coastique_" + tag + "_shot_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string png = (dir / (tag + ".png")).string();
    const std::string log = (dir / (tag + ".log")).string();
    // Mesa's drivers keep a little memory to the end on purpose; the leak
    // check stays on for every headless test.
    const std::string cmd = "DISPLAY=" + name + " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 '" +
                            COASTIQUE_EXE + "' --assets '" + COASTIQUE_ASSETS_DIR + "' --data-dir '" +
                            (dir / "data").string() + "' --screenshot '" + png + "' " + args + " > '" + log + "' 2>&1";
    const int status = std::system(cmd.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 3) {
      skip = "no window could be opened on display " + name + " (see " + log + ")";
    } else if (code != 0) {
      failure = "the program failed; its log is " + log;
    } else if (!engine::ReadPng(png, w, h, rgba)) {
      failure = "the picture cannot be read: " + png;
    }
    std::ifstream in(log);
    logText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ~ProgramShot() {
    if (!dir.empty() && failure.empty()) std::filesystem::remove_all(dir);
  }
  const uint8_t* Pixel(int x, int y) const { return &rgba[(size_t(y) * w + x) * 4]; }

  Display display;
  std::filesystem::path dir;
  std::string skip, failure, logText;
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
};

class ScreenshotTest : public testing_support::RuntimeTest, public testing::WithParamInterface<Api> {};
class RuntimeTestScreenshot : public testing_support::RuntimeTest {};

TEST_P(ScreenshotTest, TheMarkerShowsWhereTheCameraPutsIt) {
  const Api api = GetParam();
  ProgramShot shot(api.name, "--scene RenderTest --at 1 --window " + std::to_string(api.width) + "x" +
                                 std::to_string(api.height) + " " + api.flag);
  if (!shot.skip.empty()) GTEST_SKIP() << shot.skip;
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const int w = shot.w, h = shot.h;
  const std::vector<uint8_t>& rgba = shot.rgba;
  EXPECT_EQ(w, api.width);
  EXPECT_EQ(h, api.height);
  std::set<uint32_t> colours;
  for (size_t i = 0; i < rgba.size(); i += 4) colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
  EXPECT_GT(colours.size(), 200u) << "the picture is blank";

  // Where the marker is, by the camera's own maths on the same scene.
  engine::Screen::Get().SetSize(api.width, api.height);
  app::RegisterRenderScenes();
  ASSERT_TRUE(rt().Scenes().LoadScene("RenderTest"));
  engine::Camera* cam = engine::Camera::Main();
  ASSERT_NE(cam, nullptr);
  engine::Vec3 s = cam->WorldToScreenPoint(app::RenderTestMarkerPosition());
  int px = static_cast<int>(s.x), py = static_cast<int>(api.height - s.y);  // rows from the top
  ASSERT_TRUE(px >= 2 && py >= 2 && px < w - 2 && py < h - 2) << px << "," << py;
  int pink = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const uint8_t* p = &rgba[(size_t(py + dy) * w + (px + dx)) * 4];
      // The marker's #FF6F91 under any of its lit faces: red well above
      // green, above blue. Sand, tiles, sea and walls are not.
      pink += p[0] > 120 && p[0] > p[1] * 1.4 && p[0] > p[2] * 1.1;
    }
  EXPECT_GE(pink, 20) << "the marker is not at (" << px << ", " << py << ")";
}

// The UI test screen: the picture is the canvas scaled to the window, and
// the two Chinese lines near the top of the white panel come out as dark
// glyph strokes on white.
TEST_F(RuntimeTestScreenshot, TheUiTestScreenShowsItsText) {
  ProgramShot shot("ui", "--scene UiTest --at 1 --window 540x960");
  if (!shot.skip.empty()) GTEST_SKIP() << shot.skip;
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  ASSERT_EQ(shot.w, 540);
  ASSERT_EQ(shot.h, 960);
  // The first two text lines of the panel: canvas rows 190 … 270 of 1280,
  // columns 60 … 580 of 720.
  int dark = 0, light = 0;
  for (int y = 190 * 960 / 1280; y < 270 * 960 / 1280; ++y)
    for (int x = 60 * 540 / 720; x < 580 * 540 / 720; ++x) {
      const uint8_t* p = shot.Pixel(x, y);
      dark += p[0] < 110 && p[1] < 110 && p[2] < 110;
      light += p[0] > 230 && p[1] > 230 && p[2] > 220;
    }
  EXPECT_GT(dark, 400) << "no text strokes where the Chinese lines are";
  EXPECT_GT(light, dark) << "the panel behind the text is not there";
}

// The fully built store with its still parts merged and its primitives
// shared, and with every part drawn on its own: the same picture (a few
// edge pixels may round the other way), in far fewer draws.
TEST_F(RuntimeTestScreenshot, TheMergedStoreLooksLikeItsPartsDrawnOneByOne) {
  const std::string args = "--stage Stage1 --unlock-all --at 20 --msaa 0";
  ProgramShot merged("merged", args);
  ProgramShot parts("parts", args + " --no-batching");
  if (!merged.skip.empty()) GTEST_SKIP() << merged.skip;
  if (!parts.skip.empty()) GTEST_SKIP() << parts.skip;
  ASSERT_TRUE(merged.failure.empty()) << merged.failure;
  ASSERT_TRUE(parts.failure.empty()) << parts.failure;
  ASSERT_EQ(merged.w, parts.w);
  ASSERT_EQ(merged.h, parts.h);
  size_t off = 0;
  double sum = 0;
  for (size_t i = 0; i < merged.rgba.size(); i += 4) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      int d = std::abs(int(merged.rgba[i + c]) - int(parts.rgba[i + c]));
      worst = std::max(worst, d);
      sum += d;
    }
    off += worst > 24;
  }
  const size_t pixels = merged.rgba.size() / 4;
  EXPECT_LT(off, pixels / 500) << "pixels that differ clearly between the merged and the one-by-one store";
  EXPECT_LT(sum / double(pixels * 3), 0.5) << "mean difference per channel";
  // "... written to ... (N draw calls)"
  auto draws = [](const std::string& log) {
    size_t at = log.rfind(" draw calls)");
    size_t open = at == std::string::npos ? at : log.rfind('(', at);
    return open == std::string::npos ? -1 : std::atoi(log.c_str() + open + 1);
  };
  const int mergedDraws = draws(merged.logText), partDraws = draws(parts.logText);
  ASSERT_GT(mergedDraws, 0) << merged.logText;
  EXPECT_LT(mergedDraws * 4, partDraws) << "merging saves few draws";
}

// The HUD over the first store, two minutes into a game the autoplay plays:
// the money counter's green note on the left of the top bar and the jewel's
// violet in its middle, with the store drawn around them.
TEST_F(RuntimeTestScreenshot, TheHudShowsOverThePlayedStore) {
  ProgramShot shot("hud", "--stage Stage1 --autoplay --at 120");
  if (!shot.skip.empty()) GTEST_SKIP() << shot.skip;
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const int w = shot.w, h = shot.h;
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  // The top bar: its upper twelfth, split into the left third (money) and
  // the middle third (jewels).
  int green = 0, violet = 0;
  for (int y = 0; y < h / 12; ++y)
    for (int x = 0; x < 2 * w / 3; ++x) {
      const uint8_t* p = shot.Pixel(x, y);
      if (x < w / 3)
        green += p[1] > 120 && p[1] > p[0] * 1.3 && p[1] > p[2] * 1.2;
      else
        violet += p[2] > 150 && p[0] > p[1] * 1.3 && p[2] > p[1] * 1.5;
    }
  EXPECT_GT(green, 100) << "no money counter at the top left";
  EXPECT_GT(violet, 100) << "no jewel counter at the top";
  std::set<uint32_t> colours;
  for (size_t i = 0; i < shot.rgba.size(); i += 4)
    colours.insert(shot.rgba[i] << 16 | shot.rgba[i + 1] << 8 | shot.rgba[i + 2]);
  EXPECT_GT(colours.size(), 500u) << "the store is not drawn behind the HUD";
}

INSTANTIATE_TEST_SUITE_P(Apis, ScreenshotTest,
                         testing::Values(Api{"gl33", "", 540, 960}, Api{"gles30", "--gles", 360, 640}),
                         [](const testing::TestParamInfo<Api>& i) { return std::string(i.param.name); });

}  // namespace

#endif
