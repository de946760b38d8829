// The SQLite store: one connection behind a lock, the file in WAL mode so
// that readers of other processes are not blocked.
#include <sqlite3.h>

#include <mutex>

#include "server/store.h"

namespace server {

namespace {

// There is no rate_buckets table here: this store keeps the base class's SharesLimits, which
// answers false, so rate limits are not kept in the file.
const char* const kSqliteSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, kind INTEGER NOT NULL,
                                   expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_expiry ON tokens (expires_at);
CREATE TABLE IF NOT EXISTS entries (player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
                                    updated_at INTEGER NOT NULL, PRIMARY KEY (player_id, key));
CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL,
                                   backend TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL,
                                   received_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS events_player ON events (player_id);
)sql";

// One prepared statement, finalised when it goes out of scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail("prepare");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int i, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may go away
    // before Step. Parameters count from 1, while the columns in Text and Int count from 0.
    if (sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      Fail("bind");
    return *this;
  }
  Statement& Bind(int i, int64_t v) {
    if (sqlite3_bind_int64(stmt_, i, v) != SQLITE_OK) Fail("bind");
    return *this;
  }
  // True while there is a row.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail("step");
    return false;
  }
  void Reset() {
    // A statement that has been stepped refuses new bindings until it is reset, so loops call this
    // after each pass. Clearing the bindings makes a forgotten Bind pass NULL instead of the
    // previous row's value.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  std::string Text(int col) const {
    // The text is fetched before its byte count, the order SQLite asks for, because fetching may
    // convert the value. A NULL column reads as an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }
  int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }

 private:
  [[noreturn]] void Fail(const char* what) const {
    throw StoreError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// All threads share one connection, and each method of Store that touches it holds `mutex_` until
// it returns. That keeps a transaction free of other threads' statements and lets sqlite3_changes
// report this method's own delete. The mutex is not recursive, so these methods must not call one
// another.
class SqliteStore final : public Store {
 public:
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  ~SqliteStore() override { sqlite3_close(db_); }

  const char* Kind() const override { return "sqlite"; }

  void AddPlayer(const std::string& playerId, int64_t now) override {
    std::lock_guard lock(mutex_);
    Statement(db_, "INSERT INTO players (id, created_at) VALUES (?1, ?2)").Bind(1, playerId).Bind(2, now).Step();
  }

  void AddToken(const TokenRecord& t) override {
    std::lock_guard lock(mutex_);
    // The enum's own number is stored, Access as 0 and Refresh as 1, and FindToken tests for 1;
    // reordering TokenKind would change the meaning of rows already saved.
    Statement(db_, "INSERT INTO tokens (hash, player_id, kind, expires_at) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, t.hash)
        .Bind(2, t.playerId)
        .Bind(3, static_cast<int64_t>(t.kind))
        .Bind(4, t.expiresAt)
        .Step();
  }

  std::optional<TokenRecord> FindToken(const std::string& hash) override {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT hash, player_id, kind, expires_at FROM tokens WHERE hash = ?1");
    s.Bind(1, hash);
    if (!s.Step()) return std::nullopt;
    return TokenRecord{s.Text(0), s.Text(1), s.Int(2) == 1 ? TokenKind::Refresh : TokenKind::Access, s.Int(3)};
  }

  bool TakeToken(const std::string& hash) override {
    std::lock_guard lock(mutex_);
    // The temporary statement is finalised at the end of this line, and the count is then read
    // under the same lock: 1 for the one caller that deleted the hash, 0 for a later one.
    Statement(db_, "DELETE FROM tokens WHERE hash = ?1").Bind(1, hash).Step();
    return sqlite3_changes(db_) > 0;
  }

  int64_t PurgeTokens(int64_t now) override {
    std::lock_guard lock(mutex_);
    Statement(db_, "DELETE FROM tokens WHERE expires_at < ?1").Bind(1, now).Step();
    return sqlite3_changes(db_);
  }

  bool SaveEntries(const std::string& playerId, const Entries& entries, int64_t now, int64_t maxEntries) override {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock at the start, so waiting for another process happens here and
    // not halfway through. It stands outside the try because a BEGIN that failed leaves nothing to
    // roll back.
    Exec("BEGIN IMMEDIATE");
    try {
      Statement up(db_,
                   "INSERT INTO entries (player_id, key, value, updated_at) VALUES (?1, ?2, ?3, ?4) "
                   "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, updated_at = "
                   "excluded.updated_at");
      for (const auto& [key, value] : entries) {
        up.Bind(1, playerId).Bind(2, key).Bind(3, value).Bind(4, now).Step();
        up.Reset();
      }
      Statement count(db_, "SELECT COUNT(*) FROM entries WHERE player_id = ?1");
      count.Bind(1, playerId).Step();
      // Existing keys were only updated, so they do not raise the count; holding exactly
      // `maxEntries` keys is still accepted.
      if (count.Int(0) > maxEntries) {
        Exec("ROLLBACK");
        return false;
      }
      Exec("COMMIT");
      return true;
    } catch (...) {
      // Called directly and not through Exec, whose own exception would replace the one being
      // passed on.
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  Entries LoadEntries(const std::string& playerId, const std::vector<std::string>& keys) override {
    std::lock_guard lock(mutex_);
    Entries out;
    Statement s(db_, "SELECT key, value FROM entries WHERE player_id = ?1 AND key = ?2");
    for (const std::string& key : keys) {
      s.Bind(1, playerId).Bind(2, key);
      if (s.Step()) out.emplace_back(s.Text(0), s.Text(1));
      s.Reset();
    }
    return out;
  }

  int64_t DeleteEntries(const std::string& playerId) override {
    std::lock_guard lock(mutex_);
    Statement(db_, "DELETE FROM entries WHERE player_id = ?1").Bind(1, playerId).Step();
    return sqlite3_changes(db_);
  }

  int64_t CountEntries(const std::string& playerId) override {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT COUNT(*) FROM entries WHERE player_id = ?1");
    s.Bind(1, playerId).Step();
    return s.Int(0);
  }

  void AddEvents(const std::string& playerId, const std::vector<EventRecord>& events, int64_t now) override {
    std::lock_guard lock(mutex_);
    Exec("BEGIN IMMEDIATE");
    try {
      Statement s(db_,
                  "INSERT INTO events (player_id, backend, name, params, received_at) VALUES (?1, ?2, ?3, ?4, ?5)");
      for (const EventRecord& e : events) {
        s.Bind(1, playerId).Bind(2, e.backend).Bind(3, e.name).Bind(4, e.params).Bind(5, now).Step();
        s.Reset();
      }
      Exec("COMMIT");
    } catch (...) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  int64_t CountEvents(const std::string& playerId) override {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT COUNT(*) FROM events WHERE player_id = ?1");
    s.Bind(1, playerId).Step();
    return s.Int(0);
  }

  int64_t CountEvents(const std::string& playerId, const std::string& backend) override {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT COUNT(*) FROM events WHERE player_id = ?1 AND backend = ?2");
    s.Bind(1, playerId).Bind(2, backend).Step();
    return s.Int(0);
  }

  // Takes no lock: callers hold `mutex_`, or, as in OpenSqliteStore, no other thread knows the
  // store yet.
  void Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      std::string text = message ? message : "unknown error";
      sqlite3_free(message);
      throw StoreError("sqlite: " + text);
    }
  }

 private:
  std::mutex mutex_;
  sqlite3* db_;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    error = "cannot open the SQLite file '" + path + "': " + (db ? sqlite3_errmsg(db) : "out of memory");
    // SQLite usually hands back a connection even when opening fails, and it has to be closed; the
    // message is read from it first. Closing null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // Another process holding the write lock is waited for up to five seconds before a statement
  // fails as busy.
  sqlite3_busy_timeout(db, 5000);
  auto store = std::make_unique<SqliteStore>(db);
  try {
    store->Exec("PRAGMA journal_mode = WAL");
    // In WAL mode this setting may lose the latest commits on a power cut but does not corrupt the
    // file.
    store->Exec("PRAGMA synchronous = NORMAL");
    store->Exec(kSqliteSchema);
  } catch (const StoreError& e) {
    error = "cannot set up the SQLite file '" + path + "': " + e.what();
    return nullptr;
  }
  return store;
}

std::unique_ptr<Store> OpenStore(const std::string& address, std::string& error, int connections) {
  if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0)
    return OpenPostgresStore(address, connections, error);
  // "sqlite:data/game.db" loses its first 7 characters and opens "data/game.db". A bare "sqlite:"
  // leaves nothing and is turned away, since SQLite would take an empty path as a temporary
  // database.
  std::string path = address.rfind("sqlite:", 0) == 0 ? address.substr(7) : address;
  if (path.empty()) {
    error = "no store address given";
    return nullptr;
  }
  return OpenSqliteStore(path, error);
}

}  // namespace server
