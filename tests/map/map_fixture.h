// The shipped world map as the game loads it: the committed scene file over
// a fresh game state (its own data folder and preferences, the shipped store
// list), a 720 × 1280 screen, a fixed clock, and stand-ins for the
// advertisement service, the analytics back-end and the global popups that
// record what the map asked of them. A test lays out the saved data first
// (cleared stores, the store being played, each store's record) and then
// loads the map.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/boot/register_game.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/data/local_time.h"
#include "game/data/stage_profile.h"
#include "game/hub/global_event.h"
#include "game/hub/global_popups.h"
#include "game/map/world_map_behaviour.h"
#include "game/map/world_map_popups.h"
#include "game/map/world_map_stage_cell.h"
#include "game/services/ads_service.h"
#include "game/services/analytics_service.h"
#include "game/ui/widgets/ui_balloon.h"
#include "support/game_state_fixture.h"

namespace map_testing {

using game::StageProfile;
using game::StageState;

// The stores of the shipped list, in map order.
inline const char* const kStores[] = {"Stage1",       "Stage2.Cat",         "Stage3.CanadaDucks",
                                      "Stage4.Zaba",  "Stage5.SammyTigers", "Stage6.Sidney",
                                      "Stage7.Cussi", "Stage8.TopEpic"};

// A rewarded advertisement that waits until the test says how it went.
struct FakeAds : game::IAdsService {
  std::function<void()> success, close;
  int shown = 0;
  void ShowInterstitial(std::function<void()> onclose) override {
    if (onclose) onclose();
  }
  void ShowRewarded(std::function<void()> onsuccess, std::function<void()> onclose) override {
    ++shown;
    success = std::move(onsuccess);
    close = std::move(onclose);
  }
  void Finish(bool rewarded) {
    auto s = std::move(success);
    auto c = std::move(close);
    success = close = {};
    if (rewarded && s) s();
    if (c) c();
  }
};

struct FakeAnalytics : game::IAnalyticsBackend {
  struct Logged {
    std::string name, param, value;
  };
  std::vector<Logged> logged;
  void LogEvent(const std::string& name, const std::vector<game::AnalyticsParameter>& parameters) override {
    Logged e{name, {}, {}};
    if (!parameters.empty()) {
      e.param = parameters[0].name;
      if (const auto* v = std::get_if<std::string>(&parameters[0].value)) e.value = *v;
    }
    logged.push_back(e);
  }
  int Count(const std::string& name, const std::string& param, const std::string& value) const {
    int n = 0;
    for (const Logged& e : logged) n += e.name == name && e.param == param && e.value == value;
    return n;
  }
};

struct FakePopups : game::GlobalPopups {
  std::vector<std::pair<std::string, float>> toasts;
  int shop = 0, setting = 0;
  void ShowToast(const std::string& text, float seconds) override { toasts.emplace_back(text, seconds); }
  void OpenPopupShop() override { ++shop; }
  void OpenPopupSetting() override { ++setting; }
};

class MapTest : public testing_support::GameStateTest {
 protected:
  using Clock = game::LocalTime::Clock;

  void SetUp() override {
    SetUpGameState({.tag = "map", .assets = COASTIQUE_SOURCE_ASSETS});
    engine::Bootstrap();
    game::RegisterGameComponents();
    engine::Screen::Get().SetSize(720, 1280);
    // A fixed "now": 2024-07-01 12:00:00 UTC.
    now = Clock::from_time_t(1719835200);
    game::LocalTime::SetClock([this] { return now; });
    data = game::GlobalData::I();
    data->worldmapSequence = false;
    game::GlobalEvent* hub = game::GlobalEvent::I();
    hub->backends.ads = &ads;
    hub->backends.analytics = &analytics;
    game::GlobalSetting::I()->isconnect = true;
    UsePort<game::GlobalPopups>(popups);
    loads_ = hub->eventLoadSceneStart.Subscribe([this](const std::string& n) { loads.push_back(n); });
    unloads_ = hub->eventUnloadSceneAdditive.Subscribe([this](const std::string& n) { unloads.push_back(n); });
  }
  void TearDown() override {
    game::GlobalEvent* hub = game::GlobalEvent::I();
    hub->eventLoadSceneStart.Unsubscribe(loads_);
    hub->eventUnloadSceneAdditive.Unsubscribe(unloads_);
    hub->backends.ads = nullptr;
    hub->backends.analytics = nullptr;
    GameStateTest::TearDown();
  }

