// The launch and every scene change: the loading screen's bar, the loads it
// performs for the hub's requests (dropped repeats, the waits per scene, the
// first load), and the loading scene's start-up, online and offline.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/locales.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/port.h"
#include "game/hub/global_popups.h"
#include "game/hub/localization.h"
#include "game/hub/localizer.h"
#include "game/launch/loading_controller.h"
#include "game/launch/loading_progress.h"
#include "game/services/startup_services.h"
#include "saves/saves_fixture.h"

namespace {

using game::GlobalEvent;
using game::LoadingCell;
using game::LoadingController;
using game::LoadingProgress;

// ------------------------------------------------------------- the bar

LoadingCell* MakeCell(engine::Transform* parent, const std::string& name) {
  // An overlay is one object with its bar and percentage text as children. Root is the cell's own
  // object, so Shown() can later tell from its active flag whether the overlay is up.
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  root->AddComponent<engine::RectTransform>();
  auto* cell = root->AddComponent<LoadingCell>();
  cell->Root = root;
  cell->canvas = root->AddComponent<engine::CanvasGroup>();
  engine::GameObject* bar = engine::GameObject::Create("Bar", &root->transform());
  bar->AddComponent<engine::RectTransform>();
  cell->progressSlider = bar->AddComponent<engine::Image>();
  engine::GameObject* text = engine::GameObject::Create("Text", &root->transform());
  text->AddComponent<engine::RectTransform>();
  cell->progressText = text->AddComponent<engine::Text>();
  return cell;
}

// A loading screen as the loading scene has it: two overlays.
LoadingProgress* MakeLoading() {
  engine::GameObject* go = engine::GameObject::Create("LoadingProgress");
  go->AddComponent<engine::RectTransform>();
  // The object stays inactive until its overlays are in place, so the component wakes with a
  // filled list when SetActive(true) runs.
  go->SetActive(false);
  auto* lp = go->AddComponent<LoadingProgress>();
  // The order counts: index 0 is the overlay of the very first load, index 1 that of the loads
  // after it.
  lp->loadings = {MakeCell(&go->transform(), "FirstLoad"), MakeCell(&go->transform(), "Loading")};
  go->SetActive(true);
  return lp;
}

class LoadingBar : public saves_testing::SavesTest {};

// Every row is one call of Progress on the overlay Init made current: put the bar somewhere, pass
// one frame, and compare the bar, the return value, the callback and the text.
TEST_F(LoadingBar, EasesTowardsItsTargetNeverBelowFivePercentAndFillsAtTheEnd) {
  struct Case {
    float bar, target, frame;
    float want;
    bool full;
  };
  // The bar covers frame * 5 of the distance left, at most all of it. From 0.5 to 1.0 in 0.1 s
  // that is half of 0.5, so 0.75; at 1/60 s it is a twelfth, so 0.98 gains 0.02 / 12. From 0.995
  // the same step gives about 0.9954, near enough to 1 to snap to full, while 0.9817 is not.
  const Case cases[] = {
      {0.0f, 0.05f, 1 / 60.f, 0.05f, false},  // the least it shows
      {0.0f, 0.0f, 1 / 60.f, 0.05f, false},   // even for a target of nothing
      {0.5f, 1.0f, 0.1f, 0.75f, false},       // a fifth of a second's ease per 0.04 s
      {0.2f, 1.0f, 2.0f, 1.0f, true},         // a long frame jumps to the target
      {0.98f, 1.0f, 1 / 60.f, 0.98f + 0.02f / 12, false},
      {0.995f, 1.0f, 1 / 60.f, 1.0f, true},                   // close enough: full
      {0.995f, 0.8f, 1 / 60.f, 0.995f - 0.195f / 12, false},  // not loaded yet: never full
  };
  LoadingProgress* lp = MakeLoading();
  lp->Init();
  LoadingCell* cell = lp->current.Get();
  ASSERT_NE(cell, nullptr);
  for (const Case& c : cases) {
    // Setting the bar afresh makes each row independent of where the one before it ended.
    cell->SetValue(c.bar);
    int ran = 0;
    // The callback has to run within the call that returns true, and not at all otherwise, because
    // ran is read straight afterwards.
    const bool full = lp->Progress(c.target, c.frame, [&ran] { ++ran; });
    EXPECT_NEAR(cell->Value(), c.want, 1e-4) << c.bar << " → " << c.target;
    EXPECT_EQ(full, c.full) << c.bar << " → " << c.target;
    EXPECT_EQ(ran, c.full ? 1 : 0);
    // The text is the percentage cut down, not rounded: a bar at 0.9817 reads 98.
    EXPECT_EQ(cell->progressText.Get()->text, std::to_string(static_cast<int>(cell->Value() * 100)));
  }
}

TEST(LoadingRules, TargetAndSettleTimes) {
  EXPECT_FLOAT_EQ(LoadingProgress::TargetFor(0.0f), 0.05f);
  EXPECT_FLOAT_EQ(LoadingProgress::TargetFor(0.45f), 0.5f);
  EXPECT_FLOAT_EQ(LoadingProgress::TargetFor(0.9f), 1.0f);
  // The seconds a loaded scene is given before its load counts as complete, chosen by the scene's
  // name. The store names wait two seconds with or without a suffix.
  const std::map<std::string, float> settle = {
      {"1.WorldMap", 0.0f}, {"2.Skin", 0.0f}, {"3.Office", 1.0f}, {"Stage1", 2.0f}, {"Stage2.Cat", 2.0f}};
  for (const auto& [scene, seconds] : settle)
    EXPECT_FLOAT_EQ(LoadingProgress::SettleSecondsFor(scene), seconds) << scene;
}

// ------------------------------------------------------------- the loads

// Scenes built in code, counted: a store, a second store and the map.
class Loads : public saves_testing::SavesTest {
 protected:
  void SetUp() override {
    SavesTest::SetUp();
    for (const char* name : {"LoadA", "LoadB", "1.WorldMap"}) {
      // Counting the builds is what shows a dropped request: the count stays at 1 however often
      // the scene was asked for.
      engine::SceneManager::RegisterBuilder(name, [this](const std::string& n, engine::Scene& scene) {
        ++builds_[n];
        engine::GameObject::Create(n + "Root", scene);
        return true;
      });
    }
    GlobalEvent* hub = GlobalEvent::I();
    // Each completion is stored with its time, so the tests can check both how many loads
    // completed and how long each one waited.
    complete_ = hub->eventLoadSceneComplete.Subscribe([this] { completedAt_.push_back(Now()); });
    first_ = hub->eventStageFirstOpened.Subscribe([this] { ++firstOpened_; });
    // The tests ask for scenes only through the hub; this screen is what takes up the requests and
    // performs them.
    lp_ = MakeLoading();
  }
  void TearDown() override {
    GlobalEvent* hub = GlobalEvent::I();
    // Both callbacks write to members of this fixture, so they have to leave the hub before the
    // fixture goes.
    hub->eventLoadSceneComplete.Unsubscribe(complete_);
    hub->eventStageFirstOpened.Unsubscribe(first_);
    SavesTest::TearDown();
  }
  double Now() { return rt().GetTime().unscaledTime; }
  // False both for a scene the manager does not know and for one it has begun but not finished
  // loading.
  bool Loaded(const std::string& name) {
    engine::Scene* s = rt().Scenes().GetSceneByName(name);
    return s && s->IsLoaded();
  }
  bool Shown(int overlay) {
    engine::GameObject* root = lp_->loadings[overlay].Get()->Root.Get();
    return root && root->ActiveSelf();
  }

