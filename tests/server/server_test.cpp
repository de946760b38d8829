// The back-end against real HTTP on a free loopback port: the same suite
// runs on a SQLite file and on a PostgreSQL server started for the test
// (skipped when PostgreSQL is not installed, unless
// COASTIQUE_REQUIRE_POSTGRES=1 asks for it, as CI does).
#include "server/server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "server/store.h"
#include "support/postgres_instance.h"
#include "support/temp_folder.h"

namespace {

using nlohmann::json;

// Drives a running server over loopback HTTP and checks its answers and, where an answer is not
// proof enough, the rows in its store. Call sends one request and folds the result into a Reply,
// which the status and error checks read. Tests get their tokens from SignIn and pass the Player
// on to Save and Load. StartServer replaces both server and client, so a test with its own limits
// calls it before signing in. Time is the fixture's now_, which moves only when a test adds to it,
// so token ages and refilled allowances can be worked out exactly.
struct Reply {
  int status = 0;
  json body;
  std::string retryAfter;
  // The contains check has to come first: on a const json, operator[] requires the key to exist.
  // The error itself must be an object, as value() throws on other types.
  std::string Kind() const { return body.contains("error") ? body["error"].value("kind", "") : ""; }
  std::string Message() const { return body.contains("error") ? body["error"].value("message", "") : ""; }
};

// One PostgreSQL server for the whole program, started on first use and
// stopped (its folder removed) when the program ends.
testing_support::PostgresInstance* SharedPostgres() {
  // A function-local static, so a run that selects only the SQLite tests does not construct it.
  static testing_support::PostgresInstance pg;
  return &pg;
}

// Runs each TEST_P once per store kind. The parameter is compared with "postgresql" alone; other
// values open a SQLite file in the test's own folder.
class ServerTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { StartServer({}); }
  void TearDown() override {
    // server_ is still null when StartServer skipped or failed early, and TearDown runs even then.
    if (server_) server_->Stop();
  }

  // Starts a server with `config` (port 0, the test's clock) on the
  // parameter's kind of store.
  void StartServer(server::ServerConfig config) {
    // The old server is stopped and destroyed before the store is opened again, since with SQLite
    // both would use the same server.db.
    if (server_) server_->Stop();
    server_.reset();
    std::string address;
    if (GetParam() == "postgresql") {
      testing_support::PostgresInstance* pg = SharedPostgres();
      if (!pg->Available()) {
        const char* require = std::getenv("COASTIQUE_REQUIRE_POSTGRES");
        // Called from SetUp, a failure or a skip here also keeps the test's body from running, so
        // the body can rely on server_ and client_.
        if (require && std::string(require) == "1") FAIL() << "PostgreSQL is required: " << pg->Reason();
        GTEST_SKIP() << "PostgreSQL is not available: " << pg->Reason();
      }
      address = pg->Address();
    } else {
      address = (folder_ / "server.db").string();
    }
    std::string error;
    auto store = server::OpenStore(address, error, 4);
    ASSERT_TRUE(store) << error;
    // Port, threads and clock are overwritten whatever the caller passed. Port 0 lets the system
    // choose a free port, which is why the client is created only after Start, from
    // server_->Port().
    config.port = 0;
    config.threads = 4;
    config.clock = [this] { return now_.load(); };
    server_ = std::make_unique<server::Server>(std::move(config), std::move(store));
    ASSERT_TRUE(server_->Start(error)) << error;
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
  }

  Reply Call(const std::string& method, const std::string& path, const std::string& token = {},
             const std::string& body = "{}") {
    httplib::Headers headers;
    // An empty token sends no Authorization header at all, which is how the tests make an unsigned
    // request.
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    // The body travels only with POST, which is also what a method other than GET or DELETE turns
    // into.
    httplib::Result r = method == "GET"      ? client_->Get(path.c_str(), headers)
                        : method == "DELETE" ? client_->Delete(path.c_str(), headers)
                                             : client_->Post(path.c_str(), headers, body, "application/json");
    Reply out;
    if (!r) {
      // ADD_FAILURE records the failure without returning, as an ASSERT cannot be used in a
      // function that returns a value. The Reply keeps status 0, so the caller's own status check
      // fails as well.
      ADD_FAILURE() << method << " " << path << ": no answer (" << httplib::to_string(r.error()) << ")";
      return out;
    }
    out.status = r->status;
    // With exceptions turned off, a body that is not JSON becomes a discarded value; contains() is
    // false on it, so Kind and Message still work.
    out.body = json::parse(r->body, nullptr, false);
    out.retryAfter = r->get_header_value("Retry-After");
    return out;
  }

