// The game's online services against a real coastique-server on a free
// loopback port (a SQLite file in the test's folder): the sign-in and the
// remote values that start the game, the cloud save, the refresh and the
// expiry of a sign-in, the events sent to the server, and the offline
// paths (no address, a server that refuses).
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/data/global_setting.h"
#include "game/hub/global_event.h"
#include "game/hub/global_popups.h"
#include "game/hub/localization.h"
#include "game/launch/loading_controller.h"
#include "game/online/backend_client.h"
#include "game/online/backend_events.h"
#include "game/online/online_services.h"
#include "game/online/online_stats.h"
#include "game/online/service_authentication.h"
#include "game/online/service_cloud_save.h"
#include "game/online/service_game_analytics.h"
#include "game/online/service_remote_config.h"
#include "game/online/service_social.h"
#include "saves/saves_fixture.h"
#include "server/server.h"
#include "server/store.h"

namespace {

using game::GlobalEvent;
using game::OnlineServices;
using game::OnlineStats;
using game::ServiceAuthentication;
using game::ServiceCloudSave;
using game::ServiceRemoteConfig;

// Keeps what the game tells the player, with the kind in front, so a test can tell a passing toast
// from a notice. The notice's callback is dropped, which means that no test here presses its
// button.
struct RecordingPopups : game::GlobalPopups {
  std::vector<std::string> shown;
  void ShowToast(const std::string& text, float) override { shown.push_back("toast " + text); }
  void OpenNotice(const std::string&, const std::string& text, std::function<void()>) override {
    shown.push_back("notice " + text);
  }
};

// StartServer points the game at a local server, SignInAndFetch takes the start-up path, and
// Settle runs frames until the requests and their follow-ups are done. The game's time and the
// server's are separate and move together only through Advance. Cases that loop over several
// set-ups drop the services, reset the records and listen again before each one.
class Online : public saves_testing::SavesTest {
 protected:
  void SetUp() override {
    SavesTest::SetUp();
    OnlineStats::Reset();
    game::GlobalSetting::I()->buildversion = "0.1.0";
    Listen();
  }
  void TearDown() override {
    // The services go first, while the hub they report to still exists. The server is stopped
    // last, so nothing in the game outlives the address it talks to without having been torn down.
    DropServices();
    hub_->eventPlayerSignedIn.Unsubscribe(signedIn_);
    hub_->eventPlayerSignedOut.Unsubscribe(signedOut_);
    hub_->backends = {};
    // The services go with the world; the server after them.
    SavesTest::TearDown();
    if (server_) server_->Stop();
  }

  // A server on a free port whose clock the test moves; the game is
  // pointed at it.
  void StartServer(server::ServerConfig config = {}, const std::string& market = "") {
    // An empty market leaves the server's remote values as the config has them. Otherwise the file
    // written here replaces config.remoteConfigFile.
    if (!market.empty()) {
      const auto file = state().root() / "remote.json";
      std::ofstream(file) << nlohmann::json{{"android_version", market},
                                            {"android_appurl", "https://example.invalid/app"}};
      config.remoteConfigFile = file.string();
    }
    std::string error;
    auto store = server::OpenStore((state().root() / "server.db").string(), error, 1);
    ASSERT_TRUE(store) << error;
    // Port 0 lets the system pick a free one, so parallel runs do not collide. The address is
    // therefore known only after Start and is read below it.
    config.port = 0;
    config.threads = 2;
    // Called from the server's threads while the test moves the time, which is why serverNow_ is
    // atomic.
    config.clock = [this] { return serverNow_.load(); };
    server_ = std::make_unique<server::Server>(config, std::move(store));
    ASSERT_TRUE(server_->Start(error)) << error;
    game::GlobalSetting::I()->connectAddress = server_->Address();
  }

  // Records the hub's sign-in events (again after the records were reset).
  void Listen() {
    // The hub is fetched anew each time: after a reset of the records the old pointer and handles
    // are no longer the ones in use.
    hub_ = GlobalEvent::I();
    signedIn_ = hub_->eventPlayerSignedIn.Subscribe([this](const std::string& id) { events_.push_back("in " + id); });
    signedOut_ =
        hub_->eventPlayerSignedOut.Subscribe([this](const std::string& id) { events_.push_back("out " + id); });
  }

