// Cost of the save paths: a preference set and get on the SQLite store, the
// store record's save and load (JSON, AES, Base64, SQLite), and a JSON file
// written crash-safely (with its fsync).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "game/data/global_data.h"
#include "game/data/save_load_data.h"
#include "game/data/serializer.h"

namespace {

namespace fs = std::filesystem;
using engine::platform::Preferences;

// A data folder of its own with the SQLite store in it, for one benchmark.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "coastique-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    engine::platform::DataFolder::Set(dir_);
    Preferences::Install(Preferences::OpenSqlite((dir_ / "prefs.sqlite").string()));
  }
  ~Folder() {
    Preferences::Install(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  fs::path dir_;
};

game::UserData BusyRecord() {
  game::UserData d;
  d.Point = 1234;
  for (int i = 0; i < 12; ++i) d.Tip_fittingRooms[i] = 10 * i;
  for (int i = 0; i < 20; ++i) d.openBuildSignList.push_back({101 + i, 50 * i});
  for (int i = 0; i < 8; ++i) d.upgradeBuildSignList.push_back({i, 25 * i});
  return d;
}

void BM_PrefsSetInt(benchmark::State& state) {
  Folder f;
  auto& p = Preferences::Get();
  int i = 0;
  for (auto _ : state) p.SetInt("OfficeMoney", ++i);
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  Folder f;
  auto& p = Preferences::Get();
  p.SetInt("OfficeMoney", 5);
  for (auto _ : state) benchmark::DoNotOptimize(p.GetInt("OfficeMoney", 0));
}
BENCHMARK(BM_PrefsGetInt);

void BM_SaveStoreRecord(benchmark::State& state) {
  Folder f;
  game::UserData d = BusyRecord();
  for (auto _ : state) {
    ++d.Point;
    game::SaveLoadData::Save(1, d);
  }
}
BENCHMARK(BM_SaveStoreRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadStoreRecord(benchmark::State& state) {
  Folder f;
  game::SaveLoadData::Save(1, BusyRecord());
  for (auto _ : state) benchmark::DoNotOptimize(game::SaveLoadData::Load(1));
}
BENCHMARK(BM_LoadStoreRecord)->Unit(benchmark::kMicrosecond);

void BM_SaveJsonFileCrashSafe(benchmark::State& state) {
  Folder f;
  game::UserData d = BusyRecord();
  for (auto _ : state) {
    ++d.Point;
    game::Serializer::SaveJson("GlobalData", d.ToJson());
  }
}
BENCHMARK(BM_SaveJsonFileCrashSafe)->Unit(benchmark::kMicrosecond);

// A debounced global save as the game runs it: the shared file and the
// eight store records, of which only the shared file has changed.
void BM_GlobalDataSave(benchmark::State& state) {
  Folder f;
  engine::Runtime rt;
  if (const char* a = std::getenv("COASTIQUE_ASSETS")) engine::Resources::SetRoot(a);
  game::GlobalData& gd = *game::GlobalData::I();
  for (auto _ : state) {
    gd.SetMoney(gd.Money() + 1);
    gd.FlushPendingSave();
  }
  game::GlobalData::ResetInstance();
}
BENCHMARK(BM_GlobalDataSave)->Unit(benchmark::kMicrosecond);

}  // namespace
