// The key-value preference store: typed entries (integer, float, text) that
// survive restarts. The real store is one SQLite database in the data
// folder; tests may install an in-memory one.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::platform {

class Preferences {
 public:
  virtual ~Preferences() = default;

  // A key stored with another type reads as the default.
  virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
  // False when the value could not be stored durably (a full disk): it
  // still reads back for the rest of the run.
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every change durable now.
  virtual void Save() = 0;
  // Every entry, ordered by key, as a typed text that SetEntry takes back
  // exactly: "i 12", "f 0x1.8p+1" (the float's bits), "s text".
  virtual std::vector<std::pair<std::string, std::string>> Entries() = 0;
  // Sets an entry from its typed text; false for a text Entries never writes.
  bool SetEntry(const std::string& key, const std::string& typed);

  // The store in use. Unless one was installed, the SQLite store in the
  // current data folder, opened on first use.
  static Preferences& Get();
  // Replaces the store in use (null: back to the default on next Get).
  static void Install(std::unique_ptr<Preferences> store);
  // A store that lives in memory only, for tests.
  static std::unique_ptr<Preferences> MakeInMemory();
  // The SQLite store at `path`; null (with a log line) when it cannot be opened.
  static std::unique_ptr<Preferences> OpenSqlite(const std::string& path);
};

}  // namespace engine::platform
