// The PostgreSQL store: a small pool of connections, every statement with
// bound parameters (PQexecParams). The schema is made under an advisory
// lock, so that server processes starting together do not race.
#include <libpq-fe.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "server/store.h"

namespace server {

namespace {

// Each statement is CREATE ... IF NOT EXISTS and runs at every start: tables that exist are left
// as they are, so a column changed here does not reach a database made earlier. `kind` holds 0 for
// an access token and 1 for a refresh token; AddToken and FindToken must agree on that.
const char* const kPostgresSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, created_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, kind INTEGER NOT NULL,
                                   expires_at BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_expiry ON tokens (expires_at);
CREATE TABLE IF NOT EXISTS entries (player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
                                    updated_at BIGINT NOT NULL, PRIMARY KEY (player_id, key));
CREATE TABLE IF NOT EXISTS events (id BIGSERIAL PRIMARY KEY, player_id TEXT NOT NULL, backend TEXT NOT NULL,
                                   name TEXT NOT NULL, params TEXT NOT NULL, received_at BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS events_player ON events (player_id);
CREATE TABLE IF NOT EXISTS rate_buckets (key TEXT PRIMARY KEY, tokens DOUBLE PRECISION NOT NULL,
                                         touched DOUBLE PRECISION NOT NULL, allowed BOOLEAN NOT NULL);
CREATE INDEX IF NOT EXISTS rate_buckets_at ON rate_buckets (touched);
)sql";

// One step of a shared bucket, under the row's lock: refill by the time
// since its last use, take one when there is one, and say which. Every SET
// reads the row as it was. $1 key, $2 now, $3 per second, $4 burst.
const char* const kTakeFromBucket = R"sql(
INSERT INTO rate_buckets (key, tokens, touched, allowed) VALUES ($1, $4::float8 - 1, $2::float8, TRUE)
ON CONFLICT (key) DO UPDATE SET
  allowed = LEAST($4::float8, rate_buckets.tokens + GREATEST(0, $2::float8 - rate_buckets.touched) * $3::float8) >= 1,
  tokens = LEAST($4::float8, rate_buckets.tokens + GREATEST(0, $2::float8 - rate_buckets.touched) * $3::float8) -
           CASE WHEN LEAST($4::float8, rate_buckets.tokens + GREATEST(0, $2::float8 - rate_buckets.touched) * $3::float8) >= 1
                THEN 1 ELSE 0 END,
  touched = GREATEST($2::float8, rate_buckets.touched)
RETURNING tokens, allowed
)sql";

// A number as text that reads back as the same double.
std::string Exact(double v) {
  char buffer[32];
  // Seventeen significant digits are enough for a double to survive the trip through text. The
  // longest result, such as -1.7976931348623157e+308, takes 24 characters, so 32 bytes leave room
  // for the terminator.
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// Any number chosen once; the schema lock of every server process.
constexpr int64_t kSchemaLock = 7251301;

// One answer, cleared when it goes out of scope.
class PgResult {
 public:
  // Takes ownership of `r`. Copying is deleted because two owners would clear the same result
  // twice; Run can still return one by value, since the object is built directly in the caller.
  explicit PgResult(PGresult* r) : r_(r) {}
  ~PgResult() { PQclear(r_); }
  PgResult(const PgResult&) = delete;
  PgResult& operator=(const PgResult&) = delete;
  int Rows() const { return PQntuples(r_); }
  std::string Text(int row, int col) const {
    return std::string(PQgetvalue(r_, row, col), static_cast<size_t>(PQgetlength(r_, row, col)));
  }
  int64_t Int(int row, int col) const { return std::stoll(Text(row, col)); }
  int64_t Affected() const {
    const char* n = PQcmdTuples(r_);
    return n && *n ? std::stoll(n) : 0;
  }

 private:
  PGresult* r_;
};

// Owns one libpq connection and turns failed commands into StoreError. Run sends one statement
// with bound values; Exec sends plain text and is for commands without values, including several
// at once. libpq allows one command at a time on a connection, so threads share it only through a
// Lease.
class PgConnection {
 public:
  explicit PgConnection(PGconn* c) : c_(c) {}
  ~PgConnection() { PQfinish(c_); }
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  PgResult Run(const char* sql, const std::vector<std::string>& params = {}) {
    std::vector<const char*> values;
    values.reserve(params.size());
    // The pointers borrow the strings in `params`, which outlive the call. No lengths or formats
    // are passed, so each value travels as text ending at its first NUL, and the server infers its
    // type from the statement.
    for (const std::string& p : params) values.push_back(p.c_str());
    PGresult* r = PQexecParams(c_, sql, static_cast<int>(params.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      std::string message = PQresultErrorMessage(r);
      PQclear(r);
      // A connection the database dropped is opened again before the next use.
      if (PQstatus(c_) != CONNECTION_OK) PQreset(c_);
      while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
      throw StoreError("postgresql: " + message);
    }
    return PgResult(r);
  }
  void Exec(const char* sql) {
    // PQexec accepts several statements in one string, which PQexecParams does not; the schema
    // needs this.
    PGresult* r = PQexec(c_, sql);
    const ExecStatusType status = PQresultStatus(r);
    std::string message = PQresultErrorMessage(r);
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw StoreError("postgresql: " + message);
  }

 private:
  PGconn* c_;
};

// Each database operation first takes a Lease, which blocks until a connection is free. A method
// holding one must not call another that takes one: with a pool of one connection it would wait
// for itself. `pool_` owns the connections, while `free_` only points to those not on lease.
class PostgresStore final : public Store {
 public:
  explicit PostgresStore(std::vector<std::unique_ptr<PgConnection>> pool) : pool_(std::move(pool)) {
    for (auto& c : pool_) free_.push_back(c.get());
  }

  const char* Kind() const override { return "postgresql"; }

  void AddPlayer(const std::string& playerId, int64_t now) override {
    Lease c(*this);
    c->Run("INSERT INTO players (id, created_at) VALUES ($1, $2)", {playerId, std::to_string(now)});
  }

  void AddToken(const TokenRecord& t) override {
    Lease c(*this);
    c->Run("INSERT INTO tokens (hash, player_id, kind, expires_at) VALUES ($1, $2, $3, $4)",
           {t.hash, t.playerId, t.kind == TokenKind::Refresh ? "1" : "0", std::to_string(t.expiresAt)});
  }

  std::optional<TokenRecord> FindToken(const std::string& hash) override {
    Lease c(*this);
    PgResult r = c->Run("SELECT hash, player_id, kind, expires_at FROM tokens WHERE hash = $1", {hash});
    // An expired token is still returned until PurgeTokens removes it; the caller has `expiresAt`
    // to check.
    if (r.Rows() == 0) return std::nullopt;
    return TokenRecord{r.Text(0, 0), r.Text(0, 1), r.Int(0, 2) == 1 ? TokenKind::Refresh : TokenKind::Access,
                       r.Int(0, 3)};
  }

  bool TakeToken(const std::string& hash) override {
    Lease c(*this);
    // The row is deleted and counted in one statement, so of two processes taking the same hash
    // one gets 1 and the other 0. A lookup followed by a delete would let both succeed.
    return c->Run("DELETE FROM tokens WHERE hash = $1", {hash}).Affected() > 0;
  }

  int64_t PurgeTokens(int64_t now) override {
    Lease c(*this);
    return c->Run("DELETE FROM tokens WHERE expires_at < $1", {std::to_string(now)}).Affected();
  }

  bool SaveEntries(const std::string& playerId, const Entries& entries, int64_t now, int64_t maxEntries) override {
    Lease c(*this);
    // Declared after the lease so that it is destroyed first: a ROLLBACK must run before the
    // connection goes back to the pool, or the next user would inherit an open transaction.
    Transaction tx(*c);
    const std::string at = std::to_string(now);
    for (const auto& [key, value] : entries)
      c->Run(
          "INSERT INTO entries (player_id, key, value, updated_at) VALUES ($1, $2, $3, $4) "
          "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at",
          {playerId, key, value, at});
    // The count comes after the writes and sees them, because only then is it known which keys
    // were new. With a limit of 100 and 99 keys held, saving one old and two new keys gives 101,
    // so returning here lets `tx` roll all three back.
    if (c->Run("SELECT COUNT(*) FROM entries WHERE player_id = $1", {playerId}).Int(0, 0) > maxEntries) return false;
    tx.Commit();
    return true;
  }

  Entries LoadEntries(const std::string& playerId, const std::vector<std::string>& keys) override {
    Lease c(*this);
    Entries out;
    for (const std::string& key : keys) {
      PgResult r = c->Run("SELECT key, value FROM entries WHERE player_id = $1 AND key = $2", {playerId, key});
      if (r.Rows() > 0) out.emplace_back(r.Text(0, 0), r.Text(0, 1));
    }
    return out;
  }

  int64_t DeleteEntries(const std::string& playerId) override {
    Lease c(*this);
    return c->Run("DELETE FROM entries WHERE player_id = $1", {playerId}).Affected();
  }

  int64_t CountEntries(const std::string& playerId) override {
    Lease c(*this);
    return c->Run("SELECT COUNT(*) FROM entries WHERE player_id = $1", {playerId}).Int(0, 0);
  }

  void AddEvents(const std::string& playerId, const std::vector<EventRecord>& events, int64_t now) override {
    Lease c(*this);
    Transaction tx(*c);
    const std::string at = std::to_string(now);
    for (const EventRecord& e : events)
      c->Run("INSERT INTO events (player_id, backend, name, params, received_at) VALUES ($1, $2, $3, $4, $5)",
             {playerId, e.backend, e.name, e.params, at});
    tx.Commit();
  }

  int64_t CountEvents(const std::string& playerId) override {
    Lease c(*this);
    return c->Run("SELECT COUNT(*) FROM events WHERE player_id = $1", {playerId}).Int(0, 0);
  }

  int64_t CountEvents(const std::string& playerId, const std::string& backend) override {
    Lease c(*this);
    return c->Run("SELECT COUNT(*) FROM events WHERE player_id = $1 AND backend = $2", {playerId, backend}).Int(0, 0);
  }

  bool SharesLimits() const override { return true; }

  bool TakeFromBucket(const std::string& key, double now, double perSecond, double burst, double& level) override {
    Lease c(*this);
    // With a burst of 10 and 2 per second, a new key is stored with 9 left. A row with 0.5 left,
    // touched one second ago, refills to 2.5, so the request is allowed and 1.5 remains; touched
    // 0.1 seconds ago it reaches 0.7 and is refused, keeping 0.7.
    PgResult r = c->Run(kTakeFromBucket, {key, Exact(now), Exact(perSecond), Exact(burst)});
    level = std::stod(r.Text(0, 0));
    return r.Text(0, 1) == "t";
  }

  double BucketLevel(const std::string& key, double now, double perSecond, double burst) override {
    Lease c(*this);
    PgResult r = c->Run("SELECT tokens, touched FROM rate_buckets WHERE key = $1", {key});
    if (r.Rows() == 0) return burst;
    const double tokens = std::stod(r.Text(0, 0)), at = std::stod(r.Text(0, 1));
    // The same refill as in kTakeFromBucket, and the two must stay alike. A `now` earlier than
    // `at`, as from another machine's clock, adds nothing instead of draining the bucket.
    return std::min(burst, tokens + std::max(0.0, now - at) * perSecond);
  }

  int64_t PurgeBuckets(double before) override {
    Lease c(*this);
    // A dropped bucket counts as full on its next use, so `before` should lie far enough back for
    // it to have refilled by itself.
    return c->Run("DELETE FROM rate_buckets WHERE touched < $1", {Exact(before)}).Affected();
  }

 private:
  // A connection of the pool for one operation.
  class Lease {
   public:
    explicit Lease(PostgresStore& s) : s_(s) {
      std::unique_lock lock(s_.mutex_);
      s_.available_.wait(lock, [this] { return !s_.free_.empty(); });
      c_ = s_.free_.back();
      s_.free_.pop_back();
    }
    ~Lease() {
      {
        std::lock_guard lock(s_.mutex_);
        s_.free_.push_back(c_);
      }
      s_.available_.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PgConnection* operator->() const { return c_; }
    PgConnection& operator*() const { return *c_; }

   private:
    PostgresStore& s_;
    PgConnection* c_;
  };

  // Rolled back unless committed.
  class Transaction {
   public:
    explicit Transaction(PgConnection& c) : c_(c) { c_.Exec("BEGIN"); }
    ~Transaction() {
      if (!done_) {
        // A destructor that throws ends the process, and this one may run while another StoreError
        // is unwinding, so a failed ROLLBACK stays here.
        try {
          c_.Exec("ROLLBACK");
        } catch (const StoreError&) {
          // The connection is reset on its next use.
        }
      }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
      c_.Exec("COMMIT");
      done_ = true;
    }

   private:
    PgConnection& c_;
    bool done_ = false;
  };

  std::vector<std::unique_ptr<PgConnection>> pool_;
  std::vector<PgConnection*> free_;
  std::mutex mutex_;
  std::condition_variable available_;
};

}  // namespace

std::unique_ptr<Store> OpenPostgresStore(const std::string& address, int connections, std::string& error) {
  std::vector<std::unique_ptr<PgConnection>> pool;
  // Zero or a negative count still opens one connection, as an empty pool would block the first
  // Lease forever.
  for (int i = 0; i < std::max(1, connections); ++i) {
    PGconn* c = PQconnectdb(address.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
      // The address may carry a password: name only the database's answer.
      error = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(c);
      while (!error.empty() && error.back() == '\n') error.pop_back();
      PQfinish(c);
      return nullptr;
    }
    pool.push_back(std::make_unique<PgConnection>(c));
  }
  try {
    PgConnection& first = *pool.front();
    first.Exec("SET client_min_messages = warning");
    // The lock belongs to the session, so it must be taken and released on the same connection. If
    // the schema fails in between, returning destroys `pool`, and closing the connection releases
    // the lock.
    first.Run("SELECT pg_advisory_lock($1)", {std::to_string(kSchemaLock)});
    first.Exec(kPostgresSchema);
    first.Run("SELECT pg_advisory_unlock($1)", {std::to_string(kSchemaLock)});
  } catch (const StoreError& e) {
    error = std::string("cannot set up the PostgreSQL schema: ") + e.what();
    return nullptr;
  }
  return std::make_unique<PostgresStore>(std::move(pool));
}

}  // namespace server
