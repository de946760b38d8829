// The HTTP side of the back-end: routes, validation, tokens, limits, logs.
#include "server/server.h"

#include <httplib.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/rate_limiter.h"
#include "server/store.h"
#include "server/tokens.h"

namespace server {

namespace {

using nlohmann::json;

// Serves the game's HTTP routes from a pool of worker threads over one Store. A signed-in request
// passes Authorize, which checks the failure limits, the token and the player's rate before the
// handler validates the body and calls the store. Helpers that refuse a request write the answer
// themselves and return false or an empty id, so their caller must simply return. The handlers
// share the limiters, the remote values and the purge time, each with a lock of its own. Routes
// must run before Start, and Stop before the object goes away.
constexpr double kTokenPurgeSeconds = 600;

// A refused request: the HTTP status, the error kind the game tells apart,
// and a message fit for the player's log.
struct Refusal {
  int status;
  const char* kind;
  std::string message;
};

void Answer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& res, const Refusal& r) {
  Answer(res, r.status, json{{"error", {{"kind", r.kind}, {"message", r.message}}}});
}

Refusal Validation(std::string message) { return {400, "validation", std::move(message)}; }

bool KeyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

// Event names and parameter names: letters, digits and underscores.
bool PlainName(const std::string& s, size_t maxBytes) {
  if (s.empty() || s.size() > maxBytes) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// The event streams the ingest keeps apart: the analytics back-end, the
// attribution back-end, the game-analytics service and the social service.
bool KnownStream(const std::string& s) {
  return s == "analytics" || s == "attribution" || s == "game_analytics" || s == "social";
}

// Exactly 32 lowercase hex digits; the same id in capitals is refused.
bool LooksLikePlayerId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

double SystemSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The remote values, read from their file again whenever it has changed.
class RemoteValues {
 public:
  explicit RemoteValues(std::string path) : path_(std::move(path)) {}

  // Every call checks the file's time and size under the lock and parses only when one of them
  // differs from the last read. The caller gets a copy, so it can use the values after the lock is
  // released.
  json Values() {
    std::lock_guard lock(mutex_);
    if (path_.empty()) return values_;
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
      if (!missingLogged_) spdlog::warn("the remote values file '{}' is missing; answering no values", path_);
      // Keeps the warning to one per disappearance, although each request for the values comes
      // through here; finding the file again rearms it.
      missingLogged_ = true;
      return values_ = json::object();
    }
    missingLogged_ = false;
    // Whole seconds and nanoseconds joined in one number, so 5 s and 20 ns give 5000000020. Two
    // writes within the same second can then still be told apart.
    const int64_t stamp = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (stamp == stamp_ && st.st_size == size_) return values_;
    // Remembered before the parse, so a broken file is reported once and not parsed again on each
    // request until it changes.
    stamp_ = stamp;
    size_ = st.st_size;
    std::ifstream in(path_);
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, which the
    // next check catches.
    json read = json::parse(in, nullptr, false);
    if (read.is_discarded() || !read.is_object()) {
      spdlog::error("the remote values file '{}' is not a JSON object; keeping the values read before", path_);
      return values_;
    }
    json values = json::object();
    for (auto& [key, v] : read.items()) {
      if (v.is_string()) {
        values[key] = v;
      } else if (v.is_number() || v.is_boolean()) {
        // Clients receive texts only, so the number 1.5 becomes "1.5" and true becomes "true".
        values[key] = v.dump();
      } else {
        spdlog::warn("the remote value '{}' is not a text or a number; left out", key);
      }
    }
    spdlog::info("remote values read from '{}': {} keys", path_, values.size());
    return values_ = values;
  }

 private:
  std::string path_;
  std::mutex mutex_;
  json values_ = json::object();
  int64_t stamp_ = -1;
  int64_t size_ = -1;
  bool missingLogged_ = false;
};

// Holds all that the handlers share. Members are initialised in the order they are declared, so
// config and store must stay above the limiters and the remote values, whose initialisers read
// them.
struct Server::Impl {
  ServerConfig config;
  std::unique_ptr<Store> store;
  httplib::Server http;
  RateLimiter playerLimit;
  RateLimiter addressLimit;
  RateLimiter failedByAddress;
  RateLimiter failedByPlayer;
  RemoteValues remote;
  std::thread thread;
  int port = 0;
  std::mutex purgeMutex;
  double lastPurge = 0;
  // Stays -1 until the library creates its first socket, which tells Start whether there is a
  // socket to adjust.
  int listenSocket = -1;

