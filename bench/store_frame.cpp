// The draw of the fully built first store, as the window shows it: the
// store as --unlock-all builds it, played for half a minute so that its
// staff, customers and cars are about, then drawn at 540×960 with the
// game's default 4× MSAA and shadows (Mesa's software renderer under Xvfb
// here), the world stepping a 1/60 s frame between draws. With the parts
// that stand still merged and the primitives shared (the game's way) and
// with every part drawn on its own (the reference). Reports the render time
// of a frame (the GPU finished), its draw calls, shadow draws, triangles and
// instances; then the game's frame without anti-aliasing and without
// shadows, to show where the time goes. Run from the checkout under a display:
//   xvfb-run -a -s "-screen 0 1024x1280x24" build/bench/bench_store_frame
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/window.h"
#include "engine/bootstrap/bootstrap.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "game/boot/game_startup.h"
#include "game/boot/register_game.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/dev/unlock_all.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kPlayFirst = 30.0;

void BM_StoreFrame(benchmark::State& state) {
  const bool batching = state.range(0) == 1;
  const int msaa = static_cast<int>(state.range(1));
  const bool shadows = state.range(2) == 1;
  engine::log::SetLevel(engine::log::Level::Warn);
  if (const char* a = std::getenv("COASTIQUE_ASSETS"))
    engine::Resources::SetRoot(a);
  else
    engine::Resources::SetRoot(engine::Resources::FindDefaultRoot(fs::current_path()));
  std::string pattern = (fs::temp_directory_path() / "coastique-frame-XXXXXX").string();
  if (!mkdtemp(pattern.data()) || !engine::platform::DataFolder::Set(pattern)) {
    state.SkipWithError("no data folder");
    return;
  }
  engine::platform::Preferences::Install(engine::platform::Preferences::MakeInMemory());
  engine::Random::Game().Seed(1);
  {
    auto rt = std::make_unique<engine::Runtime>();
    app::Window window;
    app::WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.hidden = true;
    wo.vsync = false;
    std::string error;
    if (!window.Open(wo, error)) {
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
    engine::Bootstrap();
    game::RegisterGameComponents();
    game::GameStartup::Start();
    engine::Screen::Get().SetSize(kWidth, kHeight);
    if (!rt->Scenes().LoadScene("Stage1") || !game::UnlockAll::ApplyToLoadedStore()) {
      state.SkipWithError("the store did not load (run from the checkout or set COASTIQUE_ASSETS)");
      return;
    }
    while (rt->GetTime().unscaledTime < kPlayFirst) rt->Step(kFrame);
    {
      engine::GlRenderer renderer(engine::GlApi::Core33, msaa);
      if (!shadows)
        for (engine::Light* l : engine::RenderWorld::Get().lights.Items()) l->shadows = engine::LightShadows::None;
      if (!renderer.Ok()) {
        state.SkipWithError("the renderer did not start");
        return;
      }
      auto frame = [&] {
        rt->Step(kFrame);
        auto& settings = engine::RenderWorld::Get().settings;
        settings.staticBatching = batching;
        settings.sharedPrimitives = batching;
        settings.smallestCaster = batching ? engine::RenderSettings().smallestCaster : 0.0f;
        renderer.Render(kWidth, kHeight, false);
        renderer.Finish();
      };
      // Uploads, and the still parts settle into their batches.
      for (int i = 0; i < 60; ++i) frame();
      double seconds = 0;
      for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      }
      const engine::RenderStats& s = renderer.Stats();
      state.counters["draw_calls"] = s.drawCalls;
      state.counters["shadow_draws"] = s.shadowDrawCalls;
      state.counters["triangles"] = static_cast<double>(s.triangles);
      state.counters["shadow_triangles"] = static_cast<double>(s.shadowTriangles);
      state.counters["shadow_maps_kept"] = s.shadowMapsKept;
      state.counters["instances"] = s.instances;
      state.counters["ms_per_frame"] = seconds * 1000.0 / static_cast<double>(state.iterations());
      state.SetLabel(std::string(batching ? "merged and shared" : "every part on its own") + (msaa ? ", MSAA" : "") +
                     (shadows ? ", shadows" : ""));
    }
    rt.reset();
  }
  game::GlobalData::ResetInstance();
  game::GlobalSetting::ResetInstance();
  engine::platform::Preferences::Install(nullptr);
  std::error_code ec;
  fs::remove_all(pattern, ec);
}
// {batching (1 the game's, 0 every part on its own), MSAA samples, shadows}:
// the game's frame, the reference, then the game's without anti-aliasing
// and without shadows.
BENCHMARK(BM_StoreFrame)
    ->Args({1, 4, 1})
    ->Args({0, 4, 1})
    ->Args({1, 0, 1})
    ->Args({1, 4, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
