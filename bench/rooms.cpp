// Cost of the director's per-frame questions: a customer waiting for a room
// asks for one every frame, so the room choice with all eight rooms busy is
// paid by every waiting customer in every frame; and one emoji effect's
// round trip (taken from its pool over a head, sent back on a timer). A
// counting allocator reports allocations once warmed up.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/allocation_counter.h"
#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "game/characters/ai_manager.h"
#include "game/core/pool_manager.h"
#include "game/data/game_property.h"
#include "game/stage/stage_manager.h"
#include "game/stations/fitting_room.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct World {
  Runtime rt;
  game::StageManager* stage = nullptr;
  game::AIManager* ai = nullptr;
  Transform* head = nullptr;

  World() {
    Resources::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path() / "assets");
    game::GameProperty::ResetInstance();
    GameObject* g = GameObject::Create("Game");
    stage = g->AddComponent<game::StageManager>();
    ai = g->AddComponent<game::AIManager>();
    for (int i = 0; i < 8; ++i) {
      auto* room = GameObject::Create("Room")->AddComponent<game::FittingRoom>();
      room->state = game::FittingRoomState::Using;
      stage->FittingRoomList.emplace_back(room);
    }
    GameObject* fx = GameObject::Create("FxKiss", rt.Scenes().Templates());
    game::PoolManager::I()->WarmPool(*fx, 4);
    ai->OP_fx_emoji_kiss = fx;
    head = &GameObject::Create("Head")->transform();
  }
  ~World() { game::GameProperty::ResetInstance(); }
};

void BM_RoomChoiceAllBusy(benchmark::State& state) {
  World w;
  w.ai->GetFittingRoomEmpty();
  long before = bench::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(w.ai->GetFittingRoomEmpty());
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}

void BM_EmojiRoundTrip(benchmark::State& state) {
  World w;
  auto cycle = [&w] {
    GameObject* fx = w.ai->Play_Fx(game::FX::Fx_kiss, w.head, false);
    w.ai->ReleaseFX(fx, 0);
    w.rt.Step(kFrame);
  };
  for (int i = 0; i < 4; ++i) cycle();
  long before = bench::Allocations();
  for (auto _ : state) cycle();
  if (game::PoolManager::I()->CountActive(*w.ai->OP_fx_emoji_kiss.Get()) != 0)
    state.SkipWithError("an effect stayed out of its pool");
  state.counters["allocs_per_effect"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_RoomChoiceAllBusy);
BENCHMARK(BM_EmojiRoundTrip)->Unit(benchmark::kMicrosecond);