  // The two limiters keyed by player get the store and may share their buckets through it; the two
  // keyed by address get none and count in this process alone. The initialisers read the members
  // and not the parameters, which have already been moved from.
  Impl(ServerConfig c, std::unique_ptr<Store> s)
      : config(std::move(c)),
        store(std::move(s)),
        playerLimit(config.requestsPerSecond, config.requestBurst, store.get()),
        addressLimit(config.signInsPerSecond, config.signInBurst),
        failedByAddress(config.failedAuthsPerSecond, config.failedAuthBurstPerAddress),
        failedByPlayer(config.failedAuthsPerSecond, config.failedAuthBurst, store.get()),
        remote(config.remoteConfigFile) {
    // Now() calls the clock without a check, and calling an empty std::function throws, so the
    // default has to be in place before the first request.
    if (!config.clock) config.clock = SystemSeconds;
  }

  double Now() const { return config.clock(); }
  int64_t NowSeconds() const { return static_cast<int64_t>(Now()); }

  // ---- parsing and checks

  static bool ParseBody(const httplib::Request& req, json& out, httplib::Response& res) {
    out = json::parse(req.body, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
      Refuse(res, {400, "request", "the body is not a JSON object"});
      return false;
    }
    return true;
  }

  // Sets `why` only when it returns false. The length is tested before the characters, so the
  // message that quotes a whole key never quotes one above maxKeyBytes.
  bool CheckKey(const std::string& key, std::string& why) const {
    if (key.empty()) {
      why = "a key is empty";
      return false;
    }
    if (key.size() > config.maxKeyBytes) {
      why = "the key '" + key.substr(0, 32) + "...' is longer than " + std::to_string(config.maxKeyBytes) + " bytes";
      return false;
    }
    for (char c : key)
      if (!KeyCharacter(c)) {
        why = "the key '" + key + "' has a character other than letters, digits, '_', '-' and '.'";
        return false;
      }
    return true;
  }

  bool LimitAddress(const httplib::Request& req, httplib::Response& res) {
    double retry = 0;
    if (addressLimit.Allow("a:" + req.remote_addr, Now(), &retry)) return true;
    // The header takes whole seconds, so the wait is cut and one is added: 0.4 gives 1 and 2.5
    // gives 3. A client that obeys it does not come back too early.
    res.set_header("Retry-After", std::to_string(static_cast<int>(retry) + 1));
    Refuse(res, {429, "rate_limit", "too many sign-ins from this address; try again later"});
    return false;
  }

  static void Limited(httplib::Response& res, double retry, const std::string& message) {
    res.set_header("Retry-After", std::to_string(static_cast<int>(retry) + 1));
    Refuse(res, {429, "rate_limit", message});
  }

  // False (and the answer written) while the address, or the player id a
  // request presents, has failed to authenticate too often.
  bool LimitFailures(const httplib::Request& req, httplib::Response& res, const std::string& presented) {
    double retry = 0;
    // Blocked takes nothing from the bucket, so asking does not itself count as a failure.
    if (failedByAddress.Blocked("fa:" + req.remote_addr, Now(), &retry)) {
      Limited(res, retry, "too many failed sign-ins from this address; try again later");
      return false;
    }
    if (!presented.empty() && failedByPlayer.Blocked("fp:" + presented, Now(), &retry)) {
      Limited(res, retry, "too many failed sign-ins for this player; try again later");
      return false;
    }
    return true;
  }

