// The run's timeline.
#include "game/dev/timeline.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/summary.h"
#include "game/characters/ai_manager.h"
#include "game/characters/employee.h"
#include "game/data/game_info.h"
#include "game/data/stage_profile.h"
#include "game/dev/process_memory.h"
#include "game/dev/store_summary.h"

namespace game::Timeline {

namespace {
constexpr double kEvery = 60.0;
// The header line.
constexpr const char* kTimelineColumns =
    "sim_s,store,money,jewels,points,points_percent,tutorial_number,sections_built,customers_served,sales,tips,"
    "staff,player_speed_lv,player_stack_lv,player_money_lv,employ_speed_lv,employ_stack_lv,employ_count_lv,"
    "rss_mb,objects,money_collected";

struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Holds the open file and writes one row for each 60 s slot of unscaled time. Open obtains it from
// the runtime's services and hands it the file; until then its updates do nothing.
class Writer : public engine::Service, public engine::System {
 public:
  Writer() : runtime_(&engine::Runtime::Current()) { runtime_->AddSystem(this); }
  ~Writer() override { runtime_->RemoveSystem(this); }

  void SetFile(std::FILE* file) {
    // Resetting closes the file of an earlier Open. The slots count from the current time, so the
    // first row is written at the next update, not a minute later.
    file_.reset(file);
    next_ = runtime_->GetTime().unscaledTime;
    std::fprintf(file_.get(), "%s\n", kTimelineColumns);
    std::fflush(file_.get());
  }

  void Update(float, float) override {
    if (!file_) return;
    const double now = runtime_->GetTime().unscaledTime;
    // Catches up slot by slot after a long step. With next_ at 60, an update at 185 writes rows
    // for 60, 120 and 180 and leaves next_ at 240. Those rows carry their own slot times but the
    // figures of this moment.
    while (now >= next_) {
      Line(next_);
      next_ += kEvery;
    }
  }

 private:
  void Line(double at) {
    const GameInfo* info = GameInfo::Instance();
    std::string store;
    if (engine::Scene* scene = runtime_->Scenes().ActiveScene()) store = scene->Name();
    int points = 0, tutorial = 0, staff = 0;
    double percent = 0;
    int lv[6] = {};
    if (info) {
      points = info->GetPoint();
      tutorial = info->GetTutorialNumber();
      // The 1000.0 keeps the division in floating point and one decimal in the result: 1 of 3
      // points gives 333.3, then 333, then 33.3. Without a store, or with a maximum of 0, the
      // percentage stays 0.
      if (const StageProfile* p = info->CurrentStore(); p && p->EquipmentsMaxPoint() > 0)
        percent = std::round(1000.0 * points / p->EquipmentsMaxPoint()) / 10.0;
      const UserData& d = info->MyData;
      const int levels[6] = {d.Player_speedLv, d.Player_stackLv, d.Player_moneyLv,
                             d.Employ_speedLv, d.Employ_stackLv, d.Employ_countLv};
      std::memcpy(lv, levels, sizeof lv);
    }
    if (AIManager* ai = AIManager::Instance())
      for (const auto& ref : ai->employeeList)
        if (ref.Get()) ++staff;
    // The values must keep the order of kTimelineColumns, since only position ties a figure to its
    // heading. The customers_served column is filled from the summary key customers_left.
    std::fprintf(file_.get(), "%.0f,%s,%d,%d,%d,%.1f,%d,%zu,%lld,%lld,%lld,%d,%d,%d,%d,%d,%d,%d,%.1f,%zu,%lld\n", at,
                 store.c_str(), GameInfo::Money(), GameInfo::Jewel(), points, percent, tutorial,
                 StoreSummary::SectionsBuilt().size(),
                 static_cast<long long>(engine::Summary::GetInt("customers_left")),
                 static_cast<long long>(engine::Summary::GetInt("sales")),
                 static_cast<long long>(engine::Summary::GetInt("tips")), staff, lv[0], lv[1], lv[2], lv[3], lv[4],
                 lv[5], ProcessMemory::ResidentMb(), runtime_->ObjectCount(),
                 static_cast<long long>(engine::Summary::GetInt("money_collected")));
    // Flushing after each row lets the file be read during the run and keeps the finished rows if
    // the process ends abruptly.
    std::fflush(file_.get());
  }

  std::unique_ptr<std::FILE, FileClose> file_;
  engine::Runtime* runtime_;
  double next_ = 0;
};
}  // namespace

bool Open(const std::string& file, std::string& error) {
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  engine::Runtime::Current().Get<Writer>().SetFile(f);
  return true;
}

}  // namespace game::Timeline