  // The services go, as at the end of a run (a new hub would not reach
  // the old ones).
  static void DropServices() {
    // Destroys the whole game object at once instead of at the end of a frame, so the next Spawn
    // starts with none left. HasInstance skips services that a case did not bring up.
    auto drop = [](auto* c) { engine::GameObject::DestroyImmediate(&c->gameObject()); };
    if (OnlineServices::HasInstance()) drop(OnlineServices::I());
    if (ServiceRemoteConfig::HasInstance()) drop(ServiceRemoteConfig::I());
    if (ServiceCloudSave::HasInstance()) drop(ServiceCloudSave::I());
    if (ServiceAuthentication::HasInstance()) drop(ServiceAuthentication::I());
  }

  // Frames, each after the answers of every request in flight have come,
  // until nothing is in flight any more (an answer may send the next
  // request: the sign-in's event starts the remote fetch).
  void Settle() {
    // Asked again at each use, because a frame can replace the client or there may be no
    // authentication service at all.
    auto client = [] { return ServiceAuthentication::HasInstance() ? ServiceAuthentication::I()->Client() : nullptr; };
    // The bound turns an endless chain of requests into a failure instead of a hanging test.
    for (int i = 0; i < 50; ++i) {
      if (client()) {
        // An ASSERT in a helper leaves only the helper: the calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(client()->WaitAnswered(5000)) << "the server did not answer";
      }
      RunFrames(1);  // may start a new client (a new sign-in)
      // Checked after the frame, since the frame delivers the answers and their callbacks may have
      // sent the next request.
      if (!client() || client()->InFlight() == 0) return;
    }
    FAIL() << "requests kept coming";
  }

  // Signs in through the start-up port, as the loading scene does.
  game::RemoteConfig SignInAndFetch() {
    // The callbacks write to locals of this function, so Settle must bring the answers in before
    // it returns. If the values do not arrive, the failure is recorded and an empty config is
    // returned.
    OnlineServices::Spawn();
    game::RemoteConfig got;
    bool fetched = false;
    game::Port<game::StartupServices>::Get().SignInAndFetch(
        [&](const game::RemoteConfig& c) {
          got = c;
          fetched = true;
        },
        [] { ADD_FAILURE() << "the sign-in failed"; });
    Settle();
    EXPECT_TRUE(fetched) << "the remote values never arrived";
    return got;
  }

  // Moves the game's unscaled clock (in frames) and the server's clock by
  // `seconds`.
  void Advance(double seconds) {
    // The server's clock jumps over the whole span before the first frame runs. A request sent
    // midway is thus judged at the end of the span: in Advance(85) a refresh sent at 80 s is
    // stamped by the server at 85 s.
    serverNow_ = serverNow_ + seconds;
    RunFor(seconds, 0.25);
    Settle();
  }