  // The member order is relied on: tests build a Player by position, as in {p.id, token, ""}, to
  // sign a request with a token of their choice.
  struct Player {
    std::string id, access, refresh;
  };
  Player SignIn() {
    Reply r = Call("POST", "/v1/auth/anonymous");
    EXPECT_EQ(r.status, 200) << r.body.dump();
    if (r.status != 200) return {};
    return {r.body["playerId"], r.body["accessToken"], r.body["refreshToken"]};
  }
  // A braced list of pairs such as {{"a", 1}} turns into a JSON object, which is the form entries
  // need; Load's {"k"} turns into an array of keys.
  Reply Save(const Player& p, const json& entries) {
    return Call("POST", "/v1/cloud/save", p.access, json{{"entries", entries}}.dump());
  }
  Reply Load(const Player& p, const json& keys) {
    return Call("POST", "/v1/cloud/load", p.access, json{{"keys", keys}}.dump());
  }

  // Members are destroyed in reverse order, so folder_ and now_ outlive server_, which keeps its
  // SQLite file in the one and reads the other through its clock.
  testing_support::TempFolder folder_{"server"};
  // Atomic because the server's threads read the time while the test's thread changes it.
  std::atomic<double> now_{1.8e9};
  std::unique_ptr<server::Server> server_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_P(ServerTest, SavesLoadsAndDeletesAPlayersEntries) {
  const Player p = SignIn();
  ASSERT_FALSE(p.access.empty());
  EXPECT_NE(p.access, p.refresh);

  Reply saved = Save(p, {{"GlobalData", {{"money", 120}, {"skins", {1, 2}}}}, {"StageNumber", 3}});
  ASSERT_EQ(saved.status, 200) << saved.body.dump();
  EXPECT_EQ(saved.body["saved"], 2);
  ASSERT_EQ(Save(p, {{"StageNumber", 4}}).status, 200);  // overwrites

  Reply loaded = Load(p, {"GlobalData", "StageNumber", "NeverSaved"});
  ASSERT_EQ(loaded.status, 200) << loaded.body.dump();
  // NeverSaved is simply left out of the answer: asking for an unknown key is neither an error nor
  // a null entry.
  EXPECT_EQ(loaded.body["entries"], (json{{"GlobalData", {{"money", 120}, {"skins", {1, 2}}}}, {"StageNumber", 4}}));

  Reply deleted = Call("DELETE", "/v1/cloud", p.access);
  ASSERT_EQ(deleted.status, 200);
  // Two, though three entries were sent in all: the second StageNumber replaced the first instead
  // of adding a row.
  EXPECT_EQ(deleted.body["deleted"], 2);
  EXPECT_EQ(Load(p, {"GlobalData", "StageNumber"}).body["entries"], json::object());
  EXPECT_EQ(server_->Storage().CountEntries(p.id), 0);
}

TEST_P(ServerTest, OnePlayersEntriesAreInvisibleToAnother) {
  const Player a = SignIn(), b = SignIn();
  ASSERT_NE(a.id, b.id);
  // Both players use the same key "save", so the checks fail if entries are stored by key alone or
  // if b's delete reaches beyond b.
  ASSERT_EQ(Save(a, {{"save", "of a"}}).status, 200);
  EXPECT_EQ(Load(b, {"save"}).body["entries"], json::object());
  ASSERT_EQ(Save(b, {{"save", "of b"}}).status, 200);
  EXPECT_EQ(Load(a, {"save"}).body["entries"]["save"], "of a");
  ASSERT_EQ(Call("DELETE", "/v1/cloud", b.access).status, 200);
  EXPECT_EQ(Load(a, {"save"}).body["entries"]["save"], "of a");
  EXPECT_EQ(server_->Storage().CountEntries(b.id), 0);
}

TEST_P(ServerTest, RefusesMissingWrongAndExpiredTokens) {
  const Player p = SignIn();
  const std::string wellFormedStranger(64, 'a');
  struct Case {
    const char* what;
    std::string header;
  };
  const Case cases[] = {
      {"no token", ""},
      {"not a token", "not-a-token"},
      {"a token nobody was given", wellFormedStranger},
      {"the refresh token used to sign requests", p.refresh},
  };
  for (const Case& c : cases) {
    // Load sends only the access member, so each case's header is the one thing that differs from
    // a good request.
    Reply r = Load({p.id, c.header, ""}, {"k"});
    EXPECT_EQ(r.status, 401) << c.what;
    EXPECT_EQ(r.Kind(), "authentication") << c.what;
  }
  // The good token still works after the four refusals, so under the default limits they did not
  // lock the address.
  ASSERT_EQ(Load(p, {"k"}).status, 200);

  // The access token is good for 3600 seconds, so 3601 is just past its end, while the refresh
  // token from the same sign-in is still accepted below.
  now_ = now_ + 3601;  // past the access token's hour
  Reply expired = Load(p, {"k"});
  EXPECT_EQ(expired.status, 401);
  EXPECT_EQ(expired.Message(), "the token has expired");

  // The refresh token gives a new pair once; used again it is refused.
  Reply refreshed = Call("POST", "/v1/auth/refresh", "", json{{"refreshToken", p.refresh}}.dump());
  ASSERT_EQ(refreshed.status, 200) << refreshed.body.dump();
  EXPECT_EQ(refreshed.body["playerId"], p.id);
  EXPECT_EQ(Load({p.id, refreshed.body["accessToken"], ""}, {"k"}).status, 200);
  EXPECT_EQ(Call("POST", "/v1/auth/refresh", "", json{{"refreshToken", p.refresh}}.dump()).status, 401);

  // The second refresh token was issued at the present value of now_, so this makes it exactly 31
  // days old. It has not been used before, so its age is the reason for the refusal.
  now_ = now_ + 31.0 * 24 * 3600;  // past the new refresh token's month
  Reply late = Call("POST", "/v1/auth/refresh", "", json{{"refreshToken", refreshed.body["refreshToken"]}}.dump());
  EXPECT_EQ(late.status, 401);
  EXPECT_EQ(late.Kind(), "authentication");
}

TEST_P(ServerTest, RefusesBadEntriesWithAClearErrorAndKeepsWhatWasThere) {
  server::ServerConfig config;
  config.maxKeyBytes = 16;
  config.maxValueBytes = 100;
  config.maxKeysPerRequest = 3;
  config.maxEntriesPerPlayer = 4;
  StartServer(config);
  const Player p = SignIn();
  ASSERT_EQ(Save(p, {{"kept", 1}}).status, 200);

  const std::string longKey(17, 'k');
  // The value's limit counts the JSON text with its two quotes: 100 letters make 102 bytes against
  // a limit of 100.
  const std::string bigValue(100, 'v');  // 102 bytes as JSON text
  struct Case {
    const char* what;
    std::string path;
    std::string body;
    const char* message;  // a part of the error's message
  };
  const Case cases[] = {
      {"a key longer than allowed", "/v1/cloud/save", json{{"entries", {{longKey, 1}}}}.dump(), "longer than 16"},
      {"a key with a blank", "/v1/cloud/save", json{{"entries", {{"a b", 1}}}}.dump(), "has a character"},
      {"a value larger than allowed", "/v1/cloud/save", json{{"entries", {{"kept", bigValue}}}}.dump(),
       "more than 100"},
      {"no entries", "/v1/cloud/save", json{{"entries", json::object()}}.dump(), "at least one key"},
      {"too many keys at once", "/v1/cloud/save", json{{"entries", {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}}}}.dump(),
       "at most 3 keys"},
      {"more keys than a player keeps", "/v1/cloud/save",
       json{{"entries", {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}}}}.dump(), ""},
      {"a load key that is a number", "/v1/cloud/load", json{{"keys", {7}}}.dump(), "not a text"},
      {"a load of a long key", "/v1/cloud/load", json{{"keys", {longKey}}}.dump(), "longer than 16"},
  };
  for (const Case& c : cases) {
    Reply r = Call("POST", c.path, p.access, c.body);
    EXPECT_EQ(r.status, 400) << c.what << ": " << r.body.dump();
    EXPECT_EQ(r.Kind(), "validation") << c.what;
    EXPECT_NE(r.Message().find(c.message), std::string::npos) << c.what << ": " << r.Message();
  }
  // Four keys at once are refused by the request limit; three new keys
  // beside "kept" by the player's limit of four.
  ASSERT_EQ(Save(p, {{"a", 1}, {"b", 1}, {"c", 1}}).status, 200);
  // The player holds kept, a, b and c, which is the limit of 4. One more key passes the request
  // limit of 3 but would be the player's fifth.
  Reply full = Save(p, {{"d", 1}});
  EXPECT_EQ(full.status, 400);
  EXPECT_NE(full.Message().find("at most 4 keys"), std::string::npos) << full.Message();
  EXPECT_EQ(server_->Storage().CountEntries(p.id), 4);
  // Still 1, although one of the refused saves carried a too large value for this same key: a
  // refused save leaves the old value in place.
  EXPECT_EQ(Load(p, {"kept"}).body["entries"]["kept"], 1);

  // Text that does not parse gets the kind "request"; the cases above parse but break a rule and
  // get "validation".
  Reply notJson = Call("POST", "/v1/cloud/save", p.access, "{entries");
  EXPECT_EQ(notJson.status, 400);
  EXPECT_EQ(notJson.Kind(), "request");
}

