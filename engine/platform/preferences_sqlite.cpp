// The preference store on SQLite: one table of typed entries in a database
// in write-ahead-log mode. Every set is its own committed transaction, so a
// crash of the game loses nothing that was set; the WAL is synced at
// checkpoints (Save, close) rather than on every write, which keeps a set
// cheap. A database that cannot be read is moved aside, never deleted, and
// a fresh one takes its place.
//
// Entries are also held in memory: reads never touch the disk, and a write
// the disk refuses (full, read-only) still holds for the rest of the run.
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/preferences.h"

namespace engine::platform {

// preferences_memory.cpp: an entry's typed text.
std::string TypedText(const std::variant<int, float, std::string>& v);

namespace {

// Mirrors one SQLite table in a hash map: reads use the map alone, while each change goes to the
// map and then to the table. Opening checks the database, loads every row it understands and
// prepares the statements that later writes reuse. A row of unknown form is renamed inside the
// database, and a whole file that is unreadable is moved aside and replaced. Write and the deletes
// run their statements through Finish, which handles a full disk, logs failures and readies the
// statement for its next use.
constexpr const char* kCategory = "Preferences";

// These numbers are stored in the `type` column and must equal the alternatives' positions in
// Value, because Write stores v.index(). Reordering either one would make existing rows read as
// the wrong type.
enum class Kind : int { Int = 0, Float = 1, Text = 2 };
using Value = std::variant<int, float, std::string>;

// Finalizing a null statement does nothing, so an empty or failed Stmt needs no special case.
struct StmtFree {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFree>;

// Why opening failed: a damaged or foreign file is moved aside; a busy or
// unreachable one is left alone.
enum class OpenFailure { None, Unreadable, Unavailable };

// Keeps `values_` as the truth for the running game, even where the table could not follow. The
// connection is opened without SQLite's own mutex and the class adds no lock, so one store must
// not be used from two threads at once.
class SqlitePreferences final : public Preferences {
 public:
  ~SqlitePreferences() override {
    // The statements go first: sqlite3_close refuses to close a connection that still has
    // unfinalized ones, and the members' own destructors run only after this body.
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
    if (db_) sqlite3_close(db_);
  }

  // Null with `failure` and `error` when the database cannot be used.
  static std::unique_ptr<SqlitePreferences> Open(const std::string& path, OpenFailure& failure, std::string& error) {
    // A failed Init destroys the object on return, which closes the connection before the caller
    // touches the file.
    auto p = std::unique_ptr<SqlitePreferences>(new SqlitePreferences(path));
    failure = p->Init(error);
    if (failure != OpenFailure::None) return nullptr;
    return p;
  }

  int GetInt(const std::string& k, int d) override { return Read<int>(k, d); }
  void SetInt(const std::string& k, int v) override { Write(k, v); }
  float GetFloat(const std::string& k, float d) override { return Read<float>(k, d); }
  void SetFloat(const std::string& k, float v) override { Write(k, v); }
  std::string GetString(const std::string& k, const std::string& d) override { return Read<std::string>(k, d); }
  bool SetString(const std::string& k, const std::string& v) override { return Write(k, v); }
  bool HasKey(const std::string& k) override { return values_.count(k) > 0; }

  void DeleteKey(const std::string& k) override {
    values_.erase(k);
    // The row under a held key is the unreadable original, so only the entry in memory is dropped.
    if (held_.count(k)) return;
    sqlite3_reset(erase_.get());
    sqlite3_bind_text(erase_.get(), 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
    Finish(erase_.get(), k);
  }

  void DeleteAll() override {
    values_.clear();
    sqlite3_reset(eraseAll_.get());
    Finish(eraseAll_.get(), "*");
  }

  void Save() override {
    // A full checkpoint syncs the log and then the database file.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // A busy checkpoint is not logged as an error: the committed changes are still in the log for
    // a later checkpoint.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
      log::Error(kCategory, "could not make the preferences durable in '{}': {}", path_, sqlite3_errmsg(db_));
  }

  std::vector<std::pair<std::string, std::string>> Entries() override {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(values_.size());
    for (const auto& [k, v] : values_) out.emplace_back(k, TypedText(v));
    // The hash map has no order. Keys are unique, so comparing the pairs comes down to comparing
    // keys.
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  explicit SqlitePreferences(std::string path) : path_(std::move(path)) {}

  // The order matters: the table must exist before it is loaded or statements on it are prepared,
  // and the check runs before any row is trusted. The first failing step ends the opening, and its
  // kind decides whether the file is moved aside.
  OpenFailure Init(std::string& error) {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a connection even when opening fails; it carries the message and
    // the destructor closes it.
    if (rc != SQLITE_OK) return Fail(rc, error);
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 2000 ms for another connection's lock before a step reports busy.
    sqlite3_busy_timeout(db_, 2000);
    if (OpenFailure f = Exec("PRAGMA journal_mode=WAL", error); f != OpenFailure::None) return f;
    if (OpenFailure f = Exec("PRAGMA synchronous=NORMAL", error); f != OpenFailure::None) return f;
    if (OpenFailure f = Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                             "value)",
                             error);
        f != OpenFailure::None)
      return f;
    if (OpenFailure f = QuickCheck(error); f != OpenFailure::None) return f;
    if (OpenFailure f = LoadAll(error); f != OpenFailure::None) return f;
    if (OpenFailure f = Prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                upsert_, error);
        f != OpenFailure::None)
      return f;
    if (OpenFailure f = Prepare("DELETE FROM prefs WHERE key = ?1", erase_, error); f != OpenFailure::None) return f;
    return Prepare("DELETE FROM prefs", eraseAll_, error);
  }