  // A failed authentication: counted against the address and the player
  // id presented, and answered.
  void Unauthenticated(const httplib::Request& req, httplib::Response& res, const std::string& presented,
                       std::string message) {
    // The result is ignored because the call is made only to take a token. With the default burst
    // of 10, ten quick failures for one player id empty its bucket, and at 1/30 token per second
    // Blocked then holds it off for about 30 seconds.
    failedByAddress.Allow("fa:" + req.remote_addr, Now());
    if (!presented.empty()) failedByPlayer.Allow("fp:" + presented, Now());
    spdlog::debug("authentication failed from {}: {}", req.remote_addr, message);
    Refuse(res, {401, "authentication", std::move(message)});
  }

  // The player the request's bearer token belongs to; empty (and the
  // answer written) when there is none or it may not go on.
  std::string Authorize(const httplib::Request& req, httplib::Response& res) {
    // No player id is known before the token has been looked up, so only the address is checked
    // here.
    if (!LimitFailures(req, res, {})) return {};
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // The `<=` also turns away a header that is just the prefix with no token after it.
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) {
      Unauthenticated(req, res, {}, "no bearer token");
      return {};
    }
    const std::string token = header.substr(prefix.size());
    // Checking the shape first spares the hashing and the store lookup for text that cannot be a
    // token.
    if (!LooksLikeToken(token)) {
      Unauthenticated(req, res, {}, "the token is not valid");
      return {};
    }
    // The store is given hashes and not the tokens themselves, so the presented token must be
    // hashed the same way as in IssueTokens to be found.
    const std::string hash = HashToken(token);
    const auto found = store->FindToken(hash);
    // A refresh token is refused here even when it is current. An unknown token and one of the
    // wrong kind get the same message, so the answer does not tell which it was.
    if (!found || found->kind != TokenKind::Access || !SameHash(found->hash, hash)) {
      Unauthenticated(req, res, {}, "the token is not valid");
      return {};
    }
    // The expiry second itself no longer counts: a token with expiresAt 1000 passes at 999 and is
    // refused at 1000.
    if (found->expiresAt <= NowSeconds()) {
      Unauthenticated(req, res, {}, "the token has expired");
      return {};
    }
    double retry = 0;
    // Charged only once the token has named its player, so requests with bad tokens do not use up
    // that player's allowance. The "p:" and "fp:" prefixes keep a player's request bucket and
    // failure bucket apart when both live in the same store.
    if (!playerLimit.Allow("p:" + found->playerId, Now(), &retry)) {
      res.set_header("Retry-After", std::to_string(static_cast<int>(retry) + 1));
      Refuse(res, {429, "rate_limit", "too many requests; try again later"});
      return {};
    }
    return found->playerId;
  }

  // A new access and refresh token for the player.
  json IssueTokens(const std::string& playerId) {
    // Read once, so that both lifetimes count from the same second.
    const int64_t now = NowSeconds();
    // The plain tokens leave only in the returned JSON. The store receives their hashes, so a lost
    // token cannot be read back and has to be replaced.
    const std::string access = NewToken(), refresh = NewToken();
    store->AddToken({HashToken(access), playerId, TokenKind::Access, now + config.accessTokenSeconds});
    store->AddToken({HashToken(refresh), playerId, TokenKind::Refresh, now + config.refreshTokenSeconds});
    return json{{"playerId", playerId},
                {"accessToken", access},
                {"refreshToken", refresh},
                {"expiresIn", config.accessTokenSeconds}};
  }

  // Called on sign-in, which takes the place of a background timer. The turn is claimed under the
  // lock and the deletion runs outside it, so one request per period does the work while other
  // sign-ins pass without waiting. If the purge throws, the next try comes a full period later.
  void PurgeNowAndThen() {
    {
      std::lock_guard lock(purgeMutex);
      if (Now() - lastPurge < kTokenPurgeSeconds) return;
      lastPurge = Now();
    }
    if (const int64_t n = store->PurgeTokens(NowSeconds()); n > 0) spdlog::info("{} expired tokens removed", n);
  }

