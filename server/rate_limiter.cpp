// Token buckets behind one lock; the work per request is a map look-up.
#include "server/rate_limiter.h"

#include <algorithm>

namespace server {

namespace {
constexpr double kSweepSeconds = 60;
}

RateLimiter::RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(std::max(1.0, burst)) {}

bool RateLimiter::Allow(const std::string& key, double now, double* retryAfter) {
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
  if (retryAfter) *retryAfter = perSecond_ > 0 ? (1.0 - b.tokens) / perSecond_ : 3600.0;
  return false;
}

size_t RateLimiter::TrackedKeys() const {
  std::lock_guard lock(mutex_);
  return buckets_.size();
}

void RateLimiter::DropFullBuckets(double now) {
  lastSweep_ = now;
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    const double filled = it->second.tokens + (now - it->second.at) * perSecond_;
    it = filled >= burst_ ? buckets_.erase(it) : std::next(it);
  }
}

}  // namespace server
