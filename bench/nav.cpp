// Cost of navigation in a store: a crowd of agents walking between random
// points of a fully built store, one obstacle appearing or vanishing, and the
// full build at scene load.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navmesh.h"

using namespace engine;

namespace {

constexpr double kStep = 0.02;

// A 20 × 20 store with stations and fitting rooms, and the road and car park
// in front of it (south), joined by the doorway.
struct Store {
  std::vector<NavObstacle*> stations;

  Store() {
    auto* floor = GameObject::Create("Floor")->AddComponent<NavSurface>();
    floor->boxes = {NavBox{Vec3(0, 0, 0), Vec3(20, 0, 20)}, NavBox{Vec3(0, 0, -13), Vec3(30, 0, 6)},
                    NavBox{Vec3(0, 0, -10), Vec3(3, 0, 2)}};
    struct Box {
      Vec3 at, size;
    } boxes[] = {
        {Vec3(-6, 0, 6), Vec3(3, 1, 1.5f)},                                      // machine 1
        {Vec3(-6, 0, 2), Vec3(3, 1, 1.5f)},                                      // machine 2
        {Vec3(0, 0, 4), Vec3(4, 1, 1)},                                          // clothes stand
        {Vec3(5, 0, -2), Vec3(1.2f, 1, 4)},                                      // counter
        {Vec3(-5, 0, -5), Vec3(2, 1, 2)},                                        // packing table
        {Vec3(7, 0, 7), Vec3(2, 2, 2)},                                          // fitting rooms
        {Vec3(7, 0, 3.5f), Vec3(2, 2, 2)},      {Vec3(4, 0, 9), Vec3(2, 2, 1)},  // trash can corner
        {Vec3(-9, 0, -2), Vec3(1, 1, 1)},                                        // drive-through window
        {Vec3(-2, 0, -6), Vec3(1.5f, 1, 1.5f)},                                  // a station built later
    };
    for (const Box& b : boxes) {
      auto* go = GameObject::Create("Station");
      go->transform().SetPosition(b.at + Vec3(0, b.size.y * 0.5f, 0));
      auto* o = go->AddComponent<NavObstacle>();
      o->size = b.size;
      stations.push_back(o);
    }
  }
};

Vec3 RandomPoint(std::mt19937& rng) {
  std::uniform_real_distribution<float> x(-9.0f, 9.0f);
  std::uniform_real_distribution<float> road(0.0f, 1.0f);
  if (road(rng) < 0.2f) return Vec3(std::uniform_real_distribution<float>(-14, 14)(rng), 0, -13);
  return Vec3(x(rng), 0, x(rng));
}

void BM_CrowdStep(benchmark::State& state) {
  Runtime rt;
  Store store;
  NavMesh& nav = NavMesh::Get();
  if (!nav.Build()) state.SkipWithError("no mesh");
  std::mt19937 rng(7);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    auto* go = GameObject::Create("Customer");
    go->transform().SetPosition(RandomPoint(rng));
    auto* a = go->AddComponent<NavMeshAgent>();
    a->radius = 0.35f;
    a->avoidance = static_cast<NavAvoidance>(state.range(1));
    a->SetDestination(RandomPoint(rng));
    agents.push_back(a);
  }
  for (int i = 0; i < 100; ++i) rt.Step(kStep);  // under way, paths known
  for (auto _ : state) {
    rt.Step(kStep);
    for (NavMeshAgent* a : agents)
      if (!a->PathPending() && a->RemainingDistance() < 0.3f) a->SetDestination(RandomPoint(rng));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Agents, avoidance quality (3 Good, the default; 1 Low).
BENCHMARK(BM_CrowdStep)->Args({50, 3})->Args({200, 3})->Args({200, 1})->Unit(benchmark::kMicrosecond);

void BM_ObstacleAppearsOrVanishes(benchmark::State& state) {
  Runtime rt;
  Store store;
  NavMesh& nav = NavMesh::Get();
  if (!nav.Build()) state.SkipWithError("no mesh");
  GameObject& station = store.stations.back()->gameObject();
  bool on = true;
  int tiles = 0;
  for (auto _ : state) {
    on = !on;
    station.SetActive(on);
    tiles += nav.UpdateChangedTiles();
  }
  state.counters["tiles"] = benchmark::Counter(tiles, benchmark::Counter::kAvgIterations);
  state.counters["tilesInMesh"] = nav.TileCount();
}
BENCHMARK(BM_ObstacleAppearsOrVanishes)->Unit(benchmark::kMicrosecond);

void BM_FullBuild(benchmark::State& state) {
  Runtime rt;
  Store store;
  NavMesh& nav = NavMesh::Get();
  for (auto _ : state) benchmark::DoNotOptimize(nav.Build());
  state.counters["tilesInMesh"] = nav.TileCount();
}
BENCHMARK(BM_FullBuild)->Unit(benchmark::kMillisecond);

}  // namespace
