// Cost of moving goods between piles: a pile of 100 clothes handed over one
// by one with its arc flights until they have landed, and the same pile
// moved by a paced give run (which also pays for the frames it waits). A
// counting allocator reports allocations per item once warmed up; pools and
// pooled tweens should leave none.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/pool_manager.h"
#include "game/data/game_property.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/stack_links.h"


using namespace engine;
using game::Stack;
using game::StackObjectType;

namespace {

constexpr int kItems = 100;
constexpr double kFrame = 1.0 / 60.0;

struct World {
  Runtime rt;
  Stack* a = nullptr;
  Stack* b = nullptr;

  World() {
    Resources::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path() / "assets");
    game::GameProperty::ResetInstance();
    GameObject* tpl = GameObject::Create("Clothes", rt.Scenes().Templates());
    tpl->AddComponent<game::Clothes>();
    GameObject::Create("Model", &tpl->transform())->AddComponent<MeshRenderer>();
    game::PoolManager::I()->WarmPool(*tpl, 2 * kItems);
    game::StackLinks::Get().OP_Clothes = tpl;
    a = MakePile("Machine", Vec3(0, 0, 0));
    b = MakePile("ClothesStand", Vec3(3, 0, 1));
    for (int i = 0; i < kItems; ++i) a->StackClothes(0);
  }
  ~World() { game::GameProperty::ResetInstance(); }

  static Stack* MakePile(const char* name, const Vec3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    Stack* s = go->AddComponent<Stack>();
    s->SetMaxStack(kItems);
    return s;
  }
  // Every item handed over at once, then the frames their flights take.
  void HandOver(Stack& from, Stack& to) {
    while (from.GiveObjectTo(&to, true)) {
    }
    for (int i = 0; i < 15; ++i) rt.Step(kFrame);
  }
  // A give run until the giver is empty.
  void Run(Stack& from, Stack& to) {
    bool done = false;
    from.GiveObject(&to, StackObjectType::Clothes, [&done] { done = true; });
    while (!done) rt.Step(kFrame);
    for (int i = 0; i < 15; ++i) rt.Step(kFrame);
  }
};

template <void (World::*Move)(Stack&, Stack&)>
void BM_Move100(benchmark::State& state) {
  World w;
  // Warm-up: pools, tween slots, routine frames and lists reach their size.
  for (int i = 0; i < 2; ++i) {
    (w.*Move)(*w.a, *w.b);
    (w.*Move)(*w.b, *w.a);
  }
  long before = bench::Allocations();
  long moved = 0;
  for (auto _ : state) {
    (w.*Move)(*w.a, *w.b);
    (w.*Move)(*w.b, *w.a);
    moved += 2 * kItems;
  }
  if (w.a->Count() != kItems) state.SkipWithError("items were lost on the way");
  state.SetItemsProcessed(moved);
  state.counters["allocs_per_item"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(moved));
}

void BM_GiveObjectTo100(benchmark::State& state) { BM_Move100<&World::HandOver>(state); }
void BM_GiveRun100(benchmark::State& state) { BM_Move100<&World::Run>(state); }

}  // namespace

BENCHMARK(BM_GiveObjectTo100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GiveRun100)->Unit(benchmark::kMillisecond);
