// Token buckets behind one lock, or one atomic statement of the store.
#include "server/rate_limiter.h"

#include <algorithm>

#include "server/store.h"

namespace server {

namespace {
// Meters requests with one token bucket per key, refilled by arithmetic from the time elapsed when
// the key is next looked at, so no timer runs. Allow takes a token, while Blocked only asks for
// the level. With a sharing store both hand that arithmetic to the store, and mutex_ then guards
// just the sweep time; otherwise it guards buckets_ as well.
constexpr double kSweepSeconds = 60;
// A shared bucket untouched this long is dropped: every limit of the server
// fills up again well within it.
constexpr double kSharedIdleSeconds = 3600;
}  // namespace

// The burst is raised to at least 1, because a request costs a whole token and a smaller bucket
// could never hold one.
RateLimiter::RateLimiter(double perSecond, double burst, Store* shared)
    : perSecond_(perSecond),
      burst_(std::max(1.0, burst)),
      shared_(shared && shared->SharesLimits() ? shared : nullptr) {}

double RateLimiter::RetryAfter(double level) const {
  // At level 0.25 and 2 tokens per second the wait is 0.75 / 2 = 0.375 seconds. A rate of zero
  // never refills, so a fixed wait replaces the division.
  return perSecond_ > 0 ? std::max(0.0, 1.0 - level) / perSecond_ : 3600.0;
}

bool RateLimiter::Allow(const std::string& key, double now, double* retryAfter) {
  if (shared_) {
    {
      std::lock_guard lock(mutex_);
      if (now - lastSweep_ > kSweepSeconds) {
        lastSweep_ = now;
        shared_->PurgeBuckets(now - kSharedIdleSeconds);
      }
    }
    double level = 0;
    if (shared_->TakeFromBucket(key, now, perSecond_, burst_, level)) return true;
    if (retryAfter) *retryAfter = RetryAfter(level);
    return false;
  }
  std::lock_guard lock(mutex_);
  if (now - lastSweep_ > kSweepSeconds) DropFullBuckets(now);
  auto [it, added] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& b = it->second;
  if (!added) {
    b.tokens = std::min(burst_, b.tokens + std::max(0.0, now - b.at) * perSecond_);
    b.at = now;
  }
  if (b.tokens >= 1.0) {
    b.tokens -= 1.0;
    return true;
  }
  if (retryAfter) *retryAfter = RetryAfter(b.tokens);
  return false;
}

bool RateLimiter::Blocked(const std::string& key, double now, double* retryAfter) {
  double level = burst_;
  if (shared_) {
    level = shared_->BucketLevel(key, now, perSecond_, burst_);
  } else {
    std::lock_guard lock(mutex_);
    const auto it = buckets_.find(key);
    if (it != buckets_.end())
      level = std::min(burst_, it->second.tokens + std::max(0.0, now - it->second.at) * perSecond_);
  }
  if (level >= 1.0) return false;
  if (retryAfter) *retryAfter = RetryAfter(level);
  return true;
}

size_t RateLimiter::TrackedKeys() const {
  std::lock_guard lock(mutex_);
  return buckets_.size();
}

void RateLimiter::DropFullBuckets(double now) {
  lastSweep_ = now;
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    const double filled = it->second.tokens + (now - it->second.at) * perSecond_;
    // A full bucket can go without loss, since try_emplace gives a returning key burst_ tokens
    // anyway.
    it = filled >= burst_ ? buckets_.erase(it) : std::next(it);
  }
}

}  // namespace server