  // Sorts a failure by whether the file itself is to blame. Locks, permissions, a full disk, lack
  // of memory and I/O errors say nothing about its contents, so it stays in place. Any other code,
  // such as "not a database" or an SQL error from a `prefs` table with other columns, marks it
  // unreadable.
  OpenFailure Fail(int rc, std::string& error) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    // Extended codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR.
    int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_CANTOPEN ||
        primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_FULL || primary == SQLITE_NOMEM ||
        primary == SQLITE_IOERR)
      return OpenFailure::Unavailable;
    return OpenFailure::Unreadable;
  }

  OpenFailure Exec(const char* sql, std::string& error) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? OpenFailure::None : Fail(rc, error);
  }

  OpenFailure Prepare(const char* sql, Stmt& out, std::string& error) {
    sqlite3_stmt* s = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused for long.
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    out.reset(s);
    return rc == SQLITE_OK ? OpenFailure::None : Fail(rc, error);
  }

  OpenFailure QuickCheck(std::string& error) {
    Stmt s;
    if (OpenFailure f = Prepare("PRAGMA quick_check", s, error); f != OpenFailure::None) return f;
    int rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) return Fail(rc, error);
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    // A sound database gives the single row "ok"; otherwise the first row describes a problem and
    // becomes the error text.
    if (!text || std::string_view(text) != "ok") {
      error = std::string("integrity check: ") + (text ? text : "no answer");
      return OpenFailure::Unreadable;
    }
    return OpenFailure::None;
  }

  // Accepts a row only when its `type` and the storage class of its value agree. A float may also
  // be stored as an integer or as NULL; a row marked Int that holds text is unknown.
  OpenFailure LoadAll(std::string& error) {
    Stmt s;
    if (OpenFailure f = Prepare("SELECT key, type, value FROM prefs", s, error); f != OpenFailure::None) return f;
    // Collected first and renamed after the loop, so that the table is not changed while the
    // SELECT is walking through it.
    std::vector<Unknown> unknown;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
      auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
      // The byte count is passed along, so a key with a zero byte inside is kept whole.
      std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s.get(), 0)));
      int type = sqlite3_column_int(s.get(), 1);
      int storage = sqlite3_column_type(s.get(), 2);
      if (type == static_cast<int>(Kind::Int) && storage == SQLITE_INTEGER) {
        values_[key] = static_cast<int>(sqlite3_column_int64(s.get(), 2));
      } else if (type == static_cast<int>(Kind::Float) && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        values_[key] = static_cast<float>(sqlite3_column_double(s.get(), 2));
      } else if (type == static_cast<int>(Kind::Float) && storage == SQLITE_NULL) {
        values_[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
      } else if (type == static_cast<int>(Kind::Text) && storage == SQLITE_TEXT) {
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 2));
        values_[key] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s.get(), 2)));
      } else if (key.find(kAsideMark) == std::string::npos) {
        // Rows already carrying the mark were set aside by an earlier run; renaming them again
        // would lengthen their key at each start.
        unknown.push_back({key, type, storage});
      }
    }
    if (rc != SQLITE_DONE) return Fail(rc, error);
    // Finalizes the SELECT, ending its read before the updates begin.
    s.reset();
    for (const Unknown& u : unknown) KeepAside(u);
    return OpenFailure::None;
  }

  // An entry the store cannot read goes under another key in the same
  // database, so that the game's next write of the key cannot replace it.
  // The game reads the key as absent.
  struct Unknown {
    std::string key;
    int type = 0, storage = 0;
  };
  static constexpr const char* kAsideMark = ".unreadable-";
  void KeepAside(const Unknown& u) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string aside = u.key + kAsideMark + stamp;
    // The key is the primary key, so a taken name would make the UPDATE fail. A second clash
    // within the same second gets "-2", then "-3".
    for (int n = 2; KeyInDatabase(aside); ++n) aside = u.key + kAsideMark + stamp + "-" + std::to_string(n);
    Stmt s;
    std::string error;
    // Only the key changes; type and value stay as they were found, for whoever wants to recover
    // them.
    if (Prepare("UPDATE prefs SET key = ?1 WHERE key = ?2", s, error) == OpenFailure::None) {
      sqlite3_bind_text(s.get(), 1, aside.data(), static_cast<int>(aside.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(s.get(), 2, u.key.data(), static_cast<int>(u.key.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(s.get()) == SQLITE_DONE) {
        log::Warn(kCategory, "entry '{}' in '{}' has an unknown form (type {}, storage {}); kept aside as '{}'", u.key,
                  path_, u.type, u.storage, aside);
        return;
      }
      error = sqlite3_errmsg(db_);
    }
    log::Error(kCategory,
               "entry '{}' in '{}' has an unknown form (type {}, storage {}) and could not be kept aside "
               "({}); it is read as absent and the game will not save over it in this run",
               u.key, path_, u.type, u.storage, error);
    // From here on, Write and DeleteKey leave this row alone and change only the memory.
    held_.insert(u.key);
  }
  bool KeyInDatabase(const std::string& key) {
    Stmt s;
    std::string error;
    if (Prepare("SELECT 1 FROM prefs WHERE key = ?1", s, error) != OpenFailure::None) return false;
    sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(s.get()) == SQLITE_ROW;
  }

  template <class T>
  T Read(const std::string& k, const T& d) const {
    auto it = values_.find(k);
    if (it == values_.end()) return d;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return d;
  }

  // The memory is updated first, so the value reads back even if the disk refuses it. The result
  // tells only whether the table took it, which is what SetString reports.
  bool Write(const std::string& k, const Value& v) {
    values_[k] = v;
    if (held_.count(k)) return false;
    sqlite3_stmt* s = upsert_.get();
    // SQLite refuses to bind to a statement that has been stepped and not reset.
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
    // The variant's index is the Kind number: 0 for int, 1 for float, 2 for text.
    sqlite3_bind_int(s, 2, static_cast<int>(v.index()));
    if (auto* i = std::get_if<int>(&v)) {
      sqlite3_bind_int64(s, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
      sqlite3_bind_double(s, 3, *f);
    } else {
      const auto& t = std::get<std::string>(v);
      sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    return Finish(s, k);
  }

  // Runs a bound statement once, and a second time if the disk was full and the checkpoint
  // succeeded. `key` is used only in the log line; DeleteAll passes "*".
  bool Finish(sqlite3_stmt* s, const std::string& key) {
    int rc = sqlite3_step(s);
    // Extended codes are on, so the comparison looks at the primary code alone.
    if ((rc & 0xff) == SQLITE_FULL) {
      // The write-ahead log may be what fills the disk (it grows until a
      // checkpoint): folding it into the database gives its room back.
      sqlite3_reset(s);
      if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK)
        rc = sqlite3_step(s);
    }
    // Covers both the first attempt and the retry, since `rc` holds the result of whichever ran
    // last.
    if (rc != SQLITE_DONE)
      log::Error(kCategory, "could not write '{}' to '{}': {}; the value holds until the game closes", key, path_,
                 sqlite3_errmsg(db_));
    // Resetting alone keeps the bound values; clearing them releases the copies SQLite made of key
    // and text.
    sqlite3_clear_bindings(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  Stmt upsert_, erase_, eraseAll_;
  std::unordered_map<std::string, Value> values_;
  // Unreadable entries that could not be kept aside: never written over.
  std::unordered_set<std::string> held_;
};

}  // namespace

// Tries at most twice. An unavailable database gives null at once and keeps its file; an
// unreadable one is moved aside and a new one is created at the same path.
std::unique_ptr<Preferences> Preferences::OpenSqlite(const std::string& path) {
  OpenFailure failure = OpenFailure::None;
  std::string error;
  if (auto p = SqlitePreferences::Open(path, failure, error)) return p;
  if (failure == OpenFailure::Unavailable) {
    log::Error(kCategory, "cannot open the preference store '{}': {}", path, error);
    return nullptr;
  }
  std::string moveError;
  // The log and shared-memory files must move too: left behind, they would lie beside the fresh
  // database under the names SQLite looks for.
  std::filesystem::path aside = MoveAside(path, moveError, {"-wal", "-shm"});
  // An empty path means the old file is still in place, so no second attempt is made on it.
  if (aside.empty()) {
    log::Error(kCategory, "the preference store '{}' is unreadable ({}) and could not be moved aside: {}", path, error,
               moveError);
    return nullptr;
  }
  log::Warn(kCategory, "the preference store '{}' is unreadable ({}); kept aside as '{}', starting a fresh one", path,
            error, aside.string());
  if (auto p = SqlitePreferences::Open(path, failure, error)) return p;
  log::Error(kCategory, "cannot create a fresh preference store '{}': {}", path, error);
  return nullptr;
}

}  // namespace engine::platform
