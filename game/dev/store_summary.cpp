// The store's keys of the run summary.
#include "game/dev/store_summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/frame_stats.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/summary.h"
#include "engine/core/transform.h"
#include "engine/render/application.h"
#include "game/characters/ai_manager.h"
#include "game/characters/character_skin.h"
#include "game/characters/customer.h"
#include "game/characters/employee.h"
#include "game/core/enums.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/data/mission_data.h"
#include "game/data/stage_profile.h"
#include "game/dev/process_memory.h"
#include "game/dev/stuck_watch.h"
#include "game/hub/global_event.h"
#include "game/office/office_behaviour.h"
#include "game/online/online_stats.h"
#include "game/signs/unlock_object.h"
#include "game/stations/stack_money.h"
#include "game/world/tutorial_steps.h"

namespace game {

namespace {

// Gathers the store's figures for the end of a run and checks its money. RecordStartingMoney has
// to run before play changes the balance, because the value it keeps here is where Read starts the
// player's account. Write sets the plain figures first, then takes the books from the tallies, the
// piles and the saved amounts, and warns when they disagree. The starting balance is one value for
// the whole process and stays 0 until it is recorded.
int g_startingMoney = 0;

// The piles whose amount the store's save keeps.
bool IsSavedPile(ObjectType type) {
  switch (type) {
    case ObjectType::Counter:
    case ObjectType::DrivingThr:
    case ObjectType::SaleEvent:
    case ObjectType::FanSignEvent:
      return true;
    default:
      // Fitting rooms are tested by index instead of being listed as cases, so a larger
      // kFittingRoomCount takes in the added rooms without a change here.
      for (int i = 0; i < kFittingRoomCount; ++i)
        if (type == FittingRoomType(i)) return true;
      return false;
  }
}

}  // namespace

MoneyBooks MoneyBooks::Read() {
  MoneyBooks b;
  b.start = g_startingMoney;
  b.money = GameInfo::Money();
  b.collected = engine::Summary::GetInt("money_collected");
  b.rewards = engine::Summary::GetInt("money_rewards");
  b.paidIn = engine::Summary::GetInt("money_paid_in");
  b.spent = engine::Summary::GetInt("money_spent");
  b.piled = engine::Summary::GetInt("money_piled");
  b.leftOnPiles = engine::Summary::GetInt("money_left_on_piles");
  // Every pile of the loaded scenes, shown or not: money on a hidden pile is
  // still the player's.
  std::vector<StackMoney*> piles;
  for (engine::Scene* s : engine::Runtime::Current().Scenes().LoadedScenes())
    for (engine::GameObject* r : s->RootObjects()) r->GetComponentsInChildren(piles, true);
  std::map<int, int64_t> byType;
  for (const StackMoney* p : piles) {
    b.onPiles += p->TotalMoney();
    if (IsSavedPile(static_cast<ObjectType>(p->myParentType))) byType[p->myParentType] += p->TotalMoney();
  }
  if (const GameInfo* gi = GameInfo::Instance(); gi && gi->IsInitialized()) {
    for (const auto& [type, amount] : byType) {
      const int64_t saved = gi->GetTip_fromObjectType(static_cast<ObjectType>(type));
      if (saved != amount) {
        ++b.mismatchedPiles;
        b.mismatch += amount - saved;
        engine::log::Warn("Summary", "the {} pile shows {} but the save keeps {}",
                          EnumName(static_cast<ObjectType>(type)), amount, saved);
      }
    }
  }
  return b;
}

std::string MoneyBooks::Describe() const {
  return fmt::format(
      "collected {} + rewards {} vs paid in {} + spent {} + money {} - start {}; piled {} vs on piles {} + "
      "collected {} + left on piles {}; {} piles differ from the save by {}",
      collected, rewards, paidIn, spent, money, start, piled, onPiles, collected, leftOnPiles, mismatchedPiles,
      mismatch);
}

namespace {

bool IsCleared(const StageProfile& store) {
  const GlobalData* data = GlobalData::I();
  if (!data) return false;
  return data->IsCleared(store.stageName);
}

// Watches for the moment the played store is cleared: the first frame in
// which it stands in the cleared list, unless it stood there when the run
// began.
class ClearWatch : public engine::Service, public engine::System {
 public:
  ClearWatch() : runtime_(&engine::Runtime::Current()) { runtime_->AddSystem(this); }
  ~ClearWatch() override { runtime_->RemoveSystem(this); }

