// The global event hub: scene requests, store clear, the pacing of
// interstitials, rewarded advertisements and analytics, with scripted
// doubles for the advertisement service, the back-ends and the UI.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/port.h"
#include "game/data/progress_hud.h"
#include "game/data/store_records.h"
#include "game/hub/global_popups.h"
#include "game/hub/localization.h"
#include "game/hub/missions.h"
#include "saves/saves_fixture.h"

namespace {

using game::AnalyticsParameter;
using game::GlobalEvent;
using game::LocalTime;

// Holds every request until the test finishes it, unless closeAtOnce.
class ScriptedAds : public game::IAdsService {
 public:
  // One advertisement that was asked for. An interstitial leaves onsuccess empty, so Finish has to
  // test it before calling.
  struct Request {
    bool rewarded;
    std::function<void()> onsuccess, onclose;
  };
  // The request is stored before Finish runs, because Finish works on the last entry of the list.
  // With closeAtOnce the close callback has therefore already run when this returns.
  void ShowInterstitial(std::function<void()> onclose) override {
    requests.push_back({false, {}, onclose});
    if (closeAtOnce) Finish(true);
  }
  // closeAtOnce has no effect here: a rewarded request stays open until a test calls its callbacks
  // or Finish.
  void ShowRewarded(std::function<void()> onsuccess, std::function<void()> onclose) override {
    requests.push_back({true, onsuccess, onclose});
  }
  // The viewer watched to the end (a rewarded one pays first) or left early.
  void Finish(bool watched) {
    // Finish reaches the newest request alone. To close an older one while another is open, a test
    // calls that entry's onclose itself.
    Request& r = requests.back();
    if (watched && r.onsuccess) r.onsuccess();
    if (r.onclose) r.onclose();
  }
  // Finished requests stay in the list, so this is the number shown since the list was last
  // cleared, not the number still open.
  int Interstitials() const {
    int n = 0;
    for (auto& r : requests) n += !r.rewarded;
    return n;
  }
  std::vector<Request> requests;
  bool closeAtOnce = false;
};

// Flattens each event into one line of text, so that a test can compare names, parameters and
// their order at once. The two back-ends get different shapes: "CP STAGE1=4" for analytics, "CP
// [STAGE1] [4]" for attribution.
class RecordingBackends : public game::IAnalyticsBackend, public game::IAttributionBackend {
 public:
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& p) override {
    std::string line = name;
    // std::get throws when the value holds another type, so an event that reaches this double must
    // carry strings only. The 0.5 in the online/offline test is sent while offline and never gets
    // here.
    for (auto& x : p) line += " " + x.name + "=" + std::get<std::string>(x.value);
    analytics.push_back(line);
  }
  void SendEvent(const std::string& name, const std::vector<std::string>& a) override {
    std::string line = name;
    for (auto& x : a) line += " [" + x + "]";
    attribution.push_back(line);
  }
  void SendAdRevenue(const std::string&, const std::string&, double) override {}
  std::vector<std::string> analytics, attribution;
};

// Puts the hub on a wall clock that moves only when a test changes offset_. RunFor advances the
// game and leaves this clock alone, so advertisement intervals and game-time waits can be tested
// apart.
class Hub : public saves_testing::SavesTest {
 protected:
  void SetUp() override {
    SavesTest::SetUp();
    // A whole second, so that the stored time loses nothing.
    base_ = std::chrono::floor<std::chrono::seconds>(LocalTime::Clock::now());
    // The clock calls Now() at each reading, so a change to offset_ counts from the next reading
    // on. base_ has to be set before this.
    LocalTime::SetClock([this] { return Now(); });
    hub().backends.ads = &ads_;
    hub().backends.analytics = &backends_;
    hub().backends.attribution = &backends_;
  }
  LocalTime::TimePoint Now() const {
    // The cast keeps fractions of a second, which the interval cases such as 58.9 and 59.5 depend
    // on.
    return base_ + std::chrono::duration_cast<LocalTime::Clock::duration>(std::chrono::duration<double>(offset_));
  }
  GlobalEvent& hub() { return *GlobalEvent::I(); }
  game::GlobalData& gd() { return *game::GlobalData::I(); }
  game::GlobalSetting& gs() { return *game::GlobalSetting::I(); }

  LocalTime::TimePoint base_;
  double offset_ = 0;  // seconds of wall clock since base_
  ScriptedAds ads_;
  RecordingBackends backends_;
};

