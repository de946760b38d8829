// Event batches to the server's ingest.
#include "game/online/backend_events.h"

#include <chrono>
#include <fstream>

#include "engine/core/log.h"
#include "game/online/backend_client.h"
#include "game/online/online_stats.h"
#include "game/online/service_authentication.h"

namespace game {

namespace {

// Queues analytics and attribution events and posts them to the server in batches. The public
// event methods each build an object with backend, name and params and pass it to Add(), which
// optionally logs it and puts it on the queue. Flush() moves a batch from the queue into a
// request, and OnSent() counts it, drops it or puts it back. At most one batch is in flight,
// guarded by sending_, and events wait in the queue until the player is signed in.
constexpr const char* kEventsLog = "BackendEvents";

nlohmann::json ParameterValue(const AnalyticsParameter::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<int64_t>(&v)) return *i;
  return std::get<double>(v);
}

}  // namespace

void BackendEvents::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::json params = nlohmann::json::object();
  for (const AnalyticsParameter& p : parameters) params[p.name] = ParameterValue(p.value);
  Add({{"backend", "analytics"}, {"name", name}, {"params", params}});
}

void BackendEvents::SendEvent(const std::string& name, const std::vector<std::string>& attributes) {
  nlohmann::json params = nlohmann::json::object();
  // Attributes are name, value pairs in one flat list. A last name without a value is left out:
  // {"a", "1", "b"} gives {"a": "1"}. Writing i + 1 < size also keeps an empty list from
  // underflowing.
  for (size_t i = 0; i + 1 < attributes.size(); i += 2) params[attributes[i]] = attributes[i + 1];
  Add({{"backend", "attribution"}, {"name", name}, {"params", params}});
}

void BackendEvents::SendAdRevenue(const std::string& network, const std::string& currency, double revenue) {
  Add({{"backend", "attribution"},
       {"name", "ad_revenue"},
       {"params", {{"network", network}, {"currency", currency}, {"revenue", revenue}}}});
}

void BackendEvents::Record(const std::string& stream, const std::string& name, nlohmann::json params) {
  // The ingest event keeps an object under "params" whatever the caller passed; anything else,
  // null included, becomes an empty one.
  if (!params.is_object()) params = nlohmann::json::object();
  Add({{"backend", stream}, {"name", name}, {"params", std::move(params)}});
}

void BackendEvents::Add(nlohmann::json event) {
  if (!logFile_.empty()) {
    // The time goes on a copy, so it appears in the log file but not in the event sent to the
    // server.
    nlohmann::json line = event;
    line["time"] =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::ofstream out(logFile_, std::ios::app);
    out << line.dump() << "\n";
    if (!out) {
      engine::log::Warn(kEventsLog, "cannot append to the analytics log '{}'; it is no longer written", logFile_);
      logFile_.clear();
    }
  }
  // Makes room before adding, so the newest event is kept at the cost of the oldest.
  if (queue_.size() >= kMaxQueued) queue_.pop_front();
  queue_.push_back(std::move(event));
}

void BackendEvents::Flush(double now, bool force) {
  // Holds even with force: a second batch must wait until OnSent() has cleared sending_.
  if (sending_ || queue_.empty()) return;
  if (!force && now < retryAt_) return;
  // A partial batch waits for the interval: 12 events 3 s after the last flush stay queued, while
  // 50 go at once.
  if (!force && queue_.size() < kBatchSize && now - lastFlush_ < kFlushSeconds) return;
  ServiceAuthentication* auth = ServiceAuthentication::HasInstance() ? ServiceAuthentication::I() : nullptr;
  // Checked before anything is taken from the queue or lastFlush_ moves, so events gathered before
  // sign-in are kept.
  if (!auth || !auth->Client() || !auth->IsAuthorized()) return;
  lastFlush_ = now;
  std::vector<nlohmann::json> batch;
  while (!queue_.empty() && batch.size() < kBatchSize) {
    batch.push_back(std::move(queue_.front()));
    queue_.pop_front();
  }
  sending_ = true;
  // The body holds a copy of the batch; the original moves into the callback so that a failed send
  // can be queued again.
  nlohmann::json body = {{"events", batch}};
  auth->Client()->Call("POST", "/v1/events", body, auth->AccessToken(),
                       [self = weak_from_this(), batch = std::move(batch)](const BackendReply& reply) mutable {
                         // The weak pointer works only while a shared_ptr owns this object.
                         // Without one, lock() fails, OnSent() does not run and sending_ stays
                         // true, which stops further batches.
                         if (auto events = self.lock()) events->OnSent(reply, std::move(batch));
                       });
}

void BackendEvents::OnSent(const BackendReply& reply, std::vector<nlohmann::json> batch) {
  sending_ = false;
  if (reply.Ok()) {
    OnlineStats& stats = OnlineStats::Get();
    for (const nlohmann::json& e : batch) {
      const std::string stream = e.value("backend", "");
      ++(stream == "analytics"        ? stats.analyticsEventsSent
         : stream == "game_analytics" ? stats.gameAnalyticsEventsSent
         : stream == "social"         ? stats.socialEventsSent
                                      : stats.attributionEventsSent);
    }
    return;
  }
  // A refused batch would be refused again, so it is not requeued; the other error kinds fall
  // through to a retry.
  if (reply.error == BackendError::Validation) {
    engine::log::Error(kEventsLog, "the back-end refused a batch of {} events: {}; they are dropped", batch.size(),
                       reply.message);
    return;
  }
  engine::log::Warn(kEventsLog, "a batch of {} events was not taken ({}); trying again in {:.0f} s", batch.size(),
                    reply.message, kRetrySeconds);
  // Pushing to the front in reverse restores the order: for a, b, c it pushes c, then b, then a,
  // ahead of newer events.
  for (auto it = batch.rbegin(); it != batch.rend(); ++it) queue_.push_front(std::move(*it));
  while (queue_.size() > kMaxQueued) queue_.pop_back();
  // Counted from the send, not from the answer: a batch sent at 100 s and failed at 103 s may go
  // again from 115 s unless forced.
  retryAt_ = lastFlush_ + kRetrySeconds;
}

}  // namespace game