  LoadingProgress* lp_ = nullptr;
  std::map<std::string, int> builds_;
  std::vector<double> completedAt_;
  int firstOpened_ = 0;
  engine::EventHandle complete_, first_;
};

// Three loads in a row share one screen: the first store on overlay 0, the second on overlay 1,
// then the map on top. Completions are counted across all of them, so the expected sizes build on
// each other.
TEST_F(Loads, AStoreLoadFillsTheBarWaitsTwoSecondsAndOnlyTheFirstOpensTheGame) {
  GlobalEvent* hub = GlobalEvent::I();
  hub->LoadSceneStart("LoadA");
  // No frame has run yet: the request itself puts the overlay up.
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  // The scene waits, built, until the bar is full; the percentage never
  // shows less than 5 meanwhile.
  double loadedAt = -1;
  // Starts at the top of the range so that the first percentage read replaces it.
  int least = 100;
  // The six-second limit ends the loop even if the load never completes; the size check below then
  // reports it.
  while (Now() < 6 && completedAt_.empty()) {
    RunFrames(1);
    if (loadedAt < 0 && Loaded("LoadA")) loadedAt = Now();
    // Read only until the scene is loaded. The text has to be a number from the first frame on, as
    // stoi throws on anything else.
    if (loadedAt < 0) least = std::min(least, std::stoi(lp_->loadings[0].Get()->progressText.Get()->text));
  }
  EXPECT_EQ(builds_["LoadA"], 1);
  EXPECT_GE(least, 5);
  ASSERT_GT(loadedAt, 0.3) << "held back until the bar filled";
  ASSERT_EQ(completedAt_.size(), 1u);
  // The two seconds are the store's settle time. The small tolerance is there because both times
  // are only seen at frame steps.
  EXPECT_NEAR(completedAt_[0] - loadedAt, 2.0, 0.05);
  EXPECT_EQ(firstOpened_, 1);
  RunFor(0.5);
  EXPECT_FALSE(Shown(0)) << "faded out after the load";

  // Later loads: the other overlay, no second opening, and the map
  // without the wait.
  hub->LoadSceneStart("LoadB");
  EXPECT_TRUE(Shown(1));
  // Long enough for the bar to fill and for the two seconds of settling after it.
  RunFor(4);
  EXPECT_TRUE(Loaded("LoadB"));
  EXPECT_FALSE(Loaded("LoadA")) << "replaced";
  hub->LoadSceneAdditive("1.WorldMap");
  const double asked = Now();
  RunFor(2.5);
  ASSERT_EQ(completedAt_.size(), 3u);
  // The map still has to fill the bar, so some time passes, but a two-second settle would break
  // this limit.
  EXPECT_LT(completedAt_[2] - asked, 1.5) << "the map settles at once";
  EXPECT_TRUE(Loaded("1.WorldMap"));
  EXPECT_TRUE(Loaded("LoadB")) << "the map comes on top of the store";
  EXPECT_EQ(firstOpened_, 1);

  hub->UnloadSceneAdditive("1.WorldMap");
  RunFrames(3);
  EXPECT_FALSE(Loaded("1.WorldMap"));
  EXPECT_TRUE(Loaded("LoadB"));
  EXPECT_EQ(completedAt_.size(), 3u) << "an unload completes nothing";
}

// Five requests come in while the first load is under way, or start it, and two are carried out.
// An additive request is dropped when its scene is already loading in either way, as the last one
// for LoadA shows.
TEST_F(Loads, ARequestForASceneStillLoadingInTheSameModeIsDropped) {
  GlobalEvent* hub = GlobalEvent::I();
  hub->LoadSceneStart("LoadA");
  // Two frames put the first load under way, so the repeat meets a load in progress.
  RunFrames(2);
  hub->LoadSceneStart("LoadA");          // again while it loads: dropped
  hub->LoadSceneAdditive("1.WorldMap");  // another mode: runs
  hub->LoadSceneAdditive("1.WorldMap");  // again: dropped
  hub->LoadSceneAdditive("LoadA");       // loading as a replacement: dropped
  EXPECT_TRUE(lp_->IsLoading());
  RunFor(5);
  EXPECT_EQ(builds_["LoadA"], 1);
  EXPECT_EQ(builds_["1.WorldMap"], 1);
  EXPECT_EQ(completedAt_.size(), 2u);
  EXPECT_FALSE(lp_->IsLoading());
  // The names of the running loads are kept per mode and cleared at the end; a name left behind
  // would block the next request for that scene.
  EXPECT_TRUE(lp_->preScname.empty());
  EXPECT_TRUE(lp_->preScname_add.empty());
  // Once loaded, the same name may be asked for again.
  hub->LoadSceneStart("LoadA");
  RunFor(4);
  // Asking for the scene already open builds it again instead of keeping it.
  EXPECT_EQ(builds_["LoadA"], 2);
}

TEST_F(Loads, TheTwoSceneLoadReplacesThenAddsAndCompletesOnce) {
  GlobalEvent* hub = GlobalEvent::I();
  hub->LoadSceneStart("LoadA");
  RunFor(4);
  hub->LoadSceneStartAndAdd("LoadB", "1.WorldMap");
  RunFor(4);
  EXPECT_TRUE(Loaded("LoadB"));
  EXPECT_TRUE(Loaded("1.WorldMap"));
  EXPECT_FALSE(Loaded("LoadA"));
  // One completion for LoadA and one for the pair together, though the pair loads two scenes.
  EXPECT_EQ(completedAt_.size(), 2u);
}

// ------------------------------------------------------------ the start-up

// How the fake sign-in answers.
enum class SignIn { Answers, Silent, Fails };

// Stands in for the sign-in and the services after it. Everything answers inside the call, so any
// delay the test measures comes from the controller and not from here.
struct FakeServices : game::StartupServices {
  SignIn answers = SignIn::Answers;
  std::string market = "0.1.0";
  std::vector<std::string> calls;
  // With Silent neither callback runs, which leaves the controller to its own time limit. The id
  // handed over here is the one expected back in the mediation and analytics calls.
  void SignInAndFetch(std::function<void(const game::RemoteConfig&)> fetched, std::function<void()> failed) override {
    calls.push_back("signin");
    if (answers == SignIn::Answers) fetched({"player-7", market, "https://store.example/coastique"});
    if (answers == SignIn::Fails) failed();
  }
  void InitAppOpenAds(std::function<void()> done) override { Note("appopen", done); }
  void InitMediation(const std::string& id, std::function<void()> done) override { Note("mediation " + id, done); }
  void InitAnalytics(const std::string& id, std::function<void()> done) override { Note("analytics " + id, done); }
  void InitSocial(std::function<void()> done) override { Note("social", done); }
  void Note(const std::string& what, const std::function<void()>& done) {
    // Recorded before done runs, so the list keeps the starting order even when done starts the
    // next service.
    calls.push_back(what);
    done();
  }
};

// Keeps the text of what would be shown. A notice's callback is never run, so the row with a newer
// version also proves that the game starts without the notice being answered.
struct RecordingPopups : game::GlobalPopups {
  std::vector<std::string> shown;
  void ShowToast(const std::string& text, float) override { shown.push_back("toast " + text); }
  void OpenNotice(const std::string&, const std::string& text, std::function<void()>) override {
    shown.push_back("notice " + text);
  }
};

class StartUp : public saves_testing::SavesTest {};

// Each row starts one LoadingController against a chosen connection, sign-in answer and last
// store, lets it run, and then checks the store it asked for, when it did so, what it showed and
// which services it called.
TEST_F(StartUp, OpensTheRightStoreOnlineAndOfflineOrStaysWhenOnlyOnlinePlayIsSet) {
  struct Case {
    const char* name;
    bool connected;
    bool onlyOnline;
    SignIn servicesAnswer;
    const char* prev;       // the store played last; empty on a first launch
    const char* market;     // the market version the remote values name
    const char* wantStore;  // empty: the game does not start
    double wantAtLeast;     // seconds before the store is asked for
    std::vector<std::string> wantShown;
  };
  // The expected texts are looked up by key, so a change of wording in the tables does not break
  // the rows.
  const std::string offline = "toast " + game::EnglishText("system", "offline");
  const std::string noplay = "toast " + game::EnglishText("system", "offline-noplay");
  const std::string update = "notice " + game::EnglishText("system", "newversionupdated") + "\nv9.0.0";
  const std::vector<std::string> sequence = {"signin", "appopen", "mediation player-7", "analytics player-7", "social"};
  // An empty prev leads to Stage1, otherwise the last store opens again. The earliest start is 0.4
  // s when the services answer, 2 s on the offline way and 10 s when the sign-in stays silent.
  const Case cases[] = {
      {"first launch offline", false, false, SignIn::Answers, "", "0.1.0", "Stage1", 2.0, {offline}},
      {"offline, store 2 played last",
       false,
       false,
       SignIn::Answers,
       "Stage2.Cat",
       "0.1.0",
       "Stage2.Cat",
       2.0,
       {offline}},
      {"offline, online play only", false, true, SignIn::Answers, "", "0.1.0", "", 0, {offline, noplay}},
      {"online: the services start the game",
       true,
       true,
       SignIn::Answers,
       "Stage2.Cat",
       "0.1.0",
       "Stage2.Cat",
       0.4,
       {}},
      {"online, a newer version out", true, false, SignIn::Answers, "", "9.0.0", "Stage1", 0.4, {update}},
      {"online, no sign-in answer", true, false, SignIn::Silent, "", "0.1.0", "Stage1", 10.0, {}},
      {"online, no answer, online only", true, true, SignIn::Silent, "", "0.1.0", "", 0, {noplay}},
      // A failed sign-in goes the offline way without the long wait.
      {"online, the sign-in fails", true, false, SignIn::Fails, "Stage2.Cat", "0.1.0", "Stage2.Cat", 2.0, {offline}},
      {"online, the sign-in fails, online only", true, true, SignIn::Fails, "", "0.1.0", "", 0, {offline, noplay}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRecords();
    saves_testing::Listener server;
    // Closing the listener while still using its address gives the controller a place to try where
    // nobody answers.
    if (!c.connected) server.Close();
    game::GlobalSetting* setting = game::GlobalSetting::I();
    setting->connectAddress = server.Address();
    setting->onlyOnlinePlay = c.onlyOnline;
    setting->buildversion = "0.1.0";
    game::GlobalData* data = game::GlobalData::I();
    data->stagePrev = c.prev;
    data->Save();
    // Written out at once, so the last store is on disk before the controller exists.
    data->FlushPendingSave();

    FakeServices services;
    services.answers = c.servicesAnswer;
    services.market = c.market;
    RecordingPopups popups;
    // The registrations last for the whole row and, being declared after the fakes, are destroyed
    // before them.
    auto servicesReg = game::Port<game::StartupServices>::Register(services);
    auto popupsReg = game::Port<game::GlobalPopups>::Register(popups);
    std::vector<std::pair<std::string, double>> asked;
    // No LoadingProgress is made in this test, so the request on the hub is the result to check
    // and no scene is loaded for it.
    auto h = GlobalEvent::I()->eventLoadSceneStart.Subscribe(
        [&](const std::string& s) { asked.emplace_back(s, rt().GetTime().unscaledTime); });
    // The clock runs on from row to row, so times are taken relative to this point.
    const double start = rt().GetTime().unscaledTime;
    engine::GameObject* go = engine::GameObject::Create("LoadingController");
    go->AddComponent<LoadingController>();
    // Outlasts the slowest row, the ten-second wait for a silent sign-in plus its half-second
    // margin.
    RunFor(12);
    // The callback holds references to locals of this row. It is removed before the first ASSERT,
    // which would otherwise leave the test early with the callback still subscribed.
    GlobalEvent::I()->eventLoadSceneStart.Unsubscribe(h);
    engine::GameObject::DestroyImmediate(go);

    if (*c.wantStore) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].first, c.wantStore);
      // The start has to fall in a half-second window, so a row fails both when the wait is
      // skipped and when a longer one is taken by mistake.
      EXPECT_GE(asked[0].second - start, c.wantAtLeast - 1e-3);
      EXPECT_LT(asked[0].second - start, c.wantAtLeast + 0.5);
    } else {
      EXPECT_TRUE(asked.empty());
    }
    EXPECT_EQ(popups.shown, c.wantShown);
    if (c.connected && c.servicesAnswer == SignIn::Answers) {
      EXPECT_EQ(services.calls, sequence);
    }
    if (c.servicesAnswer == SignIn::Fails) {
      EXPECT_EQ(services.calls, std::vector<std::string>{"signin"}) << "no service starts after a failed sign-in";
    }
    if (!c.connected) {
      EXPECT_TRUE(services.calls.empty()) << "offline, nobody signs in";
    }
  }
}

