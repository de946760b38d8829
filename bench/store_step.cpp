// Cost of the fully built first store at full crowd: the store starts as
// --unlock-all builds it (every section, five roaming staff, the cashiers
// and the packer) and runs until its staff and cars are out. Left alone the
// store keeps about 11 customers and 50 goods items in play (the director
// holds the stand's queue at 7 and the piles empty as fast as they fill), so
// the bench then brings it to a full crowd: extra customers through the
// director's own spawner until 12 are in, and every station's pile filled
// to its top (about 175 goods items: the piles hold no more). Then
//  - BM_StoreFixedStep: one frame of 0.02 s, which is exactly one fixed
//    step plus the frame's updates, in µs and as a share of a 16.7 ms frame;
//  - BM_StoreHeadless: one simulated second of headless frames (1/60 s),
//    reported as simulated seconds per wall second;
//  - BM_StoreHeadlessEager: the same with every pose and the UI's layout
//    worked out each frame, as a drawn frame needs them (--eager-frames).
// The whole game's figure, autoplay and saves included, is
// bench/headless_speed.sh.
// The counters say how full the crowd was; crowd_full is 0 when the store
// did not fill within its warm-up (the figures are then of a thinner crowd).
//
// Run from the checkout (or set COASTIQUE_ASSETS to the assets folder).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/bootstrap/bootstrap.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_world.h"
#include "game/boot/game_startup.h"
#include "game/boot/register_game.h"
#include "game/characters/ai_manager.h"
#include "game/characters/car.h"
#include "game/characters/customer.h"
#include "game/characters/customer_spawner.h"
#include "game/characters/employee.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/dev/unlock_all.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/drive_thr.h"
#include "game/stations/machine.h"
#include "game/stations/my_object.h"
#include "game/stations/pack_table.h"
#include "game/stations/stack.h"

namespace {

namespace fs = std::filesystem;

// Every station's pile at its top holds about 175 goods items in store 1.
constexpr int kCustomers = 12, kStaff = 5, kCars = 5, kGoods = 150;
// Simulated seconds the store runs before it is filled (so that staff are
// at their chores and the queues have formed), and the most it may take.
constexpr double kWarmUp = 300.0, kWarmUpLimit = 1200.0;
constexpr double kFrame = 1.0 / 60.0;

struct Crowd {
  int customers = 0, staff = 0, cars = 0, goods = 0;
  bool Full() const { return customers >= kCustomers && staff >= kStaff && cars >= kCars && goods >= kGoods; }
};

template <class T>
int Live(const std::vector<engine::Ref<T>>& list) {
  int n = 0;
  for (const auto& r : list)
    if (r.Get()) ++n;
  return n;
}

// The fully built store in a world of its own, on a data folder of its own.
class StoreRun {
 public:
  StoreRun() {
    engine::log::SetLevel(engine::log::Level::Warn);
    if (const char* a = std::getenv("COASTIQUE_ASSETS"))
      engine::Resources::SetRoot(a);
    else
      engine::Resources::SetRoot(engine::Resources::FindDefaultRoot(fs::current_path()));
    std::string pattern = (fs::temp_directory_path() / "coastique-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    data_ = pattern;
    if (!engine::platform::DataFolder::Set(data_)) return;
    engine::platform::Preferences::Install(engine::platform::Preferences::MakeInMemory());
    engine::Random::Game().Seed(5);
    rt_ = std::make_unique<engine::Runtime>();
    engine::Bootstrap();
    game::RegisterGameComponents();
    game::GameStartup::Start();
    if (!rt_->Scenes().LoadScene("Stage1") || !game::UnlockAll::ApplyToLoadedStore()) return;
    ok_ = true;
    for (Crowd c; rt_->GetTime().unscaledTime < kWarmUpLimit; c = Count()) {
      if (rt_->GetTime().unscaledTime >= kWarmUp && c.staff >= kStaff && c.cars >= kCars) {
        FillTheStore(c);
        break;
      }
      Frames(60);
    }
    Frames(1);
  }
  ~StoreRun() {
    rt_.reset();
    game::GlobalData::ResetInstance();
    game::GlobalSetting::ResetInstance();
    engine::platform::Preferences::Install(nullptr);
    std::error_code ec;
    if (!data_.empty()) fs::remove_all(data_, ec);
  }

  bool ok() const { return ok_; }
  engine::Runtime& runtime() { return *rt_; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt_->Step(kFrame);
  }

  Crowd Count() const {
    Crowd c;
    if (game::AIManager* ai = game::AIManager::Instance()) {
      c.customers = Live(ai->customerList);
      c.staff = Live(ai->employeeList);
      c.cars = Live(ai->carList);
    }
    std::vector<game::MyObject*> goods;
    for (engine::Scene* s : rt_->Scenes().LoadedScenes())
      for (engine::GameObject* r : s->RootObjects()) r->GetComponentsInChildren(goods);
    c.goods = static_cast<int>(goods.size());
    return c;
  }

  // Customers up to the full crowd and every station's pile to its top.
  void FillTheStore(const Crowd& c) {
    if (auto* spawner = Find<game::CustomerSpawner>())
      for (int i = c.customers; i < kCustomers; ++i) spawner->CreateCustomers();
    for (auto* stand : All<game::ClothesStand>()) Fill(stand->myStack.Get(), 0);
    for (auto* machine : All<game::Machine>())
      if (game::Stack* pile = machine->myStack.Get())
        for (int before = -1; pile->Count() < pile->stackMax && pile->Count() != before;) {
          before = pile->Count();
          machine->CreateClothes();
        }
    for (auto* table : All<game::PackTable>()) Fill(table->myStack.Get(), 0);
    for (auto* window : All<game::DrivingThr>()) Fill(window->myStack.Get(), -1);
  }

  void Report(benchmark::State& state) const {
    const Crowd c = Count();
    state.counters["customers"] = c.customers;
    state.counters["staff"] = c.staff;
    state.counters["cars"] = c.cars;
    state.counters["goods"] = c.goods;
    state.counters["crowd_full"] = c.Full() ? 1 : 0;
    state.counters["warmup_sim_s"] = rt_->GetTime().unscaledTime;
  }

 private:
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    for (engine::Scene* s : rt_->Scenes().LoadedScenes())
      for (engine::GameObject* r : s->RootObjects()) r->GetComponentsInChildren(found);
    return found;
  }
  template <class T>
  T* Find() const {
    std::vector<T*> found = All<T>();
    return found.empty() ? nullptr : found.front();
  }
  // Clothes of `kind` onto a pile, or boxes for kind -1.
  static void Fill(game::Stack* pile, int kind) {
    if (!pile) return;
    while (pile->Count() < pile->stackMax)
      if (!(kind < 0 ? pile->StackPacks() : pile->StackClothes(kind))) return;
  }

