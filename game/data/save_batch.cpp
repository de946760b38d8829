// Saves that land together: the journal and its replay.
#include "game/data/save_batch.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/preferences.h"
#include "game/data/corrupt_save.h"
#include "game/data/serializer.h"

namespace game {

namespace {
constexpr const char* kBatchLog = "Save";

struct OpenBatch {
  int depth = 0;
  std::function<void()> observer;
  // By path and by stored key; ordered, so the journal reads the same way
  // for the same saves.
  std::map<std::filesystem::path, std::string> files;
  std::map<std::string, std::string> preferences;
  // A save that did not land (a full disk): written again, whole, with the
  // next one, so that what reaches the disk is always one save's state.
  std::map<std::filesystem::path, std::string> unsavedFiles;
  std::map<std::string, std::string> unsavedPreferences;
};
OpenBatch& Batch() {
  static OpenBatch batch;
  return batch;
}

std::filesystem::path JournalPath() { return Serializer::JsonPath(SaveBatch::kJournalName); }

// The journal names files by their name in the data folder only; anything
// else in it is refused, so a changed journal cannot write outside.
bool PlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

bool WriteEntries(const std::map<std::filesystem::path, std::string>& files,
                  const std::map<std::string, std::string>& preferences) {
  bool ok = true;
  for (const auto& [path, text] : files) ok = Serializer::WriteText(path, text) && ok;
  auto& store = engine::platform::Preferences::Get();
  for (const auto& [key, value] : preferences) ok = store.SetString(key, value) && ok;
  return ok;
}

// Keeps a save that did not land for the next one; what the next one
// collects for the same record replaces it.
void KeepUnsaved(OpenBatch& batch, std::map<std::filesystem::path, std::string> files,
                 std::map<std::string, std::string> preferences) {
  for (auto& [path, text] : files) {
    Serializer::ForgetWritten(path);
    batch.unsavedFiles.insert_or_assign(path, std::move(text));
  }
  for (auto& [key, value] : preferences) batch.unsavedPreferences.insert_or_assign(key, std::move(value));
}

void Commit(OpenBatch& batch) {
  if (batch.files.empty() && batch.preferences.empty() && batch.unsavedFiles.empty() &&
      batch.unsavedPreferences.empty())
    return;
  if (batch.observer) batch.observer();
  auto files = std::move(batch.unsavedFiles);
  auto preferences = std::move(batch.unsavedPreferences);
  for (auto& [path, text] : batch.files) files.insert_or_assign(path, std::move(text));
  for (auto& [key, value] : batch.preferences) preferences.insert_or_assign(key, std::move(value));
  batch.files.clear();
  batch.preferences.clear();
  batch.unsavedFiles.clear();
  batch.unsavedPreferences.clear();
  if (files.size() + preferences.size() <= 1) {
    // One record is replaced atomically on its own.
    if (!WriteEntries(files, preferences)) KeepUnsaved(batch, std::move(files), std::move(preferences));
    return;
  }
  nlohmann::ordered_json journal;
  journal["files"] = nlohmann::ordered_json::array();
  for (const auto& [path, text] : files)
    journal["files"].push_back({{"name", path.filename().string()}, {"text", text}});
  journal["preferences"] = nlohmann::ordered_json::array();
  for (const auto& [key, value] : preferences) journal["preferences"].push_back({{"key", key}, {"text", value}});
  std::string error;
  const std::filesystem::path journalPath = JournalPath();
  if (!engine::platform::WriteFileAtomically(
          journalPath, journal.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error)) {
    // Nothing was written: the records on disk still agree with each other,
    // and the next save tries again with everything.
    engine::log::Warn(kBatchLog, "the save could not be written ({}); it is tried again with the next one", error);
    KeepUnsaved(batch, std::move(files), std::move(preferences));
    return;
  }
  if (!WriteEntries(files, preferences)) {
    // The journal stays: the next start finishes what this run could not,
    // and the next save writes all of it again.
    engine::log::Warn(kBatchLog, "a save was only partly written; the journal '{}' is kept to finish it",
                      journalPath.string());
    KeepUnsaved(batch, std::move(files), std::move(preferences));
    return;
  }
  std::error_code ec;
  std::filesystem::remove(journalPath, ec);
}
}  // namespace

SaveBatch::SaveBatch() { ++Batch().depth; }

SaveBatch::~SaveBatch() {
  OpenBatch& batch = Batch();
  if (--batch.depth == 0) Commit(batch);
}

const std::string* SaveBatch::UnsavedText(const std::filesystem::path& path) {
  auto it = Batch().unsavedFiles.find(path);
  return it == Batch().unsavedFiles.end() ? nullptr : &it->second;
}

void SaveBatch::ForgetUnsaved() {
  Batch().unsavedFiles.clear();
  Batch().unsavedPreferences.clear();
}

void SaveBatch::SetCommitObserver(std::function<void()> observer) { Batch().observer = std::move(observer); }

bool SaveBatch::IsOpen() { return Batch().depth > 0; }

void SaveBatch::TakeFile(const std::filesystem::path& path, std::string text) { Batch().files[path] = std::move(text); }

void SaveBatch::TakePreference(const std::string& storedKey, std::string value) {
  Batch().preferences[storedKey] = std::move(value);
}

void SaveBatch::DropFile(const std::filesystem::path& path) {
  Batch().files.erase(path);
  Batch().unsavedFiles.erase(path);
}

void SaveBatch::DropPreference(const std::string& storedKey) { Batch().preferences.erase(storedKey); }

void SaveBatch::DropUnsavedPreference(const std::string& storedKey) { Batch().unsavedPreferences.erase(storedKey); }

int SaveBatch::Recover() {
  const std::filesystem::path path = JournalPath();
  std::string text, error;
  switch (engine::platform::ReadWholeFile(path, text, error)) {
    case engine::platform::ReadStatus::Missing:
      return 0;
    case engine::platform::ReadStatus::Failed:
    case engine::platform::ReadStatus::Denied:
      engine::log::Error(kBatchLog, "the save journal '{}' cannot be read ({}); it is left as it is", path.string(),
                         error);
      return 0;
    case engine::platform::ReadStatus::Ok:
      break;
  }
  std::map<std::filesystem::path, std::string> files;
  std::map<std::string, std::string> preferences;
  try {
    const nlohmann::json doc = nlohmann::json::parse(text);
    for (const auto& f : doc.at("files")) {
      const std::string name = f.at("name").get<std::string>();
      if (!PlainName(name)) throw std::runtime_error("a file outside the data folder: '" + name + "'");
      files[engine::platform::DataFolder::Get() / name] = f.at("text").get<std::string>();
    }
    for (const auto& p : doc.at("preferences"))
      preferences[p.at("key").get<std::string>()] = p.at("text").get<std::string>();
  } catch (const std::exception& e) {
    engine::log::Warn(kBatchLog, "the save journal '{}' is broken ({}) and is not applied", path.string(), e.what());
    CorruptSave::KeepFile(path, e.what());
    return 0;
  }
  const int count = static_cast<int>(files.size() + preferences.size());
  if (!WriteEntries(files, preferences)) {
    // The run reads the journal's state (the preferences hold what they were
    // given, the files' texts are served from here) and the first save
    // writes it again with its own.
    engine::log::Error(kBatchLog, "the save the last run left half-written could not be finished; '{}' is kept",
                       path.string());
    KeepUnsaved(Batch(), std::move(files), std::move(preferences));
    return 0;
  }
  engine::platform::Preferences::Get().Save();
  std::error_code ec;
  std::filesystem::remove(path, ec);
  engine::log::Info(kBatchLog, "the save the last run left half-written was finished ({} records)", count);
  return count;
}

}  // namespace game