  static StageProfile& Store(const std::string& name) {
    StageProfile* p = nullptr;
    EXPECT_TRUE(game::GlobalData::I()->TryGetStage(name, p)) << name;
    return *p;
  }
  // The saved data of a player: the cleared stores, the store being played
  // (as it is stored) and the stores entered at least once.
  void Progress(std::vector<std::string> cleared, const std::string& prev, const std::set<std::string>& opened) {
    data->stageProfilesCleared = std::move(cleared);
    data->stagePrev = prev;
    for (const char* s : kStores) {
      Store(s).isOpened = opened.count(s) > 0;
      Store(s).timeLastChecked = game::LocalTime::Format(now);
    }
  }
  std::string Ago(double minutes) const {
    return game::LocalTime::Format(
        now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::ratio<60>>(minutes)));
  }

  // Loads the map and lets it start (its balloons not yet popped in).
  game::WorldMapBehaviour& LoadMap() {
    engine::Scene* scene = rt().Scenes().LoadScene(game::WorldMapBehaviour::kSceneName);
    EXPECT_NE(scene, nullptr) << "scenes/1.WorldMap.json did not load (the log says why)";
    RunFrames(2);
    for (engine::GameObject* r : scene->RootObjects())
      if (auto* m = r->GetComponent<game::WorldMapBehaviour>()) map = m;
    EXPECT_NE(map, nullptr);
    return *map;
  }

  game::WorldMapStageCell* Cell(const std::string& name) const {
    for (const auto& c : map->cells)
      if (c && c->stageCurrent == name) return c.Get();
    return nullptr;
  }
  // The balloon over a store, by the name the autoplay finds it by.
  static game::UiBalloon* Balloon(const std::string& store) {
    engine::GameObject* g = engine::GameObject::Find("Balloon_" + store);
    return g ? g->GetComponent<game::UiBalloon>() : nullptr;
  }
  // A balloon's tap target: the button on its own object.
  static engine::Button* Tappable(game::UiBalloon* b) { return b ? b->GetComponent<engine::Button>() : nullptr; }
  static engine::Button* ButtonNamed(const std::string& name) {
    engine::GameObject* g = engine::GameObject::Find(name);
    return g ? g->GetComponent<engine::Button>() : nullptr;
  }
  // A finger's tap on a button; one that cannot be used takes none.
  static void Tap(engine::Button* b) {
    ASSERT_NE(b, nullptr);
    b->OnPointerClick({});
  }
  static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->ActiveInHierarchy(); }
  template <class B>
  static bool Shown(const engine::Ref<B>& b) {
    return b && b->gameObject().ActiveInHierarchy();
  }
  static bool Open(const game::UiPopup& p) { return p._isopened && p.panel && p.panel->gameObject().ActiveSelf(); }

  // A store to earn from: `reward` a minute and at most `cap`, at level 1,
  // both curves running up to level 10 (or from `firstLevel`).
  static void Earner(StageProfile& p, int reward, int cap, int firstLevel = 1) {
    p.curveRewards = game::Curve({{static_cast<float>(firstLevel), static_cast<float>(reward)}, {10, 100}});
    p.curveStacks = game::Curve({{static_cast<float>(firstLevel), static_cast<float>(cap)}, {10, 5000}});
    p.levelcurrent = 1;
    p.lastEarning = 0;
  }

  Clock::time_point now;
  game::GlobalData* data = nullptr;
  game::WorldMapBehaviour* map = nullptr;
  FakeAds ads;
  FakeAnalytics analytics;
  FakePopups popups;
  std::vector<std::string> loads, unloads;

 private:
  engine::EventHandle loads_, unloads_;
};

}  // namespace map_testing