TEST_F(Hub, SceneRequestsRaiseTheirEventsAndMarkTheTime) {
  std::vector<std::string> seen;
  auto a = hub().eventLoadSceneStart.Subscribe([&](const std::string& s) { seen.push_back("start " + s); });
  auto b = hub().eventLoadSceneAdditiveStart.Subscribe([&](const std::string& s) { seen.push_back("add " + s); });
  auto c = hub().eventLoadSceneStartAndAdd.Subscribe(
      [&](const std::string& f, const std::string& s) { seen.push_back("start+add " + f + " " + s); });
  struct Case {
    std::function<void()> call;
    const char* event;
    bool marksTime;
  } cases[] = {
      {[&] { hub().LoadSceneStart("Stage2.Cat"); }, "start Stage2.Cat", true},
      {[&] { hub().LoadSceneAdditive("1.WorldMap"); }, "add 1.WorldMap", false},
      {[&] { hub().LoadSceneStartAndAdd("Stage1", "1.WorldMap"); }, "start+add Stage1 1.WorldMap", true},
  };
  for (const Case& k : cases) {
    seen.clear();
    // An old stamp that no case could produce, so an untouched time can be told from a marked one.
    // The additive load must leave it as it is.
    hub().timeLastAds = "2000-01-01 00:00:00";
    offset_ += 3;
    k.call();
    // Comparing the whole list also shows that the other two events stayed silent.
    EXPECT_EQ(seen, std::vector<std::string>{k.event});
    EXPECT_EQ(hub().timeLastAds, k.marksTime ? LocalTime::Format(Now()) : "2000-01-01 00:00:00") << k.event;
  }
  // The handlers hold references to the local list, so they must be gone from the shared hub
  // before this test returns.
  hub().eventLoadSceneStart.Unsubscribe(a);
  hub().eventLoadSceneAdditiveStart.Unsubscribe(b);
  hub().eventLoadSceneStartAndAdd.Unsubscribe(c);
}

TEST_F(Hub, LoadScenePrevGoesBackToTheLastStoreIfThereIsOne) {
  std::vector<std::string> seen;
  auto h = hub().eventLoadSceneStart.Subscribe([&](const std::string& s) { seen.push_back(s); });
  // With no previous store there is nothing to load, and the old stamp shows that such a call does
  // not restart the advertisement interval either.
  hub().timeLastAds = "2000-01-01 00:00:00";
  hub().LoadScenePrev();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(hub().timeLastAds, "2000-01-01 00:00:00");

  gd().stagePrev = "Stage4.Jaba";
  hub().LoadScenePrev();
  EXPECT_EQ(seen, std::vector<std::string>{"Stage4.Zaba"});
  EXPECT_EQ(hub().timeLastAds, LocalTime::Format(Now()));
  hub().eventLoadSceneStart.Unsubscribe(h);
}