  void Update(float, float) override {
    if (done_) return;
    const GameInfo* info = GameInfo::Instance();
    // A store is cleared only as its points change: the record is looked
    // at then, not every frame.
    if (!info || (seen_ && info->GetPoint() == lastPoints_)) return;
    const StageProfile* store = info->CurrentStore();
    if (!store) return;
    lastPoints_ = info->GetPoint();
    if (!seen_) {
      // The first look at the store: cleared already means cleared before
      // this run.
      seen_ = true;
      if (IsCleared(*store)) {
        done_ = true;
        return;
      }
    }
    if (IsCleared(*store)) {
      clearedAt_ = runtime_->GetTime().unscaledTime;
      done_ = true;
    }
  }
  std::optional<double> ClearedAt() const { return clearedAt_; }

 private:
  engine::Runtime* runtime_;
  bool seen_ = false;
  bool done_ = false;
  int lastPoints_ = 0;
  std::optional<double> clearedAt_;
};

// When the run's first store got its first sign (its first points) and the
// end of its build script, in seconds of the run: the balance report's
// milestones. A store that had them before the run has neither.
class MilestoneWatch : public engine::Service, public engine::System {
 public:
  MilestoneWatch() : runtime_(&engine::Runtime::Current()) { runtime_->AddSystem(this); }
  ~MilestoneWatch() override { runtime_->RemoveSystem(this); }

  void Update(float, float) override {
    if (done_) return;
    const GameInfo* info = GameInfo::Instance();
    if (!info || !info->IsInitialized() || info->state == GameState::Ready) return;
    const int last = TutorialSteps::ForStage(GameInfo::StageNumber()).lastNumber();
    const bool hasSign = info->GetPoint() > 0, hasEnd = info->GetTutorialNumber() >= last;
    const double now = runtime_->GetTime().unscaledTime;
    if (!seen_) {
      seen_ = true;
      hadSign_ = hasSign;
      hadEnd_ = hasEnd;
    }
    if (hasSign && !hadSign_ && !firstSign_) firstSign_ = now;
    if (hasEnd && !hadEnd_ && !scriptEnd_) scriptEnd_ = now;
    done_ = (hadSign_ || firstSign_) && (hadEnd_ || scriptEnd_);
  }
  std::optional<double> FirstSign() const { return firstSign_; }
  std::optional<double> ScriptEnd() const { return scriptEnd_; }

 private:
  engine::Runtime* runtime_;
  bool seen_ = false, done_ = false, hadSign_ = false, hadEnd_ = false;
  std::optional<double> firstSign_, scriptEnd_;
};

bool IsStoreScene(const std::string& name) {
  const GlobalData* data = GlobalData::I();
  if (!data) return false;
  for (const auto& p : data->stageProfiles)
    if (p && p->stageName == name) return true;
  return false;
}

int64_t MoneyOnPilesOf(const engine::Scene& scene) {
  std::vector<StackMoney*> piles;
  for (engine::GameObject* r : scene.RootObjects()) r->GetComponentsInChildren(piles, true);
  int64_t sum = 0;
  for (const StackMoney* p : piles) sum += p->TotalMoney();
  return sum;
}

// The run across its scenes.
class RunWatch : public engine::Service {
 public:
  RunWatch() : runtime_(&engine::Runtime::Current()) {
    engine::SceneManager& scenes = runtime_->Scenes();
    loaded_ = scenes.sceneLoaded.Subscribe([this](engine::Scene& s, engine::LoadSceneMode) { OnLoaded(s); });
    unloading_ = scenes.sceneUnloading.Subscribe([this](engine::Scene& s) { OnUnloading(s); });
    if (GlobalEvent* hub = GlobalEvent::I())
      cleared_ = hub->eventStageCleared.Subscribe([this](const std::string& name) {
        engine::log::Info("Summary", "{} cleared at {:.0f} s of the run", name, runtime_->GetTime().unscaledTime);
        clearedNames_.push_back(name);
        engine::Summary::Set("stores_cleared", clearedNames_);
      });
    engine::Summary::Set("scenes_loaded", names_);
    engine::Summary::Set("stores_cleared", clearedNames_);
    engine::Summary::Add("money_left_on_piles", 0);
  }
  ~RunWatch() override {
    engine::SceneManager& scenes = runtime_->Scenes();
    scenes.sceneLoaded.Unsubscribe(loaded_);
    scenes.sceneUnloading.Unsubscribe(unloading_);
    if (GlobalEvent* hub = GlobalEvent::I()) hub->eventStageCleared.Unsubscribe(cleared_);
  }
  RunWatch(const RunWatch&) = delete;
  RunWatch& operator=(const RunWatch&) = delete;

  std::function<bool(const std::string&)> firstStore;
  bool failed = false;