  fs::path data_;
  std::unique_ptr<engine::Runtime> rt_;
  bool ok_ = false;
};

void BM_StoreFixedStep(benchmark::State& state) {
  StoreRun run;
  if (!run.ok()) {
    state.SkipWithError("the store did not load (run from the checkout or set COASTIQUE_ASSETS)");
    return;
  }
  run.Report(state);
  double seconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    run.runtime().Step(0.02);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double us = seconds * 1e6 / static_cast<double>(state.iterations());
  state.counters["us_per_step"] = us;
  state.counters["frame_share_pct"] = us / 16700.0 * 100.0;
}
BENCHMARK(BM_StoreFixedStep)->Unit(benchmark::kMicrosecond)->Iterations(3000)->UseRealTime();

// Headless as the game runs it (the UI laid out when read or touched, poses
// when read), or with every pose and layout each frame.
void HeadlessFrames(benchmark::State& state, bool eager) {
  engine::Animator::SetHoldPoses(!eager);
  engine::UiWorld::SetLayOutOnDemand(!eager);
  StoreRun run;
  if (!run.ok()) {
    state.SkipWithError("the store did not load (run from the checkout or set COASTIQUE_ASSETS)");
  } else {
    run.Report(state);
    for (auto _ : state) run.Frames(60);
    // One iteration is one simulated second.
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  engine::Animator::SetHoldPoses(true);
  engine::UiWorld::SetLayOutOnDemand(false);
}

void BM_StoreHeadless(benchmark::State& state) { HeadlessFrames(state, false); }
BENCHMARK(BM_StoreHeadless)->Unit(benchmark::kMillisecond)->Iterations(120)->UseRealTime();

void BM_StoreHeadlessEager(benchmark::State& state) { HeadlessFrames(state, true); }
BENCHMARK(BM_StoreHeadlessEager)->Unit(benchmark::kMillisecond)->Iterations(120)->UseRealTime();

}  // namespace