TEST_F(Hub, StageClearHappensOncePerStore) {
  // The parts the hub reaches on a clear: the global UI's toast and popup,
  // the string tables, the HUD's map alarm, the world map's records.
  struct Parts : game::GlobalPopups, game::Localization, game::ProgressHud, game::StoreRecords {
    std::vector<std::pair<std::string, float>> toasts;
    std::vector<bool> alarms;
    int popups = 0;
    int stageNumber = 1, clearJewel = 0;
    void ShowToast(const std::string& t, float s) override { toasts.push_back({t, s}); }
    void OpenClearJewelPopup() override { ++popups; }
    std::string Localize(const std::string& table, const std::string& key) const override { return table + "/" + key; }
    void SetMapButtonAlarm(bool on) override { alarms.push_back(on); }
    int StageNumber() const override { return stageNumber; }
    int IsGetClearJewel() const override { return clearJewel; }
  };
  struct Case {
    const char* name;
    bool records;  // false: the numbers come from the preferences
    int stageNumber, clearJewel;
    // Where records are registered this is 1, so the popup in the first case proves that the
    // records' 2 wins over the preferences.
    int prefStage;
    bool popup;
  } cases[] = {
      {"second store, jewel not taken", true, 2, 0, 1, true},
      {"second store, jewel taken", true, 2, 1, 1, false},
      {"first store", true, 1, 0, 1, false},
      {"numbers from the preferences", false, 0, 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases all clear the same store, and a store already on the cleared list would raise
    // nothing the second time.
    ResetRecords();
    engine::platform::Preferences::Get().SetInt("StageNumber", c.prefStage);
    Parts parts;
    parts.stageNumber = c.stageNumber;
    parts.clearJewel = c.clearJewel;
    auto popupsPort = game::Port<game::GlobalPopups>::Register(parts);
    auto stringsPort = game::Port<game::Localization>::Register(parts);
    auto alarmPort = game::Port<game::ProgressHud>::Register(parts);
    // Left empty in the last case, so the hub finds no records and has to take the store number
    // from the preferences.
    game::Port<game::StoreRecords>::Registration recordsPort;
    if (c.records) recordsPort = game::Port<game::StoreRecords>::Register(parts);
    const auto& toasts = parts.toasts;
    const auto& alarms = parts.alarms;
    const int& popups = parts.popups;
    std::vector<std::string> cleared;
    auto h = hub().eventStageCleared.Subscribe([&](const std::string& n) { cleared.push_back(n); });
    gd().worldmapSequence = false;

    // Called twice on purpose: the expectations below allow one toast, one alarm, one event and
    // one list entry for both calls together.
    hub().StageClear("Stage2.Cat");
    hub().StageClear("Stage2.Cat");
    EXPECT_EQ(toasts, (std::vector<std::pair<std::string, float>>{{"game/stageclear", 4.0f}}));
    EXPECT_EQ(gd().stageProfilesCleared, std::vector<std::string>{"Stage2.Cat"});
    EXPECT_TRUE(gd().WorldmapSequence());
    EXPECT_TRUE(gd().HasPendingSave());
    EXPECT_EQ(alarms, std::vector<bool>{true});
    EXPECT_EQ(cleared, std::vector<std::string>{"Stage2.Cat"});
    // 0.9 s and then 0.2 s more put the two checks on either side of the one-second wait, at 0.9
    // and 1.1 s.
    RunFor(0.9);
    EXPECT_EQ(popups, 0) << "the popup waits a second";
    RunFor(0.2);
    EXPECT_EQ(popups, c.popup ? 1 : 0);
    hub().eventStageCleared.Unsubscribe(h);
  }
}

// The cases close in on the limit: with an interval of 60, 58.9 s is refused and 59.5 s is already
// enough, so the hub does not demand the full 60.
TEST_F(Hub, InterstitialWaitsForTheIntervalSinceTheLastSceneLoad) {
  gs().adInterval = 60;
  gs().isconnect = true;
  gd().stagePrev = "Stage2.Cat";
  struct Case {
    double after;
    bool shown;
  } cases[] = {{30, false}, {58.9, false}, {59.5, true}, {61, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    ads_.requests.clear();
    backends_.analytics.clear();
    offset_ = 0;
    // This load stamps the time at offset 0, and the interval is measured from that stamp.
    hub().LoadSceneStart("Stage2.Cat");
    offset_ = c.after;
    int closed = 0;
    hub().ShowAdsInterstitial([&] { ++closed; });
    ASSERT_EQ(ads_.Interstitials(), c.shown ? 1 : 0);
    EXPECT_EQ(backends_.analytics,
              c.shown ? std::vector<std::string>{"ADS_INTERSTITIAL ST2="} : std::vector<std::string>{});
    if (!c.shown) {
      // A refused interstitial does not call the close callback, so a caller cannot rely on it to
      // carry on.
      EXPECT_EQ(closed, 0);
      continue;
    }
    offset_ += 35;  // the advertisement runs
    ads_.Finish(true);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(hub().timeLastAds, LocalTime::Format(Now())) << "the interval starts again when it closes";
  }
}

TEST_F(Hub, RewardIsGrantedOnlyAfterARewardedAdvertisementCloses) {
  gs().adInterval = 60;
  int rewards = 0;
  hub().ShowAdsReward([&] { ++rewards; });
  ASSERT_EQ(ads_.requests.size(), 1u);
  // The callbacks are called one by one here, since Finish would run success and close together
  // and hide which of them pays.
  ads_.requests.back().onsuccess();
  EXPECT_EQ(rewards, 0) << "not before it closes";
  offset_ = 10;
  ads_.requests.back().onclose();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(hub().timeLastAds, LocalTime::Format(Now()));

  hub().ShowAdsReward([&] { ++rewards; });
  ads_.Finish(false);  // closed early
  EXPECT_EQ(rewards, 1);

  // A second request while the first is still showing does not take the
  // first one's reward away.
  int first = 0, second = 0;
  hub().ShowAdsReward([&] { ++first; });
  ads_.requests.back().onsuccess();
  hub().ShowAdsReward([&] { ++second; });
  // Four requests are listed by now, so size - 2 is index 2, the first of the overlapping pair.
  // Its success has to be remembered for that request alone: the later request must neither wipe
  // it nor inherit it.
  ads_.requests[ads_.requests.size() - 2].onclose();
  ads_.Finish(false);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  // No interstitial right after a rewarded advertisement.
  offset_ = 40;
  hub().ShowAdsInterstitial();
  EXPECT_EQ(ads_.Interstitials(), 0);
  // The last close was at offset 10, so 40 is 30 s after it and too early, while 69.5 is 59.5 s
  // after it and enough.
  offset_ = 69.5;
  hub().ShowAdsInterstitial();
  EXPECT_EQ(ads_.Interstitials(), 1);
}

TEST_F(Hub, WithoutAnAdvertisementServiceNothingIsGranted) {
  hub().backends.ads = nullptr;
  int rewards = 0;
  engine::log::Capture logs;
  hub().ShowAdsReward([&] { ++rewards; });
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(logs.Contains("no advertisement service"));
}

class HubLoop : public Hub {
 protected:
  void SetUp() override {
    Hub::SetUp();
    // Every reading of the clock is an hour later, so every attempt is due
    // and the number of interstitials is the number of attempts.
    LocalTime::SetClock([this] { return base_ + std::chrono::hours(++reads_); });
    ads_.closeAtOnce = true;
    gs().adInterval = 5;
    // Gives the hub a first stamp from the new clock; the next reading is at least an hour later,
    // far beyond the interval of 5.
    hub().LoadSceneStart("Stage1");
  }
  int reads_ = 0;
};

TEST_F(HubLoop, StartingTheLoopTwiceLeavesOneLoop) {
  hub().ShowAdsInterstitialLoop();
  RunFrames(1);
  EXPECT_EQ(ads_.Interstitials(), 1) << "the first attempt is at once";
  hub().ShowAdsInterstitialLoop();
  RunFrames(1);
  EXPECT_EQ(ads_.Interstitials(), 2);
  // Attempts fall due at about 5 and 10 s, which takes the count from 2 to 4. Had the first loop
  // survived the restart, it would be 6.
  RunFor(10.3);
  EXPECT_EQ(ads_.Interstitials(), 4) << "one loop: one attempt every 5 s";
  EXPECT_TRUE(hub().IsInterstitialLoopRunning());

  hub().ShowAdsInterstitialLoopCancel();
  EXPECT_FALSE(hub().IsInterstitialLoopRunning());
  // Long enough for two more attempts, so a loop that outlived the cancel would show up in the
  // count.
  RunFor(12);
  EXPECT_EQ(ads_.Interstitials(), 4);
}

TEST_F(HubLoop, TheLoopWaitsOnGameTime) {
  int closes = 0;
  hub().ShowAdsInterstitialLoop([&] { ++closes; });
  RunFrames(1);
  engine::Time::SetTimeScale(0);  // an advertisement or a pause holds game time
  // The wall clock makes every attempt due, so only the stopped game time can be holding the loop
  // back during these 20 s.
  RunFor(20);
  EXPECT_EQ(ads_.Interstitials(), 1);
  engine::Time::SetTimeScale(1);
  RunFor(5.1);
  EXPECT_EQ(ads_.Interstitials(), 2);
  // The callback given at the start runs after each advertisement of the loop, not just after the
  // first.
  EXPECT_EQ(closes, 2);
}

TEST_F(Hub, AnalyticsReachBothBackEndsOnlyOnline) {
  gs().isconnect = false;
  hub().AnalyticsLog("CP", "STAGE1", "4");
  hub().AnalyticsLog("ad_impression", {{"ad_source", std::string("house")}, {"value", 0.5}});
  EXPECT_TRUE(backends_.analytics.empty());
  EXPECT_TRUE(backends_.attribution.empty());

  gs().isconnect = true;
  hub().AnalyticsLog("CP", "STAGE1", "4");
  hub().AnalyticsLog("ROTATIONEVENT", {{"STAGE2", std::string("CART")}, {"level", std::string("3")}});
  // The events sent offline are missing here, so they are dropped and not kept for later.
  EXPECT_EQ(backends_.analytics, (std::vector<std::string>{"CP STAGE1=4", "ROTATIONEVENT STAGE2=CART level=3"}));
  EXPECT_EQ(backends_.attribution,
            (std::vector<std::string>{"CP [STAGE1] [4]", "ROTATIONEVENT [STAGE2] [CART] [level] [3]"}));
}

TEST_F(Hub, MissionRewardOnlyForATypeTheTableHas) {
  struct Table : game::Missions {
    std::vector<game::MissionType> rewarded;
    bool TableHasType(game::MissionType t) const override { return t == game::MissionType::RewardCart; }
    void GetReward(game::MissionType t) override { rewarded.push_back(t); }
  } missions;
  auto registration = game::Port<game::Missions>::Register(missions);
  const std::vector<game::MissionType>& rewarded = missions.rewarded;
  // The table is asked first: a type it lacks must not reach GetReward, and the exact list below
  // would show it if it did.
  hub().MissionGetReward(game::MissionType::CustomerAngry);
  hub().MissionGetReward(game::MissionType::RewardCart);
  EXPECT_EQ(rewarded, std::vector<game::MissionType>{game::MissionType::RewardCart});
}

}  // namespace
