// The renderer's cost on a store full of goods: 2,000 folded garments and
// 40 walking figures at 540×960, with GL 3.3 core and with GLES 3.0 (Mesa's
// software renderer under Xvfb here). Reports the frame time, the draw
// calls and the instances; the CPU-only part (culling, batching, sorting)
// is measured on its own. Run under a display: xvfb-run -a build/bench/bench_render
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/render_scenes.h"
#include "app/window.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

void BuildBench(engine::Runtime& rt) {
  engine::Screen::Get().SetSize(kWidth, kHeight);
  app::RegisterRenderScenes();
  rt.Scenes().LoadScene("RenderBench");
  rt.Step(1.0 / 60.0);
}

void BM_RenderFrame(benchmark::State& state) {
  const bool gles = state.range(0) == 1;
  const int msaa = static_cast<int>(state.range(1));
  const bool shadows = state.range(2) == 1;
  engine::Runtime rt;
  app::Window window;
  std::string error;
  app::WindowOptions wo;
  wo.width = kWidth;
  wo.height = kHeight;
  wo.gles = gles;
  wo.hidden = true;
  wo.vsync = false;
  if (!window.Open(wo, error)) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  engine::GlRenderer renderer(gles ? engine::GlApi::Gles30 : engine::GlApi::Core33, msaa);
  if (!renderer.Ok()) {
    state.SkipWithError("the renderer did not start");
    return;
  }
  BuildBench(rt);
  if (!shadows)
    for (engine::Light* l : engine::RenderWorld::Get().lights.Items()) l->shadows = engine::LightShadows::None;
  renderer.Render(kWidth, kHeight, false);  // uploads
  renderer.Finish();
  for (auto _ : state) {
    rt.Step(1.0 / 60.0);
    renderer.Render(kWidth, kHeight, false);
    renderer.Finish();
  }
  const engine::RenderStats& s = renderer.Stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["shadow_draws"] = s.shadowDrawCalls;
  state.counters["instances"] = s.instances;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["renderers"] = s.visibleRenderers;
  state.SetLabel(std::string(gles ? "GLES 3.0" : "GL 3.3 core") + (msaa ? ", MSAA" : "") +
                 (shadows ? ", shadows" : ""));
}
// {API (0 GL, 1 GLES), MSAA samples, shadows}: the game's settings on both
// APIs, then the same frame without anti-aliasing and shadows.
BENCHMARK(BM_RenderFrame)
    ->Args({0, 4, 1})
    ->Args({1, 4, 1})
    ->Args({0, 4, 0})
    ->Args({0, 0, 1})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_DrawListBuild(benchmark::State& state) {
  engine::Runtime rt;
  BuildBench(rt);
  engine::Camera* cam = engine::Camera::Main();
  engine::DrawList list;
  for (auto _ : state) {
    list.Build(engine::RenderWorld::Get(), *cam);
    benchmark::DoNotOptimize(list.instances.data());
  }
  state.counters["batches"] = static_cast<double>(list.opaque.size() + list.sorted.size());
  state.counters["instances"] = static_cast<double>(list.instances.size());
}
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMillisecond);

}  // namespace