  GlobalEvent* hub_ = nullptr;
  engine::EventHandle signedIn_, signedOut_;
  std::vector<std::string> events_;
  // Seconds. The starting value does not matter to the tests; they only use how far it moves.
  std::atomic<double> serverNow_{1.8e9};
  std::unique_ptr<server::Server> server_;
};

TEST_F(Online, SignsInFetchesTheRemoteValuesAndUsesTheCloudSave) {
  StartServer({}, "0.2.0");
  // Created before the sign-in so that its lines are captured as well.
  engine::log::Capture log;
  const game::RemoteConfig config = SignInAndFetch();
  ServiceAuthentication* auth = ServiceAuthentication::I();
  ASSERT_TRUE(auth->IsSignedIn);
  EXPECT_EQ(auth->Environment(), "dev");
  ASSERT_EQ(auth->PlayerId().size(), 32u);
  EXPECT_EQ(events_, std::vector<std::string>{"in " + auth->PlayerId()});
  EXPECT_EQ(config.playerId, auth->PlayerId());
  EXPECT_EQ(config.marketVersion, "0.2.0");
  EXPECT_EQ(config.storeAddress, "https://example.invalid/app");
  EXPECT_TRUE(log.Contains("market v0.2.0 --- app v0.1.0"));

  ServiceCloudSave* cloud = ServiceCloudSave::I();
  cloud->SaveAsync("Progress", nlohmann::json{{"stage", 3}, {"money", 1200}});
  cloud->SaveAsync("Level", 7);
  Settle();
  EXPECT_EQ(log.Count("Successfully Save"), 2);
  // Counts stored keys for this player: Progress and Level make two. This asks the server's own
  // store, so it does not rely on what the client reports.
  EXPECT_EQ(server_->Storage().CountEntries(auth->PlayerId()), 2);

  // Each variable starts with a value that no load should give, so a callback that did not run
  // cannot pass for a default.
  int level = -1, never = -1;
  std::string wrongType = "unset";
  cloud->LoadAsync<int>("Level", [&](int v) { level = v; });
  cloud->LoadAsync<int>("NeverSaved", [&](int v) { never = v; });
  cloud->LoadAsync<std::string>("Level", [&](std::string v) { wrongType = v; });
  Settle();
  EXPECT_EQ(level, 7);
  EXPECT_EQ(never, 0) << "a key never saved loads as the type's default";
  EXPECT_EQ(wrongType, "") << "a value of another type loads as the default";
  EXPECT_EQ(OnlineStats::Get().cloudSaves, 2);
  // The missing key and the wrong type count as loads too, because the server did answer them.
  EXPECT_EQ(OnlineStats::Get().cloudLoads, 3);

  // A key of 200 characters is refused by the server. A refusal goes to the error callback with
  // its kind, unlike a missing key, which still loads as the default.
  game::BackendReply refused;
  cloud->LoadAsync<int>(
      std::string(200, 'k'), [](int) { ADD_FAILURE() << "a refused load answered"; },
      [&](const game::BackendReply& r) { refused = r; });
  Settle();
  EXPECT_EQ(refused.error, game::BackendError::Validation);

  bool deleted = false;
  // Takes no key: both of the player's entries go, and the count falls from 2 to 0.
  cloud->ForceDelete([&] { deleted = true; });
  Settle();
  EXPECT_TRUE(deleted);
  EXPECT_TRUE(log.Contains("Successfully deleted "));
  EXPECT_EQ(server_->Storage().CountEntries(auth->PlayerId()), 0);
}

TEST_F(Online, WithoutASignInNothingReachesTheServer) {
  struct Case {
    const char* name;
    bool address;  // false: no address is set
  };
  for (const Case& c : {Case{"a server that refuses the connection", true}, Case{"no address at all", false}}) {
    SCOPED_TRACE(c.name);
    // The order matters: the services leave while the old hub is there, the records are then
    // reset, and Listen subscribes to the hub now in use.
    DropServices();
    ResetRecords();
    Listen();
    // Opened and closed again to get a loopback address at which nothing listens, so a connection
    // is refused quickly instead of timing out.
    saves_testing::Listener closed;
    closed.Close();
    game::GlobalSetting::I()->connectAddress = c.address ? closed.Address() : "";
    engine::log::Capture log;
    OnlineServices::Spawn();
    bool fetched = false;
    // A counter and not a flag, so a failure reported twice would show.
    int failed = 0;
    game::Port<game::StartupServices>::Get().SignInAndFetch([&](const game::RemoteConfig&) { fetched = true; },
                                                            [&] { ++failed; });
    Settle();
    ServiceAuthentication* auth = ServiceAuthentication::I();
    EXPECT_FALSE(auth->IsSignedIn);
    EXPECT_FALSE(fetched) << "no sign-in, so no remote values";
    EXPECT_EQ(failed, 1) << "the failure is told once";
    EXPECT_TRUE(events_.empty());
    bool failureLogged = false;
    for (const auto& line : log.Lines())
      if (line.level == engine::log::Level::Error && line.message.find("the sign-in failed") != std::string::npos)
        failureLogged = true;
    EXPECT_TRUE(failureLogged);

    // Without a sign-in a load still answers, with the type's default, so -1 becomes 0. A delete
    // does not call back, since nothing was deleted.
    int loaded = -1;
    bool deleted = false;
    ServiceCloudSave::I()->SaveAsync("k", 1);
    ServiceCloudSave::I()->LoadAsync<int>("k", [&](int v) { loaded = v; });
    ServiceCloudSave::I()->ForceDelete([&] { deleted = true; });
    // Read straight after the calls, before any frame, so a request that had been sent would still
    // be counted.
    EXPECT_EQ(auth->Client()->InFlight(), 0) << "the cloud operations never reach the back-end";
    EXPECT_TRUE(log.Contains("SaveAsync IsAuthorized FAILED"));
    EXPECT_TRUE(log.Contains("LoadAsync IsAuthorized FAILED"));
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(deleted);
  }
}

// Short token lives bring both renewals within reach. Game time runs to 85 s, 115 s and then 315
// s: the first step covers a renewal that succeeds, the second outlives the first token, and the
// third covers a renewal that is refused.
TEST_F(Online, RefreshesTheSignInAndSignsOutWhenTheRefreshIsRefused) {
  server::ServerConfig config;
  config.accessTokenSeconds = 100;
  config.refreshTokenSeconds = 150;
  StartServer(config);
  SignInAndFetch();
  ServiceAuthentication* auth = ServiceAuthentication::I();
  ASSERT_TRUE(auth->IsSignedIn);
  const std::string first = auth->AccessToken();

  // At 80 s the token is renewed, and the new one is good past the first
  // one's 100 s.
  Advance(85);
  EXPECT_NE(auth->AccessToken(), first);
  // Now at 115 s, past the first token's 100 s. The save below is accepted only because the
  // renewed token is in use.
  Advance(30);
  ASSERT_TRUE(auth->IsAuthorized());
  ServiceCloudSave::I()->SaveAsync("k", 1);
  Settle();
  EXPECT_EQ(server_->Storage().CountEntries(auth->PlayerId()), 1);

  // The second refresh token's life (150 s from 85 s) is over when the
  // second renewal is due (at 165 s); the refresh is refused and the
  // sign-in expires.
  engine::log::Capture log;
  // The server's clock stands at 315 s before the frames run, so the renewal sent at 165 s of game
  // time meets a refresh token that ended at 85 + 150 = 235 s.
  Advance(200);
  EXPECT_FALSE(auth->IsSignedIn);
  EXPECT_TRUE(log.Contains("Player session could not be refreshed and expired."));
  // The player's id is still readable after the expiry, and both events carry the same one.
  EXPECT_EQ(events_, (std::vector<std::string>{"in " + auth->PlayerId(), "out " + auth->PlayerId()}));
  EXPECT_FALSE(OnlineStats::Get().signedIn);
}

TEST_F(Online, TheLoadingSceneAsksForAnUpdateOnlyForANewerReleasedVersion) {
  struct Case {
    const char* market;
    bool notice;
  };
  // Against build 0.1.0 only 0.2.0 is newer. The same version, an older one and 0.0.0 must all
  // stay silent.
  const Case cases[] = {{"0.2.0", true}, {"0.1.0", false}, {"0.0.9", false}, {"0.0.0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.market);
    DropServices();
    ResetRecords();
    Listen();
    OnlineStats::Reset();
    // The server of the previous round is stopped before StartServer replaces it and points the
    // game at a new address.
    if (server_) server_->Stop();
    StartServer({}, c.market);
    // Set again because SetUp's value was made before the records were reset.
    game::GlobalSetting::I()->buildversion = "0.1.0";
    game::GlobalSetting::I()->onlyOnlinePlay = true;
    RecordingPopups popups;
    // Declared after `popups`, so it is destroyed first and the port does not keep pointing at an
    // object that is gone.
    auto popupsReg = game::Port<game::GlobalPopups>::Register(popups);
    OnlineServices::Spawn();
    std::vector<std::string> asked;
    // Subscribed before the controller exists, so a load asked for in its first frame is not
    // missed.
    auto h = hub_->eventLoadSceneStart.Subscribe([&](const std::string& s) { asked.push_back(s); });
    engine::GameObject* go = engine::GameObject::Create("LoadingController");
    go->AddComponent<game::LoadingController>();
    // Ends as soon as a scene is asked for. The bound, 40 rounds of 0.1 s besides the frames in
    // Settle, lets the check below fail where the game does not start.
    for (int i = 0; i < 40 && asked.empty(); ++i) {
      Settle();
      RunFor(0.1);
    }
    hub_->eventLoadSceneStart.Unsubscribe(h);
    engine::GameObject::DestroyImmediate(go);
    // Expected for all four versions: the notice tells of the update but does not hold the game
    // back.
    EXPECT_EQ(asked, std::vector<std::string>{"Stage1"}) << "online, the services start the game";
    const std::vector<std::string> notice = {"notice " + game::EnglishText("system", "newversionupdated") + "\nv" +
                                             c.market};
    EXPECT_EQ(popups.shown, c.notice ? notice : std::vector<std::string>{});
    EXPECT_EQ(OnlineStats::Get().updateNoticeShown, c.notice);
    EXPECT_TRUE(ServiceAuthentication::I()->IsSignedIn);
  }
}

TEST_F(Online, TheLoadingSceneGoesOnAtOnceWhenTheSignInCannotHappen) {
  struct Case {
    const char* name;
    bool serverUp;  // false: nothing listens at the address
  };
  for (const Case& c : {Case{"no server", false}, Case{"a server that refuses the sign-in", true}}) {
    SCOPED_TRACE(c.name);
    DropServices();
    ResetRecords();
    Listen();
    if (server_) server_->Stop();
    // Leaves no server for the "no server" case, and TearDown checks the pointer before stopping
    // it.
    server_.reset();
    saves_testing::Listener closed;
    closed.Close();
    game::GlobalSetting::I()->connectAddress = closed.Address();
    if (c.serverUp) {
      // One sign-in a day from an address, and this one is used up.
      server::ServerConfig config;
      // The rate is 1/86400 a second, one new sign-in a day, and the burst of 1 allows a single
      // one at the start. The call below spends it, so the game's own sign-in is refused by a
      // server that is up and answering.
      config.signInsPerSecond = 1.0 / 86400;
      config.signInBurst = 1;
      StartServer(config);
      game::BackendClient first(server_->Address());
      bool answered = false;
      first.Call("POST", "/v1/auth/anonymous", nlohmann::json::object(), "",
                 [&](const game::BackendReply& r) { answered = r.Ok(); });
      // WaitAnswered only waits for the answer to come in; Poll then runs the callback that sets
      // `answered`.
      ASSERT_TRUE(first.WaitAnswered(5000));
      first.Poll();
      ASSERT_TRUE(answered);
    }
    game::GlobalSetting::I()->onlyOnlinePlay = false;
    RecordingPopups popups;
    auto popupsReg = game::Port<game::GlobalPopups>::Register(popups);
    OnlineServices::Spawn();
    std::vector<std::pair<std::string, double>> asked;
    auto h = hub_->eventLoadSceneStart.Subscribe(
        [&](const std::string& s) { asked.emplace_back(s, rt().GetTime().unscaledTime); });
    // Unscaled time, the same clock the subscription above records, so the difference is the wait
    // the player sees.
    const double start = rt().GetTime().unscaledTime;
    engine::GameObject* go = engine::GameObject::Create("LoadingController");
    go->AddComponent<game::LoadingController>();
    for (int i = 0; i < 60 && asked.empty(); ++i) {
      Settle();
      RunFor(0.1);
    }
    hub_->eventLoadSceneStart.Unsubscribe(h);
    engine::GameObject::DestroyImmediate(go);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "Stage1");
    EXPECT_LT(asked[0].second - start, game::LoadingController::kOfflineWaitSeconds + 0.5)
        << "the store opens after the offline wait, not the sign-in's";
    // One toast whichever way the sign-in failed: a refusing server is treated like a missing one.
    EXPECT_EQ(popups.shown, std::vector<std::string>{"toast " + game::EnglishText("system", "offline")});
    EXPECT_FALSE(ServiceAuthentication::I()->IsSignedIn);
    EXPECT_TRUE(events_.empty());
  }
}

TEST_F(Online, SendsTheHubsEventsToTheServerInBatchesAndToTheLogFile) {
  StartServer();
  const auto file = state().root() / "analytics.jsonl";
  // Set before the services are spawned, and cleared once they are up so that services made by
  // later tests do not write to this file.
  OnlineServices::SetAnalyticsLogFile(file.string());
  const game::RemoteConfig config = SignInAndFetch();
  OnlineServices::SetAnalyticsLogFile("");
  game::GlobalSetting::I()->isconnect = true;
  bool done = false;
  game::Port<game::StartupServices>::Get().InitAnalytics(config.playerId, [&] { done = true; });
  EXPECT_TRUE(done);
  hub_->AnalyticsLog("CP", "STAGE1", "4");
  hub_->AnalyticsLog("ad_impression", {{"ad_platform", std::string("house")}, {"value", 0.0}});
  Settle();
  // Events gather in a queue first. This zero shows that the seven counted below arrive through
  // the timed flush and not one by one.
  EXPECT_EQ(server_->Storage().CountEvents(config.playerId), 0) << "a batch waits for its time";

  Advance(game::BackendEvents::kFlushSeconds);
  // APP_START, CP and ad_impression to analytics; APP_START, CP and
  // ad_impression to attribution; the game-analytics session's start.
  EXPECT_EQ(server_->Storage().CountEvents(config.playerId), 7);
  EXPECT_EQ(server_->Storage().CountEvents(config.playerId, "analytics"), 3);
  // Counts the analytics stream alone, 3 of the 7 events; the attribution copies are not included.
  EXPECT_EQ(OnlineStats::Get().analyticsEventsSent, 3);

  // The file holds one JSON object on each line, so each line is parsed by itself and a broken one
  // is named in the failure.
  std::ifstream in(file);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    names.push_back(j["backend"].get<std::string>() + " " + j["name"].get<std::string>());
  }
  // The order is part of the check: each hub event is written for analytics and then for
  // attribution, and the session's start falls between the launch event and the first one logged
  // by the test.
  EXPECT_EQ(names, (std::vector<std::string>{"analytics APP_START", "attribution APP_START",
                                             "game_analytics session_start", "analytics CP", "attribution CP",
                                             "analytics ad_impression", "attribution ad_impression"}));

