// Cost of the tween engine: one frame of 500 running tweens (transform moves,
// scales and value tweens), and spawning and completing tweens, sequences and
// delayed calls, with the heap allocations they make once the pools are warm.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

// Every heap allocation of the process is counted, so a benchmark can report
// how many its loop made.
// Kept out of line, so that the compiler never sees a new-ed pointer reach free().
static size_t g_allocations = 0;
__attribute__((noinline)) void* operator new(size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ReportAllocations(benchmark::State& state, size_t before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
}

void BM_UpdateOf500RunningTweens(benchmark::State& state) {
  Runtime rt;
  tween::SetCapacity(500, 312);
  std::vector<float> values(100);
  for (int i = 0; i < 400; ++i) {
    Transform& t = GameObject::Create("o")->transform();
    if (i % 2 == 0)
      tween::LocalMove(t, Vec3(1, 2, 3), 0.5f + 0.01f * static_cast<float>(i)).SetLoops(-1, LoopType::Yoyo);
    else
      tween::Scale(t, 1.5f, 0.7f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
  }
  for (float& v : values)
    tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.3f).SetLoops(-1, LoopType::Restart);
  TweenManager& m = TweenManager::Get();
  m.Update(kFrame, kFrame);
  size_t before = g_allocations;
  for (auto _ : state) m.Update(kFrame, kFrame);
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_UpdateOf500RunningTweens)->Unit(benchmark::kMicrosecond);

// 50 tweens started and completed per iteration.
void BM_SpawnAndCompleteTweens(benchmark::State& state) {
  Runtime rt;
  tween::SetCapacity(500, 312);
  std::vector<Transform*> objects;
  for (int i = 0; i < 50; ++i) objects.push_back(&GameObject::Create("o")->transform());
  TweenManager& m = TweenManager::Get();
  int done = 0;
  auto round = [&] {
    for (Transform* t : objects) tween::Scale(*t, 1.2f, 0.1f).SetEase(Ease::OutBack).OnComplete([&done] { ++done; });
    for (int f = 0; f < 7; ++f) m.Update(kFrame, kFrame);
  };
  round();  // warm-up
  size_t before = g_allocations;
  for (auto _ : state) round();
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(done);
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_SpawnAndCompleteTweens)->Unit(benchmark::kMicrosecond);

// The game's killable delayed callback: a sequence of an interval and a
// callback; half of them are killed before they fire.
void BM_DelayCallbackSequences(benchmark::State& state) {
  Runtime rt;
  tween::SetCapacity(500, 312);
  TweenManager& m = TweenManager::Get();
  int fired = 0;
  std::vector<Sequence> pending(100);
  auto round = [&] {
    for (Sequence& s : pending) s = tween::NewSequence().AppendInterval(0.05f).AppendCallback([&fired] { ++fired; });
    for (size_t i = 0; i < pending.size(); i += 2) pending[i].Kill();
    for (int f = 0; f < 4; ++f) m.Update(kFrame, kFrame);
  };
  round();
  size_t before = g_allocations;
  for (auto _ : state) round();
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(fired);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DelayCallbackSequences)->Unit(benchmark::kMicrosecond);

// A typical widget animation: a sequence of three eased scale tweens.
void BM_SpawnAndCompleteSequences(benchmark::State& state) {
  Runtime rt;
  tween::SetCapacity(500, 312);
  std::vector<Transform*> objects;
  for (int i = 0; i < 50; ++i) objects.push_back(&GameObject::Create("o")->transform());
  TweenManager& m = TweenManager::Get();
  auto round = [&] {
    for (Transform* t : objects) {
      tween::NewSequence()
          .Append(tween::Scale(*t, 1.1f, 0.05f))
          .Append(tween::Scale(*t, 0.9f, 0.05f))
          .AppendInterval(0.02f)
          .Append(tween::Scale(*t, 1.0f, 0.05f).SetEase(Ease::OutBack));
    }
    for (int f = 0; f < 12; ++f) m.Update(kFrame, kFrame);
  };
  round();
  size_t before = g_allocations;
  for (auto _ : state) round();
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_SpawnAndCompleteSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
