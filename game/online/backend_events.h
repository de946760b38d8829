// The analytics back-end and the attribution back-end on our server (and
// the streams of the game-analytics and social services): the hub's events
// are queued and sent to the server's event ingest in
// batches (every few seconds, or when enough have gathered, and at exit),
// signed with the player's token. A batch that found no server waits for
// the next try; one the server refuses is dropped with a log line. Held
// by a shared_ptr (an answer arriving after it has gone is dropped). With a
// log file set, every event is also appended to it as one JSON line.
#pragma once

#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/services/analytics_service.h"

namespace game {

struct BackendReply;

class BackendEvents : public IAnalyticsBackend,
                      public IAttributionBackend,
                      public std::enable_shared_from_this<BackendEvents> {
 public:
  static constexpr double kFlushSeconds = 5.0;
  static constexpr size_t kBatchSize = 50;
  static constexpr size_t kMaxQueued = 2000;  // beyond it the oldest go
  static constexpr double kRetrySeconds = 15.0;

  // Appends every event as a JSON line to `path` (empty: no file).
  void SetLogFile(std::string path) { logFile_ = std::move(path); }

  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SendEvent(const std::string& name, const std::vector<std::string>& attributes) override;
  void SendAdRevenue(const std::string& network, const std::string& currency, double revenue) override;
  // An event of another stream of the ingest ("game_analytics", "social"),
  // sent in the same batches; `params` is an object of texts and numbers.
  void Record(const std::string& stream, const std::string& name, nlohmann::json params);

  // Sends a batch when one is due at unscaled time `now` (or at once with
  // `force`) and the player is signed in.
  void Flush(double now, bool force = false);
  size_t Queued() const { return queue_.size(); }

 private:
  void Add(nlohmann::json event);
  void OnSent(const BackendReply& reply, std::vector<nlohmann::json> batch);

  std::deque<nlohmann::json> queue_;
  std::string logFile_;
  double lastFlush_ = 0;
  double retryAt_ = 0;
  bool sending_ = false;
};

}  // namespace game
