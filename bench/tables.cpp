// Cost of reading the data tables: parsing a named table, one named lookup
// (which reads its table again, as every lookup does), and the tables read at
// a store start.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/platform/preferences.h"
#include "game/data/csv_reader.h"
#include "game/data/data_manager.h"

namespace {

// Measures table reading at three sizes: one text parsed over and over, one lookup through the
// data manager, and a whole Init. Each benchmark first calls UseShippedAssets, which searches for
// the assets from the executable's own folder, so the working directory does not matter. It also
// keeps preferences in memory, with StageNumber set to 5 before a lookup or Init runs.
void UseShippedAssets() {
  engine::Resources::SetRoot(
      engine::Resources::FindDefaultRoot(std::filesystem::read_symlink("/proc/self/exe").parent_path()));
  engine::platform::Preferences::Install(engine::platform::Preferences::MakeInMemory());
  engine::platform::Preferences::Get().SetInt("StageNumber", 5);
}

void BM_ParseStaffAndPlayerTable(benchmark::State& state) {
  UseShippedAssets();
  // Loaded before the loop, so that file access stays out of the timing and only Parse is
  // measured.
  std::string text = engine::Resources::LoadText("tables/HRUPTable").value_or("");
  for (auto _ : state) benchmark::DoNotOptimize(game::CSVReader::Parse(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseStaffAndPlayerTable)->Unit(benchmark::kMicrosecond);

void BM_NamedLookup(benchmark::State& state) {
  UseShippedAssets();
  engine::Runtime rt;
  game::DataManager* dm = game::DataManager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(dm->loadHRUP_Data(3, game::DataManager::DATA_CLOTHES_PRICE));
}
BENCHMARK(BM_NamedLookup)->Unit(benchmark::kMicrosecond);

void BM_StoreStartTables(benchmark::State& state) {
  UseShippedAssets();
  engine::Runtime rt;
  for (auto _ : state) {
    game::DataManager* dm = game::DataManager::Instance();
    dm->Init();
    // Inside the timed loop, so the figure includes tearing down the container as well as Init.
    engine::GameObject::DestroyImmediate(game::DataManager::Container());
  }
}
BENCHMARK(BM_StoreStartTables)->Unit(benchmark::kMicrosecond);

}  // namespace