// The loading scene picks the language before its caption shows: the saved
// choice, on a first launch the device's, and a language given on the
// command line over both; the choice is kept.
TEST_F(StartUp, TheCaptionIsInTheLanguageChosenBeforeItShows) {
  struct Case {
    const char* name;
    const char* saved;  // the settings file; empty: a first launch
    const char* device;
    int start;  // --language; -1: none
    const char* caption;
    int kept;
  };
  const Case cases[] = {
      {"saved Japanese", R"({"language": 5, "sound": true, "haptic": true})", "de_DE", -1, "ロード中…", 5},
      {"first launch on a German phone", "", "de_DE", -1, "Wird geladen…", 4},
      {"first launch on an Italian phone", "", "it_IT", -1, "Loading...", 2},
      {"--language ko over saved Japanese", R"({"language": 5, "sound": true, "haptic": true})", "de_DE", 6, "로딩 중…",
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRecords();
    std::filesystem::remove(File("GlobalSetting.json"));
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the controller wakes. Without a saved text there is no file, which makes it a first
    // launch.
    if (*c.saved) std::ofstream(File("GlobalSetting.json")) << c.saved;
    engine::platform::Locales::Override(
        std::vector<engine::platform::Locale>{*engine::platform::Locales::Parse(c.device)});
    game::Localizer::SetStartLanguage(c.start);
    engine::GameObject* go = engine::GameObject::Create("LoadingController");
    // Kept inactive until the caption is assigned, since the language is applied on waking.
    go->SetActive(false);
    auto* lc = go->AddComponent<LoadingController>();
    engine::GameObject* caption = engine::GameObject::Create("Caption");
    lc->textObj = caption->AddComponent<engine::Text>();
    // A text no language has, so a caption left untouched would be noticed.
    lc->textObj->text = "first words";
    go->SetActive(true);
    // No frame runs between waking and this check; a caption set a frame later would fail it.
    EXPECT_EQ(lc->textObj->text, c.caption) << "set as the loading scene wakes";
    EXPECT_EQ(game::Localizer::I()->LocaleCurID(), c.kept);
    // The localiser and the settings record must agree. For the Italian phone both hold 2,
    // English, as the game has no Italian.
    EXPECT_EQ(game::ToInt(game::GlobalSetting::I()->Language()), c.kept);
    engine::GameObject::DestroyImmediate(go);
    engine::GameObject::DestroyImmediate(caption);
  }
}

// With a weight B per place, 1.2.3 is B*B + 2B + 3 and 1.3 only B + 3, so the shorter one is not
// newer. An empty installed version loses to 1.0, while an empty, all-zero or unreadable market
// version never counts as newer.
TEST(StartUpRules, NewerMarketVersions) {
  struct Case {
    const char* installed;
    const char* market;
    bool newer;
  };
  // The parts are weighted by their place from the right, so versions
  // with different numbers of parts compare by their weighted sums.
  const Case cases[] = {{"0.1.0", "0.1.1", true},   {"0.1.0", "0.1.0", false},   {"1.2", "1.10", true},
                        {"1.10.0", "1.9.9", false}, {"1.2.3", "1.2.10", true},   {"1.2.3", "1.3", false},
                        {"1.2.0", "", false},       {"1.2.0", "0.0.0", false},   {"1.2.0", "v1.3", false},
                        {"", "1.0", true},          {"1.0", "1.999999.0", false}};
  for (const Case& c : cases)
    EXPECT_EQ(game::IsNewVersionUpdated(c.installed, c.market), c.newer) << c.installed << " vs " << c.market;
}

}  // namespace
