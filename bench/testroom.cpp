// Cost of the test room: loading it (file, objects, navigation mesh) and one
// fixed step of the loaded room while its agents cross.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

void UseAssets() {
  if (const char* a = std::getenv("COASTIQUE_ASSETS")) {
    Resources::SetRoot(a);
  } else {
    Resources::SetRoot(Resources::FindDefaultRoot(std::filesystem::current_path()));
  }
  Bootstrap();
}

void BM_TestRoomLoad(benchmark::State& state) {
  UseAssets();
  Runtime rt;
  for (auto _ : state) {
    Scene* room = rt.Scenes().LoadScene("TestRoom");
    if (!room) {
      state.SkipWithError("TestRoom did not load");
      break;
    }
    benchmark::DoNotOptimize(room);
    state.PauseTiming();
    rt.Scenes().UnloadScene(*room);
    rt.Step(0.0);  // let the unload finish its end of frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TestRoomLoad)->Unit(benchmark::kMillisecond);

// A frame of 0.02 s is exactly one fixed step. The room is loaded again
// every 4 s of play, so the steps measured are those with agents walking.
void BM_TestRoomFixedStep(benchmark::State& state) {
  UseAssets();
  Runtime rt;
  if (!rt.Scenes().LoadScene("TestRoom")) {
    state.SkipWithError("TestRoom did not load");
    return;
  }
  int steps = 0;
  for (auto _ : state) {
    rt.Step(0.02);
    if (++steps == 200) {
      state.PauseTiming();
      rt.Scenes().LoadScene("TestRoom");
      steps = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_TestRoomFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