TEST_P(ServerTest, LimitsEachPlayersRequestsAndEachAddressesSignIns) {
  server::ServerConfig config;
  config.requestsPerSecond = 1;
  config.requestBurst = 3;
  config.signInsPerSecond = 0.5;
  config.signInBurst = 3;
  StartServer(config);
  const Player a = SignIn(), b = SignIn();
  // The clock stands still during the loop, so nothing refills: three requests use up the burst of
  // 3 and the fourth is refused.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Load(a, {"k"}).status, 200) << "request " << i;
  Reply limited = Load(a, {"k"});
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.Kind(), "rate_limit");
  // At one request per second the next is 1 second away and the header says 2. The lockout test
  // shows the same margin, with 11 for a wait of ten seconds.
  EXPECT_EQ(limited.retryAfter, "2");
  EXPECT_EQ(Load(b, {"k"}).status, 200) << "another player has a bucket of its own";
  now_ = now_ + 1;
  EXPECT_EQ(Load(a, {"k"}).status, 200) << "a second later one request more is allowed";
  EXPECT_EQ(Load(a, {"k"}).status, 429);

  // Two sign-ins above were the address's; one more is allowed.
  SignIn();
  Reply signIns = Call("POST", "/v1/auth/anonymous");
  EXPECT_EQ(signIns.status, 429);
  EXPECT_EQ(signIns.Kind(), "rate_limit");
}

