// Where the server keeps its players, their tokens (as hashes), their cloud
// entries and the events they send. Two kinds: one SQLite file (nothing to
// set up) and PostgreSQL (many server processes share one database). Every
// statement binds its values as parameters. A failing database throws
// StoreError; the server answers it as a storage error.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace server {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TokenKind { Access, Refresh };

struct TokenRecord {
  std::string hash;  // SHA-256 of the token, never the token
  std::string playerId;
  TokenKind kind = TokenKind::Access;
  int64_t expiresAt = 0;  // seconds since the epoch
};

struct EventRecord {
  std::string backend;  // "analytics" or "attribution"
  std::string name;
  std::string params;  // a JSON object, as text
};

using Entries = std::vector<std::pair<std::string, std::string>>;  // key, JSON value as text

class Store {
 public:
  virtual ~Store() = default;
  // "sqlite" or "postgresql", for the log.
  virtual const char* Kind() const = 0;

  virtual void AddPlayer(const std::string& playerId, int64_t now) = 0;
  virtual void AddToken(const TokenRecord& token) = 0;
  virtual std::optional<TokenRecord> FindToken(const std::string& hash) = 0;
  // Deletes the token; true when this call deleted it (of two refreshes
  // with one token, one wins).
  virtual bool TakeToken(const std::string& hash) = 0;
  // Deletes tokens that expired before `now`; answers how many.
  virtual int64_t PurgeTokens(int64_t now) = 0;

  // Writes the entries in one transaction. Nothing is written, and the
  // answer is false, when the player would then hold more than
  // `maxEntries` keys.
  virtual bool SaveEntries(const std::string& playerId, const Entries& entries, int64_t now, int64_t maxEntries) = 0;
  // The entries of `keys` that exist, in no particular order.
  virtual Entries LoadEntries(const std::string& playerId, const std::vector<std::string>& keys) = 0;
  virtual int64_t DeleteEntries(const std::string& playerId) = 0;
  virtual int64_t CountEntries(const std::string& playerId) = 0;

  virtual void AddEvents(const std::string& playerId, const std::vector<EventRecord>& events, int64_t now) = 0;
  virtual int64_t CountEvents(const std::string& playerId) = 0;
  // The player's events of one stream ("analytics", "social"…).
  virtual int64_t CountEvents(const std::string& playerId, const std::string& backend) = 0;

  // Rate-limit buckets kept in the store, so that every server process on
  // it counts against the same limit (one PostgreSQL behind many
  // processes). A store that keeps none answers false here; the server then
  // keeps its buckets in memory.
  virtual bool SharesLimits() const { return false; }
  // Takes one request from the bucket `key` (it holds `burst` at most and
  // refills `perSecond`) at `now`, in one atomic step. Answers whether the
  // request was allowed; `level` is the bucket's content afterwards.
  virtual bool TakeFromBucket(const std::string& /*key*/, double /*now*/, double /*perSecond*/, double /*burst*/,
                              double& level) {
    level = 0;
    return true;
  }
  // The bucket's content at `now`, taking nothing.
  virtual double BucketLevel(const std::string& /*key*/, double /*now*/, double /*perSecond*/, double burst) {
    return burst;
  }
  // Drops the buckets untouched since before `before`; answers how many.
  virtual int64_t PurgeBuckets(double /*before*/) { return 0; }
};

// "postgresql://…" or "postgres://…" opens PostgreSQL; anything else is
// the path of a SQLite file (an optional "sqlite:" in front is dropped).
// Null, with the reason in `error`, when it cannot be opened.
std::unique_ptr<Store> OpenStore(const std::string& address, std::string& error, int connections = 8);

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string& error);
std::unique_ptr<Store> OpenPostgresStore(const std::string& address, int connections, std::string& error);

}  // namespace server
