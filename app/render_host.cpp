// The windowed frame loop and the screenshot mode.
#include "app/render_host.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/frame_stats.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/summary.h"
#include "engine/core/time.h"
#include "engine/render/application.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/png.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#ifdef COASTIQUE_WITH_INPUT
#include "engine/input/input.h"
#endif
#ifdef COASTIQUE_WITH_UI
#include "engine/ui/ui_painter.h"
#endif

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
// Drawn before a screenshot: longer than the merged batches' settling.
constexpr double kWarmSeconds = 0.6;

// The world's scene files may set its render settings; the choice of the
// command line holds over them.
void ApplyBatching(engine::Runtime& rt, bool on) {
  if (engine::RenderWorld* w = rt.Find<engine::RenderWorld>()) {
    w->settings.staticBatching = on;
    w->settings.sharedPrimitives = on;
    w->settings.smallestCaster = on ? engine::RenderSettings().smallestCaster : 0.0f;
  }
}

void RecordStats(const engine::GlRenderer& r, double renderSeconds, int64_t rendered) {
  const engine::RenderStats& s = r.Stats();
  engine::Summary::Set("render_api", r.Api() == engine::GlApi::Gles30 ? "gles3.0" : "gl3.3");
  engine::Summary::Set("render_draw_calls", s.drawCalls);
  engine::Summary::Set("render_instances", s.instances);
  engine::Summary::Set("render_triangles", s.triangles);
  if (rendered > 0) engine::Summary::Set("render_ms_per_frame", renderSeconds * 1000.0 / double(rendered));
}

int Screenshot(engine::Runtime& rt, engine::GlRenderer& renderer, const RenderHostOptions& o, int64_t& frames) {
  // The picture has the asked size whatever the window manager made of the
  // window, and the world's screen maths agrees with it.
  const int w = o.window.width, h = o.window.height;
  engine::Screen::Get().SetSize(w, h);
  const double step = 1.0 / 60.0;
  while (rt.GetTime().unscaledTime + 1e-9 < o.screenshotAt) {
#ifdef COASTIQUE_WITH_INPUT
    engine::Input::Get().BeginFrame();
#endif
    rt.Step(o.beforeFrame ? o.beforeFrame(frames, step) : step);
    ++frames;
    // The last half second is drawn too, as in the window, so that the
    // parts standing still are merged the way a player's frame has them.
    if (o.batching && rt.GetTime().unscaledTime + kWarmSeconds >= o.screenshotAt) {
      ApplyBatching(rt, true);
      renderer.Render(w, h, false);
    }
  }
  ApplyBatching(rt, o.batching);
  auto t0 = Clock::now();
  renderer.Render(w, h, false);
  std::vector<uint8_t> rgba;
  int rw = 0, rh = 0;
  bool read = renderer.ReadPixels(rgba, rw, rh);
  RecordStats(renderer, std::chrono::duration<double>(Clock::now() - t0).count(), 1);
  if (!read || !engine::WritePng(o.screenshotFile, rw, rh, rgba)) {
    engine::log::Error("App", "screenshot '{}' not written", o.screenshotFile);
    return 1;
  }
  engine::log::Info("App", "screenshot {}x{} at {:.3f} s written to {} ({} draw calls)", rw, rh,
                    rt.GetTime().unscaledTime, o.screenshotFile, renderer.Stats().drawCalls);
  return 0;
}

}  // namespace

int RunWindowed(engine::Runtime& rt, const RenderHostOptions& o, const volatile std::sig_atomic_t& quit,
                int64_t& frames) {
  WindowOptions wo = o.window;
  wo.hidden = wo.hidden || !o.screenshotFile.empty();
  Window window;
  std::string error;
  if (!window.Open(wo, error)) {
    engine::log::Error("App", "{}", error);
    return kNoDisplayStatus;
  }
  engine::GlRenderer renderer(wo.gles ? engine::GlApi::Gles30 : engine::GlApi::Core33, o.msaa);
#ifdef COASTIQUE_WITH_UI
  engine::UiPainter* ui = nullptr;  // the renderer's overlay, for its draw count
  auto uiDraws = [&] { return ui ? ui->Stats().drawCalls : 0; };
#else
  auto uiDraws = [] { return 0; };
#endif
  if (!renderer.Ok()) {
    engine::log::Error("App", "the renderer cannot start on {}", renderer.Description());
    return kNoDisplayStatus;
  }
#ifdef COASTIQUE_WITH_UI
  // The interface is drawn over the world's picture, in the window and in
  // a screenshot alike.
  auto painter = std::make_unique<engine::UiPainter>(renderer.Device());
  ui = painter.get();
  renderer.AddOverlay(std::move(painter));
#endif
  if (!o.screenshotFile.empty()) return Screenshot(rt, renderer, o, frames);

  engine::Application& app = engine::Application::Get();
  auto last = Clock::now();
  auto next = last;
  double renderSeconds = 0;
  int64_t rendered = 0;
  // Frame times run from one picture shown to the next.
  std::optional<Clock::time_point> lastShown;
  engine::FrameStats& frameStats = engine::FrameStats::Get();
  while (!quit && !app.QuitRequested()) {
    if (o.frames && frames >= *o.frames) break;
    if (o.simSeconds && rt.GetTime().unscaledTime + 1e-9 >= *o.simSeconds) break;
#ifdef COASTIQUE_WITH_INPUT
    engine::Input::Get().BeginFrame();
#endif
    if (!window.PollEvents()) break;
    if (app.IsPaused()) {
      // Nothing runs in the background; the clock restarts on resume, so
      // the time away is not one giant frame.
      if (!window.WaitEvents(100)) break;
      last = next = Clock::now();
      continue;
    }
    auto now = Clock::now();
    double seconds = std::chrono::duration<double>(now - last).count();
    if (o.beforeFrame) seconds = o.beforeFrame(frames, seconds);
    rt.Step(seconds);
    last = now;
    ++frames;
    ApplyBatching(rt, o.batching);
    auto r0 = Clock::now();
    renderer.Render(window.Width(), window.Height(), true);
    renderSeconds += std::chrono::duration<double>(Clock::now() - r0).count();
    ++rendered;
    window.SwapBuffers();
    const auto shown = Clock::now();
    if (lastShown) {
      frameStats.Record({std::chrono::duration<double, std::milli>(shown - *lastShown).count(),
                         renderer.Stats().FrameDrawCalls() + uiDraws(), renderer.Stats().triangles});
    } else {
      engine::log::Info("App", "first frame shown {:.3f} s after launch ({:.1f} ms to draw it)",
                        std::chrono::duration<double>(shown - o.launched).count(),
                        std::chrono::duration<double, std::milli>(shown - r0).count());
    }
    lastShown = shown;
    // Vsync paces the loop when the display has it; the target frame rate
    // holds either way (and lowers it when asked) unless the run asked for
    // no vsync: then frames follow each other as fast as they are made.
    int fps = o.window.vsync ? engine::Time::TargetFrameRate() : 0;
    if (fps > 0) {
      next += std::chrono::nanoseconds(1000000000LL / fps);
      auto now2 = Clock::now();
      if (next < now2 - std::chrono::milliseconds(100)) next = now2;  // fell far behind: do not race to catch up
      std::this_thread::sleep_until(next);
    }
  }
  RecordStats(renderer, renderSeconds, rendered);
  return 0;
}

}  // namespace app