TEST_P(ServerTest, TakesEventBatchesAndRefusesABadOneWhole) {
  const Player p = SignIn();
  const json batch = {
      {"events",
       {{{"backend", "analytics"}, {"name", "APP_START"}, {"params", {{p.id, ""}}}},
        {{"backend", "attribution"}, {"name", "CP"}, {"params", {{"STAGE1", "3"}}}},
        {{"backend", "analytics"}, {"name", "ad_impression"}, {"params", {{"ad_platform", "house"}, {"value", 0.0}}}},
        {{"backend", "game_analytics"}, {"name", "session_start"}, {"params", {{"build", "0.1.0"}}}},
        {{"backend", "social"}, {"name", "app_activation"}}}}};
  // The last event has no params, and the batch is still accepted whole, so params may be left
  // out.
  Reply ok = Call("POST", "/v1/events", p.access, batch.dump());
  ASSERT_EQ(ok.status, 200) << ok.body.dump();
  EXPECT_EQ(ok.body["accepted"], 5);
  EXPECT_EQ(server_->Storage().CountEvents(p.id), 5);
  for (const auto& [stream, n] : std::vector<std::pair<std::string, int>>{
           {"analytics", 2}, {"attribution", 1}, {"game_analytics", 1}, {"social", 1}})
    EXPECT_EQ(server_->Storage().CountEvents(p.id, stream), n) << stream;

  // One batch for each rule: an unknown backend beside a good event, a name with a blank, a
  // parameter that is a list, and a list with no events.
  const json bad[] = {
      {{"events", {{{"backend", "analytics"}, {"name", "CP"}}, {{"backend", "elsewhere"}, {"name", "CP"}}}}},
      {{"events", {{{"backend", "analytics"}, {"name", "has blanks"}}}}},
      {{"events", {{{"backend", "analytics"}, {"name", "CP"}, {"params", {{"p", {1, 2}}}}}}}},
      {{"events", json::array()}},
  };
  for (const json& b : bad) {
    Reply r = Call("POST", "/v1/events", p.access, b.dump());
    EXPECT_EQ(r.status, 400) << b.dump();
    EXPECT_EQ(r.Kind(), "validation") << b.dump();
  }
  // Had the good event of the first bad batch been stored before its neighbour was refused, this
  // would be 6.
  EXPECT_EQ(server_->Storage().CountEvents(p.id), 5);
}

