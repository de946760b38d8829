// Cost of taking pooled objects and giving them back: one object at a time
// and a pile of a hundred at once (a stack transfer). A counting allocator
// reports the allocations per cycle, which must be none once warmed up.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "game/core/pool_behaviour.h"
#include "game/core/pool_manager.h"


using namespace engine;
using game::PoolManager;

namespace {

class Garment : public ComponentT<Garment, game::PoolBehaviour> {
 public:
  int kind = 0;

 protected:
  void OnEnable() override { kind = 1; }
  void OnDisable() override { kind = 0; }
};

GameObject* MakeTemplate(Runtime& rt) {
  GameObject* tpl = GameObject::Create("Clothes", rt.Scenes().Templates());
  tpl->AddComponent<Garment>();
  GameObject::Create("Mesh", &tpl->transform());
  return tpl;
}

void BM_SpawnDespawnOne(benchmark::State& state) {
  Runtime rt;
  GameObject* tpl = MakeTemplate(rt);
  PoolManager* pools = PoolManager::I();
  Transform& pile = GameObject::Create("Pile")->transform();
  // Warm-up: the pool, its instance and every container reach their size.
  for (int i = 0; i < 4; ++i) pools->Despawn(pools->Spawn(tpl, Vec3(1, 0, 0), QuatIdentity(), &pile));
  long before = bench::Allocations();
  for (auto _ : state) {
    GameObject* g = pools->Spawn(tpl, Vec3(1, 0, 0), QuatIdentity(), &pile);
    benchmark::DoNotOptimize(g);
    pools->Despawn(g);
  }
  state.counters["allocs_per_cycle"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SpawnDespawnOne);

void BM_SpawnDespawnPile(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Runtime rt;
  GameObject* tpl = MakeTemplate(rt);
  PoolManager* pools = PoolManager::I();
  pools->WarmPool(*tpl, n);
  Transform& pile = GameObject::Create("Pile")->transform();
  std::vector<GameObject*> items;
  items.reserve(static_cast<size_t>(n));
  auto cycle = [&] {
    for (int i = 0; i < n; ++i) items.push_back(pools->Spawn(tpl, Vec3(0, 0.18f * i, 0), QuatIdentity(), &pile));
    for (GameObject* g : items) pools->Despawn(g);
    items.clear();
  };
  cycle();
  cycle();
  long before = bench::Allocations();
  for (auto _ : state) cycle();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["allocs_per_cycle"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SpawnDespawnPile)->Arg(100);

}  // namespace