  // ---- routes

  void SignIn(const httplib::Request& req, httplib::Response& res) {
    // The limit comes before everything that writes, so a refused sign-in leaves no player or
    // tokens in the store.
    if (!LimitAddress(req, res)) return;
    PurgeNowAndThen();
    const std::string playerId = NewPlayerId();
    store->AddPlayer(playerId, NowSeconds());
    spdlog::info("player {} signed up", playerId);
    Answer(res, 200, IssueTokens(playerId));
  }

  // Trades a refresh token for a new pair. It cannot go through Authorize, since the access token
  // has usually expired by now, so it applies the failure and address limits itself.
  void Refresh(const httplib::Request& req, httplib::Response& res) {
    json body;
    if (!ParseBody(req, body, res)) return;
    // The game names the player it refreshes for; failures then count
    // against that player too, wherever they come from.
    std::string presented;
    // The id is optional. Without it, `presented` stays empty and failures count against the
    // address alone.
    if (const auto id = body.find("playerId"); id != body.end()) {
      if (!id->is_string() || !LooksLikePlayerId(id->get<std::string>()))
        return Refuse(res, Validation("'playerId' must be a player id (32 hex digits)"));
      presented = id->get<std::string>();
    }
    // The order matters: a caller locked out for failures is refused by the first check and spends
    // nothing from the address's sign-in bucket.
    if (!LimitFailures(req, res, presented) || !LimitAddress(req, res)) return;
    const auto token = body.find("refreshToken");
    if (token == body.end() || !token->is_string() || !LooksLikeToken(token->get<std::string>()))
      return Unauthenticated(req, res, presented, "the refresh token is not valid");
    const std::string hash = HashToken(token->get<std::string>());
    const auto found = store->FindToken(hash);
    // TakeToken stands last because it changes the store: an expired token, or one presented with
    // another player's id, is refused before it is reached. Its own result counts too, so a false
    // refuses the refresh even though FindToken had just found the token.
    if (!found || found->kind != TokenKind::Refresh || !SameHash(found->hash, hash) ||
        found->expiresAt <= NowSeconds() || (!presented.empty() && found->playerId != presented) ||
        !store->TakeToken(hash))
      return Unauthenticated(req, res, presented, "the refresh token is not valid or has expired");
    Answer(res, 200, IssueTokens(found->playerId));
  }

  void Config(const httplib::Request& req, httplib::Response& res) {
    // An empty id means that Authorize has already written the refusal, so `res` must be left as
    // it is.
    if (Authorize(req, res).empty()) return;
    Answer(res, 200, json{{"values", remote.Values()}});
  }

  // Checks every entry before it calls the store, so one bad key or oversized value refuses the
  // whole request and nothing is saved.
  void Save(const httplib::Request& req, httplib::Response& res) {
    const std::string player = Authorize(req, res);
    if (player.empty()) return;
    json body;
    if (!ParseBody(req, body, res)) return;
    const auto entries = body.find("entries");
    if (entries == body.end() || !entries->is_object() || entries->empty())
      return Refuse(res, Validation("'entries' must be an object with at least one key"));
    if (entries->size() > config.maxKeysPerRequest)
      return Refuse(res, Validation("at most " + std::to_string(config.maxKeysPerRequest) + " keys per save"));
    Entries rows;
    for (auto& [key, value] : entries->items()) {
      std::string why;
      if (!CheckKey(key, why)) return Refuse(res, Validation(why));
      // The size limit applies to the JSON text that is stored, quotes and escapes included: the
      // text abc counts as 5 bytes.
      std::string text = value.dump();
      if (text.size() > config.maxValueBytes)
        return Refuse(res, Validation("the value of '" + key + "' has " + std::to_string(text.size()) +
                                      " bytes, more than " + std::to_string(config.maxValueBytes)));
      rows.emplace_back(key, std::move(text));
    }
    // The limit per player goes to the store because this request shows only the keys being
    // written, not those the player already has. A false return is answered as that limit being
    // reached.
    if (!store->SaveEntries(player, rows, NowSeconds(), config.maxEntriesPerPlayer))
      return Refuse(res, Validation("a player keeps at most " + std::to_string(config.maxEntriesPerPlayer) + " keys"));
    Answer(res, 200, json{{"saved", rows.size()}});
  }

