// The back-end under load: 200 simulated players at once, each signing in
// and then saving 50 times (a value of about 1 KB under one of five keys),
// against coastique-server on loopback, on a SQLite file and on a
// PostgreSQL server started for the run. Reports the requests per second
// and the median and 99th-percentile latency of a request.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "server/server.h"
#include "server/store.h"
#include "tests/support/postgres_instance.h"

namespace {

constexpr int kPlayers = 200;
constexpr int kSavesPerPlayer = 50;

struct Run {
  std::vector<double> latenciesMs;
  int failures = 0;
  std::string firstFailure;
  double seconds = 0;
};

Run Load(const std::string& address) {
  Run run;
  std::mutex mutex;
  auto player = [&](int p) {
    // Players arrive over a fifth of a second, not in the same instant: the
    // HTTP library's listening socket queues only a few connections.
    std::this_thread::sleep_for(std::chrono::milliseconds(p));
    httplib::Client client(address);
    client.set_keep_alive(true);  // a player's requests share one connection
    client.set_tcp_nodelay(true);
    client.set_read_timeout(30, 0);
    std::vector<double> mine;
    int failed = 0;
    auto timed = [&mine](auto&& call) {
      const auto start = std::chrono::steady_clock::now();
      auto r = call();
      mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      return r;
    };
    auto signIn = timed([&] { return client.Post("/v1/auth/anonymous", "{}", "application/json"); });
    if (!signIn || signIn->status != 200) {
      std::lock_guard lock(mutex);
      run.failures += 1 + kSavesPerPlayer;
      if (run.firstFailure.empty())
        run.firstFailure = signIn ? "sign-in answered " + std::to_string(signIn->status) + ": " + signIn->body
                                  : "sign-in: " + httplib::to_string(signIn.error());
      return;
    }
    const std::string token = nlohmann::json::parse(signIn->body)["accessToken"];
    const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
    const std::string value(1000, static_cast<char>('a' + p % 26));
    for (int i = 0; i < kSavesPerPlayer; ++i) {
      const std::string body = nlohmann::json{{"entries", {{"save" + std::to_string(i % 5), value}}}}.dump();
      auto r = timed([&] { return client.Post("/v1/cloud/save", headers, body, "application/json"); });
      if (!r || r->status != 200) {
        ++failed;
        std::lock_guard lock(mutex);
        if (run.firstFailure.empty())
          run.firstFailure = r ? "save answered " + std::to_string(r->status) + ": " + r->body
                               : "save: " + httplib::to_string(r.error());
      }
    }
    std::lock_guard lock(mutex);
    run.latenciesMs.insert(run.latenciesMs.end(), mine.begin(), mine.end());
    run.failures += failed;
  };
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> players;
  for (int p = 0; p < kPlayers; ++p) players.emplace_back(player, p);
  for (auto& t : players) t.join();
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

void Report(benchmark::State& state, Run run) {
  std::sort(run.latenciesMs.begin(), run.latenciesMs.end());
  auto at = [&run](double q) {
    if (run.latenciesMs.empty()) return 0.0;
    return run.latenciesMs[std::min(run.latenciesMs.size() - 1, static_cast<size_t>(q * run.latenciesMs.size()))];
  };
  state.counters["requests_per_s"] = static_cast<double>(run.latenciesMs.size()) / run.seconds;
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["failures"] = run.failures;
  if (run.failures > 0) state.SkipWithError(("some requests failed, the first: " + run.firstFailure).c_str());
}

void ServeAndLoad(benchmark::State& state, const std::string& storeAddress) {
  std::string error;
  auto store = server::OpenStore(storeAddress, error, 16);
  if (!store) {
    state.SkipWithError(error.c_str());
    return;
  }
  server::ServerConfig config;
  config.port = 0;
  // The HTTP library serves a connection on one thread while it stays
  // open: a thread for each player connected at once.
  config.threads = kPlayers + 16;
  config.requestsPerSecond = 1e6;
  config.requestBurst = 1e6;
  config.signInsPerSecond = 1e6;
  config.signInBurst = 1e6;
  server::Server srv(config, std::move(store));
  if (!srv.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Run run;
  for (auto _ : state) run = Load(srv.Address());
  srv.Stop();
  Report(state, std::move(run));
}

void BM_ServerLoadSqlite(benchmark::State& state) {
  char tmpl[] = "/tmp/coastique-bench-XXXXXX";
  if (!::mkdtemp(tmpl)) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  ServeAndLoad(state, std::string(tmpl) + "/server.db");
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
}

void BM_ServerLoadPostgres(benchmark::State& state) {
  testing_support::PostgresInstance pg;
  if (!pg.Available()) {
    state.SkipWithError(pg.Reason().c_str());
    return;
  }
  ServeAndLoad(state, pg.Address());
}

BENCHMARK(BM_ServerLoadSqlite)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ServerLoadPostgres)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
