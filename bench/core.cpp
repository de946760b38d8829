// Cost of the engine's frame: many objects with an empty update, object
// creation and destruction, and routines.
#include <benchmark/benchmark.h>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

// The override does nothing, so what gets measured is the engine's cost of reaching each object.
struct Empty : ComponentT<Empty> {
  void Update() override {}
};

// At 1/60 s a step, a wait of 0.1 s spans about six frames, so in most frames a routine is waiting
// rather than resuming.
struct Waiter : ComponentT<Waiter> {
  Routine Loop() {
    while (true) co_await WaitForSeconds(0.1f);
  }
  void Start() override { StartCoroutine(Loop()); }
};

void BM_FrameOfObjectsWithEmptyUpdate(benchmark::State& state) {
  Runtime rt;
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("o")->AddComponent<Empty>();
  // One untimed step takes the first-frame work out of the measurement.
  rt.Step(1.0 / 60.0);
  for (auto _ : state) rt.Step(1.0 / 60.0);
  // Counts one item per object per frame, so the rate reads as object updates per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfObjectsWithEmptyUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRoutines(benchmark::State& state) {
  Runtime rt;
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("o")->AddComponent<Waiter>();
  rt.Step(1.0 / 60.0);
  for (auto _ : state) rt.Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy(benchmark::State& state) {
  Runtime rt;
  GameObject* tpl = GameObject::Create("tpl", rt.Scenes().Templates());
  GameObject::Create("child", &tpl->transform())->AddComponent<Empty>();
  tpl->AddComponent<Empty>();
  for (auto _ : state) {
    // The copy includes the template's child, so each round makes and removes two objects. The
    // step is timed too, which charges the frame's own work to this figure.
    GameObject* g = GameObject::Instantiate(*tpl);
    GameObject::Destroy(g);
    rt.Step(1.0 / 60.0);
  }
}
BENCHMARK(BM_CreateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