  // Checks the list of keys with the same rules as Save, then turns each stored text back into
  // JSON.
  void Load(const httplib::Request& req, httplib::Response& res) {
    const std::string player = Authorize(req, res);
    if (player.empty()) return;
    json body;
    if (!ParseBody(req, body, res)) return;
    const auto keys = body.find("keys");
    if (keys == body.end() || !keys->is_array() || keys->empty())
      return Refuse(res, Validation("'keys' must be a list with at least one key"));
    if (keys->size() > config.maxKeysPerRequest)
      return Refuse(res, Validation("at most " + std::to_string(config.maxKeysPerRequest) + " keys per load"));
    std::vector<std::string> wanted;
    for (const json& k : *keys) {
      std::string why;
      if (!k.is_string()) return Refuse(res, Validation("a key is not a text"));
      if (!CheckKey(k.get<std::string>(), why)) return Refuse(res, Validation(why));
      wanted.push_back(k.get<std::string>());
    }
    json out = json::object();
    for (auto& [key, text] : store->LoadEntries(player, wanted)) {
      json value = json::parse(text, nullptr, false);
      // One unreadable value is logged and skipped, so the player still gets the other entries.
      if (value.is_discarded()) {
        spdlog::error("the stored value of '{}' of player {} is not JSON; left out", key, player);
        continue;
      }
      out[key] = std::move(value);
    }
    Answer(res, 200, json{{"entries", out}});
  }

  // Works on the id taken from the token and reads nothing else from the request, so a player can
  // delete only its own entries.
  void DeleteAll(const httplib::Request& req, httplib::Response& res) {
    const std::string player = Authorize(req, res);
    if (player.empty()) return;
    const int64_t n = store->DeleteEntries(player);
    spdlog::info("player {} deleted all {} entries", player, n);
    Answer(res, 200, json{{"deleted", n}});
  }

  // Accepts a batch whole or not at all: the rows are gathered first and AddEvents runs only when
  // every event has passed.
  void Events(const httplib::Request& req, httplib::Response& res) {
    const std::string player = Authorize(req, res);
    if (player.empty()) return;
    json body;
    if (!ParseBody(req, body, res)) return;
    const auto events = body.find("events");
    if (events == body.end() || !events->is_array() || events->empty())
      return Refuse(res, Validation("'events' must be a list with at least one event"));
    if (events->size() > config.maxEventsPerBatch)
      return Refuse(res, Validation("at most " + std::to_string(config.maxEventsPerBatch) + " events per batch"));
    std::vector<EventRecord> rows;
    for (const json& e : *events) {
      if (!e.is_object()) return Refuse(res, Validation("an event is not an object"));
      // A missing backend reads as empty text, which KnownStream refuses; a missing name is caught
      // by PlainName in the same way.
      const std::string backend = e.value("backend", "");
      if (!KnownStream(backend))
        return Refuse(res, Validation("an event's backend must be one of \"analytics\", \"attribution\", "
                                      "\"game_analytics\" or \"social\""));
      const std::string name = e.value("name", "");
      if (!PlainName(name, 64))
        return Refuse(res, Validation("the event name '" + name.substr(0, 64) +
                                      "' must be 1 to 64 letters, digits or underscores"));
      // An event without parameters is stored with an empty object, so each row carries valid
      // JSON.
      json params = e.contains("params") ? e["params"] : json::object();
      if (!params.is_object() || params.size() > 16)
        return Refuse(res, Validation("the parameters of '" + name + "' must be an object of at most 16"));
      for (auto& [pname, pvalue] : params.items()) {
        // The analytics events name their parameter by the stage or the
        // player id, and may leave it empty.
        if (pname.size() > 64) return Refuse(res, Validation("a parameter name of '" + name + "' is too long"));
        // Booleans, nulls, lists and nested objects are refused, which keeps the parameters flat.
        // The 256 bytes are counted on the text itself, without JSON quotes.
        if (!(pvalue.is_string() || pvalue.is_number()) ||
            (pvalue.is_string() && pvalue.get<std::string>().size() > 256))
          return Refuse(res, Validation("the parameter '" + pname + "' of '" + name +
                                        "' must be a number or a text of at most 256 bytes"));
      }
      rows.push_back({backend, name, params.dump()});
    }
    store->AddEvents(player, rows, NowSeconds());
    Answer(res, 200, json{{"accepted", rows.size()}});
  }