TEST_P(ServerTest, LocksOutAnAddressAfterTooManyFailedSignIns) {
  server::ServerConfig config;
  config.failedAuthsPerSecond = 0.1;
  config.failedAuthBurstPerAddress = 3;
  StartServer(config);
  const Player victim = SignIn(), other = SignIn();
  const std::string stranger(64, 'b');
  auto refresh = [&](const std::string& token, const std::string& player) {
    json body = {{"refreshToken", token}};
    // The player id is optional in a refresh; without it the request can still be refused on the
    // address's count, as the later call with an empty player shows.
    if (!player.empty()) body["playerId"] = player;
    return Call("POST", "/v1/auth/refresh", "", body.dump());
  };
  // Three wrong refresh tokens presented for the victim: the fourth try is
  // refused before its token is looked at, even a right one.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(refresh(stranger, victim.id).status, 401) << "try " << i;
  Reply locked = refresh(victim.refresh, victim.id);
  EXPECT_EQ(locked.status, 429);
  EXPECT_EQ(locked.Kind(), "rate_limit");
  EXPECT_EQ(locked.retryAfter, "11") << "ten seconds to one more try, rounded up";
  EXPECT_NE(locked.Message().find("this address"), std::string::npos) << locked.Message();
  // The address is locked out too: signed requests from it wait as well,
  // a good token included.
  EXPECT_EQ(Load(other, {"k"}).status, 429);

  // Ten seconds later one failure more is allowed; the right token then
  // goes through, and a refresh token of someone else presented for the
  // victim counts as a failure.
  now_ = now_ + 10;
  Reply again = refresh(victim.refresh, victim.id);
  ASSERT_EQ(again.status, 200) << again.body.dump();
  EXPECT_EQ(again.body["playerId"], victim.id);
  // A 401 and not a 429, so the successful refresh just before did not use up the one failure
  // allowed. This call does, and the next is locked out.
  EXPECT_EQ(refresh(other.refresh, victim.id).status, 401) << "another player's token";
  EXPECT_EQ(refresh(stranger, "").status, 429);

  // The address is still locked at this moment, yet the answer is 400: the form of the player id
  // is checked before the failure count.
  Reply junk = refresh(stranger, "not-a-player");
  EXPECT_EQ(junk.status, 400);
  EXPECT_EQ(junk.Kind(), "validation");
}

TEST_P(ServerTest, LocksOutAPlayerIdOnItsOwnCount) {
  // An address allowed many failures guessing one player's refresh token:
  // the player's own count locks that player, and only that one.
  server::ServerConfig config;
  config.failedAuthsPerSecond = 0.1;
  config.failedAuthBurst = 3;
  // Set far above the player's burst of 3, so that the address cannot be what locks: the three
  // guesses use 3 of its 100.
  config.failedAuthBurstPerAddress = 100;
  StartServer(config);
  const Player victim = SignIn(), other = SignIn();
  const json guess = {{"refreshToken", std::string(64, 'c')}, {"playerId", victim.id}};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Call("POST", "/v1/auth/refresh", "", guess.dump()).status, 401);
  Reply locked =
      Call("POST", "/v1/auth/refresh", "", json{{"refreshToken", victim.refresh}, {"playerId", victim.id}}.dump());
  EXPECT_EQ(locked.status, 429);
  EXPECT_NE(locked.Message().find("this player"), std::string::npos) << locked.Message();
  // Same address and same moment as the refused call, so only the player id can make the
  // difference.
  Reply fine =
      Call("POST", "/v1/auth/refresh", "", json{{"refreshToken", other.refresh}, {"playerId", other.id}}.dump());
  EXPECT_EQ(fine.status, 200) << "another player from the same address is not locked: " << fine.body.dump();
}