 private:
  void OnLoaded(engine::Scene& scene) {
    names_.push_back(scene.Name());
    engine::Summary::Set("scenes_loaded", names_);
    if (sawStore_ || !IsStoreScene(scene.Name())) return;
    sawStore_ = true;
    // The frame report is of play: the splash and the loading screen
    // before the first store draw no store and would only dilute it.
    engine::FrameStats::Get().Clear();
    if (firstStore && !firstStore(scene.Name())) {
      failed = true;
      engine::Application::Get().Quit();
    }
  }
  void OnUnloading(engine::Scene& scene) {
    // The office's piles keep their money in the preferences as the stores'
    // keep theirs in their saves.
    if (IsStoreScene(scene.Name()) || scene.Name() == OfficeBehaviour::kSceneName)
      engine::Summary::Add("money_left_on_piles", MoneyOnPilesOf(scene));
  }

  engine::Runtime* runtime_;
  engine::EventHandle loaded_, unloading_, cleared_;
  std::vector<std::string> names_;
  std::vector<std::string> clearedNames_;
  bool sawStore_ = false;
};

}  // namespace

namespace {

// The skins of the skin screen the player owns.
int OwnedSkins() {
  const GlobalData* data = GlobalData::I();
  if (!data) return 0;
  int n = 0;
  for (int idx = 1; idx <= CharacterSkin::kSkinCount; ++idx)
    if (HasFlag(data->Skins(), CharacterSkin::SkinIdxFromSkinFlag(idx))) ++n;
  return n;
}

}  // namespace

void StoreSummary::WatchRun(std::function<bool(const std::string& store)> firstStore) {
  engine::Runtime::Current().Get<RunWatch>().firstStore = std::move(firstStore);
}

bool StoreSummary::Failed() {
  const RunWatch* watch = engine::Runtime::Current().Find<RunWatch>();
  return watch && watch->failed;
}

void StoreSummary::RecordStartingMoney() {
  g_startingMoney = GameInfo::Money();
  engine::Runtime::Current().Get<ClearWatch>();
  engine::Runtime::Current().Get<MilestoneWatch>();
  // The tallies start empty, so that a store where nothing happened still
  // reports its figures.
  for (const char* key :
       {"money_collected", "money_paid_in", "money_spent", "money_rewards", "money_piled", "cars_served",
        "offline_earned", "sale_events", "fan_sign_events", "event_customers", "rotation_items_taken", "utubers_served",
        "deliveries_served", "missions_claimed", "office_money_collected"})
    engine::Summary::Add(key, 0);
}

int StoreSummary::StartingMoney() { return g_startingMoney; }

std::vector<std::string> StoreSummary::SectionsBuilt() {
  std::vector<std::string> built;
  if (engine::GameObject* store = engine::GameObject::Find("Store")) {
    if (engine::Transform* all = store->transform().Find("BuildAll")) {
      for (engine::Transform* child : all->Children()) {
        auto* group = child->gameObject().GetComponent<UnlockObject>();
        engine::GameObject* piece = group ? group->MyObject.Get() : nullptr;
        if (piece && piece->ActiveSelf()) built.emplace_back(EnumName(group->Type));
      }
    }
  }
  return built;
}

// The presented frames of a windowed run: frame times and draw calls at the
// median and the 95th percentile. A headless run shows no frames and writes
// none of these.
namespace {
void WriteFrameReport() {
  const engine::FrameStats& frames = engine::FrameStats::Get();
  if (frames.Kept() == 0) return;
  auto hundredths = [](double v) { return std::round(v * 100.0) / 100.0; };
  engine::Summary::Set("frame_ms_p50", hundredths(frames.FrameMsPercentile(50)));
  engine::Summary::Set("frame_ms_p95", hundredths(frames.FrameMsPercentile(95)));
  engine::Summary::Set("draw_calls_p50", static_cast<int64_t>(frames.DrawCallsPercentile(50)));
  engine::Summary::Set("frames_shown", frames.Frames());
}
}  // namespace

void StoreSummary::Write() {
  WriteFrameReport();
  // Beside the whole resident set (rss_end_mb): the part that is not pages
  // of mapped libraries.
  engine::Summary::Set("rss_anon_end_mb", std::round(ProcessMemory::AnonymousMb() * 10.0) / 10.0);
  const OnlineStats& online = OnlineStats::Get();
  engine::Summary::Set("signed_in", online.signedIn);
  engine::Summary::Set("player_id", online.playerId);
  engine::Summary::Set("cloud_saves", online.cloudSaves);
  engine::Summary::Set("cloud_loads", online.cloudLoads);
  engine::Summary::Set("analytics_events_sent", online.analyticsEventsSent);
  engine::Summary::Set("attribution_events_sent", online.attributionEventsSent);
  engine::Summary::Set("game_analytics_events_sent", online.gameAnalyticsEventsSent);
  engine::Summary::Set("social_events_sent", online.socialEventsSent);
  engine::Summary::Set("banner_shown", online.bannerShown);
  engine::Summary::Set("update_notice_shown", online.updateNoticeShown);
  engine::Summary::Set("ads_shown_interstitial", online.interstitialsShown);
  engine::Summary::Set("ads_shown_rewarded", online.rewardedShown);
  engine::Summary::Set("ads_shown_app_open", online.appOpenShown);
  engine::Summary::Set("rewards_granted", online.rewardsGranted);
  engine::Summary::Set("money_start", g_startingMoney);
  engine::Summary::Set("office_objects", GameInfo::OfficeSeqNumber());
  engine::Summary::Set("money", GameInfo::Money());
  engine::Summary::Set("skin", GameInfo::UseSkin());
  engine::Summary::Set("skins_owned", OwnedSkins());
  engine::Summary::Add("shop_purchases", 0);
  GameInfo* info = GameInfo::Instance();
  // The store is set up 1.5 s after its start (and the launch comes before
  // it); before that its sections and piles are not restored yet, so the
  // figures below describe nothing.
  engine::Summary::Set("store_ready", info && info->state != GameState::Ready);
  if (!info) return;
  if (engine::Scene* scene = engine::Runtime::Current().Scenes().ActiveScene())
    engine::Summary::Set("stage", scene->Name());
  engine::Summary::Set("stage_number", GameInfo::StageNumber());
  engine::Summary::Set("tutorial_number", info->GetTutorialNumber());
  engine::Summary::Set("points", info->GetPoint());
  const TutorialSteps& steps = TutorialSteps::ForStage(GameInfo::StageNumber());
  engine::Summary::Set("tutorial_done", info->GetTutorialNumber() >= steps.lastNumber());
  if (const StageProfile* store = info->CurrentStore()) {
    const int max = store->EquipmentsMaxPoint();
    engine::Summary::Set("points_percent", max > 0 ? std::round(1000.0 * info->GetPoint() / max) / 10.0 : 0.0);
    engine::Summary::Set("store_cleared", IsCleared(*store));
  }
  if (const ClearWatch* watch = engine::Runtime::Current().Find<ClearWatch>())
    if (std::optional<double> at = watch->ClearedAt())
      engine::Summary::Set("cleared_at_s", std::round(*at * 10.0) / 10.0);
  if (const MilestoneWatch* watch = engine::Runtime::Current().Find<MilestoneWatch>()) {
    if (std::optional<double> at = watch->FirstSign())
      engine::Summary::Set("first_sign_at_s", std::round(*at * 10.0) / 10.0);
    if (std::optional<double> at = watch->ScriptEnd())
      engine::Summary::Set("tutorial_done_at_s", std::round(*at * 10.0) / 10.0);
  }
  const UserData& d = info->MyData;
  for (const auto& [key, level] : {std::pair{"player_speed_lv", d.Player_speedLv},
                                   {"player_stack_lv", d.Player_stackLv},
                                   {"player_money_lv", d.Player_moneyLv},
                                   {"employ_speed_lv", d.Employ_speedLv},
                                   {"employ_stack_lv", d.Employ_stackLv},
                                   {"employ_count_lv", d.Employ_countLv}})
    engine::Summary::Set(key, level);
  engine::Summary::Set("sections_built", SectionsBuilt());
  // Each mission as "<type> lv<level> <count>", and whether missions count.
  std::vector<std::string> missions;
  const MissionData* missionData = MissionData::I();
  for (const MissionDataWrapper& m : missionData->MissionDatas())
    missions.push_back(fmt::format("{} lv{} {}", EnumName(m.type), m.currentLevel, m.progress));
  engine::Summary::Set("missions", missions);
  engine::Summary::Set("missions_counting", missionData->IsAbleCheckMission());
  if (AIManager* ai = AIManager::Instance()) {
    // Where the customers still in the store are, for a run that looks stuck.
    int inside = 0;
    for (const auto& ref : ai->customerList) {
      if (const Customer* c = ref.Get()) {
        ++inside;
        engine::log::Debug("Summary", "{}", DescribeFigure(*c));
      }
    }
    engine::Summary::Set("customers_inside", inside);
    int staff = 0;
    for (const auto& ref : ai->employeeList)
      if (ref.Get()) ++staff;
    engine::Summary::Set("staff", staff);
  }
  const MoneyBooks books = MoneyBooks::Read();
  engine::Summary::Set("money_on_piles", books.onPiles);
  engine::Summary::Set("books_balanced", books.Balanced());
  if (!books.Balanced()) engine::log::Warn("Summary", "the money books do not balance: {}", books.Describe());
  if (const StuckWatch* watch = engine::Runtime::Current().Find<StuckWatch>()) watch->WriteSummary();
}

}  // namespace game