  // Sets up the library before it listens. The handlers capture `this`, which stays valid because
  // the Impl sits on the heap and owns the HTTP server that calls them.
  void Routes() {
    // The library calls this factory when it starts to listen and owns the pool it gets. A thread
    // count of zero or less becomes 1, as a pool without workers would answer nobody.
    http.new_task_queue = [n = config.threads] { return new httplib::ThreadPool(static_cast<size_t>(std::max(1, n))); };
    // The library itself answers a larger body with 413, and the error handler below gives that
    // answer its JSON form.
    http.set_payload_max_length(config.maxBodyBytes);
    // Small answers go out at once, not after the peer's delayed ACK.
    http.set_tcp_nodelay(true);
    // A client keeps its connection for many requests (the library's own
    // default closes it after five, and reconnecting players overflow its
    // short queue of connections waiting to be accepted).
    http.set_keep_alive_max_count(1000);
    // The listening socket, so that its queue of connections waiting to be
    // accepted can be made longer once it is bound (the library asks for
    // five, and a crowd of players signing in at once overflows it: the
    // connections it drops fail on their first read).
    http.set_socket_options([this](socket_t sock) {
      // Setting a callback replaces the library's own, so its defaults have to be applied here by
      // hand.
      httplib::default_socket_options(sock);
      // Only the first socket is kept, so a later call does not overwrite it.
      if (listenSocket < 0) listenSocket = static_cast<int>(sock);
    });
    http.set_read_timeout(10, 0);
    http.set_write_timeout(10, 0);
    auto route = [this](void (Impl::*f)(const httplib::Request&, httplib::Response&)) {
      return [this, f](const httplib::Request& req, httplib::Response& res) { (this->*f)(req, res); };
    };
    // Skips Authorize and every limit, so a monitor can poll it without a token.
    http.Get("/v1/health", [this](const httplib::Request&, httplib::Response& res) {
      Answer(res, 200, json{{"ok", true}, {"store", store->Kind()}});
    });
    http.Post("/v1/auth/anonymous", route(&Impl::SignIn));
    http.Post("/v1/auth/refresh", route(&Impl::Refresh));
    http.Get("/v1/config", route(&Impl::Config));
    http.Post("/v1/cloud/save", route(&Impl::Save));
    http.Post("/v1/cloud/load", route(&Impl::Load));
    http.Delete("/v1/cloud", route(&Impl::DeleteAll));
    http.Post("/v1/events", route(&Impl::Events));
    // Turns whatever a handler throws into a 500. The exception's text goes to the log, while the
    // client gets a fixed message.
    http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
      std::string what = "unknown error";
      bool storage = false;
      try {
        // An exception_ptr cannot be inspected directly; throwing it again lets the catch clauses
        // sort it by type. StoreError has its own clause so that the game sees "cloud_save" for a
        // storage failure.
        std::rethrow_exception(ep);
      } catch (const StoreError& e) {
        what = e.what();
        storage = true;
      } catch (const std::exception& e) {
        what = e.what();
      }
      spdlog::error("{} {} failed: {}", req.method, req.path, what);
      Refuse(res, {500, storage ? "cloud_save" : "request", storage ? "the storage failed" : "the server failed"});
    });
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
      // The library also calls this for error statuses the handlers set themselves. Their body
      // from Refuse is already there and must not be replaced by a general message.
      if (!res.body.empty()) return;
      const char* message = res.status == 404   ? "no such route"
                            : res.status == 405 ? "method not allowed"
                            : res.status == 413 ? "the body is too large"
                                                : "the request was refused";
      Refuse(res, {res.status, "request", message});
    });
    // One line per request; the headers (with the token) are never written.
    http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
      spdlog::debug("{} {} {} from {}", req.method, req.path, res.status, req.remote_addr);
    });
  }
};

