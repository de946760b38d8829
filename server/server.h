// The game's back-end over HTTP: anonymous sign-in with bearer tokens that
// expire and are refreshed, each player's cloud entries, the remote values
// read from a file, and batched analytics and attribution events. Every
// request is validated; a player reaches only the entries of the player
// its token belongs to; each player and each client address has a rate
// limit, and so have failed authentications. On PostgreSQL the per-player
// limits live in the database, so that they hold across all the server
// processes that share it. The HTTP library stays inside server.cpp.
//
// Routes (JSON bodies; errors answer {"error": {"kind", "message"}} with
// kind "validation", "rate_limit", "cloud_save", "authentication" or
// "request"):
//   GET    /v1/health
//   POST   /v1/auth/anonymous   -> playerId, accessToken, refreshToken, expiresIn
//   POST   /v1/auth/refresh     {refreshToken, playerId?} -> the same, new
//   GET    /v1/config           -> {values: {key: text}}
//   POST   /v1/cloud/save       {entries: {key: any value}} -> {saved}
//   POST   /v1/cloud/load       {keys: [key]} -> {entries: {key: value}}
//   DELETE /v1/cloud            -> {deleted}
//   POST   /v1/events           {events: [{backend, name, params}]} -> {accepted}
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace server {

class Store;

struct ServerConfig {
  std::string host = "127.0.0.1";
  int port = 8787;               // 0: any free port (Port() tells which)
  std::string remoteConfigFile;  // JSON object of texts; read again when it changes
  int threads = 8;

  int64_t accessTokenSeconds = 3600;
  int64_t refreshTokenSeconds = 30 * 24 * 3600;

  // Per player, on every signed-in request.
  double requestsPerSecond = 10;
  double requestBurst = 40;
  // Per client address, on sign-in and refresh.
  double signInsPerSecond = 2;
  double signInBurst = 20;
  // Failed authentications (a wrong, unknown or expired token), per client
  // address and per player id a refresh presents: after `failedAuthBurst`
  // failures the address or player is refused until the bucket refills,
  // without its tokens being looked at.
  double failedAuthsPerSecond = 1.0 / 30;
  double failedAuthBurst = 10;            // per player id presented
  double failedAuthBurstPerAddress = 20;  // an address may hold several players

  size_t maxKeyBytes = 128;
  size_t maxValueBytes = 64 * 1024;  // one value as JSON text
  size_t maxKeysPerRequest = 32;
  int64_t maxEntriesPerPlayer = 512;
  size_t maxEventsPerBatch = 500;
  size_t maxBodyBytes = 4 * 1024 * 1024;

  // Seconds since the epoch; tests move it by hand.
  std::function<double()> clock;
};

class Server {
 public:
  Server(ServerConfig config, std::unique_ptr<Store> store);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds the address and serves on a thread of its own; false, with the
  // reason in `error`, when the address cannot be bound.
  bool Start(std::string& error);
  // Stops serving; requests in flight finish first.
  void Stop();
  int Port() const;
  // "http://host:port".
  std::string Address() const;
  Store& Storage();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A store address fit for a log line: the password of a PostgreSQL
// address replaced by "***".
std::string RedactAddress(const std::string& address);

}  // namespace server