  // Offline the hub sends nothing, and nothing is queued.
  game::GlobalSetting::I()->isconnect = false;
  hub_->AnalyticsLog("CP", "STAGE1", "5");
  // Read without running a frame or a flush: the event is dropped at the hub and not held back for
  // when the game is online again.
  EXPECT_EQ(OnlineServices::I()->Events()->Queued(), 0u);
}

TEST_F(Online, TheGameAnalyticsAndSocialServicesSendTheirOwnStreams) {
  StartServer();
  const game::RemoteConfig config = SignInAndFetch();
  game::GlobalSetting::I()->isconnect = true;
  game::StartupServices& services = game::Port<game::StartupServices>::Get();
  int started = 0;
  services.InitAnalytics(config.playerId, [&] { ++started; });
  services.InitSocial([&] { ++started; });
  // Both callbacks have run by now with no frame in between, so neither step makes the launch wait
  // for the server.
  EXPECT_EQ(started, 2);
  ASSERT_TRUE(OnlineServices::I()->GameAnalytics()->IsInitialized());
  ASSERT_TRUE(OnlineServices::I()->Social()->IsInitialized());
  Advance(game::BackendEvents::kFlushSeconds);

  struct Stream {
    const char* name;
    int64_t events;
    int sent;
  };
  const OnlineStats& stats = OnlineStats::Get();
  // The list is built after the flush, so the counters copied into it are final. Each stream is
  // compared twice, by what the server stored and by what the client says it sent; starting up
  // alone gives one event in each.
  for (const Stream& s :
       {Stream{"game_analytics", 1, stats.gameAnalyticsEventsSent}, Stream{"social", 1, stats.socialEventsSent},
        Stream{"analytics", 1, stats.analyticsEventsSent}}) {
    EXPECT_EQ(server_->Storage().CountEvents(config.playerId, s.name), s.events) << s.name;
    EXPECT_EQ(s.sent, s.events) << s.name;
  }

  // Started again (a second launch step), the social service sends its
  // activation again and lets the launch go on.
  services.InitSocial([&] { ++started; });
  EXPECT_EQ(started, 3);
  Advance(game::BackendEvents::kFlushSeconds);
  // The server's count includes the first activation: 1 + 1 = 2.
  EXPECT_EQ(server_->Storage().CountEvents(config.playerId, "social"), 2);

  // Its own screens stop the game's time while they cover it.
  game::ServiceSocial* social = OnlineServices::I()->Social();
  social->SetCovering(true);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  // Uncovering has to bring the scale back to 1, since the scale is global and a game left at 0
  // would stand still.
  social->SetCovering(false);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(Online, WithoutASignInTheSocialServiceLetsTheLaunchGoOnAndSendsNothing) {
  saves_testing::Listener closed;
  closed.Close();
  game::GlobalSetting::I()->connectAddress = closed.Address();
  game::GlobalSetting::I()->isconnect = true;
  OnlineServices::Spawn();
  // Captured from after the spawn, so the line looked for below comes from InitSocial.
  engine::log::Capture log;
  bool done = false;
  game::Port<game::StartupServices>::Get().InitSocial([&] { done = true; });
  // The callback runs even though the service did not start; the launch waits for it, so a failed
  // social service must still answer.
  EXPECT_TRUE(done);
  EXPECT_FALSE(OnlineServices::I()->Social()->IsInitialized());
  EXPECT_TRUE(log.Contains("the social service failed to initialise"));
  EXPECT_EQ(OnlineServices::I()->Events()->Queued(), 0u);
}

}  // namespace
