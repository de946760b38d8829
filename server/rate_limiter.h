// Per-key token buckets: each key (a player, an address) may make `burst`
// requests at once and `perSecond` more every second. Kept in memory, or,
// given a store that shares its buckets, in the store, so that every server
// process on one database counts against the same limit. Buckets that have
// filled up again are dropped now and then, so idle keys cost nothing.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class Store;

class RateLimiter {
 public:
  // With a `shared` store whose SharesLimits() is true the buckets live
  // there; otherwise in this object.
  RateLimiter(double perSecond, double burst, Store* shared = nullptr);
  // Takes one request from the key's bucket at time `now` (seconds since
  // the epoch when shared, else any steady origin); false when the bucket
  // is empty. `retryAfter` is then the seconds until one request is
  // allowed again.
  bool Allow(const std::string& key, double now, double* retryAfter = nullptr);
  // Whether the key's bucket is empty at `now`, taking nothing (a lock-out
  // that failures fill).
  bool Blocked(const std::string& key, double now, double* retryAfter = nullptr);
  bool Shared() const { return shared_ != nullptr; }
  size_t TrackedKeys() const;

 private:
  struct Bucket {
    double tokens;
    double at;
  };
  void DropFullBuckets(double now);
  double RetryAfter(double level) const;

  double perSecond_;
  double burst_;
  Store* shared_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  double lastSweep_ = 0;
};

}  // namespace server