// The routes are registered once here, so Start finds them complete.
Server::Server(ServerConfig config, std::unique_ptr<Store> store)
    : impl_(std::make_unique<Impl>(std::move(config), std::move(store))) {
  impl_->Routes();
}

// Destroying a std::thread that is still joinable ends the program, and the serving thread uses
// the Impl, so it has to be joined before the members go.
Server::~Server() { Stop(); }

// Runs in a fixed order: bind, lengthen the queue, start the thread, wait until it serves. Binding
// on the caller's thread is what allows a failure to be returned in `error`.
bool Server::Start(std::string& error) {
  Impl& s = *impl_;
  if (s.config.port == 0) {
    // The library returns the port the system chose, or a negative number on failure.
    s.port = s.http.bind_to_any_port(s.config.host);
    if (s.port <= 0) {
      error = "cannot bind any port on " + s.config.host;
      return false;
    }
  } else {
    if (!s.http.bind_to_port(s.config.host, s.config.port)) {
      error =
          "cannot bind " + s.config.host + ":" + std::to_string(s.config.port) + " (in use, or not an address here)";
      return false;
    }
    s.port = s.config.port;
  }
  // Calling listen again on a socket that already listens changes the length of its queue. A
  // failure costs only the longer queue, so it is logged and the start goes on.
  if (s.listenSocket >= 0 && ::listen(s.listenSocket, SOMAXCONN) != 0)
    spdlog::warn("the queue of waiting connections stays short: {}", std::strerror(errno));
  // The lambda refers to the Impl and not to the local pointer's owner; Stop joins the thread
  // before the Impl is destroyed.
  s.thread = std::thread([&s] { s.http.listen_after_bind(); });
  // Until the loop runs, a stop would be missed and the thread never end.
  while (!s.http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  s.remote.Values();  // reads the file now, so that a broken one shows at start
  return true;
}

void Server::Stop() {
  // Makes Stop harmless before a successful Start and on a second call, such as the destructor's
  // after an explicit Stop, because a joined thread is no longer joinable.
  if (!impl_->thread.joinable()) return;
  impl_->http.stop();
  impl_->thread.join();
}

int Server::Port() const { return impl_->port; }
std::string Server::Address() const { return "http://" + impl_->config.host + ":" + std::to_string(impl_->port); }
Store& Server::Storage() { return *impl_->store; }

// Addresses without a scheme or without an '@' come back unchanged, which covers a plain file
// path.
std::string RedactAddress(const std::string& address) {
  const auto scheme = address.find("://");
  if (scheme == std::string::npos) return address;
  const auto at = address.find('@', scheme + 3);
  if (at == std::string::npos) return address;
  const auto colon = address.find(':', scheme + 3);
  // A colon after the '@' belongs to the port, so user@host:5432 has no password and stays as it
  // is.
  if (colon == std::string::npos || colon > at) return address;
  // Keeps the colon and everything from the '@' on: user:word@host becomes user:***@host, whatever
  // the length of the password.
  return address.substr(0, colon + 1) + "***" + address.substr(at);
}

}  // namespace server