TEST_P(ServerTest, PerPlayerLimitsHoldAcrossServersSharingOneDatabase) {
  if (GetParam() != "postgresql") GTEST_SKIP() << "a SQLite file serves one process; its limits stay in memory";
  server::ServerConfig config;
  config.requestsPerSecond = 1;
  config.requestBurst = 4;
  config.failedAuthsPerSecond = 0.1;
  config.failedAuthBurst = 2;
  config.failedAuthBurstPerAddress = 100;
  StartServer(config);
  // A second process on the same database, as behind a load balancer.
  std::string error;
  auto store = server::OpenStore(SharedPostgres()->Address(), error, 2);
  ASSERT_TRUE(store) << error;
  // StartServer took config by value, so the port, threads and clock it filled in are not in this
  // copy. The same now_ is used, so one step of time counts for both servers.
  config.port = 0;
  config.threads = 2;
  config.clock = [this] { return now_.load(); };
  server::Server second(config, std::move(store));
  ASSERT_TRUE(second.Start(error)) << error;
  httplib::Client secondClient("127.0.0.1", second.Port());
  // Call is tied to client_ and thus to the first server, so the second needs a sender of its own.
  // It returns 0 when no answer came, which matches no HTTP status.
  auto loadOnSecond = [&](const Player& p) {
    httplib::Headers headers{{"Authorization", "Bearer " + p.access}};
    auto r = secondClient.Post("/v1/cloud/load", headers, json{{"keys", {"k"}}}.dump(), "application/json");
    return r ? r->status : 0;
  };

  const Player p = SignIn();
  // Four requests in all, two on each server, use up the player's burst.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Load(p, {"k"}).status, 200);
    ASSERT_EQ(loadOnSecond(p), 200);
  }
  EXPECT_EQ(Load(p, {"k"}).status, 429);
  EXPECT_EQ(loadOnSecond(p), 429);
  // One second gives back a single request for the two servers together: the second server takes
  // it and the first must refuse.
  now_ = now_ + 1;
  EXPECT_EQ(loadOnSecond(p), 200) << "a second later, one more on either";
  EXPECT_EQ(Load(p, {"k"}).status, 429);

  // Failed refreshes for one player id, one on each server, lock it on both.
  const json guess = {{"refreshToken", std::string(64, 'd')}, {"playerId", p.id}};
  EXPECT_EQ(Call("POST", "/v1/auth/refresh", "", guess.dump()).status, 401);
  auto second401 = secondClient.Post("/v1/auth/refresh", guess.dump(), "application/json");
  ASSERT_TRUE(second401);
  EXPECT_EQ(second401->status, 401);
  // The first server has seen only one failure, below the limit of 2. Its refusal of a right token
  // shows that it counts the second server's failure too.
  Reply locked = Call("POST", "/v1/auth/refresh", "", json{{"refreshToken", p.refresh}, {"playerId", p.id}}.dump());
  EXPECT_EQ(locked.status, 429) << locked.body.dump();
  second.Stop();
}

TEST_P(ServerTest, ServesTheRemoteValuesOfItsFileAsTheFileChanges) {
  const auto file = folder_ / "remote.json";
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the server reads the file.
  std::ofstream(file) << R"({"android_version": "1.2.10", "android_appurl": "https://example.invalid/app", "n": 3})";
  server::ServerConfig config;
  config.remoteConfigFile = file.string();
  StartServer(config);
  const Player p = SignIn();
  Reply first = Call("GET", "/v1/config", p.access);
  ASSERT_EQ(first.status, 200);
  // The number 3 in the file arrives as the text "3": values are handed out as strings.
  EXPECT_EQ(first.body["values"],
            (json{{"android_version", "1.2.10"}, {"android_appurl", "https://example.invalid/app"}, {"n", "3"}}));

  std::ofstream(file) << R"({"android_version": "1.3.0"})";
  // The new text is served without a restart and replaces the whole set, so android_appurl and n
  // are gone rather than merged in.
  EXPECT_EQ(Call("GET", "/v1/config", p.access).body["values"], (json{{"android_version", "1.3.0"}}));
  std::ofstream(file) << R"({"android_version": )";  // half written: the values read before stay
  EXPECT_EQ(Call("GET", "/v1/config", p.access).body["values"], (json{{"android_version", "1.3.0"}}));
  EXPECT_EQ(Call("GET", "/v1/config").status, 401);
}

// The parameter doubles as the test's name suffix, so a new store kind needs a name of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Stores, ServerTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(ServerAddressTest, HidesThePasswordOfAStoreAddress) {
  // Only the part between the user's colon and the @ is masked. An address without a password and
  // a plain file path come back unchanged.
  EXPECT_EQ(server::RedactAddress("postgresql://game:s3cret@db:5432/coastique"),
            "postgresql://game:***@db:5432/coastique");
  EXPECT_EQ(server::RedactAddress("postgresql://game@db/coastique"), "postgresql://game@db/coastique");
  EXPECT_EQ(server::RedactAddress("data/server.db"), "data/server.db");
}

}  // namespace
