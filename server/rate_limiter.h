// Per-key token buckets: each key (a player, an address) may make `burst`
// requests at once and `perSecond` more every second. Buckets that have
// filled up again are dropped now and then, so idle keys cost nothing.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst);
  // Takes one request from the key's bucket at time `now` (seconds, any
  // steady origin); false when the bucket is empty. `retryAfter` is then
  // the seconds until one request is allowed again.
  bool Allow(const std::string& key, double now, double* retryAfter = nullptr);
  size_t TrackedKeys() const;

 private:
  struct Bucket {
    double tokens;
    double at;
  };
  void DropFullBuckets(double now);

  double perSecond_;
  double burst_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  double lastSweep_ = 0;
};

}  // namespace server
